#include "kit/bevel.h"

#include <QPainter>
#include <QRegion>

namespace kit {

namespace {

// One pixel all around r: `topLeft` on the top and left, `bottomRight` on the bottom and right.
// Filled, not stroked, so that the lines stay whole device pixels at any scale.
void Edge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    if (r.width() <= 0 || r.height() <= 0) return;
    p.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
    p.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    p.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

}  // namespace

Bevel::Bevel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Edge(p, rect(), palette().color(QPalette::Dark), palette().color(QPalette::Light));
}

void Bevel::resizeEvent(QResizeEvent*) { setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(1, 1, -1, -1)))); }

BevelPanel::BevelPanel(QWidget* parent, Border border) : QFrame(parent), border_(border) {}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    QRect r = rect();
    if (border_ == Border::SingleLine) {
        Edge(p, r, pal.color(QPalette::Shadow), pal.color(QPalette::Shadow));
        r.adjust(1, 1, -1, -1);
    }
    Edge(p, r, pal.color(QPalette::Dark), pal.color(QPalette::Light));                         // lowered outer
    Edge(p, r.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));  // raised inner
}

}  // namespace kit

#include "kit/bevel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace kit {

Bevel::Bevel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const int w = width(), h = height();
    p.fillRect(0, 0, w, 1, shadow);
    p.fillRect(0, 0, 1, h, shadow);
    p.fillRect(0, h - 1, w, 1, light);
    p.fillRect(w - 1, 0, 1, h, light);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect outer = rect();
    qDrawShadePanel(&p, outer, palette(), true, 1);
    qDrawShadePanel(&p, outer.adjusted(1, 1, -1, -1), palette(), false, 1);
}

}  // namespace kit

#include "ui/canvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace ui {

Canvas::Canvas(QWidget* parent, play::Surface& surface) : QWidget(parent), surface_(surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    // The surface keeps the button face see-through: lay it over today's colour. Beyond the
    // surface, where nothing is drawn, the button face is all there is.
    p.fillRect(r, surface_.ButtonFace());
    const qreal dpr = surface_.Image().devicePixelRatio();
    const QRect drawn = r.intersected(QRect(QPoint(), surface_.Image().deviceIndependentSize().toSize()));
    if (drawn.isEmpty()) return;
    p.drawImage(drawn, surface_.Image(),
                QRectF(drawn.x() * dpr, drawn.y() * dpr, drawn.width() * dpr, drawn.height() * dpr));
}

}  // namespace ui

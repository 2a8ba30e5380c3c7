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
    // The surface keeps the button face see-through: lay it over today's colour.
    p.fillRect(r, surface_.ButtonFace());
    const qreal dpr = surface_.Image().devicePixelRatio();
    p.drawImage(r, surface_.Image(), QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
}

}  // namespace ui

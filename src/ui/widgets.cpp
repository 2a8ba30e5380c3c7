/*
 * Paints the main window's bevel, dark on the top and left edges and light on the bottom and
 * right, and the canvas, which copies only the exposed region of the surface image.
 */
#include "widgets.h"

#include <QPaintEvent>
#include <QPainter>

namespace ui {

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

Canvas::Canvas(QWidget* parent, play::Surface& surface) : QWidget(parent), surface_(surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    const qreal dpr = surface_.Image().devicePixelRatio();
    // The region is in widget units and the image in device pixels, so the source is scaled: at
    // ratio 2, rect (3,4,10,10) reads image rect (6,8,20,20).
    p.drawImage(r, surface_.Image(), QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
}

}  // namespace ui

#include "kit/glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <QtMath>

namespace kit {

namespace {

// The outline of a glyph in a 16 x 16 box.
QPainterPath GlyphPath(GlyphKind kind) {
    QPainterPath path;
    switch (kind) {
    case GlyphKind::Left:
        path.moveTo(1.5, 8);
        path.lineTo(8, 2);
        path.lineTo(8, 5.5);
        path.lineTo(14.5, 5.5);
        path.lineTo(14.5, 10.5);
        path.lineTo(8, 10.5);
        path.lineTo(8, 14);
        path.closeSubpath();
        break;
    case GlyphKind::Right:
        // The left arrow mirrored.
        path = QTransform(-1, 0, 0, 1, 16, 0).map(GlyphPath(GlyphKind::Left));
        break;
    case GlyphKind::Down:
        // The left arrow turned to point down: (x, y) -> (y, 16 - x).
        path = QTransform(0, -1, 1, 0, 0, 16).map(GlyphPath(GlyphKind::Left));
        break;
    case GlyphKind::Rotate: {
        // Three quarters of a ring, clockwise from the top round to the left, where an
        // arrow head points on upward into the gap.
        QPainterPath arc;
        const QRectF circle(3, 3.5, 10, 10);
        arc.arcMoveTo(circle, 90);
        arc.arcTo(circle, 90, -270);
        QPainterPathStroker stroker;
        stroker.setWidth(3);
        stroker.setCapStyle(Qt::FlatCap);
        path = stroker.createStroke(arc);
        QPainterPath head;
        head.moveTo(0.5, 9);
        head.lineTo(5.5, 9);
        head.lineTo(3, 4.5);
        head.closeSubpath();
        path = path.united(head).simplified();
        break;
    }
    case GlyphKind::Close: {
        QPainterPath ring;
        ring.addEllipse(QRectF(1.5, 1.5, 13, 13));
        ring.addEllipse(QRectF(4, 4, 8, 8));
        ring.setFillRule(Qt::OddEvenFill);
        QPainterPath bar;
        bar.moveTo(3.2, 4.8);
        bar.lineTo(4.8, 3.2);
        bar.lineTo(12.8, 11.2);
        bar.lineTo(11.2, 12.8);
        bar.closeSubpath();
        path = ring.united(bar);
        break;
    }
    }
    return path;
}

void Paint(QPainter& p, const QRect& rect, GlyphKind kind, bool enabled) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(rect.topLeft());
    p.scale(rect.width() / 16.0, rect.height() / 16.0);
    const QPainterPath path = GlyphPath(kind);
    if (enabled) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0xE0, 0x10, 0x10));
        p.drawPath(path);
    } else {
        // Embossed: a white copy one pixel down-right under a grey one.
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::white);
        p.drawPath(path.translated(1, 1));
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        p.setBrush(QColor(0xA0, 0xA0, 0xA0));
        p.drawPath(path);
    }
    p.restore();
}

// Draws the glyph when asked, at the size and density asked: nothing is rendered up front,
// and every scale is as sharp as the vectors.
class GlyphEngine : public QIconEngine {
public:
    explicit GlyphEngine(GlyphKind kind) : kind_(kind) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        Paint(*painter, rect, kind_, mode != QIcon::Disabled);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap pm(size * scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), pm.size()), mode, state);
        p.end();
        pm.setDevicePixelRatio(scale);
        return pm;
    }
    QIconEngine* clone() const override { return new GlyphEngine(kind_); }

private:
    GlyphKind kind_;
};

}  // namespace

QIcon MakeGlyph(GlyphKind kind) { return QIcon(new GlyphEngine(kind)); }

}  // namespace kit

/*
 * Turns each button glyph into an icon by drawing a vector outline at several device pixel ratios.
 * GlyphPath gives the outline of each kind in a 16 x 16 box. Render fills that outline,
 * antialiased, into a transparent pixmap of that logical size: red with a black edge when enabled,
 * or an embossed grey when disabled. MakeGlyph puts both states at four ratios into one QIcon,
 * from which Qt takes the pixmap that best fits the screen.
 */
#include "glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace rewards {

namespace {

// The outline of a glyph in a 16 x 16 box.
QPainterPath GlyphPath(GlyphKind kind) {
    QPainterPath path;
    switch (kind) {
    // Left and Right mirror each other across x = 8: the point at x 1.5 or 14.5, and a shaft 5
    // high from y 5.5 to 10.5; Down is the same arrow turned.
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
        path.moveTo(14.5, 8);
        path.lineTo(8, 2);
        path.lineTo(8, 5.5);
        path.lineTo(1.5, 5.5);
        path.lineTo(1.5, 10.5);
        path.lineTo(8, 10.5);
        path.lineTo(8, 14);
        path.closeSubpath();
        break;
    case GlyphKind::Down:
        path.moveTo(8, 14.5);
        path.lineTo(2, 8);
        path.lineTo(5.5, 8);
        path.lineTo(5.5, 1.5);
        path.lineTo(10.5, 1.5);
        path.lineTo(10.5, 8);
        path.lineTo(14, 8);
        path.closeSubpath();
        break;
    case GlyphKind::Rotate: {
        // Three quarters of a ring, clockwise from the top round to the left, where an
        // arrow head points on upward into the gap.
        QPainterPath arc;
        const QRectF circle(3, 3.5, 10, 10);
        arc.arcMoveTo(circle, 90);
        // A negative sweep runs clockwise, so from 90° at the top it ends at 180°, the ring's left
        // point (3, 8.5), which the head below sits under.
        arc.arcTo(circle, 90, -270);
        QPainterPathStroker stroker;
        stroker.setWidth(3);
        stroker.setCapStyle(Qt::FlatCap);
        // The stroker turns the thin arc into a filled band 3 wide, with both ends cut square, so
        // it can be united with the head as an area.
        path = stroker.createStroke(arc);
        QPainterPath head;
        head.moveTo(0.5, 9);
        head.lineTo(5.5, 9);
        head.lineTo(3, 4.5);
        head.closeSubpath();
        // Simplifying merges the overlapping band and triangle into one outline, so the pen draws
        // no seam where they meet.
        path = path.united(head).simplified();
        break;
    }
    case GlyphKind::Close: {
        QPainterPath ring;
        ring.addEllipse(QRectF(1.5, 1.5, 13, 13));
        ring.addEllipse(QRectF(4, 4, 8, 8));
        // With odd-even filling the inner ellipse is a hole, leaving a ring 2.5 thick that the
        // diagonal bar then crosses.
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

QPixmap Render(GlyphKind kind, qreal dpr, bool enabled) {
    // The pixmap has 16 x dpr device pixels a side, 24 at 1.5, while the ratio keeps its logical
    // size at 16 x 16.
    QPixmap pixmap(QSize(16, 16) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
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
    return pixmap;
}

}  // namespace

QIcon MakeGlyph(GlyphKind kind) {
    QIcon icon;
    for (qreal dpr : {1.0, 1.5, 2.0, 3.0}) {
        icon.addPixmap(Render(kind, dpr, true), QIcon::Normal);
        icon.addPixmap(Render(kind, dpr, false), QIcon::Disabled);
    }
    return icon;
}

}  // namespace rewards

#include "surface.h"

#include <cmath>
#include <utility>

namespace play {

namespace {

QColor Rgb(Colour color) { return QColor::fromRgb(QRgb(0xFF000000u | color)); }

// What a brush colour puts into the image: the button face as a see-through pixel.
QColor Ink(Colour color) { return color == WindowFace ? QColor(Qt::transparent) : Rgb(color); }

}  // namespace

Surface::Surface(QSize size, qreal dpr, QColor buttonFace) : size_(size), dpr_(dpr), buttonFace_(buttonFace) {}

void Surface::Reset() {
    if (!image_.isNull()) image_.fill(Qt::transparent);
}

// A window shows the button face until the first cell is drawn, which may be long after it
// opens: the image is made only when a colour is first put on it.
bool Surface::Blank(Colour color) const { return image_.isNull() && color == WindowFace; }

QPainter& Surface::Painter() {
    if (!painter_) {
        if (image_.isNull()) {
            image_ = QImage(size_ * dpr_, QImage::Format_ARGB32_Premultiplied);
            image_.setDevicePixelRatio(dpr_);
            image_.fill(Qt::transparent);
        }
        painter_.emplace(&image_);
        painter_->setCompositionMode(QPainter::CompositionMode_Source);
    }
    return *painter_;
}

void Surface::EndBatch() {
    if (--batches_ > 0) return;
    painter_.reset();
    if (touched_.isEmpty()) return;
    const QRegion touched = std::exchange(touched_, QRegion());
    if (Changed) Changed(touched);
}

QColor Surface::Resolve(Colour color) const { return color == WindowFace ? buttonFace_ : Rgb(color); }

void Surface::Fill(const QRect& r, Colour color) {
    if (r.isEmpty()) return;
    Batch batch(*this);
    if (!Blank(color)) Painter().fillRect(r, Ink(color));
    Touch(r);
}

void Surface::Frame(const QRect& r, Colour color) {
    if (r.isEmpty()) return;
    Batch batch(*this);
    if (!Blank(color)) {
        // Four fills: drawRect would reach one pixel past the rectangle.
        const QColor c = Ink(color);
        QPainter& p = Painter();
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
    }
    Touch(r);
}

void Surface::CopyRect(const QRect& dst, const QRect& src) {
    if (src.isEmpty() || dst.size() != src.size()) return;
    Batch batch(*this);
    Touch(dst);
    // Nothing drawn yet: the copy is of the button face onto the button face.
    if (image_.isNull()) return;
    // Painting an image onto itself smears overlapping copies: take the source out first. The
    // painter draws straight into the image's pixels, so what it drew is there to copy.
    const QRect deviceSrc(std::lround(src.x() * dpr_), std::lround(src.y() * dpr_), std::lround(src.width() * dpr_),
                          std::lround(src.height() * dpr_));
    QImage block = image_.copy(deviceSrc);
    block.setDevicePixelRatio(dpr_);
    Painter().drawImage(dst.topLeft(), block);
}

QColor Surface::PixelAt(int x, int y) const {
    const QPoint at(std::lround(x * dpr_), std::lround(y * dpr_));
    if (!image_.rect().contains(at)) return buttonFace_;
    const QRgb pixel = image_.pixel(at);
    return qAlpha(pixel) == 0 ? buttonFace_ : QColor(pixel);
}

}  // namespace play

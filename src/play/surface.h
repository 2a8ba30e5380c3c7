// The main window's drawing surface: an image of the part of the client area the well is drawn
// in, and the three operations the well renderer uses. What an operation changed is announced
// once, as one region.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <optional>

namespace play {

// What the well is drawn in: a colour as the game stores it (0xRRGGBB), or the window's face.
using Colour = std::uint32_t;
// Not a colour of its own but the desktop's face of the moment, which the surface keeps
// see-through so that a change of scheme turns it at once; above every 0xRRGGBB value.
constexpr Colour WindowFace = 0x01000000;

class Surface {
public:
    // size in logical pixels, from the client area's top-left corner; dpr > 1 keeps cells crisp
    // on high-density screens.
    Surface(QSize size, qreal dpr, QColor buttonFace);

    // Every drawing from its start to the end of its scope, done with one painter and announced
    // once: the union of what was touched, when the outermost batch ends. Each operation below is
    // a batch of its own; a caller that draws many in a row (a piece's move, a repaint) opens
    // one around them.
    class Batch {
    public:
        explicit Batch(Surface& surface) : surface_(surface) { ++surface_.batches_; }
        ~Batch() { surface_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Surface& surface_;
    };

    void Fill(const QRect& r, Colour color);
    // A one-pixel border along the inside of the rectangle's four edges.
    void Frame(const QRect& r, Colour color);
    // Copies src onto dst (same size); the whole source is read before anything is written.
    void CopyRect(const QRect& dst, const QRect& src);

    // Fills everything with the button face, as a freshly created window shows.
    void Reset();
    // The desktop's button face changed: every pixel that shows it, drawn before or after,
    // shows the new colour.
    void SetButtonFace(QColor color) { buttonFace_ = color; }
    QColor ButtonFace() const { return buttonFace_; }

    // The pixels drawn so far. The button face is kept as a see-through pixel, not as a
    // colour, so that it is always the colour of the day: whoever shows the image lays it
    // over ButtonFace(). A null image until a colour other than the button face is drawn.
    const QImage& Image() const { return image_; }
    // The colour of logical pixel (x, y) as shown, read from the pixel's top-left device pixel;
    // beyond the image, where nothing is drawn, the button face.
    QColor PixelAt(int x, int y) const;
    QColor Resolve(Colour color) const;

    // Called with what each batch touched (logical pixels), so the widget updates only that.
    std::function<void(const QRegion&)> Changed;

private:
    bool Blank(Colour color) const;
    // The batch's painter on the image, opened at its first use; every drawing replaces the
    // pixels it touches, the see-through ones included.
    QPainter& Painter();
    void EndBatch();
    void Touch(const QRect& r) { touched_ += r; }

    QSize size_;
    QImage image_;
    qreal dpr_;
    QColor buttonFace_;
    int batches_ = 0;
    std::optional<QPainter> painter_;
    QRegion touched_;
};

}  // namespace play

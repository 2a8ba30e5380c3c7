// The main window's drawing surface: an image of the part of the client area the well is drawn
// in, and the three operations the well renderer uses. Changed rectangles are announced.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>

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

    // Called with each touched rectangle (logical pixels), so the widget updates only that.
    std::function<void(const QRect&)> Changed;

private:
    bool Blank(Colour color) const;
    QImage& Drawable();
    void Touch(const QRect& r) {
        if (Changed) Changed(r);
    }
    QSize size_;
    QImage image_;
    qreal dpr_;
    QColor buttonFace_;
};

}  // namespace play

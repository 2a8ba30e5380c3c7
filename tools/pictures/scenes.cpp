/*
 * Paints each numbered reward scene into an image of a fixed size per picture, using the art
 * helpers for colour, noise and shared shapes. Paint(n) allocates a premultiplied ARGB image
 * filled with black, hands it to one scene function and returns it converted to RGB32. Every scene
 * builds its picture back to front. Gradients, glows and shapes go through a QPainter, and
 * per-pixel passes (Shade, Clouds, Mountains, Terrain, Reflect, Aurora) work on the image between
 * them. The scenes close each painter, by scope or end(), before such a pass and open a new one
 * after it. The scenes seed their Rng and Noise objects with constants, so the same number always
 * yields the same picture.
 */
#include "scenes.h"

#include "art.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace art;

namespace scenes {

namespace {

// Single-precision pi, used for angles in radians: coral fans, anemones, the lava fountain,
// firework trails and the fish school's polar placement.
constexpr float Pi = 3.14159265f;

// A filled silhouette shaded from its top colour to its bottom colour.
void FillLayer(QPainter& p, const QPainterPath& path, float top, float bottom, Rgb upper, Rgb lower) {
    // The gradient runs straight down from y = top to y = bottom in the painter's coordinates, so
    // the fill depends only on y. Outside that span the ends are padded, which gives rows above
    // top the upper colour and rows below bottom the lower colour.
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, ToColor(upper));
    g.setColorAt(1, ToColor(lower));
    p.fillPath(path, g);
}

// Rolling ground: a gentle fractal line around `base`.
std::function<float(float)> Rolling(const Noise& n, float base, float amplitude, float scale, float offset = 0) {
    // The Noise is captured by reference, so the returned function is only valid while that Noise
    // lives. Every caller keeps it alive for the scene. The Fbm term is centred on 0.5 and
    // doubled, so a value of 0.5 leaves the line at base and higher noise lifts it (smaller y).
    // With amplitude 22 and Fbm 0.75, the line sits 11 pixels above base. offset shifts the sample
    // along x and also picks a different noise row (offset * 0.37), so lines with different
    // offsets do not follow each other.
    return [&n, base, amplitude, scale, offset](float x) {
        return base - amplitude * (n.Fbm(x / scale + offset, offset * 0.37f, 3) - 0.5f) * 2.0f;
    };
}

// A mountain range: peaks with a sunlit and a shaded face split along each ridge, streaked
// by gullies, with snow above a ragged line and haze thickening towards the foot.
struct Range {
    // Screen y of the foot. Every peak's outline is clamped so that it reaches this row.
    float base = 0;     // foot of the range
    float height = 0;   // highest peaks above the foot
    float scale = 120;  // width of a typical peak, in pixels
    // Seeds the Rng that places the peaks; the Noise for ridges, gullies and snow uses seed + 101.
    std::uint32_t seed = 1;
    Rgb rockLit, rockShade, snowLit, snowShade;
    // Snow is applied only when this is above zero, so the default -1 gives bare rock.
    float snowLine = -1;  // snow above this y
    Rgb haze;
    // Haze amount at the highest summit row and at the foot, interpolated linearly in between.
    float hazeTop = 0, hazeBottom = 0;
    // The sign flips the lit-face test in colourOf, so +1 lights faces left of each ridge and -1
    // those to the right.
    float light = 1;  // +1: light from the left, -1: from the right
};

// One peak: centre x, height above the foot, half-widths on the left and right, ridge lean in x
// per pixel descended, and a depth key where smaller means nearer.
struct Peak {
    float x, height, left, right, skew, depth;
};

// Places peaks along the row with random spacing, sorts them near to far, then shades every pixel
// at or below the tallest possible summit. At each pixel it finds up to two covering peaks and
// blends the nearer over the farther, or over the existing sky where only one covers part of the
// pixel.
void Mountains(QImage& image, const Range& r) {
    const int w = image.width();
    const Noise n(r.seed + 101);
    Rng rng(r.seed);
    std::vector<Peak> peaks;
    // Spacing is 0.35 to 0.8 of scale, so neighbouring peaks overlap; with scale 120 each step is
    // 42 to 96 pixels. Starting half a scale left of 0 and running past the right edge leaves no
    // gap at either side.
    for (float x = -r.scale * 0.5f; x < w + r.scale * 0.5f; x += r.scale * rng.Uniform(0.35f, 0.8f)) {
        const float hgt = r.height * rng.Uniform(0.35f, 1.0f);
        // Lower peaks tend to stand nearer, in front of the high ones.
        const float depth = hgt / r.height + rng.Uniform(-0.3f, 0.3f);
        peaks.push_back({x + rng.Uniform(-10, 10), hgt, hgt * rng.Uniform(0.9f, 1.7f), hgt * rng.Uniform(0.9f, 1.7f),
                         rng.Uniform(-0.35f, 0.35f), depth});
    }
    // Ascending depth puts the nearest peak first; the per-pixel loop takes the first covering
    // peak as the visible one, so this order is the occlusion order.
    std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.depth < b.depth; });
    // Returns the screen y of this peak's outline at x. u is the signed distance from the summit
    // in half-widths, and (1 - |u|)^1.25 falls from 1 at the summit to 0 at |u| ≥ 1. Example:
    // height 100, left half-width 150 and x 75 left of the summit give u = -0.5, a factor of about
    // 0.42 and an outline about 42 pixels above base, plus up to ±5 pixels of detail.
    auto profile = [&](const Peak& pk, float x) {
        const float u = (x - pk.x) / (x < pk.x ? pk.left : pk.right);
        const float detail = (n.Fbm(x * 0.06f, pk.x * 0.01f, 4) - 0.5f) * pk.height * 0.1f;
        return r.base - pk.height * std::pow(std::max(0.0f, 1.0f - std::fabs(u)), 1.25f) + detail;
    };
    // Smallest y any outline can reach. The 10% margin covers the detail noise, which adds at most
    // ±5% of a peak's height. This value bounds the shaded rectangle and anchors the top of the
    // haze ramp.
    float highest = r.base;
    for (const Peak& pk : peaks) highest = std::min(highest, r.base - pk.height * 1.1f);
    // Colour of a pixel on one peak: rock lit by face and textured by gullies, optionally snowed,
    // then hazed by height and by the peak's depth.
    auto colourOf = [&](const Peak& pk, int x, int y) {
        const float peakTop = r.base - pk.height;
        const float below = std::max(0.0f, y - peakTop);
        // The ridge runs down from the summit, wandering a little.
        const float ridge = pk.x + below * pk.skew + (n.Fbm(y * 0.04f, pk.x * 0.1f, 3) - 0.5f) * (6 + below * 0.25f);
        // (ridge - x) * light is positive left of the ridge when light is +1. The ±1.5 band makes
        // the change between faces sharp but antialiased, about three pixels wide.
        const float side = Smooth(-1.5f, 1.5f, (ridge - x) * r.light);  // 1 on the lit face
        // Gullies run down the slope; on each face they lean outwards.
        const float lean = (x < ridge ? -0.6f : 0.6f);
        // Sampling the noise at x - lean × below makes a noise feature appear at a fixed value
        // plus lean × below. On the right face (lean +0.6) gullies therefore drift right as they
        // descend, and on the left face they drift left.
        const float gx = (x - lean * below) * 0.07f;
        const float gully = n.Ridged(gx, y * 0.018f, 3);
        const float texture = (gully - 0.5f) * 0.35f + (n.Fbm(x * 0.2f, y * 0.2f, 2) - 0.5f) * 0.15f;
        // The base level is 0.18 on the shaded face and 0.80 on the lit face, and texture shifts
        // it by up to about ±0.25 before clamping.
        const float lit = Clamp01(0.18f + 0.62f * side + texture);
        Rgb col = Mix(r.rockShade, r.rockLit, lit);
        if (r.snowLine > 0) {
            // The snow line wanders by up to ±25% of the range height. Higher gully values push it
            // lower (larger y), so snow reaches further down in the creases. The reversed edges of
            // the next Smooth give full snow more than four rows above the line and none more than
            // four rows below it.
            const float line = r.snowLine + (n.Fbm(x * 0.03f, y * 0.01f, 4) - 0.5f) * r.height * 0.5f +
                               (gully - 0.5f) * r.height * 0.35f;
            const float snow = Smooth(line + 4, line - 4, static_cast<float>(y));
            col = Mix(col, Mix(r.snowShade, r.snowLit, Clamp01(lit * 1.1f)), snow);
        }
        // Haze thickens towards the foot, and on the farther peaks.
        const float hz = Clamp01((y - highest) / std::max(1.0f, r.base - highest));
        // Peaks with depth 1 or more get no extra haze; a peak of depth 0.2 gets 0.2 more.
        const float far = Clamp01(1.0f - pk.depth) * 0.25f;
        return Mix(col, r.haze, Clamp01(r.hazeTop + (r.hazeBottom - r.hazeTop) * hz + far));
    };
    // The rectangle starts one row above the highest possible summit, because no peak can cover
    // pixels above it.
    Shade(image, QRect(0, static_cast<int>(highest) - 1, w, image.height()), [&](int x, int y, Rgb c) {
        // The nearest peak that covers this pixel is the one seen there; along its edge the
        // peak behind it (or the sky) shows through the part it does not cover.
        std::array<const Peak*, 2> seen{};
        // k is how much of this pixel row lies below the outline. With the outline at y + 0.3, k
        // is 0.7. Clamping the outline to base + 1 makes every peak fully cover the rows below its
        // foot.
        std::array<float, 2> cover{};
        std::size_t found = 0;
        for (const Peak& pk : peaks) {
            const float k = Clamp01(y + 1 - std::min(profile(pk, static_cast<float>(x)), r.base + 1));
            if (k <= 0) continue;
            seen[found] = &pk;
            cover[found] = k;
            // At most two peaks are blended. The scan stops early once the nearest one covers the
            // pixel fully, since nothing behind it can show.
            if (++found == 2 || k >= 1) break;
        }
        if (found == 0) {
            // Below all the peaks lies the range's foot.
            if (y < r.base) return c;
            // Reached only where no peak's coverage is above zero on the rows at the foot; the
            // nearest peak's colouring is used so the foot has no seam.
            return colourOf(peaks.front(), x, y);
        }
        Rgb under = c;
        // The farther peak is blended over the input by its coverage first, and the nearer one
        // over that result, so a partly covered edge pixel shows both.
        if (found == 2) under = Mix(c, colourOf(*seen[1], x, y), cover[1]);
        return Mix(under, colourOf(*seen[0], x, y), cover[0]);
    });
}

// Soft horizontal clouds from thresholded noise, coloured by `colour(x, y, density)`.
void Clouds(QImage& image, const QRect& area, std::uint32_t seed, float sx, float sy, float threshold,
            const std::function<Rgb(int, int, float)>& colour, float opacity = 1.0f) {
    // Features are stretched by the ratio of the two scales: with sx 0.009 and sy 0.05, clouds are
    // about 5.5 times wider than tall.
    const Noise n(seed);
    Shade(image, area, [&](int x, int y, Rgb c) {
        // Both Smooth terms reach full strength 30% of the area's height in from its top and
        // bottom edges. Density therefore fades at the rectangle's top and bottom instead of being
        // cut off.
        const float edge = std::min(Smooth(area.top(), area.top() + area.height() * 0.3f, y),
                                    Smooth(area.bottom(), area.bottom() - area.height() * 0.3f, y));
        const float d = n.Fbm(x * sx, y * sy, 5) * edge;
        // The 0.18 band above threshold sets how soft the cloud edges are. Clear pixels return at
        // once, so the colour callback runs only on cloud.
        const float a = Smooth(threshold, threshold + 0.18f, d) * opacity;
        if (a <= 0) return c;
        return Mix(c, colour(x, y, d), a);
    });
}

// Scatters round flowers between two rows, denser and larger towards the bottom, each with a
// darker offset shadow and a yellow centre on the bigger ones. The palette must not be empty,
// since a colour is picked with Int(0, size - 1).
void Flowers(QPainter& p, Rng& rng, float top, float bottom, int width, int count,
             std::initializer_list<QColor> colours) {
    const std::vector<QColor> palette(colours);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // The square root biases y downwards, so density grows linearly with depth; three quarters
        // of the flowers land in the lower half of the band.
        const float y = top + (bottom - top) * std::sqrt(rng.Uniform());
        const float x = rng.Uniform(0, width);
        const float near = (y - top) / (bottom - top);
        // Radius grows from 0.6 at the top to between 2.04 and 3.48 at the bottom.
        const float r = 0.6f + near * 2.4f * rng.Uniform(0.6f, 1.2f);
        QColor c = palette[static_cast<std::size_t>(rng.Int(0, static_cast<int>(palette.size()) - 1))];
        p.setBrush(c.darker(130));
        // The shadow ellipse is drawn first, offset down and right by a fifth of the radius, so
        // the flower covers all of it except a crescent.
        p.drawEllipse(QPointF(x + r * 0.2f, y + r * 0.25f), r, r * 0.8f);
        p.setBrush(c);
        p.drawEllipse(QPointF(x, y), r, r * 0.8f);
        if (r > 1.8f) {
            p.setBrush(QColor(255, 220, 90));
            p.drawEllipse(QPointF(x, y), r * 0.3f, r * 0.3f);
        }
    }
    p.restore();
}

// Draws curved grass blades between two rows, each one longer, thicker and more leaning the lower
// it stands, coloured at random between dark and light. save and restore keep the caller's pen.
void Grass(QPainter& p, Rng& rng, float top, float bottom, int width, int count, Rgb dark, Rgb light) {
    p.save();
    for (int i = 0; i < count; ++i) {
        const float y = rng.Uniform(top, bottom);
        const float x = rng.Uniform(-5, width + 5);
        const float near = (y - top) / (bottom - top);
        // Blade length is 3 pixels at the top and up to 22.2 at the bottom; the lean is
        // proportional to the length, so near blades bend further.
        const float len = 3 + near * 16 * rng.Uniform(0.5f, 1.2f);
        const float lean = rng.Uniform(-0.5f, 0.5f) * len;
        p.setPen(QPen(ToColor(Mix(dark, light, rng.Uniform())), 0.6f + near * 0.9f, Qt::SolidLine, Qt::RoundCap));
        QPainterPath blade;
        blade.moveTo(x, y);
        // The control point sits a fifth of the lean over and 60% up, so each blade rises almost
        // straight and then bends towards its tip.
        blade.quadTo(x + lean * 0.2f, y - len * 0.6f, x + lean, y - len);
        p.drawPath(blade);
    }
    p.restore();
}

// ---------------------------------------------------------------------------------------
// 1. A calm dawn over a meadow.
void DawnMeadow(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    const float horizon = h * 0.56f;
    // One generator serves every random choice in this scene in a fixed order, so inserting or
    // removing a draw changes all the later trees, grass and flowers.
    Rng rng(101);
    const Noise hills(11);
    const QPointF sun(w * 0.64f, horizon - 22);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        VerticalGradient(p, QRectF(0, 0, w, horizon + 40),
                         {{0, Hex(0x5f7fbf)}, {0.4f, Hex(0xa9b6dc)}, {0.72f, Hex(0xf2c2b4)}, {1, Hex(0xffdfa4)}});
        Glow(p, sun, 300, Hex(0xff9a50), 0.45f);
        Glow(p, sun, 90, Hex(0xffe0a0), 0.7f);
    }
    Clouds(
        img, QRect(0, 40, w, static_cast<int>(horizon) - 90), 7, 0.009f, 0.05f, 0.52f,
        [&](int x, int y, float d) {
            // The vertical offset is stretched by 1.5, so the warm region around the sun is wider
            // than it is tall. It falls to zero 260 pixels away.
            const float nearSun = Clamp01(1 - std::hypot(x - sun.x(), (y - sun.y()) * 1.5f) / 260);
            // The brightest tint needs both density and the sun: it reaches full strength only
            // where d is 0.88 or more and the pixel is at the sun. At d = 0.75 it is already 0.6 ×
            // nearSun.
            return Mix(Mix(Hex(0xc59ab8), Hex(0xf7c6b6), nearSun), Hex(0xfff0d8), Clamp01((d - 0.55f) * 3) * nearSun);
        },
        0.8f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ToColor(Hex(0xfff6e0)));
    p.drawEllipse(sun, 17, 17);
    // Far hills fade into the morning haze.
    FillLayer(p, Skyline(w, h, Rolling(hills, horizon - 16, 22, 160, 0.0f)), horizon - 40, horizon + 20, Hex(0xb9b9cf),
              Hex(0xc8c2c8));
    FillLayer(p, Skyline(w, h, Rolling(hills, horizon + 6, 26, 120, 3.3f)), horizon - 20, horizon + 40, Hex(0x98ad9e),
              Hex(0xa9b8a2));
    for (int i = 0; i < 34; ++i) {
        const float x = rng.Uniform(0, w);
        // Rebuilt with the same arguments as the middle hill layer above, so each tree's base is
        // placed 3 pixels below that hill's outline at its x.
        const float y = Rolling(hills, horizon + 6, 26, 120, 3.3f)(x) + 3;
        RoundTree(p, rng, QPointF(x, y), rng.Uniform(10, 16), Hex(0x6f8a7a), Hex(0x9fb39a));
    }
    // A mist band lies in the valley.
    QLinearGradient mist(0, horizon, 0, horizon + 50);
    mist.setColorAt(0, QColor(255, 240, 225, 0));
    mist.setColorAt(0.5, QColor(255, 240, 225, 140));
    mist.setColorAt(1, QColor(255, 240, 225, 0));
    // The mist is opaque at most halfway down its 50-pixel band (alpha 140) and fades to nothing
    // at both edges.
    p.fillRect(QRectF(0, horizon, w, 50), mist);
    FillLayer(p, Skyline(w, h, Rolling(hills, horizon + 40, 28, 140, 7.1f)), horizon + 20, horizon + 110, Hex(0x8fb36a),
              Hex(0x6f9a4c));
    for (int i = 0; i < 6; ++i) {
        const float x = rng.Uniform(0, w);
        // Placed on the line with the same arguments as the near-hill layer just filled, 6 pixels
        // below it.
        RoundTree(p, rng, QPointF(x, Rolling(hills, horizon + 40, 28, 140, 7.1f)(x) + 6), rng.Uniform(24, 40),
                  Hex(0x3f6a3a), Hex(0x9cbf6a));
    }
    const auto meadow = Rolling(hills, horizon + 110, 30, 200, 9.9f);
    FillLayer(p, Skyline(w, h, meadow), horizon + 80, h, Hex(0x9cc466), Hex(0x4f8a34));
    // The band runs 8 pixels past the bottom, so blades rooted below the frame still show their
    // tips.
    Grass(p, rng, horizon + 110, h + 8, w, 1400, Hex(0x3f7a2a), Hex(0xb8d890));
    Flowers(p, rng, horizon + 115, h, w, 420,
            {QColor(255, 255, 250), QColor(255, 230, 90), QColor(240, 150, 190), QColor(180, 150, 230)});
}

// 2. A mountain lake on a clear morning.
void MountainLake(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    // Integer row of the shore. Both ranges, the forest and the reflection are placed relative to
    // it.
    const int shore = static_cast<int>(h * 0.6f);
    Rng rng(202);
    {
        QPainter p(&img);
        VerticalGradient(p, QRectF(0, 0, w, shore), {{0, Hex(0x2f6fbf)}, {0.55f, Hex(0x8ec0e8)}, {1, Hex(0xe4f0f4)}});
    }
    Clouds(
        img, QRect(0, 10, w, 170), 21, 0.006f, 0.03f, 0.55f,
        [](int, int, float d) { return Mix(Hex(0xdfe9f4), Hex(0xffffff), Clamp01((d - 0.55f) * 4)); }, 0.85f);
    // The far range is painted first and the close one after it, so the close range covers it
    // wherever the two overlap.
    Range far;
    far.base = shore - 20;
    far.height = 190;
    far.scale = 110;
    far.seed = 23;
    far.rockLit = Hex(0x8e98ae);
    far.rockShade = Hex(0x4f5a78);
    far.snowLit = Hex(0xffffff);
    far.snowShade = Hex(0xa9bedc);
    // Snow starts 120 pixels above the shore, before the noise in Mountains moves the line.
    far.snowLine = shore - 120;
    far.haze = Hex(0xc6dcee);
    far.hazeTop = 0.15f;
    far.hazeBottom = 0.55f;
    Mountains(img, far);
    // A copy of far, so the snow colours and haze colour carry over and only the fields set below
    // differ.
    Range close = far;
    close.base = shore + 4;
    close.height = 110;
    close.scale = 70;
    close.seed = 29;
    close.rockLit = Hex(0x7d7a6e);
    close.rockShade = Hex(0x3a4150);
    close.snowLine = shore - 80;
    close.hazeTop = 0.05f;
    close.hazeBottom = 0.35f;
    Mountains(img, close);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The forest on the far shore, darker where it is nearer.
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < 70; ++i) {
                const float x = rng.Uniform(-5, w + 5);
                const float base = shore - 2 + row * 3 + rng.Uniform(0, 3);
                // The row index maps to 0, 0.5 and 1 between the pale and dark pine colours.
                const Rgb c = Mix(Hex(0x5e7f70), Hex(0x1e3a2c), row / 2.0f);
                Pine(p, QPointF(x, base), rng.Uniform(14, 30) * (1 + row * 0.15f), ToColor(c));
            }
        }
        // The mist strengthens downwards to alpha 120 just above the shore, so the forest's base
        // dissolves into it.
        QLinearGradient mist(0, shore - 30, 0, shore + 2);
        mist.setColorAt(0, QColor(235, 245, 250, 0));
        mist.setColorAt(1, QColor(235, 245, 250, 120));
        p.fillRect(QRectF(0, shore - 30, w, 32), mist);
    }
    // The water starts 6 pixels below the shore row.
    Reflect(img, shore + 6, Hex(0x1f4f6a), 0.25f, 0.8f, 27, 0.85f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Glints on the ripples.
    for (int i = 0; i < 260; ++i) {
        const float y = rng.Uniform(shore + 8, h);
        // 0 at the shore and 1 at the bottom. Glints lower on the screen are drawn thicker and
        // longer, from 4 pixels up to 22.
        const float near = (y - shore) / (h - shore);
        const float x = rng.Uniform(0, w);
        p.setPen(QPen(QColor(235, 245, 255, static_cast<int>(60 + 80 * rng.Uniform())), 0.6f + near));
        p.drawLine(QPointF(x, y), QPointF(x + 4 + near * 18 * rng.Uniform(), y));
    }
    // Reeds in both lower corners frame the water.
    for (int i = 0; i < 70; ++i) {
        // Every third reed goes to the left corner (0 to 18% of the width) and is shorter by 0.7;
        // the rest grow in the right corner (74% to 100%).
        const bool left = i % 3 == 0;
        const float x = left ? rng.Uniform(-4, w * 0.18f) : rng.Uniform(w * 0.74f, w + 4);
        const float len = rng.Uniform(25, 85) * (left ? 0.7f : 1.0f);
        p.setPen(QPen(ToColor(Mix(Hex(0x2c4422), Hex(0x9aa650), rng.Uniform())), rng.Uniform(1.0f, 2.0f), Qt::SolidLine,
                      Qt::RoundCap));
        QPainterPath reed;
        reed.moveTo(x, h + 2);
        // Each reed starts just below the bottom edge and bends to a tip up to 10 pixels sideways.
        reed.quadTo(x, h - len * 0.6f, x + rng.Uniform(-10, 10), h - len);
        p.drawPath(reed);
        if (rng.Chance(0.15f)) {
            // A bulrush head.
            p.save();
            p.setPen(QPen(ToColor(Hex(0x4a2f1a)), 3.2f, Qt::SolidLine, Qt::RoundCap));
            // currentPosition() is the reed's end point, so the head's x follows the bent stem
            // from 80% to 90% of the way up.
            p.drawLine(QPointF(x + (reed.currentPosition().x() - x) * 0.8f, h - len * 0.8f),
                       QPointF(x + (reed.currentPosition().x() - x) * 0.9f, h - len * 0.92f));
            p.restore();
        }
    }
}

// 3. Summer hills under towering clouds, with a great oak.
void SummerHills(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    const float horizon = h * 0.55f;
    Rng rng(303);
    {
        QPainter p(&img);
        VerticalGradient(p, QRectF(0, 0, w, horizon + 30),
                         {{0, Hex(0x1f5fc8)}, {0.6f, Hex(0x5b9be0)}, {1, Hex(0xbfe0f6)}});
    }
    // Cumulus: a few round heaps, bright on top, grey underneath, with flat bases.
    struct Heap {
        float x, y, rx, ry;
    };
    const std::array<Heap, 5> heaps{
        {{70, 130, 70, 45}, {150, 95, 75, 65}, {270, 150, 85, 50}, {320, 60, 60, 40}, {30, 210, 60, 30}}};
    const Noise cn(31);
    // Density is the strongest heap's falloff, which is 1 at its centre and 0 at its ellipse edge,
    // cut off below a flat base 0.45 of its vertical radius under the centre. d starts at 0, so it
    // is never negative before the noise is added.
    auto density = [&](float x, float y) {
        float d = 0;
        for (const Heap& c : heaps) {
            const float dx = (x - c.x) / c.rx;
            const float dy = (y - c.y) / c.ry;
            // Each heap sits on a flat base a little below its centre.
            const float base = c.y + c.ry * 0.45f;
            d = std::max(d, (1.0f - std::sqrt(dx * dx + dy * dy)) * Smooth(base + 10, base - 6, y));
        }
        // The noise weight is only partial where no heap reaches (d + 0.1 = 0.1) and full from d ≥
        // 0.05. Noise therefore breaks up edges and interiors more than the open sky.
        return d + (cn.Fbm(x * 0.025f, y * 0.025f, 5) - 0.5f) * 0.9f * Smooth(0.0f, 0.15f, d + 0.1f);
    };
    Shade(img, QRect(0, 0, w, static_cast<int>(horizon)), [&](int x, int y, Rgb c) {
        const float d = density(x, y);
        const float a = Smooth(0.08f, 0.22f, d);
        if (a <= 0) return c;
        // Density a little up and to the right is compared with the density here. Where more cloud
        // lies there, the pixel falls into shade: a difference of 0.1 lowers light by 0.5.
        const float above = density(x + 3, y - 6);
        // The last term adds 0.15 of light at the top of the sky and removes 0.15 at the horizon.
        const float light = Clamp01(0.75f - (above - d) * 5.0f + (0.5f - y / horizon) * 0.3f);
        const Rgb cloud = Mix(Hex(0x8c9ab4), Hex(0xffffff), light);
        return Mix(c, cloud, a);
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const Noise hn(33);
    FillLayer(p, Skyline(w, h, Rolling(hn, horizon, 18, 100, 1)), horizon - 20, horizon + 20, Hex(0x9cb8c8),
              Hex(0xa8c0b8));
    // The painter stops here so Shade can change the pixels, and begins again after the fields.
    p.end();
    // Patchwork fields on the middle hills: rows that follow the hill's contour, cut into
    // fields by slanted hedgerows, narrowing with distance.
    const std::array<Rgb, 6> crops{Hex(0xd8c060), Hex(0x8cbf50), Hex(0x6ea040),
                                   Hex(0xe8d890), Hex(0xa8c85a), Hex(0x5f9038)};
    std::vector<std::function<float(float)>> lines;
    for (int layer = 0; layer < 3; ++layer)
        lines.push_back(Rolling(hn, horizon + 25 + layer * 45, 24 + layer * 8, 130 + layer * 30, 4.0f + layer * 2.7f));
    const Noise fn(37);
    Shade(img, QRect(0, static_cast<int>(horizon) - 40, w, h), [&](int x, int y, Rgb c) {
        // Layers are tested nearest first, and the first one that covers the pixel decides its
        // colour.
        for (int layer = 2; layer >= 0; --layer) {
            const float t = lines[static_cast<std::size_t>(layer)](static_cast<float>(x));
            const float cover = Clamp01(y + 1 - t);
            if (cover <= 0) continue;
            const float depth = y - t;
            // Row heights are 9, 16 and 23 pixels for layers 0 to 2, so field rows look taller as
            // the hills come nearer.
            const float rowH = 9.0f + layer * 7.0f;
            const float row = depth / rowH;
            const int rowIndex = static_cast<int>(row);
            // Each row has its own slant and cell width from the noise lattice, so hedge lines
            // change angle and spacing from row to row.
            const float slant = (fn.At(rowIndex * 1.7f, layer * 3.1f) - 0.5f) * 1.6f;
            const float cellW = 40.0f + 30.0f * layer + 40.0f * fn.At(rowIndex * 0.7f, layer + 9.0f);
            // Shifting x by depth × slant tilts the column borders. The per-row offset of up to 7
            // cells keeps the borders of neighbouring rows from lining up.
            const float u = (x + depth * slant) / cellW + fn.At(rowIndex * 2.3f, layer * 5.0f) * 7.0f;
            const int col = static_cast<int>(std::floor(u));
            const float pick = fn.At(col * 1.31f + 0.5f, rowIndex * 2.17f + layer * 13.0f + 0.5f);
            // The min with 5 keeps pick = 1 from indexing past the last crop.
            Rgb field = crops[static_cast<std::size_t>(std::min(5, static_cast<int>(pick * 6)))];
            // Furrows and a darker hedge along every edge.
            field = field * (0.92f + 0.08f * std::sin((x + depth * slant) * 1.3f));
            // Distances in pixels from the nearest column border and the nearest row border.
            const float edgeU = std::min(u - col, 1 - (u - col)) * cellW;
            const float edgeV = std::min(row - rowIndex, 1 - (row - rowIndex)) * rowH;
            // Row borders count 1.5 times their distance, so they come out thinner. The hedge is
            // at full strength within 0.4 pixels of an edge and fades out by 1.6 + layer pixels.
            const float hedge = Smooth(1.6f + layer, 0.4f, std::min(edgeU, edgeV * 1.5f));
            field = Mix(field, Hex(0x2f5a28), hedge * 0.85f);
            // Fields darken by up to 25% as depth reaches 260 pixels below their contour.
            field = field * (1.0f - Clamp01(depth / 260.0f) * 0.25f);
            // The far layer is mixed 25% towards the same colour the distant hill uses, layer 1 by
            // 12.5% and the nearest layer not at all.
            field = Mix(field, Hex(0xa8c0b8), 0.25f * (2 - layer) / 2.0f);
            return Mix(c, field, cover);
        }
        return c;
    });
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int layer = 0; layer < 3; ++layer) {
        for (int i = 0; i < 10 + layer * 4; ++i) {
            const float tx = rng.Uniform(0, w);
            // Trees stand 4 to 24 pixels below their layer's contour and are larger on nearer
            // layers (×1, ×1.5, ×2).
            RoundTree(p, rng, QPointF(tx, lines[static_cast<std::size_t>(layer)](tx) + 4 + rng.Uniform(0, 20)),
                      rng.Uniform(10, 18) * (1 + layer * 0.5f), Hex(0x244a20), Hex(0x7fb04a));
        }
    }
    // Kept as a variable so the oak can be placed exactly on this outline.
    const auto front = Rolling(hn, h - 70, 25, 220, 11);
    FillLayer(p, Skyline(w, h, front), h - 100, h, Hex(0x7fbf48), Hex(0x3a7a22));
    Grass(p, rng, h - 85, h + 8, w, 900, Hex(0x2f6a1a), Hex(0xb8e070));
    Flowers(p, rng, h - 80, h, w, 160, {QColor(220, 40, 40), QColor(240, 60, 50), QColor(255, 255, 255)});
    // The oak's base sits 10 pixels below the front outline at 72% of the width.
    RoundTree(p, rng, QPointF(w * 0.72f, front(w * 0.72f) + 10), 170, Hex(0x1d3f16), Hex(0x8cc050));
}

// 4. A lighthouse on the cliffs on a golden afternoon.
void Lighthouse(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    const float horizon = h * 0.5f;
    Rng rng(404);
    // The sun is placed left of centre, and the cliff shading below lights the rock closest to its
    // seaward face.
    const QPointF sun(w * 0.22f, h * 0.2f);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        VerticalGradient(p, QRectF(0, 0, w, horizon + 2),
                         {{0, Hex(0x3f78b8)}, {0.5f, Hex(0x8fb4d4)}, {0.85f, Hex(0xe8d4b0)}, {1, Hex(0xf6dcaa)}});
        Glow(p, sun, 260, Hex(0xffc070), 0.5f);
        Glow(p, sun, 60, Hex(0xfff0c8), 0.9f);
    }
    Clouds(
        img, QRect(0, 20, w, static_cast<int>(horizon) - 60), 41, 0.007f, 0.06f, 0.56f,
        [&](int x, int y, float d) {
            const float nearSun = Clamp01(1 - std::hypot(x - sun.x(), y - sun.y()) / 300);
            return Mix(Mix(Hex(0xc8c0c8), Hex(0xfff0d0), nearSun), Hex(0xffffff), Clamp01((d - 0.6f) * 3));
        },
        0.75f);
    // The sea: darker and bluer towards the viewer, with the sun's path in glitter.
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ToColor(Hex(0xfffaf0)));
        p.drawEllipse(sun, 16, 16);
        VerticalGradient(p, QRectF(0, horizon, w, h - horizon),
                         {{0, Hex(0x6f9cb8)}, {0.3f, Hex(0x3f7898)}, {1, Hex(0x1a4a68)}});
        for (int i = 0; i < 1600; ++i) {
            // The power of 1.6 bunches strokes towards the horizon, where they are short and thin.
            const float y = horizon + std::pow(rng.Uniform(), 1.6f) * (h - horizon);
            const float near = (y - horizon) / (h - horizon);
            const float x = rng.Uniform(-10, w + 10);
            const float len = 2 + near * 22 * rng.Uniform(0.5f, 1.0f);
            // Light crests and dark troughs are drawn in about a 45:55 mix, and both become more
            // opaque nearer the viewer.
            const bool crest = rng.Chance(0.45f);
            const QColor c = crest ? QColor(190, 220, 235, static_cast<int>(40 + 80 * near))
                                   : QColor(10, 40, 60, static_cast<int>(30 + 70 * near));
            p.setPen(QPen(c, 0.6f + near * 1.6f, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, y), QPointF(x + len, y + rng.Uniform(-0.4f, 0.4f)));
        }
        // Additive compositing makes the glitter brighten the water instead of covering it.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        for (int i = 0; i < 500; ++i) {
            const float y = horizon + std::pow(rng.Uniform(), 1.3f) * (h - horizon);
            const float near = (y - horizon) / (h - horizon);
            const float spread = 20 + near * 90;
            // Strokes scatter around the sun's x with a spread that widens from 20 to 110 pixels
            // going down. Alpha falls to zero at the spread's edge.
            const float x = sun.x() + rng.Gauss() * spread * 0.5f;
            const float a = Clamp01(1 - std::fabs(x - sun.x()) / spread) * (1 - near * 0.5f);
            p.setPen(QPen(QColor(255, 225, 160, static_cast<int>(200 * a)), 0.8f + near * 1.5f, Qt::SolidLine,
                          Qt::RoundCap));
            p.drawLine(QPointF(x, y), QPointF(x + 3 + near * 14, y));
        }
    }
    // The cliff, with layered rock and a grassy top.
    const Noise cn(43);
    // Top of the cliff: a row near 42% of the height, moved up or down by up to 9 pixels.
    auto cliffTop = [&](float x) { return h * 0.42f + (cn.Fbm(x * 0.02f, 1.5f, 4) - 0.5f) * 18; };
    auto cliffFace = [&](float y) {
        // x of the cliff's seaward edge at height y: steep, ragged, leaning out near the top.
        const float t = (y - h * 0.42f) / (h * 0.58f);
        // t is 0 at the cliff's mean top and 1 at the bottom. The face steps 30 pixels seaward
        // going down, and the sine adds a bulge with a 20-pixel swing.
        return w * 0.5f - 30 * t + (cn.Fbm(y * 0.05f, 7.7f, 4) - 0.5f) * 40 - 20 * std::sin(t * 5);
    };
    Shade(img, QRect(0, static_cast<int>(h * 0.36f), w, h), [&](int x, int y, Rgb c) {
        // Pixels above the cliff top or left of its face are sea and sky, and are returned
        // unchanged.
        if (y < cliffTop(static_cast<float>(x)) || x < cliffFace(static_cast<float>(y))) return c;
        const float face = cliffFace(static_cast<float>(y));
        // Antialiasing over 1.5 pixels at the face and one row at the top.
        const float edge = Clamp01((x - face) / 1.5f) * Clamp01(y + 1 - cliffTop(x));
        // Sandstone in beds: flat facets from quantised noise, dark bedding lines, and cracks.
        const float facet = std::floor(cn.Fbm(x * 0.025f, y * 0.04f, 3) * 6) / 6;
        const float bedding =
            Smooth(0.85f, 0.97f, std::sin(y * 0.32f + cn.Fbm(x * 0.02f, y * 0.01f, 3) * 9) * 0.5f + 0.5f);
        const float crack = Smooth(0.86f, 0.96f, cn.Ridged(x * 0.04f, y * 0.012f, 2));
        // 1 at the face and 0 sixty pixels in, so the seaward face, nearest the sun, is the
        // brightest.
        const float sunward = Smooth(60, 0, x - face);
        const float lit = Clamp01(0.25f + 0.45f * facet + 0.35f * sunward - 0.3f * bedding - 0.35f * crack);
        Rgb rock = Ramp({{0, Hex(0x4a3030)}, {0.45f, Hex(0x9a6448)}, {0.8f, Hex(0xd89a68)}, {1, Hex(0xf2c48a)}}, lit);
        const float below = y - cliffTop(x);
        // Grass covers the first 3 pixels below the top fully, fades out by 10, and reappears in
        // noise patches down to 40 pixels.
        const float grass =
            Smooth(10, 3, below) + Smooth(0.66f, 0.74f, cn.Fbm(x * 0.06f, y * 0.06f, 3)) * Smooth(40, 12, below);
        rock = Mix(rock, Mix(Hex(0x3f6a28), Hex(0x9ab850), Clamp01(0.4f + facet * 0.6f)), Clamp01(grass));
        return Mix(c, rock, edge);
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Surf at the foot of the cliff.
    for (int i = 0; i < 500; ++i) {
        const float y = rng.Uniform(h * 0.8f, h);
        // Surf gathers in the bottom fifth along the cliff face, with a Gaussian spread of 6
        // pixels and a shift of 4 pixels into the sea.
        const float x = cliffFace(y) + rng.Gauss() * 6 - 4;
        const float r = rng.Uniform(1, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 250, 255, static_cast<int>(rng.Uniform(60, 200))));
        p.drawEllipse(QPointF(x, y), r * 2, r);
    }
    // The tower: white with red bands, tapering, lantern on top.
    const float baseX = w * 0.76f;
    // Set 6 pixels below the cliff top at the tower's x, so the base sinks into the grass.
    const float baseY = cliffTop(baseX) + 6;
    const float towerH = 150;
    const float bottomW = 30;
    const float topW = 20;
    QPainterPath tower;
    tower.moveTo(baseX - bottomW / 2, baseY);
    tower.lineTo(baseX - topW / 2, baseY - towerH);
    tower.lineTo(baseX + topW / 2, baseY - towerH);
    tower.lineTo(baseX + bottomW / 2, baseY);
    tower.closeSubpath();
    QLinearGradient body(baseX - bottomW / 2, 0, baseX + bottomW / 2, 0);
    body.setColorAt(0, QColor(255, 250, 240));
    body.setColorAt(0.6, QColor(236, 226, 214));
    body.setColorAt(1, QColor(170, 160, 165));
    p.fillPath(tower, body);
    p.save();
    // Clipping to the tower lets the bands be plain rectangles twice the base width and still take
    // the tower's taper.
    p.setClipPath(tower);
    for (int band = 0; band < 3; ++band) {
        // Band tops at 18%, 46% and 74% of the height above the base; each band is 14 pixels tall,
        // drawn above its y0.
        const float y0 = baseY - towerH * (0.18f + band * 0.28f);
        QLinearGradient red(baseX - bottomW / 2, 0, baseX + bottomW / 2, 0);
        red.setColorAt(0, QColor(220, 60, 50));
        red.setColorAt(0.6, QColor(190, 40, 40));
        red.setColorAt(1, QColor(120, 30, 40));
        p.fillRect(QRectF(baseX - bottomW, y0 - 14, bottomW * 2, 14), red);
    }
    p.restore();
    // Gallery, lantern room and cap.
    const float top = baseY - towerH;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 45, 50));
    // The gallery sits 5 pixels beyond the tower on each side, with the lit lantern room above it.
    p.drawRect(QRectF(baseX - topW / 2 - 5, top - 3, topW + 10, 4));
    p.setBrush(QColor(255, 236, 170));
    p.drawRect(QRectF(baseX - 7, top - 17, 14, 14));
    Glow(p, QPointF(baseX, top - 10), 40, Hex(0xffe8a0), 0.8f);
    p.setPen(QPen(QColor(50, 45, 50), 1.2f));
    // Three window bars 5 pixels apart across the lantern.
    for (int i = -1; i <= 1; ++i) p.drawLine(QPointF(baseX + i * 5, top - 17), QPointF(baseX + i * 5, top - 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 40, 40));
    QPainterPath cap;
    cap.moveTo(baseX - 10, top - 17);
    cap.quadTo(baseX, top - 32, baseX + 10, top - 17);
    cap.closeSubpath();
    p.drawPath(cap);
    p.setBrush(QColor(50, 45, 50));
    p.drawEllipse(QPointF(baseX, top - 27), 1.6, 1.6);
    // The keeper's cottage beside it.
    const float hx = baseX - 48;
    // The cottage stands 48 pixels left of the tower and 8 pixels below the cliff top there, so it
    // does not float where the ground dips.
    const float hy = cliffTop(hx) + 8;
    p.setBrush(QColor(240, 232, 220));
    p.drawRect(QRectF(hx - 14, hy - 18, 28, 18));
    p.setBrush(QColor(150, 55, 45));
    QPolygonF roof;
    roof << QPointF(hx - 17, hy - 17) << QPointF(hx, hy - 30) << QPointF(hx + 17, hy - 17);
    p.drawPolygon(roof);
    p.setBrush(QColor(70, 90, 120));
    p.drawRect(QRectF(hx - 8, hy - 13, 5, 6));
    p.drawRect(QRectF(hx + 3, hy - 13, 5, 6));
    // Gulls.
    p.setPen(QPen(QColor(60, 60, 70), 1.3f, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        const QPointF at(rng.Uniform(w * 0.1f, w * 0.7f), rng.Uniform(h * 0.12f, h * 0.38f));
        const float s = rng.Uniform(3, 7);
        QPainterPath gull;
        // Two arcs rise from the wing tips at 0.3 s above the body point and meet at it, which
        // gives the gull's bent-wing shape.
        gull.moveTo(at + QPointF(-s, -s * 0.3f));
        gull.quadTo(at + QPointF(-s * 0.5f, -s * 0.6f), at);
        gull.quadTo(at + QPointF(s * 0.5f, -s * 0.6f), at + QPointF(s, -s * 0.3f));
        p.drawPath(gull);
    }
    // A sailing boat on the way home.
    const QPointF boat(w * 0.3f, horizon + 30);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 40));
    QPolygonF hull;
    hull << boat + QPointF(-12, 0) << boat + QPointF(12, 0) << boat + QPointF(8, 4) << boat + QPointF(-9, 4);
    p.drawPolygon(hull);
    p.setBrush(QColor(250, 240, 225));
    QPolygonF sail;
    sail << boat + QPointF(-1, -1) << boat + QPointF(-1, -26) << boat + QPointF(10, -2);
    p.drawPolygon(sail);
    p.setBrush(QColor(230, 215, 200));
    QPolygonF jib;
    jib << boat + QPointF(-3, -1) << boat + QPointF(-3, -22) << boat + QPointF(-12, -1);
    p.drawPolygon(jib);
}

// 5. Desert dunes at sunset, with a caravan on a far crest.
void Dunes(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    const float horizon = h * 0.5f;
    Rng rng(505);
    // The sun sits 8 pixels above the horizon, so its disc and glows are partly hidden by the dune
    // terrain drawn later.
    const QPointF sun(w * 0.3f, horizon - 8);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        VerticalGradient(p, QRectF(0, 0, w, horizon + 10),
                         {{0, Hex(0x2a2456)},
                          {0.35f, Hex(0x7a4478)},
                          {0.65f, Hex(0xe0705a)},
                          {0.88f, Hex(0xffa850)},
                          {1, Hex(0xffd070)}});
        Glow(p, sun, 330, Hex(0xff8040), 0.6f);
        Glow(p, sun, 80, Hex(0xffe090), 0.9f);
        p.setPen(Qt::NoPen);
        p.setBrush(ToColor(Hex(0xfff2c0)));
        p.drawEllipse(sun, 30, 30);
    }
    Clouds(
        img, QRect(0, 30, w, static_cast<int>(horizon) - 90), 51, 0.006f, 0.08f, 0.6f,
        [&](int x, int, float d) {
            const float nearSun = Clamp01(1 - std::fabs(x - sun.x()) / 250);
            return Mix(Hex(0x8a3f6a), Mix(Hex(0xff9a6a), Hex(0xffe0a0), nearSun), Clamp01((d - 0.55f) * 4));
        },
        0.85f);
    // The dunes: long sinuous ridges running away to the right, gentle on the windward side and
    // steep behind the crest, lit by the low sun from the left.
    const Noise dn(53);
    // Height of the dune field at ground position x, z. Coordinates are rotated by 0.3 radians, so
    // u runs across the ridges and v along them, and u is warped by a sine and by noise so the
    // ridges meander.
    auto dune = [&](float x, float z) {
        // The ridges run away from the viewer, so both faces of each dune are seen side by side:
        // the sunlit one on the left and the slip face in shadow on the right.
        const float a = 0.3f;
        float u = x * std::cos(a) - z * std::sin(a);
        const float v = x * std::sin(a) + z * std::cos(a);
        u += 22 * std::sin(v / 55) + 40 * (dn.At(v / 90, 3.3f) - 0.5f);
        const float wave = 70;
        // f is the position within each 70-unit wave. It rises over the first 78% (the gentle
        // windward side) and drops over the last 22% (the steep slip face).
        const float f = u / wave - std::floor(u / wave);
        const float shape = f < 0.78f ? Smooth(0.0f, 0.78f, f) : 1 - Smooth(0.78f, 1.0f, f);
        // floor(u / wave) numbers each ridge, so every ridge gets its own size, scaling it from
        // 0.5 to 1.3 and varying slowly along v.
        const float size = 0.5f + 0.8f * dn.At(std::floor(u / wave) * 2.7f, v / 260);
        const float ripples = 0.025f * std::sin(u * 1.9f + 3 * dn.At(x / 15, z / 15));
        // Ridges reach up to about 21 units high; the second term adds a broad swell of up to 14,
        // and ripples add at most ±0.025.
        return 16 * shape * size + 14 * dn.At(x / 400, z / 400) + ripples;
    };
    const float sx = -0.85f, sy = 0.3f, sz = 0.1f;  // towards the light
    // The light vector is not unit length, so its length divides the dot product below.
    const float sl = std::sqrt(sx * sx + sy * sy + sz * sz);
    Terrain(img, Camera{38, horizon, 330}, 12, 4000, dune, [&](const Surface& s) {
        const float light = (s.nx * sx + s.ny * sy + s.nz * sz) / sl;
        // Faces turned away from the light all get the shadow colour; full light is reached at a
        // cosine of 0.45.
        const float lit = Smooth(0.0f, 0.45f, light);
        Rgb c = Mix(Hex(0x5a2040), Hex(0xf09050), lit);
        c = Mix(c, Hex(0xffd08a), Smooth(0.45f, 0.85f, light) * 0.6f);
        // Fog follows 1 - e^(-d/1600): about 0.63 at distance 1600, scaled to 0.8 at most, so even
        // the horizon keeps a fifth of its own colour.
        const float fog = 1 - std::exp(-s.distance / 1600);
        return Mix(c, Hex(0xf08a6a), fog * 0.8f);
    });
    // A caravan far off, small against the glow.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(60, 25, 35);
    p.setPen(QPen(dark, 0.9f, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(dark);
    const float caravanY = horizon + 24;
    // Five camels, 12 pixels apart and each 1.5 pixels lower than the last; the ones at i = 0, 2
    // and 4 carry a rider.
    for (int i = 0; i < 5; ++i) {
        const QPointF foot(w * 0.56f + i * 12 + rng.Uniform(-1, 1), caravanY + i * 1.5f);
        p.drawLine(foot + QPointF(-3, 0), foot + QPointF(-2.5f, -5));
        p.drawLine(foot + QPointF(2.5f, 0), foot + QPointF(2.5f, -5));
        QPainterPath body;
        body.moveTo(foot + QPointF(-4, -5));
        body.cubicTo(foot + QPointF(-3, -10), foot + QPointF(1.5f, -10), foot + QPointF(3.5f, -5));
        body.closeSubpath();
        p.drawPath(body);
        p.drawLine(foot + QPointF(3, -6), foot + QPointF(6, -9));
        p.drawEllipse(foot + QPointF(6.5f, -9), 1.3, 0.8);
        if (i % 2 == 0) {
            p.drawLine(foot + QPointF(-1, -9), foot + QPointF(-1, -12.5f));
            p.drawEllipse(foot + QPointF(-1, -13), 1.0, 1.0);
        }
    }
}

// 6. An autumn forest in morning mist, with sunbeams between the trees.
void AutumnForest(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    Rng rng(606);
    // One painter serves the whole scene, since no pass here works on pixels directly.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, QRectF(0, 0, w, h), {{0, Hex(0xf6e4c4)}, {0.5f, Hex(0xeed0a0)}, {1, Hex(0xc89a6a)}});
    Glow(p, QPointF(w * 0.2f, h * 0.12f), 300, Hex(0xfff0c0), 0.6f);
    const std::array<Rgb, 6> leaves{Hex(0xc83a1e), Hex(0xe8701e), Hex(0xf0b02a),
                                    Hex(0xa8281e), Hex(0xd85a20), Hex(0x8a9a2a)};
    const Rgb fog = Hex(0xf2dcb4);
    // The forest floor, under everything.
    VerticalGradient(p, QRectF(0, h * 0.55f, w, h * 0.45f + 2),
                     {{0, Mix(Hex(0xb06a30), fog, 0.7f)}, {0.4f, Hex(0xa0501e)}, {1, Hex(0x5a2810)}});
    QPainterPath path;
    path.moveTo(w * 0.48f, h * 0.56f);
    // The two cubics meet a 4% gap near the middle at 56% of the height and widen to span 18% to
    // 82% of the width at the bottom.
    path.cubicTo(w * 0.56f, h * 0.7f, w * 0.25f, h * 0.85f, w * 0.18f, h + 2);
    path.lineTo(w * 0.82f, h + 2);
    path.cubicTo(w * 0.72f, h * 0.85f, w * 0.62f, h * 0.7f, w * 0.52f, h * 0.56f);
    path.closeSubpath();
    FillLayer(p, path, h * 0.56f, h, Mix(Hex(0xd8b080), fog, 0.6f), Hex(0xa8784a));
    // Rows of trees, far to near; each row is paler and smaller with distance, and the near
    // rows stand back from the path to leave the view open into the wood.
    const int rows = 6;
    for (int row = 0; row < rows; ++row) {
        const float t = static_cast<float>(row) / (rows - 1);
        // Row parameter t goes from 0 (far) to 1 (near). Ground rises quadratically from 56% to
        // 96% of the height, so near rows spread apart.
        const float ground = h * (0.56f + 0.4f * t * t);
        const float height = 60 + 330 * std::pow(t, 1.5f);
        const float fade = 0.8f * (1 - t) * (1 - t);
        // Row sizes: trees 60 to 390 pixels tall, fog fade 0.8 to 0, and 18 down to 5 trees per
        // row.
        const int count = static_cast<int>(18 - 13 * t);
        for (int i = 0; i < count; ++i) {
            // Trees are evenly spaced over a span 40 pixels wider than the picture, with up to 40%
            // of a slot of jitter.
            float x = (i + rng.Uniform(-0.4f, 0.4f)) * (w + 40) / count - 10;
            const float open = w * 0.42f * t;  // half-width kept clear around the middle
            if (std::fabs(x - w * 0.5f) < open)
                x = x < w * 0.5f ? x - open * rng.Uniform(0.6f, 1.0f) : x + open * rng.Uniform(0.6f, 1.0f);
            const Rgb c = leaves[static_cast<std::size_t>(rng.Int(0, 5))];
            const float treeH = height * rng.Uniform(0.8f, 1.2f);
            p.setPen(Qt::NoPen);
            p.setBrush(ToColor(Mix(Hex(0x3a2820), fog, std::min(0.9f, fade * 1.15f))));
            const float trunkW = 2 + 9 * t;
            p.drawRect(QRectF(x - trunkW / 2, ground - treeH * 0.5f, trunkW, treeH * 0.5f));
            // RoundTree draws from its own generator, seeded by one draw of rng, so the main
            // sequence advances by exactly one draw per crown whatever RoundTree uses.
            Rng crownRng(rng.Next());
            RoundTree(p, crownRng, QPointF(x, ground - treeH * 0.3f), treeH * 0.75f, Mix(c * 0.55f, fog, fade),
                      Mix(c * 1.15f, fog, fade));
        }
        // Mist drifting between the rows.
        QLinearGradient mist(0, ground - 80, 0, ground + 6);
        mist.setColorAt(0, ToColor(fog, 0));
        mist.setColorAt(0.7f, ToColor(fog, 0.45f * (1 - t)));
        mist.setColorAt(1, ToColor(fog, 0.6f * (1 - t)));
        p.fillRect(QRectF(0, ground - 80, w, 86), mist);
    }
    // Sunbeams slanting down through the gaps.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int i = 0; i < 7; ++i) {
        const float x = rng.Uniform(-w * 0.2f, w * 0.8f);
        const float width = rng.Uniform(8, 28);
        QPolygonF beam;
        // Each beam slants right by 45% of the height over its length and widens to 2.2 times its
        // top width.
        beam << QPointF(x, -5) << QPointF(x + width, -5) << QPointF(x + width * 2.2f + h * 0.45f, h)
             << QPointF(x + h * 0.45f, h);
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, QColor(70, 60, 35, 0));
        g.setColorAt(0.35f, QColor(70, 60, 35, 255));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.setOpacity(rng.Uniform(0.3f, 0.7f));
        p.drawPolygon(beam);
    }
    p.setOpacity(1);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Fallen leaves and leaves in the air.
    for (int i = 0; i < 900; ++i) {
        const bool falling = i < 120;
        // The first 120 leaves are falling across the upper 85%. The rest lie on the floor below
        // 60% of the height, bunched towards the bottom by the square root.
        const float y = falling ? rng.Uniform(0, h * 0.85f) : h * 0.6f + std::sqrt(rng.Uniform()) * h * 0.4f;
        const float x = rng.Uniform(0, w);
        const float s =
            falling ? rng.Uniform(1.5f, 3.5f) : 0.5f + (y - h * 0.6f) / (h * 0.4f) * rng.Uniform(1.5f, 4.0f);
        p.save();
        p.translate(x, y);
        p.rotate(rng.Uniform(0, 360));
        p.setBrush(ToColor(leaves[static_cast<std::size_t>(rng.Int(0, 5))] * rng.Uniform(0.7f, 1.1f)));
        p.drawEllipse(QPointF(0, 0), s, s * 0.55f);
        p.restore();
    }
}

// 7. A tropical island at sunset.
void TropicalSunset(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    const int horizon = static_cast<int>(h * 0.58f);
    Rng rng(707);
    const QPointF sun(w * 0.55f, horizon - 6);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        VerticalGradient(p, QRectF(0, 0, w, horizon),
                         {{0, Hex(0x1c1a50)},
                          {0.3f, Hex(0x5a2a7a)},
                          {0.6f, Hex(0xd8406a)},
                          {0.85f, Hex(0xff8a40)},
                          {1, Hex(0xffc860)}});
        Glow(p, sun, 320, Hex(0xff6a30), 0.55f);
        Glow(p, sun, 70, Hex(0xffe0a0), 1.0f);
        p.setPen(Qt::NoPen);
        p.setBrush(ToColor(Hex(0xfff0b0)));
        p.drawEllipse(sun, 26, 26);
    }
    // Long clouds lit from below: dark violet on top, fiery underneath.
    const Noise cn(71);
    Clouds(img, QRect(0, 40, w, horizon - 80), 73, 0.005f, 0.07f, 0.55f, [&](int x, int y, float d) {
        // Compares the cloud density with a second noise field sampled four rows lower. The factor
        // 8 makes the switch to the lit underside happen within about ±1/16 of the crossing.
        const float under = Clamp01((cn.Fbm(x * 0.005f, (y + 4) * 0.07f, 5) - d) * 8 + 0.5f);
        // The vertical offset is shrunk by 0.8, which makes the sun's influence on the clouds a
        // little taller than it is wide, out to 320 pixels.
        const float nearSun = Clamp01(1 - std::hypot(x - sun.x(), (y - sun.y()) * 0.8f) / 320);
        const Rgb body = Mix(Hex(0x3a1a4a), Hex(0x8a2a5a), Clamp01(y / static_cast<float>(horizon)));
        return Mix(body, Mix(Hex(0xff5a4a), Hex(0xffd080), nearSun), Clamp01(under * (0.5f + nearSun)));
    });
    {
        QPainter p(&img);
        // Clears the water before Reflect, removing the sun glows that spread below the horizon.
        p.fillRect(QRect(0, horizon, w, h - horizon), Qt::black);
    }
    Reflect(img, horizon, Hex(0x2a1040), 0.35f, 2.2f, 77, 0.8f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The sun's path across the water.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int i = 0; i < 700; ++i) {
        // The power of 1.4 bunches glitter strokes near the horizon. Below, the spread widens from
        // 18 to 88 pixels.
        const float y = horizon + std::pow(rng.Uniform(), 1.4f) * (h - horizon);
        const float near = (y - horizon) / (h - horizon);
        const float spread = 18 + near * 70;
        const float x = sun.x() + rng.Gauss() * spread * 0.45f;
        const float a = Clamp01(1 - std::fabs(x - sun.x()) / spread);
        p.setPen(
            QPen(QColor(255, 200, 120, static_cast<int>(220 * a)), 0.8f + near * 1.6f, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + 3 + near * 16, y));
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The island: a low mound with palms, all in silhouette.
    const QColor ink(25, 10, 30);
    const float shoreline = horizon + 22;
    QPainterPath island;
    island.moveTo(-5, shoreline);
    // A single arch from just off the left edge rises about 40 pixels and returns to the shoreline
    // at mid-width, and closeSubpath seals it along the shoreline.
    island.cubicTo(w * 0.05f, horizon - 18, w * 0.35f, horizon - 22, w * 0.5f, shoreline);
    island.closeSubpath();
    p.fillPath(island, ink);
    // The island mirrored darkly in the water in front of it.
    p.save();
    p.setClipRect(QRectF(0, shoreline, w, h));
    p.setOpacity(0.5);
    // translate then scale maps y to 2 × shoreline - y, a mirror about the shoreline. The clip
    // keeps only the part below it, and half opacity darkens it.
    p.translate(0, 2 * shoreline);
    p.scale(1, -1);
    p.fillPath(island, ink);
    p.restore();
    Palm(p, QPointF(w * 0.1f, horizon), QPointF(w * 0.06f, horizon - 120), ink, 42);
    Palm(p, QPointF(w * 0.2f, horizon - 8), QPointF(w * 0.3f, horizon - 95), ink, 34);
    Palm(p, QPointF(w * 0.34f, horizon - 4), QPointF(w * 0.4f, horizon - 55), ink, 24);
    // A leaning palm on the near shore, across the right edge.
    QPainterPath beach;
    beach.moveTo(w * 0.5f, h + 2);
    beach.cubicTo(w * 0.7f, h - 40, w * 0.9f, h - 50, w + 5, h - 55);
    beach.lineTo(w + 5, h + 2);
    beach.closeSubpath();
    p.fillPath(beach, ink);
    // Rooted on the near beach at the right edge and leaning up and left, so its fronds cross the
    // sky.
    Palm(p, QPointF(w * 0.95f, h - 40), QPointF(w * 0.7f, h * 0.42f), ink, 58);
    // Birds heading home.
    p.setPen(QPen(ink, 1.4f, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 9; ++i) {
        // Nine birds in a diagonal line, each 12 pixels right and 7 pixels down from the last,
        // jittered by up to 4 pixels.
        const QPointF at(w * 0.55f + i * 12 + rng.Uniform(-4, 4), h * 0.2f + i * 7 + rng.Uniform(-4, 4));
        const float s = rng.Uniform(3, 6);
        QPainterPath bird;
        bird.moveTo(at + QPointF(-s, -s * 0.4f));
        bird.quadTo(at + QPointF(-s * 0.4f, -s * 0.5f), at);
        bird.quadTo(at + QPointF(s * 0.4f, -s * 0.5f), at + QPointF(s, -s * 0.4f));
        p.drawPath(bird);
    }
}

// 8. Snowy peaks at the blue hour, a full moon rising, a lit cabin among the pines.
void WinterMoon(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    Rng rng(808);
    const QPointF moon(w * 0.7f, h * 0.17f);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        VerticalGradient(p, QRectF(0, 0, w, h * 0.62f),
                         {{0, Hex(0x081634)}, {0.45f, Hex(0x243c78)}, {0.8f, Hex(0x7a6aa4)}, {1, Hex(0xe0a0b0)}});
    }
    // The star weight falls linearly from 1 at the top to 0 at 45% of the height, so stars thin
    // out towards the glow.
    Stars(img, rng, static_cast<int>(h * 0.45f), 6, 0.9f, [&](int, int y) { return 1.0f - y / (h * 0.45f); });
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        Glow(p, moon, 160, Hex(0x8aa0d0), 0.45f);
        Glow(p, moon, 55, Hex(0xdde6ff), 0.5f);
    }
    // The moon's face: bright, with soft grey seas.
    const Noise mn(81);
    const float mr = 26;
    // A square one pixel wider than the disc on every side. Pixel centres sit at +0.5, and
    // coverage goes from 0 to 1 over the pixel straddling the rim.
    Shade(img,
          QRect(static_cast<int>(moon.x() - mr - 1), static_cast<int>(moon.y() - mr - 1), static_cast<int>(mr * 2 + 3),
                static_cast<int>(mr * 2 + 3)),
          [&](int x, int y, Rgb c) {
              const float d = std::hypot(x + 0.5f - moon.x(), y + 0.5f - moon.y());
              const float cover = Clamp01(mr - d + 0.5f);
              if (cover <= 0) return c;
              const float seas = Smooth(0.5f, 0.62f, mn.Fbm(x * 0.06f, y * 0.06f, 4));
              // Limb darkening: full brightness at the centre, falling to 0.75 at the rim as the
              // cube of the distance.
              const float limb = 1 - 0.25f * std::pow(d / mr, 3.0f);
              const Rgb face = Mix(Hex(0xfbf8ee), Hex(0xb8b8c4), seas * 0.8f) * limb;
              return Mix(c, face, cover);
          });
    Range far;
    far.base = h * 0.64f;
    far.height = 200;
    far.scale = 150;
    far.seed = 83;
    far.rockLit = Hex(0xd0a8c0);
    far.rockShade = Hex(0x34406e);
    far.snowLit = Hex(0xffd8e0);
    far.snowShade = Hex(0x5a6aa8);
    // The snow line starts at the foot, so only the noise in Mountains keeps the lower slopes
    // bare.
    far.snowLine = h * 0.64f;
    far.haze = Hex(0x8a84b4);
    far.hazeTop = 0.05f;
    far.hazeBottom = 0.45f;
    far.light = 1;
    Mountains(img, far);
    // A copy of far, so light and the other unset fields carry over. It is painted after far and
    // covers it.
    Range mid = far;
    mid.base = h * 0.74f;
    mid.height = 120;
    mid.scale = 90;
    mid.seed = 87;
    mid.rockLit = Hex(0x9a90b8);
    mid.rockShade = Hex(0x1e2a50);
    mid.snowLit = Hex(0xe8e4f4);
    mid.snowShade = Hex(0x4a5a94);
    mid.snowLine = h * 0.7f;
    mid.haze = Hex(0x5a6496);
    mid.hazeTop = 0.0f;
    mid.hazeBottom = 0.4f;
    Mountains(img, mid);
    // A snowfield in front with pines and a cabin, its windows warm.
    const Noise sn(89);
    // The snowfield's edge wanders by ±20 pixels and drops 0.06 pixels per pixel to the right,
    // about 20 pixels across a 343-pixel width.
    auto field = [&](float x) { return h * 0.8f + (sn.Fbm(x * 0.01f, 0.3f, 3) - 0.5f) * 40 + x * 0.06f; };
    Shade(img, QRect(0, static_cast<int>(h * 0.7f), w, h), [&](int x, int y, Rgb c) {
        const float t = field(static_cast<float>(x));
        const float cover = Clamp01(y + 1 - t);
        if (cover <= 0) return c;
        const float drift = sn.Fbm(x * 0.02f, y * 0.05f, 4);
        // Snow brightens with noise and with distance below its top edge, by 0.1 every 30 pixels.
        const Rgb snow = Mix(Hex(0x6a7cb8), Hex(0xd8e0f4), Clamp01(0.3f + (drift - 0.5f) * 1.5f + (y - t) / 300.0f));
        return Mix(c, snow, cover);
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 30; ++i) {
        const float x = rng.Uniform(-10, w + 10);
        // Keeps the 90 pixels around the cabin's x free of pines.
        if (std::fabs(x - w * 0.4f) < 45) continue;
        const float base = field(x) + rng.Uniform(2, 40);
        // Lower pines are drawn bigger: 30 pixels at 78% of the height, plus 1.4 for each pixel
        // lower.
        const float size = 30 + (base - h * 0.78f) * 1.4f;
        Pine(p, QPointF(x, base), size * rng.Uniform(0.8f, 1.3f), ToColor(Hex(0x101a30)), 0.8f, ToColor(Hex(0xc8d4f0)));
    }
    const float cx = w * 0.4f;
    // The cabin sits 24 pixels below the field edge, and its roof and chimney are drawn from this
    // point.
    const float cy = field(cx) + 24;
    p.setPen(Qt::NoPen);
    p.setBrush(ToColor(Hex(0x3a2a30)));
    p.drawRect(QRectF(cx - 24, cy - 22, 48, 22));
    QPolygonF roof;
    roof << QPointF(cx - 30, cy - 20) << QPointF(cx, cy - 42) << QPointF(cx + 30, cy - 20);
    p.setBrush(ToColor(Hex(0xe8eefc)));
    p.drawPolygon(roof);
    p.setBrush(ToColor(Hex(0x2a2028)));
    p.drawRect(QRectF(cx + 12, cy - 46, 6, 14));
    p.setBrush(ToColor(Hex(0xffc860)));
    p.drawRect(QRectF(cx - 17, cy - 16, 9, 8));
    p.drawRect(QRectF(cx + 6, cy - 16, 9, 8));
    Glow(p, QPointF(cx - 12, cy - 12), 22, Hex(0xffa040), 0.7f);
    Glow(p, QPointF(cx + 10, cy - 12), 22, Hex(0xffa040), 0.7f);
    Glow(p, QPointF(cx, cy), 70, Hex(0xff9040), 0.25f);
    // Smoke from the chimney, drifting in the still air.
    for (int i = 0; i < 14; ++i) {
        // Each puff rises 7 pixels, drifts about 2.5 to the right with a sine wobble, and grows.
        // Alpha falls from 60 to 8 over the fourteen puffs.
        const QPointF at(cx + 15 + i * 2.5f + std::sin(i * 0.6f) * 4, cy - 50 - i * 7);
        p.setBrush(QColor(200, 200, 220, 60 - i * 4));
        p.drawEllipse(at, 4 + i * 0.7f, 3 + i * 0.5f);
    }
}

// 9. A city at night on a river, lights doubled in the water.
void NightCity(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    const int river = static_cast<int>(h * 0.68f);
    Rng rng(909);
    {
        QPainter p(&img);
        VerticalGradient(p, QRectF(0, 0, w, river),
                         {{0, Hex(0x050818)}, {0.5f, Hex(0x141c46)}, {0.85f, Hex(0x3a2e5a)}, {1, Hex(0x7a4a5a)}});
    }
    // Stars stop 120 pixels above the river, above most of the skyline, with the weight falling to
    // zero at that row.
    Stars(img, rng, river - 120, 5, 0.8f, [&](int, int y) { return 1.0f - y / static_cast<float>(river - 120); });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A crescent moon: a bright disc with a sky-coloured disc over most of it.
    const QPointF moon(w * 0.2f, h * 0.12f);
    Glow(p, moon, 90, Hex(0x8a90c0), 0.4f);
    QPainterPath crescent;
    crescent.addEllipse(moon, 16, 16);
    QPainterPath bite;
    // The bite disc is offset up and right and slightly smaller, so subtracting it leaves a
    // crescent open to the upper right.
    bite.addEllipse(moon + QPointF(7, -4), 14, 14);
    p.fillPath(crescent.subtracted(bite), ToColor(Hex(0xfff6d8)));
    // Three layers of buildings; the far ones are hazy, the near ones full of lit windows.
    struct Tower {
        float x, width, height;
        int kind;
    };
    for (int layer = 0; layer < 3; ++layer) {
        // t is 0 for the farthest layer and 1 for the nearest; the body colour darkens as t grows.
        const float t = layer / 2.0f;
        const Rgb body = Mix(Hex(0x2a2a50), Hex(0x0a0a18), t);
        const float base = static_cast<float>(river);
        float x = -10;
        std::vector<Tower> towers;
        while (x < w + 10) {
            const float tw = rng.Uniform(18, 40) * (1 + t * 0.4f);
            // Height shrinks on nearer layers (×1.2 far, ×0.85 near), and 12% of towers are
            // stretched 1.6 times.
            float th = rng.Uniform(60, 170) * (1.2f - t * 0.35f);
            if (rng.Chance(0.12f)) th *= 1.6f;  // the odd skyscraper
            towers.push_back({x, tw, th, rng.Int(0, 3)});
            // Each tower starts 0.7 to 1.05 of the previous width further on, so neighbours
            // overlap or touch and the row runs from 10 pixels left of the frame to past its right
            // edge.
            x += tw * rng.Uniform(0.7f, 1.05f);
        }
        for (const Tower& tw : towers) {
            // The extra pixel of height closes any seam with the river row.
            const QRectF r(tw.x, base - tw.height, tw.width, tw.height + 1);
            QLinearGradient g(r.left(), 0, r.right(), 0);
            g.setColorAt(0, ToColor(body * 1.25f));
            g.setColorAt(1, ToColor(body * 0.8f));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRect(r);
            // Kind 0 has a flat top. The extra shapes of kinds 1 and 3 use the brush already set,
            // so they share the tower's shading.
            if (tw.kind == 1) {
                // A stepped top.
                p.drawRect(QRectF(r.left() + r.width() * 0.2f, r.top() - 14, r.width() * 0.6f, 15));
                p.drawRect(QRectF(r.left() + r.width() * 0.4f, r.top() - 24, r.width() * 0.2f, 11));
            } else if (tw.kind == 2) {
                // A spire with a red warning light.
                p.setPen(QPen(ToColor(body), 1.5f));
                p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() - 30));
                p.setPen(Qt::NoPen);
                Glow(p, QPointF(r.center().x(), r.top() - 30), 8, Hex(0xff3030), 1.0f);
            } else if (tw.kind == 3) {
                QPolygonF roof;
                roof << r.topLeft() << QPointF(r.center().x(), r.top() - r.width() * 0.8f) << r.topRight();
                p.drawPolygon(roof);
            }
            // Windows.
            const float cell = 4 + t * 1.5f;
            for (float wy = r.top() + 4; wy < base - 3; wy += cell + 1.5f) {
                for (float wx = r.left() + 2; wx < r.right() - cell; wx += cell + 1.2f) {
                    if (!rng.Chance(0.22f + 0.3f * t)) continue;
                    const bool warm = rng.Chance(0.7f);
                    const Rgb c = warm ? Hex(0xffd27a) : Hex(0xcfe6ff);
                    p.setBrush(ToColor(Mix(body, c, 0.35f + 0.65f * t) * rng.Uniform(0.7f, 1.0f)));
                    p.drawRect(QRectF(wx, wy, cell * 0.75f, cell * 0.7f));
                }
            }
        }
        // Haze of city light between the layers.
        QLinearGradient haze(0, base - 120, 0, base);
        haze.setColorAt(0, QColor(120, 80, 110, 0));
        // The haze under each layer fades with t, so the nearest layer gets none.
        haze.setColorAt(1, QColor(120, 80, 110, static_cast<int>(90 * (1 - t))));
        p.fillRect(QRectF(0, base - 120, w, 120), haze);
    }
    // A bridge in front: deck, arches and a string of lamps.
    const float deck = river - 26;
    p.setPen(Qt::NoPen);
    p.setBrush(ToColor(Hex(0x08080f)));
    p.drawRect(QRectF(-2, deck, w + 4, 6));
    // Four arch blocks 100 pixels wide starting at -20, so they span past the right edge. Each one
    // is a solid slab with a curved opening cut from its lower edge.
    for (int i = 0; i < 4; ++i) {
        const float x0 = -20 + i * 100.0f;
        QPainterPath arch;
        arch.moveTo(x0, river + 2);
        arch.lineTo(x0, deck + 5);
        arch.lineTo(x0 + 100, deck + 5);
        arch.lineTo(x0 + 100, river + 2);
        arch.lineTo(x0 + 88, river + 2);
        // The quad's control point lies 6 pixels above the deck, which puts the top of the opening
        // 15 pixels above the river, under the deck.
        arch.quadTo(x0 + 50, deck - 6, x0 + 12, river + 2);
        arch.closeSubpath();
        p.drawPath(arch);
    }
    // Lamps every 16 pixels from x = 6; the streak loop below uses the same positions so each
    // reflection lines up with its lamp.
    for (float x = 6; x < w; x += 16) {
        p.setPen(QPen(ToColor(Hex(0x08080f)), 1.2f));
        p.drawLine(QPointF(x, deck), QPointF(x, deck - 10));
        p.setPen(Qt::NoPen);
        Glow(p, QPointF(x, deck - 11), 9, Hex(0xffc870), 1.0f);
    }
    p.end();
    // The painter is ended before Reflect and begun again afterwards.
    Reflect(img, river + 2, Hex(0x0a0c20), 0.3f, 3.0f, 97, 0.75f);
    // Long streaks under the brightest lights.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (float x = 6; x < w; x += 16) {
        for (int k = 0; k < 10; ++k) {
            // Ten streaks per lamp, 10 pixels apart going down, each longer by 1.5 pixels and
            // fainter by 12 of alpha, from 140 down to 32.
            const float y = river + 6 + k * 10 + rng.Uniform(0, 6);
            const float len = 6 + k * 1.5f;
            p.setPen(QPen(QColor(120, 90, 40, 140 - k * 12), 1.5f, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x - len / 2 + rng.Uniform(-2, 2), y), QPointF(x + len / 2, y));
        }
    }
}

// 10. A volcano erupting at night over the sea.
void Volcano(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    const int sea = static_cast<int>(h * 0.74f);
    Rng rng(1010);
    const QPointF crater(w * 0.5f, h * 0.42f);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        VerticalGradient(p, QRectF(0, 0, w, sea), {{0, Hex(0x07050c)}, {0.5f, Hex(0x2a0c14)}, {1, Hex(0x5a1a14)}});
        Glow(p, crater, 320, Hex(0xff4010), 0.45f);
    }
    Stars(img, rng, static_cast<int>(h * 0.3f), 3, 0.6f);
    // The ash column, lit orange from below and fading to smoke above.
    const Noise an(1011);
    // Shades only above the crater plus a 10-row margin. The Smooth on rise clears everything from
    // the crater row down.
    Shade(img, QRect(0, 0, w, static_cast<int>(crater.y()) + 10), [&](int x, int y, Rgb c) {
        const float rise = (crater.y() - y) / crater.y();  // 0 at the crater, 1 at the top
        // The plume widens from 24 pixels at the crater to 224 at the top and bends right by rise²
        // × 60, which is 60 pixels at the top.
        const float width = 24 + rise * 200;
        const float drift = rise * rise * 60;
        const float dx = (x - crater.x() - drift) / width;
        const float billow = an.Fbm(x * 0.018f, y * 0.018f + rise * 2, 5);
        // 0.75 on the plume's axis, falling to 0 at dx = ±1, plus noise that can swing it by
        // ±0.65.
        const float d = (1 - dx * dx) * 0.75f + (billow - 0.5f) * 1.3f;
        const float a = Smooth(0.2f, 0.55f, d) * Smooth(-0.02f, 0.08f, rise);
        if (a <= 0) return c;
        // Heat is e^(-2.6 × rise): 1 at the crater and about 0.07 at the top, which confines the
        // fire glow to the lower plume.
        const float heat = std::exp(-rise * 2.6f) * (0.5f + billow * 0.7f);
        // The billow is compared with a sample 3 pixels left and 4 up. Where it is higher here,
        // the pixel is brighter, which gives the smoke relief.
        const float shade = Clamp01(0.35f + (billow - an.Fbm((x - 3) * 0.018f, (y - 4) * 0.018f + rise * 2, 5)) * 8);
        // Lit from below by the fire: the undersides of the billows glow.
        Rgb smoke = Mix(Hex(0x2a1a22), Hex(0x8a6468), shade);
        smoke = Mix(smoke, Ramp({{0, Hex(0x8a2a10)}, {0.5f, Hex(0xff7a20)}, {1, Hex(0xffd070)}}, heat),
                    Clamp01(heat * 1.4f));
        return Mix(c, smoke, a * 0.95f);
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Lightning in the plume.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int bolt = 0; bolt < 3; ++bolt) {
        // Bolts start 120 to 220 pixels above the crater and take 12 jagged steps downwards, 4 to
        // 11 pixels each.
        QPointF at(crater.x() + rng.Uniform(-60, 60), crater.y() - rng.Uniform(120, 220));
        QPainterPath path(at);
        for (int i = 0; i < 12; ++i) {
            at += QPointF(rng.Uniform(-9, 9), rng.Uniform(4, 11));
            path.lineTo(at);
        }
        // A wide faint halo first, then a thin bright core over it, both added to the sky.
        p.setPen(QPen(QColor(120, 110, 255, 90), 4));
        p.drawPath(path);
        p.setPen(QPen(QColor(230, 225, 255), 1.2f));
        p.drawPath(path);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The cone.
    QPainterPath cone;
    cone.moveTo(-5, sea + 2);
    // The two flanks meet the crater rim 22 pixels either side of the vent, so the vent itself
    // stays open between them.
    cone.cubicTo(w * 0.15f, sea - 30, w * 0.35f, crater.y() + 40, crater.x() - 22, crater.y());
    cone.lineTo(crater.x() + 22, crater.y() + 2);
    cone.cubicTo(w * 0.66f, crater.y() + 40, w * 0.85f, sea - 40, w + 5, sea - 10);
    cone.lineTo(w + 5, sea + 2);
    cone.closeSubpath();
    QLinearGradient rock(0, crater.y(), 0, sea);
    rock.setColorAt(0, QColor(70, 24, 20));
    rock.setColorAt(0.3, QColor(30, 14, 16));
    rock.setColorAt(1, QColor(12, 8, 12));
    p.fillPath(cone, rock);
    // Lava rivers: random walks down the slopes, glowing.
    p.save();
    // Clipping to the cone keeps lava walks that wander off the slope from showing in the sky.
    p.setClipPath(cone);
    for (int i = 0; i < 8; ++i) {
        QPointF at = crater + QPointF(rng.Uniform(-18, 18), 2);
        // Each flow heads down its side of the cone and wanders as the ground leads it.
        const float side = (i % 2 ? 1.0f : -1.0f) * rng.Uniform(0.3f, 1.1f);
        QPainterPath flow(at);
        float wander = 0;
        for (int s = 0; s < 50; ++s) {
            wander += rng.Uniform(-0.5f, 0.5f);
            // The damping keeps the random walk bounded, so flows meander without drifting far.
            // Fifty steps of 2.5 to 5 pixels carry each flow 125 to 250 pixels down.
            wander *= 0.9f;
            at += QPointF(side * (1.2f + s * 0.05f) + wander * 3, rng.Uniform(2.5f, 5));
            flow.lineTo(at);
        }
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        // Three strokes on the same path, wide and dim, then medium, then thin and bright, add up
        // to a glowing core.
        p.setPen(QPen(QColor(160, 40, 0, 120), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(flow);
        p.setPen(QPen(QColor(255, 120, 20), 2.6f, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(flow);
        p.setPen(QPen(QColor(255, 230, 140), 0.9f, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(flow);
    }
    p.restore();
    // The fountain: glowing bombs on arcs from the vent.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    Glow(p, crater, 90, Hex(0xff8a20), 1.0f);
    Glow(p, crater, 30, Hex(0xffe8a0), 1.0f);
    for (int i = 0; i < 260; ++i) {
        // Angles centre on straight up, with a 0.35-radian spread.
        const float angle = Pi / 2 + rng.Gauss() * 0.35f;
        const float speed = rng.Uniform(40, 150);
        const float vx = std::cos(angle) * speed;
        // Screen y grows downwards, so upward speed is negative and gravity adds +½ g t². Example:
        // 100 pixels per unit straight up with time 2 ends at -200 + 180, 20 pixels above the
        // vent.
        const float vy = -std::sin(angle) * speed;
        const float time = rng.Uniform(0.2f, 2.0f);
        const float g = 90;
        QPainterPath arc(crater);
        const int steps = 12;
        for (int s = 1; s <= steps; ++s) {
            const float t = time * s / steps;
            arc.lineTo(crater + QPointF(vx * t, vy * t + 0.5f * g * t * t));
        }
        p.setPen(QPen(QColor(255, 110, 20, 55), 1.0f));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        const QPointF end = arc.currentPosition();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 90, 230));
        p.drawEllipse(end, 1.2, 1.2);
    }
    // Ended so the second painter q can clear the sea region.
    p.end();
    {
        QPainter q(&img);
        // Clears the water before Reflect, removing the crater glow, lava and fountain that spread
        // below the sea line.
        q.fillRect(QRect(0, sea, w, h - sea), Qt::black);
    }
    Reflect(img, sea, Hex(0x100608), 0.2f, 2.5f, 1013, 0.7f);
    // The near shore: black rocks with a glint of red.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shore;
    shore.moveTo(-5, h + 2);
    shore.lineTo(-5, h - 50);
    for (float x = 0; x <= w + 5; x += 6)
        shore.lineTo(x, h - 30 - 22 * std::sin(x * 0.02f + 1) - rng.Uniform(0, 8) - (x < w * 0.3f ? 20 : 0));
    shore.lineTo(w + 5, h + 2);
    shore.closeSubpath();
    QLinearGradient sg(0, h - 80, 0, h);
    sg.setColorAt(0, QColor(60, 20, 18));
    sg.setColorAt(0.15, QColor(18, 10, 12));
    sg.setColorAt(1, QColor(6, 4, 6));
    p.fillPath(shore, sg);
}

// 11. A coral reef under sunbeams.
void Reef(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    Rng rng(1111);
    const Noise cn(1112);
    // Water: bright near the surface, deep blue below; the surface shimmers overhead.
    Shade(img, [&](int x, int y, Rgb) {
        const float t = static_cast<float>(y) / h;
        Rgb c = Ramp({{0, Hex(0x8ae8f0)}, {0.12f, Hex(0x2ab0c8)}, {0.5f, Hex(0x0a6a9a)}, {1, Hex(0x06244a)}}, t);
        // Only the top 50 rows shimmer, and the highlight fades linearly to nothing at row 50.
        if (y < 50) {
            const float ripple = cn.Ridged(x * 0.05f, y * 0.15f, 3);
            c = Mix(c, Hex(0xe8ffff), Smooth(0.75f, 0.95f, ripple) * (1 - y / 50.0f));
        }
        return c;
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Sunbeams fanning down from above.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int i = 0; i < 9; ++i) {
        const float x = rng.Uniform(-w * 0.1f, w * 1.1f);
        const float width = rng.Uniform(6, 22);
        // Beams tilt away from the centre in proportion to their distance from it, so together
        // they fan out downwards.
        const float spread = (x - w * 0.5f) * 0.5f;
        QPolygonF beam;
        beam << QPointF(x, 0) << QPointF(x + width, 0) << QPointF(x + width * 3 + spread, h * 0.85f)
             << QPointF(x + spread, h * 0.85f);
        QLinearGradient g(0, 0, 0, h * 0.85f);
        g.setColorAt(0, QColor(90, 140, 140, 255));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.setOpacity(rng.Uniform(0.25f, 0.6f));
        p.drawPolygon(beam);
    }
    p.setOpacity(1);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Sand with caustic light.
    p.end();
    const float floorY = h * 0.8f;
    Shade(img, QRect(0, static_cast<int>(floorY) - 30, w, h), [&](int x, int y, Rgb c) {
        // The sand's top edge wanders ±25 pixels around 80% of the height.
        const float top = floorY + (cn.Fbm(x * 0.01f, 5.5f, 3) - 0.5f) * 50;
        const float cover = Clamp01(y + 1 - top);
        if (cover <= 0) return c;
        const float caustic = Smooth(0.78f, 0.95f, cn.Ridged(x * 0.06f, y * 0.12f, 2));
        // The sand blends from the water colour at its edge to its own colour about 56 pixels
        // down.
        Rgb sand = Mix(Hex(0x3a7a90), Hex(0xd8d0a0), Clamp01((y - top) / 80.0f + 0.3f));
        sand = Mix(sand, Hex(0xffffff), caustic * 0.35f);
        return Mix(c, sand, cover);
    });
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Corals: branching ones, fans, round brain corals and swaying weed.
    std::function<void(QPointF, float, float, float, int, QColor)> branch = [&](QPointF at, float angle, float len,
                                                                                float width, int depth, QColor c) {
        const QPointF end = at + QPointF(std::cos(angle), std::sin(angle)) * len;
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at, end);
        if (depth == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(c.lighter(140));
            p.drawEllipse(end, width * 0.7f, width * 0.7f);
            return;
        }
        const int forks = 2 + (rng.Chance(0.3f) ? 1 : 0);
        for (int i = 0; i < forks; ++i)
            branch(end, angle + rng.Uniform(-0.7f, 0.7f), len * rng.Uniform(0.6f, 0.85f), width * 0.72f, depth - 1, c);
    };
    const std::array<QColor, 6> coralColours{QColor(255, 110, 130), QColor(255, 150, 60), QColor(190, 110, 230),
                                             QColor(255, 215, 90),  QColor(90, 220, 200), QColor(240, 80, 90)};
    // Reef rock: lumpy mounds the corals grow on, dark violet in the blue.
    p.end();
    const auto reefTop = [&](float x) {
        // The reef top is lifted up to 110 pixels by noise and up to 40 more towards the left
        // edge, and always sits at least 20 pixels above the mean sand level.
        return floorY - 20 - 110 * Smooth(0.3f, 0.7f, cn.Fbm(x * 0.01f, 9.1f, 4)) - 40 * Smooth(w * 0.4f, w * 0.05f, x);
    };
    Shade(img, QRect(0, static_cast<int>(floorY) - 140, w, h), [&](int x, int y, Rgb c) {
        const float top = reefTop(static_cast<float>(x));
        const float cover = Clamp01(y + 1 - top);
        if (cover <= 0) return c;
        const float lump = cn.Fbm(x * 0.05f, y * 0.05f, 4);
        // Rock is lightest at its top and darkens over 160 pixels downwards, with noise lumps
        // shifting it by ±0.4.
        const float lit = Clamp01(0.7f - (y - top) / 160.0f + (lump - 0.5f) * 0.8f);
        Rgb rock = Mix(Hex(0x1a2048), Hex(0x6a5a8a), lit);
        // Patches of encrusting colour.
        const float patch = cn.Fbm(x * 0.03f + 40, y * 0.03f, 3);
        // Patches appear only where the noise crosses 0.6 to 0.66, which gives small, sharp-edged
        // encrustations.
        rock = Mix(rock, Hex(0xc8608a) * (0.5f + lit * 0.6f), Smooth(0.6f, 0.66f, patch) * 0.7f);
        return Mix(c, rock, cover);
    });
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Corals all over the reef, painted back to front so the nearer ones overlap.
    std::vector<QPointF> spots;
    for (int i = 0; i < 62; ++i) {
        const float x = rng.Uniform(-10, w + 10);
        // Spots lie between 4 pixels below the reef top and 10 pixels below the frame, leaning
        // slightly towards the bottom.
        spots.emplace_back(x, reefTop(x) + 4 + std::pow(rng.Uniform(), 0.8f) * (h + 10 - reefTop(x)));
    }
    // Sorting by y paints higher, farther corals first, so lower, nearer ones overlap them.
    std::sort(spots.begin(), spots.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    for (const QPointF& spot : spots) {
        const float x = static_cast<float>(spot.x());
        const float y = static_cast<float>(spot.y());
        const QColor c = coralColours[static_cast<std::size_t>(rng.Int(0, 5))];
        // Size grows 0.1 pixels per pixel below the top of the reef band, so lower corals are
        // bigger.
        const float size = 8 + (y - floorY + 140) * 0.1f + rng.Uniform(0, 8);
        const int kind = rng.Int(0, 4);
        if (kind == 0) {
            branch(QPointF(x, y), -Pi / 2 + rng.Uniform(-0.3f, 0.3f), size, 4.5f, 4, c);
        } else if (kind == 1) {
            // A sea fan: fine ribs from one foot, cross-hatched.
            p.setPen(QPen(c, 0.8f));
            p.setBrush(Qt::NoBrush);
            for (int k = 0; k < 40; ++k) {
                // Forty ribs spread over 1.6 radians around straight up; the end x is stretched by
                // 1.3, so the fan opens wider than it is tall.
                const float a = -Pi / 2 + (k / 39.0f - 0.5f) * 1.6f;
                QPainterPath rib(QPointF(x, y));
                rib.quadTo(QPointF(x, y) + QPointF(std::cos(a), std::sin(a)) * size * 1.2f,
                           QPointF(x, y) + QPointF(std::cos(a) * 1.3f, std::sin(a)) * size * 2.6f);
                p.drawPath(rib);
            }
        } else if (kind == 2) {
            // A brain coral: a dome with a meandering groove texture.
            QRadialGradient g(QPointF(x - size * 0.3f, y - size * 0.6f), size * 1.5f);
            g.setColorAt(0, c.lighter(135));
            g.setColorAt(1, c.darker(220));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            QPainterPath dome;
            dome.moveTo(x - size, y);
            dome.cubicTo(x - size, y - size * 1.1f, x + size, y - size * 1.1f, x + size, y);
            dome.closeSubpath();
            p.drawPath(dome);
            p.save();
            p.setClipPath(dome);
            QColor grooveColour = c.darker(170);
            grooveColour.setAlpha(130);
            p.setPen(QPen(grooveColour, 0.8f));
            p.setBrush(Qt::NoBrush);
            // Seven wavy grooves, stacked 0.14 × size apart and clipped to the dome.
            for (int k = 0; k < 7; ++k) {
                QPainterPath groove(QPointF(x - size, y - k * size * 0.14f));
                for (float gx = -size; gx <= size; gx += 2)
                    groove.lineTo(x + gx, y - k * size * 0.14f - 2.0f * std::sin(gx * 0.5f + k * 1.3f));
                p.drawPath(groove);
            }
            p.restore();
        } else if (kind == 3) {
            // Weed swaying in the current.
            for (int k = 0; k < 5; ++k) {
                // Five strands 3 pixels apart, each rising in ten steps of 0.32 × size with a sine
                // sway that differs per strand.
                QPainterPath weed(QPointF(x + k * 3, y));
                float wx = x + k * 3;
                for (int st = 1; st <= 10; ++st) {
                    wx += std::sin(st * 0.8f + k) * 2.5f;
                    weed.lineTo(wx, y - st * size * 0.32f);
                }
                p.setPen(QPen(QColor(60, 180, 100), 2.2f, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
                p.drawPath(weed);
            }
        } else {
            // An anemone: a tuft of short tentacles with pale tips.
            for (int k = 0; k < 22; ++k) {
                // Twenty-two tentacles spread over 2.4 radians around straight up.
                const float a = -Pi / 2 + (k / 21.0f - 0.5f) * 2.4f;
                const QPointF tip = QPointF(x, y) + QPointF(std::cos(a) * size * 0.8f, std::sin(a) * size * 0.9f);
                p.setPen(QPen(c, 2.4f, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(x, y), tip);
                p.setPen(Qt::NoPen);
                p.setBrush(c.lighter(160));
                p.drawEllipse(tip, 1.4, 1.4);
            }
        }
    }
    // Fish: a school of small silver ones and a few bright ones.
    auto fish = [&](QPointF at, float size, QColor body, bool left, bool stripes) {
        p.save();
        p.translate(at);
        // The mirror flips the whole fish, so it faces left; unflipped, the head points to +x.
        if (left) p.scale(-1, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        QPainterPath shape;
        shape.moveTo(size, 0);
        shape.cubicTo(size * 0.6f, -size * 0.6f, -size * 0.5f, -size * 0.5f, -size * 0.8f, 0);
        shape.cubicTo(-size * 0.5f, size * 0.5f, size * 0.6f, size * 0.6f, size, 0);
        p.drawPath(shape);
        QPolygonF tail;
        tail << QPointF(-size * 0.7f, 0) << QPointF(-size * 1.3f, -size * 0.45f) << QPointF(-size * 1.3f, size * 0.45f);
        p.drawPolygon(tail);
        if (stripes) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(size * 0.3f, -size * 0.45f, size * 0.18f, size * 0.9f));
            p.drawRect(QRectF(-size * 0.25f, -size * 0.45f, size * 0.18f, size * 0.9f));
        }
        p.setBrush(QColor(20, 20, 30));
        p.drawEllipse(QPointF(size * 0.62f, -size * 0.1f), size * 0.09f, size * 0.09f);
        p.restore();
    };
    for (int i = 0; i < 60; ++i) {
        const float a = rng.Uniform(0, 2 * Pi);
        // The square root spreads the school evenly over a disc of radius 60, drawn 1.5 times
        // wider and 0.7 times as tall.
        const float r = std::sqrt(rng.Uniform()) * 60;
        fish(QPointF(w * 0.62f + std::cos(a) * r * 1.5f, h * 0.4f + std::sin(a) * r * 0.7f), 5,
             QColor(200, 225, 235, 220), false, false);
    }
    fish(QPointF(w * 0.25f, h * 0.62f), 15, QColor(255, 120, 30), true, true);
    fish(QPointF(w * 0.35f, h * 0.68f), 11, QColor(255, 120, 30), true, true);
    fish(QPointF(w * 0.75f, h * 0.7f), 13, QColor(255, 220, 40), false, false);
    fish(QPointF(w * 0.15f, h * 0.3f), 18, QColor(60, 110, 230), false, false);
    // Bubbles rising.
    for (int i = 0; i < 40; ++i) {
        // The bubbles rise in a column near 20% of the width with a Gaussian spread of 12 pixels.
        const QPointF at(w * 0.2f + rng.Gauss() * 12, rng.Uniform(h * 0.1f, h * 0.6f));
        const float r = rng.Uniform(1, 3.5f);
        p.setPen(QPen(QColor(220, 255, 255, 160), 0.8f));
        p.setBrush(QColor(220, 255, 255, 40));
        p.drawEllipse(at, r, r);
    }
}

// 12. The Milky Way over the mountains, a tent glowing below.
void MilkyWay(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    Rng rng(1212);
    const Noise gn(1213);
    // The band runs from the lower left to the upper right; its bright core sits low.
    const QPointF a(w * -0.1f, h * 0.72f);
    const QPointF b(w * 1.1f, h * -0.05f);
    // Unit vector from a to b. Both ends lie outside the frame, so the band crosses the whole
    // picture.
    const QPointF axis = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    // Projects a pixel onto the band. along is its distance along the axis from a, and the return
    // value is its signed distance across, shifted by up to ±20 pixels of wobble.
    auto band = [&](float x, float y, float& along) {
        const QPointF d = QPointF(x, y) - a;
        along = static_cast<float>(d.x() * axis.x() + d.y() * axis.y());
        const float across = static_cast<float>(d.x() * -axis.y() + d.y() * axis.x());
        const float wobble = (gn.Fbm(along * 0.01f, 3.3f, 3) - 0.5f) * 40;
        return across + wobble;
    };
    // This pass overwrites every pixel, so the input colour is ignored.
    Shade(img, [&](int x, int y, Rgb) {
        const float t = static_cast<float>(y) / h;
        Rgb c = Ramp({{0, Hex(0x03040c)}, {0.5f, Hex(0x0a1028)}, {0.7f, Hex(0x1a2038)}, {0.78f, Hex(0x3a3040)}}, t);
        float along = 0;
        const float across = band(x, y, along);
        const float width = 55 + 20 * std::sin(along * 0.01f);
        // A Gaussian across the band, with a width of 55 ± 20 pixels varying along it.
        const float core = std::exp(-across * across / (width * width));
        const float cloud = gn.Fbm(x * 0.02f, y * 0.02f, 6);
        // Dust lanes follow the band, soft edged, and dim rather than blot out the glow.
        const float dust = Smooth(0.5f, 0.72f, gn.Fbm(along * 0.012f + 7, across * 0.05f, 5)) *
                           std::exp(-across * across / (width * width * 0.25f));
        const float glow = core * (0.3f + 0.9f * cloud) * (1 - 0.6f * dust);
        // Light is warmest at and before a (lower left) and coolest from 380 pixels along, so the
        // core glows warm low in the frame.
        const float warm = Clamp01(1 - along / 380.0f);
        const Rgb light = Mix(Hex(0x8aa8f0), Hex(0xffd0a0), warm);
        c = c + light * (glow * (0.55f + 0.5f * warm));
        // Glowing pink clouds of gas here and there in the band.
        const float nebula = Smooth(0.6f, 0.85f, gn.Fbm(x * 0.02f + 30, y * 0.02f, 4)) * core;
        c = c + Hex(0xff6a9a) * (nebula * 0.22f);
        // Airglow above the horizon.
        c = c + Hex(0x143020) * Smooth(0.5f, 0.72f, t) * 0.5f;
        return c;
    });
    Stars(img, rng, static_cast<int>(h * 0.8f), 28, 1.0f, [&](int x, int y) {
        float along = 0;
        const float across = band(static_cast<float>(x), static_cast<float>(y), along);
        // Stars everywhere keep a weight of 0.25 and rise towards 1 in the band. The weight above
        // 0.25 drops to e⁻¹ of its peak about 77 pixels from the centre line.
        return 0.25f + 0.75f * std::exp(-across * across / 6000.0f);
    });
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 5; ++i)
            SparkleStar(p, QPointF(rng.Uniform(0, w), rng.Uniform(0, h * 0.5f)), rng.Uniform(3, 6), Hex(0xe0e8ff));
        // A meteor.
        QLinearGradient trail(w * 0.15f, h * 0.12f, w * 0.42f, h * 0.25f);
        trail.setColorAt(0, QColor(255, 255, 255, 0));
        trail.setColorAt(1, QColor(220, 255, 230, 230));
        p.setPen(QPen(QBrush(trail), 1.6f, Qt::SolidLine, Qt::RoundCap));
        // The trail fades from clear at its start to bright at the head, where a small glow sits.
        p.drawLine(QPointF(w * 0.15f, h * 0.12f), QPointF(w * 0.42f, h * 0.25f));
        Glow(p, QPointF(w * 0.42f, h * 0.25f), 8, Hex(0xd0ffe0), 0.8f);
    }
    Range far;
    far.base = h * 0.8f;
    far.height = 120;
    far.scale = 120;
    far.seed = 1215;
    far.rockLit = Hex(0x2a3048);
    far.rockShade = Hex(0x121628);
    far.snowLit = Hex(0x6a7898);
    far.snowShade = Hex(0x2a3450);
    far.snowLine = h * 0.72f;
    far.haze = Hex(0x262a40);
    far.hazeTop = 0.0f;
    far.hazeBottom = 0.5f;
    Mountains(img, far);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const Noise hn(1217);
    const auto ground = Rolling(hn, h * 0.88f, 20, 120, 2);
    p.fillPath(Skyline(w, h, ground), ToColor(Hex(0x06070c)));
    for (int i = 0; i < 16; ++i) {
        const float x = rng.Uniform(0, w);
        // Keeps pines out of the stretch from 55% to 80% of the width, where the tent stands at
        // 66%.
        if (x > w * 0.55f && x < w * 0.8f) continue;
        Pine(p, QPointF(x, ground(x) + 4), rng.Uniform(25, 60), ToColor(Hex(0x06070c)));
    }
    // The tent, lit from inside.
    const QPointF tent(w * 0.66f, ground(w * 0.66f) + 6);
    QPolygonF shape;
    shape << tent + QPointF(-22, 0) << tent + QPointF(0, -26) << tent + QPointF(22, 0);
    QLinearGradient tg(tent.x() - 22, 0, tent.x() + 22, 0);
    tg.setColorAt(0, QColor(255, 200, 110));
    tg.setColorAt(1, QColor(230, 120, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(tg);
    p.drawPolygon(shape);
    QPolygonF door;
    door << tent + QPointF(-5, 0) << tent + QPointF(0, -14) << tent + QPointF(5, 0);
    p.setBrush(QColor(255, 240, 190));
    p.drawPolygon(door);
    Glow(p, tent + QPointF(0, -10), 70, Hex(0xffa050), 0.5f);
}

// Curtains of aurora: each hangs from a wavy lower edge, with fine vertical rays.
void Aurora(QImage& img, std::uint32_t seed, int curtains, float strength, float top, float bottom) {
    const int w = img.width();
    const Noise an(seed);
    struct Curtain {
        float base, slope, amp, freq, phase, height;
    };
    std::vector<Curtain> list;
    Rng rng(seed);
    for (int i = 0; i < curtains; ++i) {
        // Each curtain sweeps across the sky at a slant, its lower edge folded.
        const float base = top + (bottom - top) * (0.3f + 0.6f * (i + rng.Uniform(0, 0.5f)) / curtains);
        // Slopes alternate in sign, so neighbouring curtains cross each other.
        const float slope = (i % 2 ? 1.0f : -1.0f) * rng.Uniform(0.25f, 0.55f);
        list.push_back({base, slope, rng.Uniform(8, 20), rng.Uniform(0.025f, 0.05f), rng.Uniform(0, 6.28f),
                        rng.Uniform(110, 200)});
    }
    Shade(img, QRect(0, 0, w, static_cast<int>(bottom) + 30), [&](int x, int y, Rgb c) {
        Rgb add{};
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Curtain& k = list[i];
            const float fi = static_cast<float>(i);
            // The lower edge folds back and forth; the curtain thins out in places.
            const float edge = k.base + k.slope * (x - w * 0.5f) + k.amp * std::sin(x * k.freq + k.phase) +
                               40 * (an.Fbm(x * 0.008f, fi * 7.0f, 3) - 0.5f) +
                               10 * (an.At(x * 0.06f, fi * 3.0f) - 0.5f);
            const float above = edge - y;  // distance above the lower edge
            // Pixels more than 12 pixels below a curtain's edge get nothing from it.
            if (above < -12) continue;
            // A bright rim along the lower edge, then a long fade upwards.
            const float fall = above >= 0 ? std::exp(-above / k.height) * 0.8f + std::exp(-above / 7.0f) * 0.7f
                                          : 1.5f * std::exp(-above * above / 10.0f);
            // Rays lean a little, as if converging on a point high overhead.
            const float rx = x + above * 0.25f * (x - w * 0.5f) / w;
            const float fine = std::pow(an.At(rx * 0.3f + fi * 13.0f, y * 0.003f + fi), 3.0f);
            const float bundles = an.At(rx * 0.05f + fi * 5.0f, y * 0.002f);
            const float rays = 0.1f + 0.9f * (0.6f * fine + 0.4f * bundles * bundles);
            // Where this noise is below 0.25, the curtain vanishes, which gives gaps along its
            // length.
            const float presence = Smooth(0.25f, 0.55f, an.Fbm(x * 0.006f + fi * 5.0f, fi, 2));
            // Colour ramps with height above the edge and reaches its last stop at 1.6 × k.height.
            const float t = Clamp01(above / (k.height * 1.6f));
            const Rgb colour =
                Ramp({{0, Hex(0x90ffc0)}, {0.2f, Hex(0x20e070)}, {0.6f, Hex(0x10a0a0)}, {1, Hex(0xa040e0)}}, t);
            add = add + colour * (fall * rays * presence * strength);
        }
        return c + add;
    });
}

// 13. The northern lights over a frozen lake and a snowy forest.
void NorthernLights(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    const int lake = static_cast<int>(h * 0.66f);
    Rng rng(1313);
    {
        QPainter p(&img);
        VerticalGradient(p, QRectF(0, 0, w, lake), {{0, Hex(0x020510)}, {0.6f, Hex(0x06142a)}, {1, Hex(0x0c2a3a)}});
    }
    Stars(img, rng, lake - 40, 14, 1.0f);
    // Three strong curtains between 2% and 45% of the height.
    Aurora(img, 1314, 3, 0.9f, h * 0.02f, h * 0.45f);
    Range hills;
    hills.base = lake - 20;
    hills.height = 90;
    hills.scale = 140;
    hills.seed = 1315;
    hills.rockLit = Hex(0x2a5a5a);
    hills.rockShade = Hex(0x0a1828);
    hills.snowLit = Hex(0x9ae8c8);
    hills.snowShade = Hex(0x2a4a60);
    hills.snowLine = lake - 40;
    hills.haze = Hex(0x0c2a3a);
    hills.hazeTop = 0.1f;
    hills.hazeBottom = 0.5f;
    Mountains(img, hills);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 90; ++i) {
            const float x = rng.Uniform(-5, w + 5);
            Pine(p, QPointF(x, lake + rng.Uniform(0, 3)), rng.Uniform(14, 34), ToColor(Hex(0x040a12)), 0.5f,
                 ToColor(Hex(0x5a8a90)));
        }
    }
    // The water starts two rows below the lake line where the pines stand.
    Reflect(img, lake + 2, Hex(0x04101a), 0.15f, 0.6f, 1317, 0.7f);
    // Snow on the near shore, green in the aurora's light, with a few pines in front.
    const Noise sn(1319);
    // The bank's edge wanders ±25 pixels around 86% of the height and rises 0.08 pixels per pixel
    // to the right.
    auto bank = [&](float x) { return h * 0.86f + (sn.Fbm(x * 0.012f, 1.0f, 3) - 0.5f) * 50 - x * 0.08f; };
    Shade(img, QRect(0, static_cast<int>(h * 0.7f), w, h), [&](int x, int y, Rgb c) {
        const float t = bank(static_cast<float>(x));
        const float cover = Clamp01(y + 1 - t);
        if (cover <= 0) return c;
        const float drift = sn.Fbm(x * 0.012f, y * 0.04f, 3);
        // Snow brightens with noise and towards its top edge (t + 10 - y over 160 pixels), so the
        // rim facing the sky catches the aurora.
        return Mix(c, Mix(Hex(0x1a3a48), Hex(0x7ac0b4), Clamp01(0.45f + (drift - 0.5f) * 0.8f + (t + 10 - y) / 160.0f)),
                   cover);
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 7; ++i) {
        // Four pines near the left edge and three near the right frame the lake.
        const float x = i < 4 ? rng.Uniform(-10, w * 0.3f) : rng.Uniform(w * 0.75f, w + 10);
        Pine(p, QPointF(x, bank(x) + rng.Uniform(10, 40)), rng.Uniform(90, 150), ToColor(Hex(0x03070c)), 0.4f,
             ToColor(Hex(0x3a6a70)));
    }
}

// 14. A nebula, with a ringed planet in the foreground.
void Nebula(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    Rng rng(1414);
    const Noise n1(1415);
    const Noise n2(1416);
    // Domain-warped noise: glowing gas in three colours and dark lanes of dust.
    Shade(img, [&](int x, int y, Rgb) {
        const float qx = n1.Fbm(x * 0.006f, y * 0.006f, 4);
        const float qy = n1.Fbm(x * 0.006f + 5.2f, y * 0.006f + 1.3f, 4);
        // qx and qy warp the coordinates of a second noise field, which twists the gas into
        // swirls. g uses the warp swapped and negated, which makes its structure differ from f.
        const float f = n2.Fbm(x * 0.008f + qx * 2.5f, y * 0.008f + qy * 2.5f, 6);
        const float g = n2.Fbm(x * 0.011f - qy * 2.0f + 9, y * 0.011f + qx * 2.0f, 5);
        const float gas = Smooth(0.35f, 0.8f, f);
        Rgb c = Hex(0x02030a);
        c = c + Hex(0xff2a6a) * (gas * 0.85f);
        c = c + Hex(0x20b0ff) * (Smooth(0.45f, 0.8f, g) * 0.75f);
        // The third colour appears only where f and g are both strong.
        c = c + Hex(0xffc060) * (Smooth(0.62f, 0.85f, f * g * 1.6f) * 0.8f);
        const float dust = Smooth(0.55f, 0.75f, n1.Ridged(x * 0.01f + 3, y * 0.01f, 4));
        // Dust darkens multiplicatively, by up to 75%, so it dims the gas colours without changing
        // their hue.
        c = c * (1 - 0.75f * dust);
        return c;
    });
    // Stars run down the whole height and are added over both the gas and the dust.
    Stars(img, rng, h, 30, 1.0f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i)
        SparkleStar(p, QPointF(rng.Uniform(0, w), rng.Uniform(0, h * 0.6f)), rng.Uniform(4, 9),
                    i % 2 ? Hex(0xbfd8ff) : Hex(0xfff0d8));
    p.end();
    // The planet: banded, lit from the upper right, with rings tilted across it.
    const QPointF c(w * 0.3f, h * 0.8f);
    const float r = 120;
    const float tilt = -0.28f;
    // The ring spans 1.3 to 2 planet radii and is squashed to 22% of its height in the picture.
    const float ringIn = r * 1.3f, ringOut = r * 2.0f, ringFlat = 0.22f;
    // Rotates by the tilt and divides v by ringFlat, which turns the squashed ellipse back into a
    // circle and returns the radius in the ring plane. front is v > 0, the half below the ring's
    // long axis, which is drawn over the planet.
    auto ringAt = [&](float x, float y, bool& front) {
        // Rotate into the ring's frame; the ring is an ellipse squashed by ringFlat.
        const float dx = x - c.x();
        const float dy = y - c.y();
        const float u = dx * std::cos(tilt) + dy * std::sin(tilt);
        const float v = (-dx * std::sin(tilt) + dy * std::cos(tilt)) / ringFlat;
        front = v > 0;
        return std::hypot(u, v);
    };
    const Noise bn(1418);
    auto ringColour = [&](float d) {
        const float t = (d - ringIn) / (ringOut - ringIn);
        const float bands = 0.6f + 0.4f * std::sin(t * 40) * std::sin(t * 13 + 1);
        // A dark gap 0.02 wide around 62% of the way across the ring.
        const float gap = Smooth(0.02f, 0.0f, std::fabs(t - 0.62f));
        // Alpha fades in over the inner 5% of the ring and out over the outer 10%, with a peak of
        // 0.85.
        return std::pair<Rgb, float>{Mix(Hex(0xc8a890), Hex(0xf0e0c8), t) * bands,
                                     0.85f * Smooth(0.0f, 0.05f, t) * Smooth(1.0f, 0.9f, t) * (1 - gap)};
    };
    Shade(img, [&](int x, int y, Rgb col) {
        bool front = false;
        const float d = ringAt(x + 0.5f, y + 0.5f, front);
        const float fromCentre = std::hypot(x + 0.5f - c.x(), y + 0.5f - c.y());
        auto ring = [&](Rgb under) {
            if (d < ringIn || d > ringOut) return under;
            const auto [rc, alpha] = ringColour(d);
            return Mix(under, rc, alpha);
        };
        // Ring behind the planet first, then the planet, then the ring in front.
        if (!front) col = ring(col);
        const float cover = Clamp01(r - fromCentre + 0.5f);
        if (cover > 0) {
            const float nx = (x - c.x()) / r;
            const float ny = (y - c.y()) / r;
            // The sphere's depth component, which the max keeps at 0 outside the disc's edge.
            const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
            // Light comes from the upper right and towards the viewer; the dot product is clamped
            // to 0 on the night side.
            const float light = Clamp01(nx * 0.6f - ny * 0.55f + nz * 0.58f);
            // Latitude measured across the ring's tilt, so the cloud bands lie parallel to the
            // rings.
            const float lat = ny * std::cos(tilt) - nx * std::sin(tilt);
            const float stripes = bn.Fbm(lat * 9, nx * 0.6f, 4);
            Rgb surface =
                Ramp({{0, Hex(0x6a3a2a)}, {0.4f, Hex(0xc88a5a)}, {0.7f, Hex(0xf0d0a0)}, {1, Hex(0x9a6a4a)}}, stripes);
            // The night side keeps 8% of its colour.
            surface = surface * (0.08f + 1.0f * std::pow(light, 0.9f));
            // A thin blue rim of atmosphere on the lit edge.
            surface = surface + Hex(0x4a8aff) * (std::pow(1 - nz, 3.0f) * light * 0.9f);
            // The rings' shadow on the planet, a dark band below the ring plane.
            bool f2 = false;
            // A point is in shadow when the spot 10 pixels right and 16 down lies inside the ring,
            // which casts the ring's shadow as a band offset from it.
            const float sd = ringAt(x + 0.5f + 10, y + 0.5f + 16, f2);
            if (sd > ringIn && sd < ringOut) surface = surface * 0.45f;
            col = Mix(col, surface, cover);
        }
        if (front) col = ring(col);
        return col;
    });
    // A small moon.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The focal point is offset up and right, so the highlight sits towards the upper right.
    QRadialGradient mg(QPointF(w * 0.8f, h * 0.52f), 14, QPointF(w * 0.8f + 5, h * 0.52f - 5));
    mg.setColorAt(0, QColor(230, 225, 220));
    mg.setColorAt(0.8, QColor(90, 85, 95));
    mg.setColorAt(1, QColor(20, 18, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(mg);
    p.drawEllipse(QPointF(w * 0.8f, h * 0.52f), 12, 12);
}

// 15. The finale: fireworks over a castle on a lake, under an aurora.
void Fireworks(QImage& img) {
    const int w = img.width();
    const int h = img.height();
    const int lake = static_cast<int>(h * 0.7f);
    Rng rng(1515);
    {
        QPainter p(&img);
        VerticalGradient(p, QRectF(0, 0, w, lake),
                         {{0, Hex(0x040414)}, {0.5f, Hex(0x120c34)}, {0.85f, Hex(0x2a1848)}, {1, Hex(0x4a2a50)}});
    }
    Stars(img, rng, lake - 60, 6, 0.9f);
    // A faint aurora (0.35) spans the top 30% of the sky, behind the fireworks.
    Aurora(img, 1516, 3, 0.35f, 0, h * 0.3f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The bursts: each a ring of drooping trails with bright tips, over a soft flash.
    struct Burst {
        QPointF at;
        float radius;
        Rgb colour, tip;
        int kind;  // 0 peony, 1 willow, 2 ring, 3 chrysanthemum with crackle
    };
    const std::array<Burst, 8> bursts{{{{w * 0.5f, h * 0.22f}, 95, Hex(0xffd070), Hex(0xfff4d0), 1},
                                       {{w * 0.2f, h * 0.14f}, 55, Hex(0xff3a5a), Hex(0xffd0e0), 0},
                                       {{w * 0.8f, h * 0.16f}, 60, Hex(0x40ff9a), Hex(0xe0fff0), 3},
                                       {{w * 0.28f, h * 0.38f}, 48, Hex(0x4a8aff), Hex(0xe0f0ff), 2},
                                       {{w * 0.76f, h * 0.4f}, 52, Hex(0xd060ff), Hex(0xf8e0ff), 0},
                                       {{w * 0.52f, h * 0.47f}, 36, Hex(0xff7a30), Hex(0xfff0c0), 3},
                                       {{w * 0.12f, h * 0.5f}, 30, Hex(0x50e0ff), Hex(0xffffff), 2},
                                       {{w * 0.9f, h * 0.52f}, 28, Hex(0xffe040), Hex(0xffffff), 0}}};
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (const Burst& b : bursts) {
        Glow(p, b.at, b.radius * 2.2f, b.colour, 0.25f);
        Glow(p, b.at, b.radius * 0.5f, b.tip, 0.35f);
        // Ring bursts have 50 trails, and all other kinds 72.
        const int trails = b.kind == 2 ? 50 : 72;
        for (int i = 0; i < trails; ++i) {
            const float angle = 2 * Pi * i / trails + rng.Uniform(-0.03f, 0.03f);
            // Ring bursts keep every trail at full radius; the others vary from 75% to 105%.
            float reach = b.radius * (b.kind == 2 ? 1.0f : rng.Uniform(0.75f, 1.05f));
            QPointF dir(std::cos(angle), std::sin(angle));
            if (b.kind == 2) dir.setY(dir.y() * 0.45f);  // a ring seen at a slant
            // Willow trails droop 0.9 of the radius, and all others 0.18.
            const float droop = b.kind == 1 ? b.radius * 0.9f : b.radius * 0.18f;
            const QPointF end = b.at + dir * reach + QPointF(0, droop);
            const QPointF control = b.at + dir * reach * 0.8f;
            // Each trail starts 15% out from the centre and curves through a control point 80% out
            // to its drooped end. The gradient runs from clear at the centre to the tip colour at
            // the end.
            QPainterPath trail(b.at + dir * reach * 0.15f);
            trail.quadTo(control, end);
            QLinearGradient g(b.at, end);
            g.setColorAt(0, ToColor(b.colour, 0));
            g.setColorAt(0.7f, ToColor(b.colour, 0.55f));
            g.setColorAt(1, ToColor(b.tip, 1));
            p.setPen(QPen(QBrush(g), b.kind == 1 ? 1.0f : 1.4f, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(trail);
            p.setPen(Qt::NoPen);
            p.setBrush(ToColor(b.tip));
            p.drawEllipse(end, 1.3, 1.3);
            if (b.kind == 3) {
                // Crackle: small white sparks around the tips.
                for (int k = 0; k < 3; ++k) {
                    p.setBrush(QColor(255, 255, 255, 200));
                    p.drawEllipse(end + QPointF(rng.Gauss() * 5, rng.Gauss() * 5), 0.8, 0.8);
                }
            }
        }
        if (b.kind == 1) {
            // The willow's golden rain keeps falling below it.
            for (int i = 0; i < 140; ++i) {
                // The willow's golden rain falls from 0.6 to 1.8 radii below its centre, with a
                // Gaussian spread of 0.7 radii sideways.
                const QPointF at = b.at + QPointF(rng.Gauss() * b.radius * 0.7f, b.radius * rng.Uniform(0.6f, 1.8f));
                p.setBrush(QColor(255, 200, 110, static_cast<int>(rng.Uniform(40, 160))));
                p.drawEllipse(at, 0.8, 1.6);
            }
        }
    }
    // Rockets still climbing.
    for (int i = 0; i < 3; ++i) {
        // Three rockets at about 35%, 55% and 75% of the width, each ending lower than the last.
        const float x = w * (0.35f + 0.2f * i) + rng.Uniform(-10, 10);
        const float y0 = lake - 40;
        const float y1 = h * (0.3f + 0.08f * i);
        QLinearGradient g(x, y0, x, y1);
        g.setColorAt(0, QColor(255, 180, 90, 0));
        g.setColorAt(1, QColor(255, 220, 160, 220));
        p.setPen(QPen(QBrush(g), 1.2f));
        QPainterPath path(QPointF(x, y0));
        path.quadTo(QPointF(x + 6, (y0 + y1) / 2), QPointF(x + 3, y1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        Glow(p, QPointF(x + 3, y1), 6, Hex(0xfff0c0), 1.0f);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Smoke drifting across, lit by the bursts.
    p.end();
    const Noise sn(1519);
    // Smoke is added only where the noise crosses 0.55, by up to 0.25 of its colour.
    Shade(img, QRect(0, 0, w, lake), [&](int x, int y, Rgb c) {
        const float s = Smooth(0.55f, 0.8f, sn.Fbm(x * 0.01f, y * 0.025f, 3)) * 0.25f;
        return c + Hex(0x7a5a8a) * s;
    });
    // The castle, its windows lit.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(14, 10, 24);
    const float ground = lake - 2;
    QPainterPath castle;
    // The wall runs from 24% to 76% of the width. The towers sit on that span, the outer ones
    // centred on its ends.
    castle.addRect(QRectF(w * 0.24f, ground - 40, w * 0.52f, 42));
    struct TowerShape {
        float x, width, height;
    };
    const std::array<TowerShape, 5> towers{
        {{0.24f, 22, 70}, {0.37f, 18, 92}, {0.5f, 26, 125}, {0.63f, 18, 92}, {0.76f, 22, 70}}};
    for (const TowerShape& t : towers) {
        const float cx = w * t.x;
        castle.addRect(QRectF(cx - t.width / 2, ground - t.height, t.width, t.height));
        QPolygonF roof;
        roof << QPointF(cx - t.width / 2 - 4, ground - t.height) << QPointF(cx, ground - t.height - t.width * 1.5f)
             << QPointF(cx + t.width / 2 + 4, ground - t.height);
        castle.addPolygon(roof);
    }
    // Battlements along the wall.
    for (float x = w * 0.24f; x < w * 0.76f; x += 8) castle.addRect(QRectF(x, ground - 46, 4, 7));
    // simplified() merges the overlapping rectangles and roofs into one outline before filling.
    p.fillPath(castle.simplified(), ink);
    p.setPen(Qt::NoPen);
    for (const TowerShape& t : towers) {
        const float cx = w * t.x;
        p.setPen(QPen(ink, 1.2f));
        p.drawLine(QPointF(cx, ground - t.height - t.width * 1.5f),
                   QPointF(cx, ground - t.height - t.width * 1.5f - 14));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 50, 60));
        QPolygonF flag;
        flag << QPointF(cx, ground - t.height - t.width * 1.5f - 14)
             << QPointF(cx + 10, ground - t.height - t.width * 1.5f - 11)
             << QPointF(cx, ground - t.height - t.width * 1.5f - 8);
        p.drawPolygon(flag);
        for (int k = 0; k < 3; ++k) {
            const float wy = ground - t.height + 14 + k * 24;
            // Windows are 24 pixels apart and stop within 10 pixels of the ground. A 70-pixel
            // tower therefore gets windows at 56 and 32 pixels up, and the third is skipped.
            if (wy > ground - 10) break;
            p.setBrush(QColor(255, 200, 110));
            QPainterPath window;
            window.addRoundedRect(QRectF(cx - 2.5f, wy, 5, 8), 2.5, 2.5);
            p.drawPath(window);
            Glow(p, QPointF(cx, wy + 5), 10, Hex(0xffa040), 0.5f);
        }
    }
    for (float x = w * 0.28f; x < w * 0.72f; x += 16) {
        p.setBrush(QColor(255, 190, 100));
        p.drawRect(QRectF(x, ground - 26, 3, 6));
    }
    // The shore line the castle stands on.
    p.fillRect(QRectF(0, ground - 4, w, 8), ink);
    p.end();
    Reflect(img, lake + 2, Hex(0x080618), 0.2f, 1.2f, 1521, 0.75f);
    // People on the near bank, watching.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bank;
    bank.moveTo(-5, h + 2);
    bank.lineTo(-5, h - 28);
    bank.cubicTo(w * 0.3f, h - 40, w * 0.7f, h - 22, w + 5, h - 34);
    bank.lineTo(w + 5, h + 2);
    bank.closeSubpath();
    p.fillPath(bank, QColor(6, 4, 10));
    p.setBrush(QColor(6, 4, 10));
    for (int i = 0; i < 16; ++i) {
        const float x = rng.Uniform(0, w);
        // Watchers stand along the bank's top, with heads 16 × s above their point.
        const float y = h - 30 - 6 * std::sin(x * 0.01f) + rng.Uniform(0, 4);
        const float s = rng.Uniform(0.8f, 1.2f);
        p.drawEllipse(QPointF(x, y - 16 * s), 3.5 * s, 4 * s);
        QPainterPath body;
        body.moveTo(x - 7 * s, y + 10);
        body.quadTo(x - 7 * s, y - 11 * s, x, y - 11 * s);
        body.quadTo(x + 7 * s, y - 11 * s, x + 7 * s, y + 10);
        body.closeSubpath();
        p.drawPath(body);
        // About a quarter of the watchers get a raised arm.
        if (rng.Chance(0.25f)) {
            // An arm raised towards the sky.
            p.setPen(QPen(QColor(6, 4, 10), 2.4f * s, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x + 4 * s, y - 8 * s), QPointF(x + 9 * s, y - 24 * s));
            p.setPen(Qt::NoPen);
        }
    }
}

// Placeholder palette for scenes not yet painted.
void Plain(QImage& img, Rgb top, Rgb bottom) {
    QPainter p(&img);
    VerticalGradient(p, QRectF(img.rect()), {{0, top}, {1, bottom}});
}

}  // namespace

// Indexes with n - 1, so n must be from 1 to Count, as main checks before painting.
QSize PictureSize(int n) {
    static constexpr std::array<std::array<int, 2>, Count> sizes{{{346, 500},
                                                                  {345, 500},
                                                                  {345, 500},
                                                                  {343, 500},
                                                                  {348, 500},
                                                                  {343, 502},
                                                                  {344, 502},
                                                                  {347, 498},
                                                                  {343, 502},
                                                                  {343, 500},
                                                                  {343, 500},
                                                                  {346, 498},
                                                                  {345, 500},
                                                                  {345, 500},
                                                                  {343, 501}}};
    const auto& s = sizes[static_cast<std::size_t>(n - 1)];
    return QSize(s[0], s[1]);
}

QImage Paint(int n) {
    // The scenes paint into a premultiplied image filled with opaque black. The RGB32 conversion
    // at the end drops the alpha before the picture is encoded or saved.
    QImage img(PictureSize(n), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    switch (n) {
    case 1: DawnMeadow(img); break;
    case 2: MountainLake(img); break;
    case 3: SummerHills(img); break;
    case 4: Lighthouse(img); break;
    case 5: Dunes(img); break;
    case 6: AutumnForest(img); break;
    case 7: TropicalSunset(img); break;
    case 8: WinterMoon(img); break;
    case 9: NightCity(img); break;
    case 10: Volcano(img); break;
    case 11: Reef(img); break;
    case 12: MilkyWay(img); break;
    case 13: NorthernLights(img); break;
    case 14: Nebula(img); break;
    case 15: Fireworks(img); break;
    default: Plain(img, Hex(0x203060), Hex(0x806040)); break;
    }
    return img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace scenes

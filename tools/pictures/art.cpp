/*
 * Drawing helpers for the generated pictures, built on floating-point Rgb colours and
 * deterministic randomness. Rng and Noise turn seeds into repeatable numbers, and Ramp, Mix and
 * the pixel converters turn them into colours. Shade and Reflect rewrite pixels of a 32-bit image
 * in place, Terrain ray-marches a height field onto it, and the QPainter helpers (gradients,
 * glows, stars, trees) paint over whatever is already there. Pictures stay identical from run to
 * run only if the calls take values from each Rng in the same order.
 */
#include "art.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <vector>

namespace art {

// Splits 0xRRGGBB into channels from 0 to 1: 0xff8000 gives (1, 0.502, 0).
Rgb Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Hermite ease 3t² − 2t³ of v's position between the edges, clamped to 0 and 1 outside them; at
// the midpoint it gives 0.5.
float Smooth(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Clamping makes colours scaled past 1 (a glow's sum or a tint) saturate instead of being rejected
// by QColor.
QColor ToColor(Rgb c, float alpha) {
    return QColor::fromRgbF(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(alpha));
}

Rgb FromPixel(QRgb p) { return {qRed(p) / 255.0f, qGreen(p) / 255.0f, qBlue(p) / 255.0f}; }

// Rounds after clamping: 0.5 becomes 128, and any value above 1 becomes 255. The pixel is always
// opaque.
QRgb ToPixel(Rgb c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); };
    return qRgb(byte(c.r), byte(c.g), byte(c.b));
}

// Stops must be non-empty and in ascending order of at; t before the first or after the last
// returns that stop's colour.
Rgb Ramp(std::initializer_list<Stop> stops, float t) {
    const Stop* prev = stops.begin();
    if (t <= prev->at) return prev->colour;
    for (const Stop* s = stops.begin() + 1; s != stops.end(); ++s) {
        // Linear blend within the bracketing pair: with stops at 0.35 and 0.7, t = 0.5 mixes 3/7
        // of the way. The 1e-6 floor avoids dividing by zero when two stops share a position.
        if (t <= s->at) return Mix(prev->colour, s->colour, (t - prev->at) / std::max(1e-6f, s->at - prev->at));
        prev = s;
    }
    return prev->colour;
}

// Each call advances the state by a fixed step and mixes it, so one seed always yields the same
// sequence.
std::uint64_t Rng::Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::Uniform(float lo, float hi) {
    // The top 24 bits divided by 2^24 give a fraction in [0, 1), so hi itself is never returned.
    return lo + (hi - lo) * static_cast<float>((Next() >> 40) / static_cast<double>(1ull << 24));
}

// Both ends are included: Int(1, 6) can return any of six values.
int Rng::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }

float Rng::Gauss() {
    // Sum of uniforms: close enough to a bell and identical everywhere.
    float s = 0;
    for (int i = 0; i < 6; ++i) s += Uniform();
    // Six uniforms sum to a mean of 3 with variance 6/12 = 0.5; subtracting 3 and dividing by √0.5
    // ≈ 0.7071 gives mean 0 and a standard deviation of 1.
    return (s - 3.0f) / 0.7071f;
}

// Hashes the seed and the integer grid point into one value per point, so the same point always
// gets the same value.
float Noise::Lattice(int x, int y) const {
    std::uint32_t h =
        seed * 0x27d4eb2du ^ static_cast<std::uint32_t>(x) * 0x85ebca6bu ^ static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // Keeps the low 24 bits and scales them to [0, 1], both ends included.
    return (h & 0xffffff) / static_cast<float>(0xffffff);
}

// Value noise: blends the four surrounding lattice values, so the result stays within [0, 1].
float Noise::At(float x, float y) const {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    float tx = x - fx;
    float ty = y - fy;
    // The fade 6t⁵ − 15t⁴ + 10t³ keeps 0 and 1 at the ends and 0.5 at the middle, and has zero
    // slope at the cells' edges, so no creases show along grid lines.
    tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    ty = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    const float a = Lattice(ix, iy);
    const float b = Lattice(ix + 1, iy);
    const float c = Lattice(ix, iy + 1);
    const float d = Lattice(ix + 1, iy + 1);
    // Bilinear blend written out: at tx = ty = 0 it is a, at tx = 1, ty = 0 it is b, and at tx =
    // ty = 1 it is d.
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

// Each octave doubles the frequency (by 2.03, so octaves don't repeat in step) and scales the
// amplitude by gain.
float Noise::Fbm(float x, float y, int octaves, float gain) const {
    float sum = 0;
    float amplitude = 1;
    float total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so that the lattice points do not line up.
        sum += amplitude * At(x + i * 17.13f, y - i * 9.71f);
        total += amplitude;
        amplitude *= gain;
        x *= 2.03f;
        y *= 2.03f;
    }
    // Dividing by the summed amplitudes keeps the result in At's range: three octaves at gain 0.5
    // divide by 1 + 0.5 + 0.25 = 1.75.
    return sum / total;
}

float Noise::Ridged(float x, float y, int octaves) const {
    float sum = 0;
    float amplitude = 1;
    float total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Folds the noise around 0.5: a value of 0.5 gives 1 and values of 0 or 1 give 0; squaring
        // then narrows the peaks into thin ridges.
        const float n = 1.0f - std::fabs(At(x + i * 31.7f, y + i * 11.3f) * 2 - 1);
        sum += amplitude * n * n;
        total += amplitude;
        amplitude *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
    }
    return sum / total;
}

// The area is clipped to the image. The image's pixels must be 32 bits wide, because scanlines are
// read as QRgb; fn gets the coordinates and the current colour, and the result is written back
// opaque.
void Shade(QImage& image, const QRect& area, const std::function<Rgb(int, int, Rgb)>& fn) {
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) line[x] = ToPixel(fn(x, y, FromPixel(line[x])));
    }
}

// Same as the area version, over the whole image.
void Shade(QImage& image, const std::function<Rgb(int, int, Rgb)>& fn) { Shade(image, image.rect(), fn); }

QPainterPath Skyline(int width, int bottom, const std::function<float(float)>& top) {
    QPainterPath path;
    // Starts two pixels below and left of the image and ends two pixels right of it, so the filled
    // shape covers the image's left, right and bottom edges.
    path.moveTo(-2, bottom + 2);
    // Samples top once per whole pixel; the path joins the samples with straight segments.
    for (int x = -2; x <= width + 2; ++x) path.lineTo(x, top(static_cast<float>(x)));
    path.lineTo(width + 2, bottom + 2);
    path.closeSubpath();
    return path;
}

// Stop positions run from the area's top (0) to its bottom (1).
void VerticalGradient(QPainter& p, const QRectF& area, std::initializer_list<Stop> stops) {
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    for (const Stop& s : stops) g.setColorAt(s.at, ToColor(s.colour));
    p.fillRect(area, g);
}

void Glow(QPainter& p, QPointF centre, float radius, Rgb colour, float strength) {
    QRadialGradient g(centre, radius);
    // A steep fall-off near the centre and a long faint tail, like light in haze.
    for (int i = 0; i <= 8; ++i) {
        const float t = i / 8.0f;
        const float k = strength * std::pow(1.0f - t, 2.2f);
        g.setColorAt(t, ToColor(colour * k));
    }
    p.save();
    // Plus mode adds the glow to what is beneath, so the black outer stops leave it unchanged and
    // overlapping glows brighten each other.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

// Opens its own QPainter on image, so no other painter may be active on it when this is called.
void Stars(QImage& image, Rng& rng, int bottom, float density, float brightness,
           const std::function<float(int, int)>& weight) {
    // Count scales with the sky's area: a 300-wide image with bottom 200 and density 5 tries 300
    // stars.
    const int count = static_cast<int>(image.width() * bottom * density / 10000.0f);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const float x = rng.Uniform(0, image.width());
        const float y = rng.Uniform(0, bottom);
        // weight, when given, is the chance that a star at this point is kept; a rejected star has
        // still used its random draws, so the later stars don't change.
        const float w = weight ? weight(static_cast<int>(x), static_cast<int>(y)) : 1.0f;
        if (rng.Uniform() > w) continue;
        // Cubing a uniform makes most stars faint: only one star in eight gets over half the
        // brightness.
        float b = std::pow(rng.Uniform(), 3.0f) * brightness;
        // Star colours run from warm orange through white to blue.
        const float temperature = rng.Uniform();
        Rgb c =
            Ramp({{0, Hex(0xffc9a0)}, {0.35f, Hex(0xfff4e8)}, {0.7f, Hex(0xe8f0ff)}, {1, Hex(0xa8c4ff)}}, temperature);
        // Brighter stars are drawn larger, from 0.45 pixels up to 1.55 at full brightness.
        const float r = 0.45f + b * 1.1f;
        p.setBrush(ToColor(c * std::min(1.0f, 0.35f + b)));
        p.drawEllipse(QPointF(x, y), r, r);
        // Only stars above 0.55 of full brightness get a halo, whose radius and strength also grow
        // with b.
        if (b > 0.55f) {
            p.save();
            Glow(p, QPointF(x, y), 3.0f + 5.0f * b, c, 0.35f * b);
            p.restore();
        }
    }
}

// A soft glow of 0.9 × size, then two crossing rays four sizes long, each brightest in the middle
// and fading to nothing at its ends.
void SparkleStar(QPainter& p, QPointF at, float size, Rgb colour) {
    Glow(p, at, size * 0.9f, colour, 0.9f);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int i = 0; i < 2; ++i) {
        const bool horizontal = i == 0;
        QLinearGradient g(horizontal ? at - QPointF(size * 2, 0) : at - QPointF(0, size * 2),
                          horizontal ? at + QPointF(size * 2, 0) : at + QPointF(0, size * 2));
        g.setColorAt(0, Qt::transparent);
        g.setColorAt(0.5, ToColor(colour * 0.9f));
        g.setColorAt(1, Qt::transparent);
        // The ray's width follows size but never goes below 0.8 pixels, so small sparkles still
        // show.
        p.setPen(QPen(QBrush(g), std::max(0.8f, size * 0.08f)));
        if (horizontal)
            p.drawLine(at - QPointF(size * 2, 0), at + QPointF(size * 2, 0));
        else
            p.drawLine(at - QPointF(0, size * 2), at + QPointF(0, size * 2));
    }
    p.restore();
}

// Rows from waterline down are rebuilt as a mirror of the rows above it, displaced by noise,
// darkened and tinted.
void Reflect(QImage& image, int waterline, Rgb tint, float tintAmount, float ripple, std::uint32_t seed, float darken) {
    // Reads come from this copy, so reflected pixels never pick up rows already rewritten below
    // the waterline.
    const QImage above = image.copy();
    const Noise noise(seed);
    for (int y = waterline; y < image.height(); ++y) {
        const float depth = static_cast<float>(y - waterline);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Waves are wider apart and stronger nearer the viewer.
            const float scale = 1.0f + depth / 60.0f;
            // Each pixel's scale is 1 + depth/60, so at depth 60 it is 2: the waves are twice as
            // far apart and displace twice as far.
            const float wave = noise.Fbm(x * 0.02f / scale, depth * 0.35f / scale, 3) - 0.5f;
            const float dx = wave * ripple * scale * 3.0f;
            const float dy = (noise.At(x * 0.05f, depth * 0.5f) - 0.5f) * ripple * scale;
            const int sx = std::clamp(static_cast<int>(std::lround(x + dx)), 0, image.width() - 1);
            // Mirrors about the waterline: with waterline 100, row 110 reads row 89, clamped into
            // the rows above the water.
            const int sy = std::clamp(static_cast<int>(std::lround(waterline - 1 - depth + dy)), 0, waterline - 1);
            Rgb c = FromPixel(above.pixel(sx, sy)) * darken;
            // The tint grows with depth, starting at 0.6 × tintAmount at the waterline.
            c = Mix(c, tint, Clamp01(tintAmount * (0.6f + depth / image.height())));
            line[x] = ToPixel(c);
        }
    }
}

// Marches front to back along each column and paints only the rows of terrain that are not hidden
// behind nearer ground; rows never reached stay transparent.
void Terrain(QImage& image, const Camera& camera, float zNear, float zFar,
             const std::function<float(float, float)>& height, const std::function<Rgb(const Surface&)>& colour) {
    // Renders at twice the size and scales down at the end, which smooths the silhouettes.
    constexpr int Supersample = 2;
    const int w = image.width() * Supersample;
    const int h = image.height() * Supersample;
    const float focal = camera.focal * Supersample;
    const float horizon = camera.horizon * Supersample;
    QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    for (int sx = 0; sx < w; ++sx) {
        // Rows at or below top are already covered by nearer terrain; rows above it are still
        // open.
        float top = static_cast<float>(h);  // lowest row not yet painted, from below
        Rgb previous{};
        bool started = false;
        // The step grows with distance (0.004 of z, at least 0.02), so far terrain gets as few
        // samples as its shrinking screen size needs.
        for (float z = zNear; z < zFar; z += std::max(0.02f, z * 0.004f)) {
            // Projects the column back into the world: the column's x grows in proportion to depth
            // z.
            const float x = (sx + 0.5f - w * 0.5f) * z / focal;
            const float y = height(x, z);
            // Perspective projection onto the screen: with focal 200, horizon 100 and camera
            // height 10, ground at height 0 and z = 20 lands on row 100 + 10 × 200 / 20 = 200.
            const float sy = horizon - (y - camera.height) * focal / z;
            // A sample projecting at or below the current top is hidden by nearer terrain and is
            // skipped.
            if (sy >= top) continue;
            // The difference step for the normal grows with distance, matching the coarser
            // sampling further away.
            const float e = 0.15f + z * 0.004f;
            const float dx = (height(x + e, z) - height(x - e, z)) / (2 * e);
            const float dz = (height(x, z + e) - height(x, z - e)) / (2 * e);
            const float len = std::sqrt(dx * dx + 1 + dz * dz);
            // Central differences give the slope; the unit normal is (−dx, 1, −dz) normalised, and
            // the last field is the horizontal distance from the camera.
            const Surface s{x, z, y, -dx / len, 1 / len, -dz / len, std::sqrt(x * x + z * z)};
            const Rgb c = colour(s);
            if (!started) {
                previous = c;
                started = true;
            }
            // Fill the newly seen span, blending from the last sample's colour to this one's.
            const int from = std::max(0, static_cast<int>(std::ceil(sy)));
            // The newly seen rows run from ceil(sy) up to the previous top; both ends are clamped
            // to the layer.
            const int to = std::min(h, static_cast<int>(std::ceil(top)));
            for (int py = from; py < to; ++py) {
                // t is 0 at the old top and nears 1 at the new sample, so colours blend smoothly
                // down the span.
                const float t = (top - py) / std::max(1.0f, top - sy);
                reinterpret_cast<QRgb*>(layer.scanLine(py))[sx] = ToPixel(Mix(previous, c, Clamp01(t)));
            }
            // The partly covered pixel above the span.
            const int edge = from - 1;
            if (edge >= 0 && from < h) {
                // The share of the pixel above the span that the terrain covers, from 0 to 1; the
                // pixel is written premultiplied, to match the layer's format.
                const float cover = from - sy;
                const QRgb px = ToPixel(c);
                reinterpret_cast<QRgb*>(layer.scanLine(edge))[sx] =
                    qRgba(static_cast<int>(qRed(px) * cover), static_cast<int>(qGreen(px) * cover),
                          static_cast<int>(qBlue(px) * cover), static_cast<int>(255 * cover));
            }
            previous = c;
            top = sy;
            // Once the column reaches the top of the layer nothing further can show, so the march
            // stops.
            if (top <= 0) break;
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The layer is scaled back to the image's size and drawn over it, so transparent rows leave
    // what was already painted.
    p.drawImage(image.rect(), layer.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Five stacked tiers, each narrower and shorter than the one below, with snow caps when snow is
// above zero.
void Pine(QPainter& p, QPointF base, float height, QColor colour, float snow, QColor snowColour) {
    const float w = height * 0.42f;
    const int tiers = 5;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Trunk.
    p.drawRect(QRectF(base.x() - height * 0.03f, base.y() - height * 0.12f, height * 0.06f, height * 0.12f));
    for (int i = 0; i < tiers; ++i) {
        const float t0 = static_cast<float>(i) / tiers;
        // For height 100 the bottom tier spans base − 8 to base − 44, and the top tier spans base
        // − 72 to base − 92.
        const float tierBottom = base.y() - height * (0.08f + 0.8f * t0);
        const float tierTop = tierBottom - height * (0.36f - 0.04f * i);
        // The half-width shrinks from 0.21 × height at the bottom tier to 40% of that at the top.
        const float half = w * (1.0f - 0.75f * t0) * 0.5f;
        QPainterPath tier;
        tier.moveTo(base.x(), tierTop);
        tier.quadTo(base.x() + half * 0.5f, tierBottom - height * 0.12f, base.x() + half, tierBottom);
        tier.lineTo(base.x() - half, tierBottom);
        tier.quadTo(base.x() - half * 0.5f, tierBottom - height * 0.12f, base.x(), tierTop);
        p.setBrush(colour);
        p.drawPath(tier);
        if (snow > 0) {
            QPainterPath cap;
            // With snow at 1 the cap covers the top 45% of the tier and reaches 0.6 of its
            // half-width.
            const float capBottom = tierBottom - (tierBottom - tierTop) * (1.0f - snow * 0.45f);
            const float capHalf = half * snow * 0.6f;
            cap.moveTo(base.x(), tierTop);
            cap.quadTo(base.x() + capHalf * 0.6f, capBottom - 2, base.x() + capHalf, capBottom);
            cap.quadTo(base.x(), capBottom - 2.5f, base.x() - capHalf, capBottom);
            cap.quadTo(base.x() - capHalf * 0.6f, capBottom - 2, base.x(), tierTop);
            p.setBrush(snowColour);
            p.drawPath(cap);
        }
    }
    p.restore();
}

// Draws the trunk, two branches and a crown of leaf clusters; the shape depends on rng's next
// values.
void RoundTree(QPainter& p, Rng& rng, QPointF base, float height, Rgb dark, Rgb light) {
    p.save();
    const float crown = height * 0.4f;
    // The crown's centre sits 0.64 × height below the top, so the crown overlaps the top of the
    // trunk.
    const QPointF centre(base.x(), base.y() - height + crown * 0.9f);
    // Trunk and two branches.
    p.setPen(QPen(ToColor(dark * 0.45f), height * 0.07f, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, QPointF(base.x(), centre.y()));
    p.setPen(QPen(ToColor(dark * 0.45f), height * 0.035f, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(base.x(), centre.y() + crown * 0.5f), centre + QPointF(-crown * 0.6f, 0));
    p.drawLine(QPointF(base.x(), centre.y() + crown * 0.7f), centre + QPointF(crown * 0.6f, crown * 0.1f));
    p.setPen(Qt::NoPen);
    // The crown is a heap of leaf clusters, each with a shaded body and a sunlit cap on its
    // upper left; the upper left of the whole crown is brighter as well.
    struct Cluster {
        QPointF at;
        float r;
        float bias;
    };
    std::vector<Cluster> clusters;
    // The number of clusters grows with the tree's height, within 5 to 16: a height of 60 gives
    // 10.
    const int count = std::clamp(static_cast<int>(5 + height / 12), 5, 16);
    for (int i = 0; i < count; ++i) {
        const float a = rng.Uniform(0, 6.2832f);
        // The square root spreads clusters evenly over the disc instead of crowding them at the
        // centre; the disc is then stretched 1.25 wide and 0.8 high.
        const float d = std::sqrt(rng.Uniform()) * crown * 0.75f;
        const QPointF at = centre + QPointF(std::cos(a) * d * 1.25f, std::sin(a) * d * 0.8f);
        // bias is higher for clusters up and to the left of the centre, so that side of the crown
        // is lit brighter.
        const float bias = Clamp01(0.5f - (at.x() - centre.x()) / (crown * 3) - (at.y() - centre.y()) / (crown * 2.5f));
        clusters.push_back({at, crown * rng.Uniform(0.38f, 0.55f), bias});
    }
    // Drawn from top to bottom, so lower clusters overlap the ones above them.
    std::sort(clusters.begin(), clusters.end(), [](const Cluster& a, const Cluster& b) { return a.at.y() < b.at.y(); });
    for (const Cluster& c : clusters) {
        p.setBrush(ToColor(Mix(dark, light, 0.1f + 0.35f * c.bias)));
        p.drawEllipse(c.at, c.r, c.r * 0.85f);
        p.setBrush(ToColor(Mix(dark, light, 0.45f + 0.5f * c.bias)));
        p.drawEllipse(c.at + QPointF(-c.r * 0.18f, -c.r * 0.2f), c.r * 0.7f, c.r * 0.58f);
        // Leaf flecks along the rim of the cluster's cap.
        const int flecks = static_cast<int>(c.r * 1.5f);
        for (int i = 0; i < flecks; ++i) {
            const float a = rng.Uniform(0, 6.2832f);
            const float d = c.r * rng.Uniform(0.55f, 0.95f);
            const QPointF at = c.at + QPointF(std::cos(a) * d, std::sin(a) * d * 0.85f);
            // up is 1 at the top of the rim and 0 at the bottom, since y grows downwards.
            const float up = -std::sin(a) * 0.5f + 0.5f;
            p.setBrush(ToColor(Mix(dark, light, Clamp01(0.2f + 0.6f * up * c.bias + rng.Uniform(0, 0.3f)))));
            const float r = std::max(0.8f, c.r * 0.12f) * rng.Uniform(0.7f, 1.3f);
            p.drawEllipse(at, r, r * 0.8f);
        }
    }
    p.restore();
}

// A bowed trunk from base to top, then ten drooping fronds and a knob at the crown.
void Palm(QPainter& p, QPointF base, QPointF top, QColor colour, float frond) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A trunk bowed to one side, thinning upwards.
    const QPointF bend((base.x() + top.x()) / 2 + (top.x() - base.x()) * 0.6f, (base.y() + top.y()) / 2);
    const int segments = 16;
    for (int i = 0; i < segments; ++i) {
        const float t0 = static_cast<float>(i) / segments;
        const float t1 = static_cast<float>(i + 1) / segments;
        auto at = [&](float t) { return base * (1 - t) * (1 - t) + bend * 2 * t * (1 - t) + top * t * t; };
        // Width tapers from 9 pixels at the base towards 4.
        p.setPen(QPen(colour, 9.0f - 5.0f * t0, Qt::SolidLine, Qt::FlatCap));
        // Each piece runs 15% past its end, so the flat caps of neighbouring pieces overlap and no
        // gaps show along the curve.
        p.drawLine(at(t0), at(t1) + (at(t1) - at(t0)) * 0.15);
    }
    // Fronds: tapered arcs drooping from the crown.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Degrees with y downwards, so negative angles point upwards; each tip is then lowered by 0.55
    // × frond, so the fronds droop.
    const float angles[] = {-170, -145, -120, -95, -65, -40, -15, 10, 200, 165};
    for (float deg : angles) {
        const float a = deg * 3.14159f / 180.0f;
        const QPointF dir(std::cos(a), std::sin(a));
        // With frond 40 and angle −95°, the tip lands about 40 above the crown and is lowered by
        // 22, ending about 18 above it.
        const QPointF tip = top + dir * frond + QPointF(0, frond * 0.55f);
        const QPointF mid = top + dir * frond * 0.55f + QPointF(0, -frond * 0.12f);
        const QPointF normal(-dir.y(), dir.x());
        QPainterPath leaf;
        leaf.moveTo(top);
        // Bulges of 0.13 and 0.05 of the frond's length on either side give each leaf a tapered
        // body.
        leaf.quadTo(mid + normal * frond * 0.13f, tip);
        leaf.quadTo(mid - normal * frond * 0.05f, top);
        p.drawPath(leaf);
    }
    // A disc covers the point where all the fronds meet.
    p.drawEllipse(top, 4.5, 4.5);
    p.restore();
}

}  // namespace art

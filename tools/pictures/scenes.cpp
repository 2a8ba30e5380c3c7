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

constexpr float Pi = 3.14159265f;

// A filled silhouette shaded from its top colour to its bottom colour.
void FillLayer(QPainter& p, const QPainterPath& path, float top, float bottom, Rgb upper, Rgb lower)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, ToColor(upper));
    g.setColorAt(1, ToColor(lower));
    p.fillPath(path, g);
}

// Rolling ground: a gentle fractal line around `base`.
std::function<float(float)> Rolling(const Noise& n, float base, float amplitude, float scale, float offset = 0)
{
    return [&n, base, amplitude, scale, offset](float x) {
        return base - amplitude * (n.Fbm(x / scale + offset, offset * 0.37f, 3) - 0.5f) * 2.0f;
    };
}

// A mountain range: peaks with a sunlit and a shaded face split along each ridge, streaked
// by gullies, with snow above a ragged line and haze thickening towards the foot.
struct Range {
    float base = 0;      // foot of the range
    float height = 0;    // highest peaks above the foot
    float scale = 120;   // width of a typical peak, in pixels
    std::uint32_t seed = 1;
    Rgb rockLit, rockShade, snowLit, snowShade;
    float snowLine = -1;  // snow above this y
    Rgb haze;
    float hazeTop = 0, hazeBottom = 0;
    float light = 1;      // +1: light from the left, -1: from the right
};

struct Peak {
    float x, height, left, right, skew;
};

void Mountains(QImage& image, const Range& r)
{
    const int w = image.width();
    const Noise n(r.seed + 101);
    Rng rng(r.seed);
    std::vector<Peak> peaks;
    for (float x = -r.scale * 0.5f; x < w + r.scale * 0.5f; x += r.scale * rng.Uniform(0.35f, 0.8f)) {
        const float hgt = r.height * rng.Uniform(0.35f, 1.0f);
        peaks.push_back({x + rng.Uniform(-10, 10), hgt, hgt * rng.Uniform(0.9f, 1.7f), hgt * rng.Uniform(0.9f, 1.7f),
                         rng.Uniform(-0.35f, 0.35f)});
    }
    std::vector<float> top(static_cast<std::size_t>(w));
    std::vector<int> owner(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        float best = 0;
        int who = 0;
        for (std::size_t i = 0; i < peaks.size(); ++i) {
            const Peak& pk = peaks[i];
            const float u = (x - pk.x) / (x < pk.x ? pk.left : pk.right);
            const float v = pk.height * std::pow(std::max(0.0f, 1.0f - std::fabs(u)), 1.25f);
            if (v > best) {
                best = v;
                who = static_cast<int>(i);
            }
        }
        const float detail = (n.Fbm(x * 0.06f, 0.5f, 4) - 0.5f) * r.height * 0.08f;
        top[static_cast<std::size_t>(x)] = r.base - std::max(best, r.height * 0.05f) + detail;
        owner[static_cast<std::size_t>(x)] = who;
    }
    const float highest = *std::min_element(top.begin(), top.end());
    Shade(image, QRect(0, static_cast<int>(highest) - 1, w, image.height()), [&](int x, int y, Rgb c) {
        const float t = top[static_cast<std::size_t>(x)];
        const float cover = Clamp01(y + 1 - t);
        if (cover <= 0)
            return c;
        const Peak& pk = peaks[static_cast<std::size_t>(owner[static_cast<std::size_t>(x)])];
        const float peakTop = r.base - pk.height;
        const float below = std::max(0.0f, y - peakTop);
        // The ridge runs down from the summit, wandering a little.
        const float ridge = pk.x + below * pk.skew + (n.Fbm(y * 0.04f, pk.x * 0.1f, 3) - 0.5f) * (6 + below * 0.25f);
        const float side = Smooth(-1.5f, 1.5f, (ridge - x) * r.light);  // 1 on the lit face
        // Gullies run down the slope; on each face they lean outwards.
        const float lean = (x < ridge ? -0.6f : 0.6f);
        const float gx = (x - lean * below) * 0.07f;
        const float gully = n.Ridged(gx, y * 0.018f, 3);
        const float texture = (gully - 0.5f) * 0.35f + (n.Fbm(x * 0.2f, y * 0.2f, 2) - 0.5f) * 0.15f;
        const float lit = Clamp01(0.18f + 0.62f * side + texture);
        Rgb col = Mix(r.rockShade, r.rockLit, lit);
        if (r.snowLine > 0) {
            const float line = r.snowLine + (n.Fbm(x * 0.03f, y * 0.01f, 4) - 0.5f) * r.height * 0.5f
                               + (gully - 0.5f) * r.height * 0.35f;
            const float snow = Smooth(line + 4, line - 4, static_cast<float>(y));
            col = Mix(col, Mix(r.snowShade, r.snowLit, Clamp01(lit * 1.1f)), snow);
        }
        const float hz = Clamp01((y - highest) / std::max(1.0f, r.base - highest));
        col = Mix(col, r.haze, r.hazeTop + (r.hazeBottom - r.hazeTop) * hz);
        return Mix(c, col, cover);
    });
}

// Soft horizontal clouds from thresholded noise, coloured by `colour(x, y, density)`.
void Clouds(QImage& image, const QRect& area, std::uint32_t seed, float sx, float sy, float threshold,
            const std::function<Rgb(int, int, float)>& colour, float opacity = 1.0f)
{
    const Noise n(seed);
    Shade(image, area, [&](int x, int y, Rgb c) {
        const float edge = std::min(Smooth(area.top(), area.top() + area.height() * 0.3f, y),
                                    Smooth(area.bottom(), area.bottom() - area.height() * 0.3f, y));
        const float d = n.Fbm(x * sx, y * sy, 5) * edge;
        const float a = Smooth(threshold, threshold + 0.18f, d) * opacity;
        if (a <= 0)
            return c;
        return Mix(c, colour(x, y, d), a);
    });
}

void Flowers(QPainter& p, Rng& rng, float top, float bottom, int width, int count,
             std::initializer_list<QColor> colours)
{
    const std::vector<QColor> palette(colours);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const float y = top + (bottom - top) * std::sqrt(rng.Uniform());
        const float x = rng.Uniform(0, width);
        const float near = (y - top) / (bottom - top);
        const float r = 0.6f + near * 2.4f * rng.Uniform(0.6f, 1.2f);
        QColor c = palette[static_cast<std::size_t>(rng.Int(0, static_cast<int>(palette.size()) - 1))];
        p.setBrush(c.darker(130));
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

void Grass(QPainter& p, Rng& rng, float top, float bottom, int width, int count, Rgb dark, Rgb light)
{
    p.save();
    for (int i = 0; i < count; ++i) {
        const float y = rng.Uniform(top, bottom);
        const float x = rng.Uniform(-5, width + 5);
        const float near = (y - top) / (bottom - top);
        const float len = 3 + near * 16 * rng.Uniform(0.5f, 1.2f);
        const float lean = rng.Uniform(-0.5f, 0.5f) * len;
        p.setPen(QPen(ToColor(Mix(dark, light, rng.Uniform())), 0.6f + near * 0.9f, Qt::SolidLine, Qt::RoundCap));
        QPainterPath blade;
        blade.moveTo(x, y);
        blade.quadTo(x + lean * 0.2f, y - len * 0.6f, x + lean, y - len);
        p.drawPath(blade);
    }
    p.restore();
}

// ---------------------------------------------------------------------------------------
// 1. A calm dawn over a meadow.
void DawnMeadow(QImage& img)
{
    const int w = img.width();
    const int h = img.height();
    const float horizon = h * 0.56f;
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
    Clouds(img, QRect(0, 40, w, static_cast<int>(horizon) - 90), 7, 0.009f, 0.05f, 0.52f, [&](int x, int y, float d) {
        const float nearSun = Clamp01(1 - std::hypot(x - sun.x(), (y - sun.y()) * 1.5f) / 260);
        return Mix(Mix(Hex(0xc59ab8), Hex(0xf7c6b6), nearSun), Hex(0xfff0d8), Clamp01((d - 0.55f) * 3) * nearSun);
    }, 0.8f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ToColor(Hex(0xfff6e0)));
    p.drawEllipse(sun, 17, 17);
    // Far hills fade into the morning haze.
    FillLayer(p, Skyline(w, h, Rolling(hills, horizon - 16, 22, 160, 0.0f)), horizon - 40, horizon + 20,
              Hex(0xb9b9cf), Hex(0xc8c2c8));
    FillLayer(p, Skyline(w, h, Rolling(hills, horizon + 6, 26, 120, 3.3f)), horizon - 20, horizon + 40,
              Hex(0x98ad9e), Hex(0xa9b8a2));
    for (int i = 0; i < 34; ++i) {
        const float x = rng.Uniform(0, w);
        const float y = Rolling(hills, horizon + 6, 26, 120, 3.3f)(x) + 3;
        RoundTree(p, rng, QPointF(x, y), rng.Uniform(10, 16), Hex(0x6f8a7a), Hex(0x9fb39a));
    }
    // A mist band lies in the valley.
    QLinearGradient mist(0, horizon, 0, horizon + 50);
    mist.setColorAt(0, QColor(255, 240, 225, 0));
    mist.setColorAt(0.5, QColor(255, 240, 225, 140));
    mist.setColorAt(1, QColor(255, 240, 225, 0));
    p.fillRect(QRectF(0, horizon, w, 50), mist);
    FillLayer(p, Skyline(w, h, Rolling(hills, horizon + 40, 28, 140, 7.1f)), horizon + 20, horizon + 110,
              Hex(0x8fb36a), Hex(0x6f9a4c));
    for (int i = 0; i < 6; ++i) {
        const float x = rng.Uniform(0, w);
        RoundTree(p, rng, QPointF(x, Rolling(hills, horizon + 40, 28, 140, 7.1f)(x) + 6), rng.Uniform(24, 40),
                  Hex(0x3f6a3a), Hex(0x9cbf6a));
    }
    const auto meadow = Rolling(hills, horizon + 110, 30, 200, 9.9f);
    FillLayer(p, Skyline(w, h, meadow), horizon + 80, h, Hex(0x9cc466), Hex(0x4f8a34));
    Grass(p, rng, horizon + 110, h + 8, w, 1400, Hex(0x3f7a2a), Hex(0xb8d890));
    Flowers(p, rng, horizon + 115, h, w, 420,
            {QColor(255, 255, 250), QColor(255, 230, 90), QColor(240, 150, 190), QColor(180, 150, 230)});
}

// 2. A mountain lake on a clear morning.
void MountainLake(QImage& img)
{
    const int w = img.width();
    const int h = img.height();
    const int shore = static_cast<int>(h * 0.6f);
    Rng rng(202);
    {
        QPainter p(&img);
        VerticalGradient(p, QRectF(0, 0, w, shore),
                         {{0, Hex(0x2f6fbf)}, {0.55f, Hex(0x8ec0e8)}, {1, Hex(0xe4f0f4)}});
    }
    Clouds(img, QRect(0, 10, w, 170), 21, 0.006f, 0.03f, 0.55f,
           [](int, int, float d) { return Mix(Hex(0xdfe9f4), Hex(0xffffff), Clamp01((d - 0.55f) * 4)); }, 0.85f);
    Range far;
    far.base = shore - 20;
    far.height = 190;
    far.scale = 110;
    far.seed = 23;
    far.rockLit = Hex(0x8e98ae);
    far.rockShade = Hex(0x4f5a78);
    far.snowLit = Hex(0xffffff);
    far.snowShade = Hex(0xa9bedc);
    far.snowLine = shore - 120;
    far.haze = Hex(0xc6dcee);
    far.hazeTop = 0.15f;
    far.hazeBottom = 0.55f;
    Mountains(img, far);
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
                const Rgb c = Mix(Hex(0x5e7f70), Hex(0x1e3a2c), row / 2.0f);
                Pine(p, QPointF(x, base), rng.Uniform(14, 30) * (1 + row * 0.15f), ToColor(c));
            }
        }
        QLinearGradient mist(0, shore - 30, 0, shore + 2);
        mist.setColorAt(0, QColor(235, 245, 250, 0));
        mist.setColorAt(1, QColor(235, 245, 250, 120));
        p.fillRect(QRectF(0, shore - 30, w, 32), mist);
    }
    Reflect(img, shore + 6, Hex(0x1f4f6a), 0.25f, 0.8f, 27, 0.85f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Glints on the ripples.
    for (int i = 0; i < 260; ++i) {
        const float y = rng.Uniform(shore + 8, h);
        const float near = (y - shore) / (h - shore);
        const float x = rng.Uniform(0, w);
        p.setPen(QPen(QColor(235, 245, 255, static_cast<int>(60 + 80 * rng.Uniform())), 0.6f + near));
        p.drawLine(QPointF(x, y), QPointF(x + 4 + near * 18 * rng.Uniform(), y));
    }
    // Reeds in both lower corners frame the water.
    for (int i = 0; i < 70; ++i) {
        const bool left = i % 3 == 0;
        const float x = left ? rng.Uniform(-4, w * 0.18f) : rng.Uniform(w * 0.74f, w + 4);
        const float len = rng.Uniform(25, 85) * (left ? 0.7f : 1.0f);
        p.setPen(QPen(ToColor(Mix(Hex(0x2c4422), Hex(0x9aa650), rng.Uniform())), rng.Uniform(1.0f, 2.0f),
                      Qt::SolidLine, Qt::RoundCap));
        QPainterPath reed;
        reed.moveTo(x, h + 2);
        reed.quadTo(x, h - len * 0.6f, x + rng.Uniform(-10, 10), h - len);
        p.drawPath(reed);
        if (rng.Chance(0.15f)) {
            // A bulrush head.
            p.save();
            p.setPen(QPen(ToColor(Hex(0x4a2f1a)), 3.2f, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x + (reed.currentPosition().x() - x) * 0.8f, h - len * 0.8f),
                       QPointF(x + (reed.currentPosition().x() - x) * 0.9f, h - len * 0.92f));
            p.restore();
        }
    }
}

// 3. Summer hills under towering clouds, with a great oak.
void SummerHills(QImage& img)
{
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
    const std::array<Heap, 5> heaps{{{70, 130, 70, 45},
                                     {150, 95, 75, 65},
                                     {270, 150, 85, 50},
                                     {320, 60, 60, 40},
                                     {30, 210, 60, 30}}};
    const Noise cn(31);
    auto density = [&](float x, float y) {
        float d = 0;
        for (const Heap& c : heaps) {
            const float dx = (x - c.x) / c.rx;
            const float dy = (y - c.y) / c.ry;
            // Each heap sits on a flat base a little below its centre.
            const float base = c.y + c.ry * 0.45f;
            d = std::max(d, (1.0f - std::sqrt(dx * dx + dy * dy)) * Smooth(base + 10, base - 6, y));
        }
        return d + (cn.Fbm(x * 0.025f, y * 0.025f, 5) - 0.5f) * 0.9f * Smooth(0.0f, 0.15f, d + 0.1f);
    };
    Shade(img, QRect(0, 0, w, static_cast<int>(horizon)), [&](int x, int y, Rgb c) {
        const float d = density(x, y);
        const float a = Smooth(0.08f, 0.22f, d);
        if (a <= 0)
            return c;
        const float above = density(x + 3, y - 6);
        const float light = Clamp01(0.75f - (above - d) * 5.0f + (0.5f - y / horizon) * 0.3f);
        const Rgb cloud = Mix(Hex(0x8c9ab4), Hex(0xffffff), light);
        return Mix(c, cloud, a);
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const Noise hn(33);
    FillLayer(p, Skyline(w, h, Rolling(hn, horizon, 18, 100, 1)), horizon - 20, horizon + 20, Hex(0x9cb8c8),
              Hex(0xa8c0b8));
    p.end();
    // Patchwork fields on the middle hills: rows that follow the hill's contour, cut into
    // fields by slanted hedgerows, narrowing with distance.
    const std::array<Rgb, 6> crops{Hex(0xd8c060), Hex(0x8cbf50), Hex(0x6ea040), Hex(0xe8d890), Hex(0xa8c85a),
                                   Hex(0x5f9038)};
    std::vector<std::function<float(float)>> lines;
    for (int layer = 0; layer < 3; ++layer)
        lines.push_back(Rolling(hn, horizon + 25 + layer * 45, 24 + layer * 8, 130 + layer * 30, 4.0f + layer * 2.7f));
    const Noise fn(37);
    Shade(img, QRect(0, static_cast<int>(horizon) - 40, w, h), [&](int x, int y, Rgb c) {
        for (int layer = 2; layer >= 0; --layer) {
            const float t = lines[static_cast<std::size_t>(layer)](static_cast<float>(x));
            const float cover = Clamp01(y + 1 - t);
            if (cover <= 0)
                continue;
            const float depth = y - t;
            const float rowH = 9.0f + layer * 7.0f;
            const float row = depth / rowH;
            const int rowIndex = static_cast<int>(row);
            const float slant = (fn.At(rowIndex * 1.7f, layer * 3.1f) - 0.5f) * 1.6f;
            const float cellW = 40.0f + 30.0f * layer + 40.0f * fn.At(rowIndex * 0.7f, layer + 9.0f);
            const float u = (x + depth * slant) / cellW + fn.At(rowIndex * 2.3f, layer * 5.0f) * 7.0f;
            const int col = static_cast<int>(std::floor(u));
            const float pick = fn.At(col * 1.31f + 0.5f, rowIndex * 2.17f + layer * 13.0f + 0.5f);
            Rgb field = crops[static_cast<std::size_t>(std::min(5, static_cast<int>(pick * 6)))];
            // Furrows and a darker hedge along every edge.
            field = field * (0.92f + 0.08f * std::sin((x + depth * slant) * 1.3f));
            const float edgeU = std::min(u - col, 1 - (u - col)) * cellW;
            const float edgeV = std::min(row - rowIndex, 1 - (row - rowIndex)) * rowH;
            const float hedge = Smooth(1.6f + layer, 0.4f, std::min(edgeU, edgeV * 1.5f));
            field = Mix(field, Hex(0x2f5a28), hedge * 0.85f);
            field = field * (1.0f - Clamp01(depth / 260.0f) * 0.25f);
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
            RoundTree(p, rng, QPointF(tx, lines[static_cast<std::size_t>(layer)](tx) + 4 + rng.Uniform(0, 20)),
                      rng.Uniform(10, 18) * (1 + layer * 0.5f), Hex(0x244a20), Hex(0x7fb04a));
        }
    }
    const auto front = Rolling(hn, h - 70, 25, 220, 11);
    FillLayer(p, Skyline(w, h, front), h - 100, h, Hex(0x7fbf48), Hex(0x3a7a22));
    Grass(p, rng, h - 85, h + 8, w, 900, Hex(0x2f6a1a), Hex(0xb8e070));
    Flowers(p, rng, h - 80, h, w, 160, {QColor(220, 40, 40), QColor(240, 60, 50), QColor(255, 255, 255)});
    RoundTree(p, rng, QPointF(w * 0.72f, front(w * 0.72f) + 10), 170, Hex(0x1d3f16), Hex(0x8cc050));
}

// Placeholder palette for scenes not yet painted.
void Plain(QImage& img, Rgb top, Rgb bottom)
{
    QPainter p(&img);
    VerticalGradient(p, QRectF(img.rect()), {{0, top}, {1, bottom}});
}

}  // namespace

QSize PictureSize(int n)
{
    static constexpr std::array<std::array<int, 2>, Count> sizes{{{346, 500}, {345, 500}, {345, 500}, {343, 500},
                                                                  {348, 500}, {343, 502}, {344, 502}, {347, 498},
                                                                  {343, 502}, {343, 500}, {343, 500}, {346, 498},
                                                                  {345, 500}, {345, 500}, {343, 501}}};
    const auto& s = sizes[static_cast<std::size_t>(n - 1)];
    return QSize(s[0], s[1]);
}

QImage Paint(int n)
{
    QImage img(PictureSize(n), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    switch (n) {
    case 1: DawnMeadow(img); break;
    case 2: MountainLake(img); break;
    case 3: SummerHills(img); break;
    default: Plain(img, Hex(0x203060), Hex(0x806040)); break;
    }
    return img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace scenes

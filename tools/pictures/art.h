// Drawing helpers for the reward picture generator: colours as floats, a seeded random
// source, value noise, and the pieces most scenes share (ridges, trees, glows, stars, water).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <functional>

namespace art {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
// 0xRRGGBB
Rgb Hex(std::uint32_t rgb);
QColor ToColor(Rgb c, float alpha = 1.0f);
Rgb FromPixel(QRgb p);
QRgb ToPixel(Rgb c);

float Clamp01(float v);
float Smooth(float edge0, float edge1, float v);

// A colour ramp through evenly or explicitly placed stops.
struct Stop {
    float at;
    Rgb colour;
};
Rgb Ramp(std::initializer_list<Stop> stops, float t);

// splitmix64: the same seed gives the same picture on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t s) : state(s) {}
    std::uint64_t Next();
    float Uniform(float lo = 0.0f, float hi = 1.0f);
    int Int(int lo, int hi);  // inclusive
    bool Chance(float p) { return Uniform() < p; }
    float Gauss();

private:
    std::uint64_t state;
};

// Smooth value noise in [0, 1] and its fractal sum.
class Noise {
public:
    explicit Noise(std::uint32_t s) : seed(s) {}
    float At(float x, float y) const;
    float Fbm(float x, float y, int octaves, float gain = 0.5f) const;
    // 1 at the creases of the noise, for mountain ridges and lightning-like veins.
    float Ridged(float x, float y, int octaves) const;

private:
    float Lattice(int x, int y) const;
    std::uint32_t seed;
};

// Replaces every pixel of `area` by fn(x, y, current colour).
void Shade(QImage& image, const QRect& area, const std::function<Rgb(int, int, Rgb)>& fn);
void Shade(QImage& image, const std::function<Rgb(int, int, Rgb)>& fn);

// A silhouette from the top edge y = top(x) down to the bottom of the picture.
QPainterPath Skyline(int width, int bottom, const std::function<float(float)>& top);

void VerticalGradient(QPainter& p, const QRectF& area, std::initializer_list<Stop> stops);

// A soft round light added onto what is there.
void Glow(QPainter& p, QPointF centre, float radius, Rgb colour, float strength = 1.0f);

// Scattered stars down to y = bottom; `density` per 10 000 pixels.
void Stars(QImage& image, Rng& rng, int bottom, float density, float brightness = 1.0f,
           const std::function<float(int, int)>& weight = {});
// A bright star with four spikes.
void SparkleStar(QPainter& p, QPointF at, float size, Rgb colour);

// Mirrors everything above `waterline` into the water below, rippled and tinted.
void Reflect(QImage& image, int waterline, Rgb tint, float tintAmount, float ripple, std::uint32_t seed,
             float darken = 0.8f);

// A height field seen in perspective, painted front to back one column at a time and
// supersampled. Coordinates: x to the right, z away from the viewer, heights up.
struct Camera {
    float height;   // eye above the zero level
    float horizon;  // screen y of the eye level
    float focal;    // pixels per unit at distance 1
};
struct Surface {
    float x, z, height;
    float nx, ny, nz;  // unit normal
    float distance;
};
void Terrain(QImage& image, const Camera& camera, float zNear, float zFar,
             const std::function<float(float, float)>& height, const std::function<Rgb(const Surface&)>& colour);

void Pine(QPainter& p, QPointF base, float height, QColor colour, float snow = 0.0f, QColor snowColour = Qt::white);
void RoundTree(QPainter& p, Rng& rng, QPointF base, float height, Rgb dark, Rgb light);
void Palm(QPainter& p, QPointF base, QPointF top, QColor colour, float frond);

}  // namespace art

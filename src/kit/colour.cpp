/*
 * Measures contrast from each colour's sRGB relative luminance, and blends two colours by rounding
 * each channel's linear interpolation.
 */
#include "kit/colour.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

double Luminance(QColor c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

}  // namespace

double ContrastRatio(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The larger luminance always goes on top, so the ratio is at least 1 in either argument
    // order; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Mix(QColor from, QColor to, double share) {
    auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

}  // namespace kit

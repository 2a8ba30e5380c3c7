// For tests: the contrast of two colours as the web accessibility guidelines measure it (1 to 21),
// worked out here on its own so that the tests do not take the program's word for it.
#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

inline double Contrast(QColor a, QColor b) {
    auto luminance = [](QColor c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

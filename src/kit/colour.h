// Colour arithmetic the kit's controls share: how well one colour reads on another, and a
// colour part of the way to another.
#pragma once

#include <QColor>

namespace kit {

// How well text in one colour reads on another: 1 (not at all) to 21 (black on white), the
// ratio of their relative luminances as the web accessibility guidelines define it.
double ContrastRatio(QColor a, QColor b);

// The least contrast a text keeps with the colour it stands on.
constexpr double ReadableContrast = 4.5;

// `from` taken `share` (0 to 1) of the way to `to`, channel by channel.
QColor Mix(QColor from, QColor to, double share);

}  // namespace kit

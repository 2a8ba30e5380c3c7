// The one typeface of all the program's windows, by character height in pixels:
// 11 for ordinary texts, 13 for headings and read-outs, 21 for the game's name in the About window.
#pragma once

#include <QFont>

namespace kit {

QFont Typeface(int pixelHeight, bool bold = false);

}  // namespace kit

// The button glyphs: red shapes with a black outline, drawn as vectors so they stay
// crisp at any scale, with a grey embossed look when the button is disabled.
#pragma once

#include <QIcon>

namespace kit {

enum class GlyphKind { Rotate, Left, Down, Right, Close };

// A 16 x 16 icon (device-independent pixels) for the given glyph.
QIcon MakeGlyph(GlyphKind kind);

}  // namespace kit

// Speed buttons: flat command buttons with a text or a glyph that never take the keyboard
// focus, so every key reaches the window's own handler.
#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>

#include "kit/glyphs.h"

class QToolButton;
class QWidget;

namespace kit {

// A button that shows its text.
QToolButton* SpeedButton(QWidget* parent, QRect geometry);

// A button with a text that stays down, as a checked toggle does, while the state it stands for
// holds. The program sets that state with setChecked; a click runs the button's command as any
// click does and leaves the state to the program.
QToolButton* StateButton(QWidget* parent, QRect geometry);
// The face such a button is drawn with while down: the scheme's button colour with some of its
// highlight in it, as much as keeps the button's text readable.
QColor DownFace(const QPalette& palette);

// A button that shows a 16 x 16 glyph.
QToolButton* GlyphButton(QWidget* parent, QRect geometry, GlyphKind kind);

}  // namespace kit

// What screen readers are told, and when. Qt tells them of a label's or a button's new text, a
// button's new state and a slider's new value by itself; it tells them every time a name or a
// description is set, changed or not, and never of a window's new title, a new tooltip or a menu
// item's new text, check mark or enabled state. These fill the gaps, one event per real change.
#pragma once

#include <QString>

class QAction;
class QWidget;

namespace kit {

// Sets the name screen readers give `widget`; they hear of it only when it changes.
void SetSpokenName(QWidget* widget, const QString& name);
// The same for the description, read after the name.
void SetSpokenDescription(QWidget* widget, const QString& description);
// Sets the tooltip, which screen readers read as the description of a control that has none of
// its own; they hear of the new one.
void SetToolTip(QWidget* widget, const QString& tip);
// Sets a window's title, its name for screen readers, which hear of it when it changes.
void SetWindowTitle(QWidget* window, const QString& title);
// From now on screen readers hear of every change of `action`'s text, check mark and enabled
// state, in each menu and menu bar that shows it.
void SpeakChanges(QAction* action);

}  // namespace kit

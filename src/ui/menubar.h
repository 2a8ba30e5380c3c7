// The main window's menu bar, which hands the keys back to the game as soon as it leaves its
// keyboard mode.
#pragma once

#include <QMenuBar>

namespace ui {

// The menu bar holds the keyboard only while it is in its keyboard mode: after a lone Alt, or
// while a menu reached from it by the keyboard is open. Qt gives the focus back when that mode
// ends only if some control had it before; during play none has, and the keys would stay with
// the bar, out of the game's reach. So the bar lets go of the focus whenever it holds it with
// no item lit and no menu open. A menu opened by the mouse closes altogether on Escape, as a
// click beside it does, instead of leaving its title lit on the bar for the arrows.
// The keyboard mode is never silent: the title the arrows and Enter act on is drawn lit, as a
// menu bar in its keyboard mode shows it, so a lone Alt never takes the keys unseen. (Qt ends
// the mode itself when the window loses the activation.)
class MenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    bool HoldsFocusIdle() const;
    void ReleaseIdleFocus();

    bool openedByMouse_ = false;
};

}  // namespace ui

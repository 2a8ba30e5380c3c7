#include "ui/menubar.h"

#include <QActionEvent>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionMenuItem>

namespace ui {

bool MenuBar::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && HoldsFocusIdle()) {
        // The mode ended without a word to the bar (a command chosen in one of its menus):
        // the key goes on to the window.
        clearFocus();
        event->ignore();
        return false;
    }
    // A lone Alt or an accelerator starts a keyboard session on the bar.
    if ((event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) ||
        event->type() == QEvent::Shortcut)
        openedByMouse_ = false;
    const bool handled = QMenuBar::event(event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:  // a second lone Alt
    case QEvent::FocusIn:     // the window is active again, after a dialog
        ReleaseIdleFocus();
        break;
    default: break;
    }
    return handled;
}

void MenuBar::mousePressEvent(QMouseEvent* event) {
    openedByMouse_ = true;
    QMenuBar::mousePressEvent(event);
}

void MenuBar::actionEvent(QActionEvent* event) {
    QMenuBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded && event->action()->menu())
        event->action()->menu()->installEventFilter(this);
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu && openedByMouse_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        menu->hide();
        ReleaseIdleFocus();
        return true;
    }
    return QMenuBar::eventFilter(watched, event);
}

void MenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenuBar::initStyleOption(option, action);
    // Styles such as Fusion light a title only while its menu is open; in the keyboard mode
    // the title the arrows and Enter act on is lit the same way.
    const bool menuOpen = QApplication::activePopupWidget() != nullptr;
    if (hasFocus() && action && action == activeAction() && !menuOpen) {
        option->state |= QStyle::State_Selected | QStyle::State_Sunken;
    } else if (!hasFocus() && !menuOpen && !(QApplication::mouseButtons() & Qt::LeftButton)) {
        // Neither a menu open, nor the keyboard mode, nor a title held down: nothing is lit. A
        // command chosen with its Alt letter (About) would otherwise leave its title lit.
        option->state &= ~QStyle::State_Sunken;
    }
}

bool MenuBar::HoldsFocusIdle() const { return hasFocus() && !activeAction() && !QApplication::activePopupWidget(); }

void MenuBar::ReleaseIdleFocus() {
    if (HoldsFocusIdle()) clearFocus();
}

}  // namespace ui

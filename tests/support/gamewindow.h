// The main window as the tests drive it, the way the player does: keys to its window, a click on
// Start, and the keyboard given back where no window manager would give it; and steps run while
// a window of the game is shown modally.
#pragma once

#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <initializer_list>
#include <memory>

#include "controls.h"
#include "gameinside.h"
#include "ui/mainwindow.h"

namespace testing_support {

// Drives the main window held in `mainWindow`.
struct GameDriver {
    std::unique_ptr<ui::MainWindow> mainWindow;

    play::GameController& game() { return mainWindow->Game(); }
    play::GameControllerInside inside() { return play::Inside(mainWindow->Game()); }

    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(mainWindow->windowHandle(), key, mods);
    }
    // Starts a game whose first piece, its colour, the next piece and its colour are given.
    void Start(std::initializer_list<int> draws) {
        inside().Random().Feed(draws);
        QTest::mouseClick(Child<QToolButton>(mainWindow, "startButton"), Qt::LeftButton);
    }
    // With no window manager in the test's X server, nobody activates the main window when it
    // appears or when a dialog over it closes; a window manager would, so do its part.
    void GiveKeyboard() {
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
        if (mainWindow->isActiveWindow()) return;
        mainWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
    }
};

// Runs `steps` once `window` has been shown, then closes it whatever the steps found.
class WhenShown : public QObject {
public:
    WhenShown(QWidget* window, std::function<void()> steps) : window_(window), steps_(std::move(steps)) {
        window->installEventFilter(this);
    }
    bool ran = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !ran) {
            ran = true;
            window_->removeEventFilter(this);
            QTimer::singleShot(0, window_, [this] {
                const auto close = qScopeGuard([this] { window_->close(); });
                QVERIFY(QTest::qWaitForWindowExposed(window_));
                // With no real input behind the test's keys, the window manager may not hand a
                // new window the focus; the player's click would.
                window_->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(window_));
                steps_();
            });
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> steps_;
};

}  // namespace testing_support

using testing_support::GameDriver;
using testing_support::WhenShown;

// The main window as the benchmarks drive it: offscreen, its files in a folder of its own, its
// timers ticked by hand and its pieces chosen.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

#include <initializer_list>
#include <memory>

#include "controls.h"
#include "gameinside.h"
#include "testwindow.h"
#include "ui/mainwindow.h"

struct Window {
    QTemporaryDir dir;
    std::unique_ptr<ui::MainWindow> mainWindow;
    Window() {
        mainWindow = std::make_unique<ui::MainWindow>(FolderEnv(dir.path(), [](const QString&, ui::MessageKind) {}));
        play::DriveTimersByHand(mainWindow->Game());
        mainWindow->show();
        QApplication::processEvents();
    }
    play::GameController& game() { return mainWindow->Game(); }
    void Start(std::initializer_list<int> draws) {
        play::Inside(game()).Random().Feed(draws);
        Child<QToolButton>(mainWindow, "startButton")->click();
        QApplication::processEvents();
    }
    void FillRows(int from, int to, int gap) {
        for (int r = from; r <= to; ++r)
            for (int c = 1; c <= 14; ++c)
                if (c != gap) {
                    play::Inside(game()).Grid().SetWell(c, r, 1);
                    play::Inside(game()).Grid().SetWellColour(c, r, game::Green);
                }
    }
};

// The main window's tests share this: one window with a folder of its own for the progress and
// settings files, driven as a player drives it, and the boxes it showed.
#pragma once

#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>
#include <csignal>
#include <vector>
#include "../files/testfiles.h"
#include "../kit/contrast.h"
#include "../kit/recordedlinks.h"
#include "about/aboutwindow.h"
#include "about/links.h"
#include "gamewindow.h"
#include "kit/bevel.h"
#include "kit/linklabel.h"
#include "kit/linkopener.h"
#include "pictures/picturestore.h"
#include "rewards/pictureswindow.h"
#include "rewards/pictureview.h"
#include "suites.h"
#include "testwindow.h"
#include "ui/gamepanel.h"
#include "ui/mainwindow.h"
#include "ui/signalclose.h"

using ui::MainWindow;
using ui::MessageKind;

namespace window_tests {

enum { Square = 0, Bar = 1, T = 2, Z = 3, S = 4, L = 5, J = 6 };
enum { Blue = 0, Fuchsia = 1, Green = 2, Purple = 3, Red = 4, White = 5, Yellow = 6 };

struct Box {
    QString text;
    MessageKind kind;
    bool gravityOn;    // the gravity timer's flag while the box was open
    QByteArray saved;  // the progress file's bytes while the box was open
};

inline QByteArray FileBytes(const QString& path) {
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile()) return "<not a file>";  // a pipe would block
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

inline QByteArray Le32(qint32 v) {
    QByteArray b(4, 0);
    for (int k = 0; k < 4; ++k) b[k] = char((quint32(v) >> (8 * k)) & 0xFF);
    return b;
}

// One window with its own folder for the progress and settings files.
struct Fixture : GameDriver {
    QTemporaryDir dir;
    QString progress;
    QString ini;
    QList<Box> boxes;
    QList<QWidget*> modals;
    std::function<void(QWidget*)> duringModal;
    std::function<void()> duringBox;          // runs while a message box is open, as a timer tick would
    std::shared_ptr<files::FileLayer> files;  // empty: the real one
    std::function<QImage(int)> loadPicture;   // empty: the pictures built into the program
    kit::LinkOpener openLink = [](const QUrl&) { return true; };  // links go nowhere
    std::function<bool()> sessionEnding;                          // empty: the session goes on

    explicit Fixture(const QByteArray& progressBytes = {}, const QByteArray& iniText = {}) {
        progress = dir.filePath("tumbrix.sav");
        ini = dir.filePath("Morvane.INI");
        if (!progressBytes.isNull()) WriteFile(progress, progressBytes);
        if (!iniText.isNull()) WriteFile(ini, iniText);
        Open();
    }
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void Open() {
        ui::MainWindowEnv env = FolderEnv(dir.path(), [this](const QString& text, MessageKind kind) {
            boxes << Box{text, kind, mainWindow && play::Inside(mainWindow->Game()).GravityTimer().Enabled(),
                         FileBytes(progress)};
            if (duringBox) duringBox();
        });
        env.progressPath = progress;
        env.settingsPath = ini;
        env.files = files;
        env.loadPicture = loadPicture;
        env.openLink = [this](const QUrl& url) { return openLink(url); };
        env.sessionEnding = sessionEnding;
        env.showModal = [this](QWidget* w) {
            modals << w;
            w->show();
            if (duringModal) duringModal(w);
            w->hide();
        };
        mainWindow = std::make_unique<MainWindow>(env);
        // The tests call the tick handlers themselves; no real tick comes between.
        play::DriveTimersByHand(mainWindow->Game());
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
    }
    // Fills rows from..to except the given column.
    void FillRows(int from, int to, int gapColumn) {
        auto& grid = inside().Grid();
        for (int r = from; r <= to; ++r)
            for (int c = 1; c <= 14; ++c)
                if (c != gapColumn) {
                    grid.SetWell(c, r, 1);
                    grid.SetWellColour(c, r, game::Green);
                }
    }
    // Turns the falling bar upright, brings it to column 1 and lets it land and lock.
    void DropUprightBarInColumnOne() {
        Key(Qt::Key_Up);
        for (int k = 0; k < 6; ++k) Key(Qt::Key_Left);
        Key(Qt::Key_Down);
        game().OnGravityTick();
    }
    // Wins the level with the falling bar: the cover is nearly gone, and the bar fills four
    // rows at the bottom.
    void CompleteLevel() {
        inside().SetCoverHeight(10);
        FillRows(22, 25, 1);
        DropUprightBarInColumnOne();
    }
    bool CellDrawn(int c, int r) {
        const QRect cell = play::WellCellRect(c, r);
        return mainWindow->WellSurface().PixelAt(cell.left(), cell.top()) == QColor(Qt::black);
    }
    bool PreviewDrawn(int i, int j) {
        const QRect cell = play::PreviewCellRect(i, j);
        return mainWindow->WellSurface().PixelAt(cell.left(), cell.top()) == QColor(Qt::black);
    }
    bool WellBlank() {
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 14; ++c)
                if (CellDrawn(c, r)) return false;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (PreviewDrawn(i, j)) return false;
        return true;
    }
};

}  // namespace window_tests

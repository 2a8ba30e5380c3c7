// The windows as a client of a Wayland compositor that leaves the frames to its clients, as
// Weston and GNOME do; run by in_weston.sh. Qt frames every window there, as it frames every
// other Qt program on that desktop: the windows open inside that frame at their laid-out sizes,
// keep them when the frame's maximise is asked for, and the keys reach the game.
#include <QtTest>

#include <QApplication>
#include <QMap>
#include <QTemporaryDir>
#include <QToolButton>

#include "about/aboutwindow.h"
#include "gamewindow.h"
#include "rewards/pictureswindow.h"
#include "testwindow.h"
#include "ui/gamepanel.h"
#include "ui/mainwindow.h"

namespace {

enum { T = 2 };

// What a window showed while it was open.
struct Look {
    QMargins frame;  // the edges of the frame Qt drew around the window
    QSize size;
    bool fixed = false;  // the size cannot be changed
};

Look LookAt(const QWidget* window) {
    return {window->windowHandle()->frameMargins(), window->size(), window->minimumSize() == window->maximumSize()};
}

// The maximise the frame offers, asked for as its button asks for it: the size the window has
// once the compositor has answered with the size it offers. The window is then made normal again.
void Maximise(QWidget* window, QSize& size) {
    window->windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTRY_VERIFY(window->windowHandle()->windowStates() & Qt::WindowMaximized);
    // The compositor's configure with the size it offers comes after its answer; wait for it.
    QTest::qWait(300);
    size = window->size();
    window->windowHandle()->setWindowStates(Qt::WindowNoState);
}

}  // namespace

class OnWayland : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
        QStandardPaths::setTestModeEnabled(true);
    }

    // Every window opens inside Qt's frame, at its laid-out size, and the two of fixed size
    // keep it when the frame's maximise button is pressed.
    void windowsOpenInQtsFrameAtTheirSizes() {
        QTemporaryDir dir;
        QVERIFY(WriteProgressFile(dir.filePath("tumbrix.sav"), 3));  // pictures to show
        ui::MainWindowEnv env = FolderEnv(dir.path(), [](const QString&, ui::MessageKind) {});
        QMap<const QWidget*, Look> looks;
        QMap<const QWidget*, QSize> maximised;
        env.showModal = [&](QWidget* window) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window)) return;
            looks[window] = LookAt(window);
            if (looks[window].fixed) Maximise(window, maximised[window]);
            window->hide();
        };
        ui::MainWindow mainWindow(env);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

        const Look main = LookAt(&mainWindow);
        QVERIFY2(main.frame.top() > 0, "the main window has no frame of Qt's");
        QVERIFY(main.fixed);
        QCOMPARE(mainWindow.Panel()->size(), QSize(736, 512));
        QSize maximisedMain;
        Maximise(&mainWindow, maximisedMain);
        QCOMPARE(maximisedMain, main.size);

        Child<QAction>(mainWindow, "aboutAction")->trigger();
        QVERIFY(looks.contains(mainWindow.About()));
        const Look about = looks[mainWindow.About()];
        QVERIFY2(about.frame.top() > 0, "the About window has no frame of Qt's");
        QVERIFY(about.fixed);
        QCOMPARE(about.size, QSize(298, 213));
        QCOMPARE(maximised[mainWindow.About()], QSize(298, 213));

        Child<QAction>(mainWindow, "showPicturesAction")->trigger();
        QVERIFY(looks.contains(mainWindow.Viewer()));
        const Look viewer = looks[mainWindow.Viewer()];
        QVERIFY2(viewer.frame.top() > 0, "the viewer has no frame of Qt's");
        QCOMPARE(viewer.size, rewards::PicturesWindow::LaidOutSize);
    }

    // The keys the window receives reach the game: the arrows move the falling piece, Space
    // pauses it. (A headless compositor has no keyboard of its own; the keys come as Qt's
    // Wayland platform hands them to the window.)
    void keysReachTheGame() {
        QTemporaryDir dir;
        GameDriver w;
        w.mainWindow = std::make_unique<ui::MainWindow>(FolderEnv(dir.path(), [](const QString&, ui::MessageKind) {}));
        w.mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.mainWindow.get()));
        w.Start({T, T});
        const int x = w.game().CurrentPiece().column;
        w.Key(Qt::Key_Left);
        QCOMPARE(w.game().CurrentPiece().column, x - 1);
        w.Key(Qt::Key_Right);
        w.Key(Qt::Key_Right);
        QCOMPARE(w.game().CurrentPiece().column, x + 1);
        QVERIFY(w.inside().GravityTimer().Enabled());
        w.Key(Qt::Key_Space);
        QVERIFY(!w.inside().GravityTimer().Enabled());
    }
};

QTEST_MAIN(OnWayland)
#include "test_wayland.moc"

// The main window driven as a player drives it: buttons, keys, the gravity tick, the
// read-outs, the cover, the files and the boxes the player sees.
#include <QtTest>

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

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "../kit/contrast.h"
#include "../kit/recordedlinks.h"
#include "../settings/testfiles.h"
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

namespace {

enum { Square = 0, Bar = 1, T = 2, Z = 3, S = 4, L = 5, J = 6 };
enum { Blue = 0, Fuchsia = 1, Green = 2, Purple = 3, Red = 4, White = 5, Yellow = 6 };

struct Box {
    QString text;
    MessageKind kind;
    bool gravityOn;    // the gravity timer's flag while the box was open
    QByteArray saved;  // the progress file's bytes while the box was open
};

QByteArray FileBytes(const QString& path) {
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile()) return "<not a file>";  // a pipe would block
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

QByteArray Le32(qint32 v) {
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
    std::function<void()> duringBox;             // runs while a message box is open, as a timer tick would
    std::shared_ptr<settings::FileLayer> files;  // empty: the real one
    std::function<QImage(int)> loadPicture;      // empty: the pictures built into the program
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

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void firstRunWithNoFiles() {
        Fixture f;
        MainWindow& w = *f.mainWindow;
        QCOMPARE(w.windowTitle(), QString("Morvane v." MORVANE_VERSION));
        QCOMPARE(w.Panel()->size(), QSize(736, 512));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(Child<QMenu>(w, "gameMenu")->title(), QString("File"));
        QCOMPARE(Child<QAction>(w, "exitAction")->text(), QString("Exit"));
        QCOMPARE(Child<QAction>(w, "simpleModeAction")->text(), QString("Play simple tumbrix"));
        QVERIFY(Child<QAction>(w, "englishAction")->isChecked() && !Child<QAction>(w, "russianAction")->isChecked());
        QCOMPARE(f.game().MaxLevel(), 1);
        QCOMPARE(Child<QSlider>(w, "levelSlider")->maximum(), 1);
        QCOMPARE(Child<QLabel>(w, "chosenLevel")->text(), QString("1"));
        QVERIFY(!Child<QAction>(w, "showPicturesAction")->isEnabled());
        QVERIFY(!f.inside().GravityTimer().Enabled() && !f.inside().RepaintTimer().Enabled());
        QVERIFY(!f.game().InGame());
        QVERIFY(f.boxes.isEmpty());
        QVERIFY(Child<rewards::PictureView>(w, "pictureView")->Picture().isNull());
        // Ctrl+S does nothing while the item is disabled.
        f.Key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.modals.isEmpty());
        QCOMPARE(Child<QAction>(w, "showPicturesAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(Child<QAction>(w, "exitAction")->shortcut(), QKeySequence(Qt::Key_F10));
    }

    void startingAGame() {
        Fixture f;
        f.Start({Bar, Red, Square, Blue});
        MainWindow& w = *f.mainWindow;
        QVERIFY(f.game().InGame());
        QVERIFY(!Child<QSlider>(w, "levelSlider")->isEnabled());
        QCOMPARE(Child<QLabel>(w, "scoreReadout")->text(), QString("0"));
        QCOMPARE(Child<QLabel>(w, "levelReadout")->text(), QString("1"));
        QCOMPARE(f.inside().CoverHeight(), 500);
        QCOMPARE(f.inside().CoverTop(), 4);
        QCOMPARE(Child<QFrame>(w, "pictureCover")->geometry(), QRect(384, 4, 345, 500));
        QCOMPARE(Child<rewards::PictureView>(w, "pictureView")->Picture(), pictures::LoadRewardPicture(1));
        // The bar spawns on row 1 in columns 6 to 9; the square waits in the preview.
        QCOMPARE(int(f.game().CurrentPiece().column), 6);
        QCOMPARE(int(f.game().CurrentPiece().row), 1);
        QCOMPARE(f.game().CurrentPiece().colour, game::Red);
        for (int c = 5; c <= 10; ++c) QCOMPARE(f.CellDrawn(c, 1), c >= 6 && c <= 9);
        QVERIFY(f.PreviewDrawn(0, 1) && f.PreviewDrawn(1, 2) && !f.PreviewDrawn(0, 0));
        QVERIFY(f.inside().GravityTimer().Enabled());
        QCOMPARE(f.inside().GravityTimer().Interval(), 930);
        QVERIFY(!f.inside().RepaintTimer().Enabled());
        // The next falling piece is the one the preview showed, in its colour.
        f.Key(Qt::Key_Down);
        f.game().OnGravityTick();
        QCOMPARE(f.game().CurrentPiece().views, game::Catalogue[Square].views);
        QCOMPARE(f.game().CurrentPiece().colour, game::Blue);
        QCOMPARE(int(f.game().CurrentPiece().row), 1);
    }

    void keysMoveRotateDropAndPause() {
        Fixture f;
        f.Start({T, Red, Square, Blue});
        auto& g = f.game();
        f.Key(Qt::Key_Left, Qt::ShiftModifier);  // modifiers make no difference
        QCOMPARE(int(g.CurrentPiece().column), 5);
        f.Key(Qt::Key_Right);
        f.Key(Qt::Key_Right);
        QCOMPARE(int(g.CurrentPiece().column), 7);
        f.Key(Qt::Key_Up);
        QCOMPARE(int(g.CurrentPiece().rotation), 2);
        // Down drops at once; the piece locks only at the next tick, and can still move first.
        f.Key(Qt::Key_Down);
        QCOMPARE(int(g.CurrentPiece().row), 23);
        QCOMPARE(g.Grid().Well(7, 25), 0);
        f.Key(Qt::Key_Left);
        QCOMPARE(int(g.CurrentPiece().column), 6);
        g.OnGravityTick();
        QCOMPARE(g.Grid().Well(6, 25), 1);
        QCOMPARE(int(g.CurrentPiece().row), 1);
        // Space halts and starts the repaint every second; Space again resumes.
        f.Key(Qt::Key_Space);
        QVERIFY(!f.inside().GravityTimer().Enabled() && f.inside().RepaintTimer().Enabled());
        f.Key(Qt::Key_Space);
        QVERIFY(f.inside().GravityTimer().Enabled() && !f.inside().RepaintTimer().Enabled());
        // An arrow in a halted game resumes it while the repaint keeps running; Space then halts both.
        f.Key(Qt::Key_Space);
        f.Key(Qt::Key_Left);
        QVERIFY(f.inside().GravityTimer().Enabled() && f.inside().RepaintTimer().Enabled());
        f.Key(Qt::Key_Space);
        QVERIFY(!f.inside().GravityTimer().Enabled() && !f.inside().RepaintTimer().Enabled());
    }

    void aRefusedRotationStillRepaints() {
        Fixture f;
        f.Start({Bar, Red, Square, Blue});
        auto& g = f.game();
        // Upright bar at column 14: its horizontal view would reach the wall.
        f.Key(Qt::Key_Up);
        for (int k = 0; k < 10; ++k) f.Key(Qt::Key_Right);
        QCOMPARE(int(g.CurrentPiece().column), 14);
        // Scribble over the piece's first cell; the key's repaint must draw it again.
        const QRect cell = play::WellCellRect(14, 1);
        f.mainWindow->WellSurface().Fill(cell, play::WindowFace);
        f.Key(Qt::Key_Up);
        QCOMPARE(int(g.CurrentPiece().rotation), 2);
        QVERIFY(f.CellDrawn(14, 1));
        // Any other key repaints too, and does nothing else.
        f.mainWindow->WellSurface().Fill(cell, play::WindowFace);
        f.Key(Qt::Key_Q);
        QVERIFY(f.CellDrawn(14, 1));
        QCOMPARE(int(g.CurrentPiece().column), 14);
    }

    void buttonsDifferFromKeys() {
        Fixture f;
        f.Start({Square, Red, T, Blue});
        auto& g = f.game();
        Child<QToolButton>(f.mainWindow, "pauseButton")->click();  // halted
        Child<QToolButton>(f.mainWindow, "leftButton")->click();
        Child<QToolButton>(f.mainWindow, "rotateButton")->click();
        QCOMPARE(int(g.CurrentPiece().column), 5);
        QVERIFY(!f.inside().GravityTimer().Enabled());  // left, right and rotate leave the timer alone
        const int starts = f.inside().GravityTimer().Starts();
        Child<QToolButton>(f.mainWindow, "dropButton")->click();  // the drop button resumes and restarts the period
        QVERIFY(f.inside().GravityTimer().Enabled());
        QCOMPARE(f.inside().GravityTimer().Starts(), starts + 1);
        QCOMPARE(int(g.CurrentPiece().row), 24);
        Child<QToolButton>(f.mainWindow, "dropButton")
            ->click();  // in a running game too: the landed piece gets a full period
        QVERIFY(f.inside().GravityTimer().Enabled());
        QCOMPARE(f.inside().GravityTimer().Starts(), starts + 2);
    }

    // Every arrow key switches the gravity on: a halted game resumes with a fresh period, and
    // a running one keeps the period it is in (the Down key unlike the drop button), so a
    // dropped piece locks at the tick already due.
    void arrowKeysSwitchTheGravityOn_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("halted");
        const std::pair<const char*, int> keys[] = {
            {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}};
        for (const auto& [name, key] : keys) {
            QTest::addRow("%s resumes a halted game", name) << key << true;
            QTest::addRow("%s keeps a running period", name) << key << false;
        }
    }
    void arrowKeysSwitchTheGravityOn() {
        QFETCH(int, key);
        QFETCH(bool, halted);
        Fixture f;
        f.Start({T, Red, Square, Blue});
        if (halted) f.Key(Qt::Key_Space);
        const bool repaint = f.inside().RepaintTimer().Enabled();
        const int starts = f.inside().GravityTimer().Starts();
        f.Key(Qt::Key(key));
        QVERIFY(f.inside().GravityTimer().Enabled());
        QCOMPARE(f.inside().GravityTimer().Starts(), starts + (halted ? 1 : 0));
        QCOMPARE(f.inside().RepaintTimer().Enabled(), repaint);  // the repaint timer is only the pause's
    }

    void idleAndArmedStates_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("gravityAfter");
        QTest::addColumn<bool>("afterAGame");
        QTest::newRow("arrow key in Idle stays Idle") << "left" << false << false;
        QTest::newRow("pause in Idle arms the timer") << "pause" << true << false;
        QTest::newRow("drop button in Idle arms the timer") << "drop" << true << false;
        QTest::newRow("move button in Idle stays Idle") << "right" << false << false;
        QTest::newRow("pause after a game ended arms the timer") << "pause" << true << true;
        QTest::newRow("arrow key after a game ended stays Idle") << "left" << false << true;
    }
    void idleAndArmedStates() {
        QFETCH(QString, action);
        QFETCH(bool, gravityAfter);
        QFETCH(bool, afterAGame);
        Fixture f;
        auto& g = f.game();
        if (afterAGame) {
            // The last piece of that game is still CurFigure: nothing may lock it now.
            f.Start({T, Red, Square, Blue});
            Child<QToolButton>(f.mainWindow, "endButton")->click();
        }
        if (action == "left") f.Key(Qt::Key_Left);
        if (action == "pause") Child<QToolButton>(f.mainWindow, "pauseButton")->click();
        if (action == "drop") Child<QToolButton>(f.mainWindow, "dropButton")->click();
        if (action == "right") Child<QToolButton>(f.mainWindow, "rightButton")->click();
        QVERIFY(!g.InGame());
        QCOMPARE(f.inside().GravityTimer().Enabled(), gravityAfter);
        // The next tick finds no game, ends it once more and stops the timer.
        g.OnGravityTick();
        QVERIFY(!f.inside().GravityTimer().Enabled());
        QVERIFY(Child<QSlider>(f.mainWindow, "levelSlider")->isEnabled());
        QVERIFY(f.WellBlank());
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 14; ++c) QCOMPARE(g.Grid().Well(c, r), 0);
        QVERIFY(f.boxes.isEmpty());
    }

    void endWhileHaltedKeepsTheRepaintTimer() {
        Fixture f;
        f.Start({T, Red, Square, Blue});
        f.Key(Qt::Key_Space);
        Child<QToolButton>(f.mainWindow, "endButton")->click();
        auto& g = f.game();
        QVERIFY(!g.InGame() && !f.inside().GravityTimer().Enabled() && f.inside().RepaintTimer().Enabled());
        QVERIFY(f.WellBlank());
        f.Start({T, Red, Square, Blue});
        QVERIFY(f.inside().GravityTimer().Enabled() && f.inside().RepaintTimer().Enabled());
        f.Key(Qt::Key_Space);
        QVERIFY(!f.inside().GravityTimer().Enabled() && !f.inside().RepaintTimer().Enabled());
    }

    void gameOverWhenTheSpawnPlaceIsTaken() {
        Fixture f;
        f.Start({Square, Red, Bar, Blue, T, Green});
        auto& g = f.game();
        // Lock the square where it spawned; the bar that follows cannot enter.
        f.FillRows(3, 3, 0);
        for (int r = 3; r <= 3; ++r) f.inside().Grid().SetWell(1, r, 0);
        f.inside().SetScore(120);
        f.inside().SetCover(124, 380);
        // What the preview shows when the game's end begins: the new next piece, the T.
        QList<bool> previewAtEnd;
        QColor previewFill;
        // The end's first step gives the level slider back to the player.
        struct AtEnd : QObject {
            std::function<void()> look;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::EnabledChange && look) std::exchange(look, nullptr)();
                return false;
            }
        } atEnd;
        atEnd.look = [&] {
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) previewAtEnd << f.PreviewDrawn(i, j);
            const QRect cell = play::PreviewCellRect(1, 1);
            previewFill = f.mainWindow->WellSurface().PixelAt(cell.center().x(), cell.center().y());
        };
        Child<QSlider>(f.mainWindow, "levelSlider")->installEventFilter(&atEnd);
        g.OnGravityTick();
        Child<QSlider>(f.mainWindow, "levelSlider")->removeEventFilter(&atEnd);
        QList<bool> tShape;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) tShape << (game::Catalogue[T].views[0][4 * i + j] == '1');
        QCOMPARE(previewAtEnd, tShape);
        QCOMPARE(previewFill, QColor(0, 0x80, 0));  // green
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QString("Game over! Try again."));
        QVERIFY(!f.boxes[0].gravityOn);
        QVERIFY(!g.InGame());
        QVERIFY(Child<QSlider>(f.mainWindow, "levelSlider")->isEnabled());
        QVERIFY(f.WellBlank());
        QCOMPARE(Child<QLabel>(f.mainWindow, "scoreReadout")->text(), QString("120"));
        QCOMPARE(Child<QLabel>(f.mainWindow, "levelReadout")->text(), QString("1"));
        QCOMPARE(Child<QFrame>(f.mainWindow, "pictureCover")->geometry(), QRect(384, 124, 345, 380));
        QVERIFY(!Child<rewards::PictureView>(f.mainWindow, "pictureView")->Picture().isNull());
    }

    // Four rows give 55 points; the cover shrinks by as many pixels from the top, and one pixel
    // left of it is not yet a completed level.
    void fourRowsAtOnce_data() {
        QTest::addColumn<int>("coverBefore");
        QTest::addColumn<int>("coverAfter");
        QTest::newRow("a full cover") << 500 << 445;
        QTest::newRow("a cover of 56 keeps one pixel") << 56 << 1;
    }
    void fourRowsAtOnce() {
        QFETCH(int, coverBefore);
        QFETCH(int, coverAfter);
        Fixture f;
        f.Start({Bar, Red, Square, Blue});
        f.inside().SetCoverHeight(coverBefore);
        f.FillRows(22, 25, 1);
        f.inside().Grid().SetWell(5, 21, 1);  // a settled cell above the rows
        f.inside().Grid().SetWellColour(5, 21, game::Green);
        f.Key(Qt::Key_Up);
        for (int k = 0; k < 6; ++k) f.Key(Qt::Key_Left);
        f.Key(Qt::Key_Down);
        // Wipe the settled cell from the screen: only the repaint that ends the lock's tick
        // brings it back, at its new place.
        f.mainWindow->WellSurface().Fill(play::WellCellRect(5, 21), play::WindowFace);
        f.game().OnGravityTick();
        QCOMPARE(Child<QLabel>(f.mainWindow, "scoreReadout")->text(), QString("55"));
        QCOMPARE(f.inside().CoverHeight(), coverAfter);
        QCOMPARE(f.inside().CoverTop(), 59);
        QCOMPARE(Child<QFrame>(f.mainWindow, "pictureCover")->geometry(), QRect(384, 59, 345, coverAfter));
        // The settled cell came down four rows, in the grid and on the screen.
        QCOMPARE(f.game().Grid().Well(5, 25), 1);
        QVERIFY(f.CellDrawn(5, 25));
        for (int r = 21; r <= 24; ++r) QVERIFY(!f.CellDrawn(5, r));
        QVERIFY(f.boxes.isEmpty());
        // Start pressed during the game: a new one at once, on an empty well, with the score
        // at 0 and the cover full.
        f.Start({Square, Blue, T, Red});
        QCOMPARE(Child<QLabel>(f.mainWindow, "scoreReadout")->text(), QString("0"));
        QCOMPARE(Child<QFrame>(f.mainWindow, "pictureCover")->geometry(), QRect(384, 4, 345, 500));
        QCOMPARE(f.game().Grid().Well(5, 25), 0);
        QVERIFY(!f.CellDrawn(5, 25));
        QVERIFY(f.boxes.isEmpty());
    }

    void levelCompletionInItsOrder() {
        Fixture f(Le32(5));
        MainWindow& w = *f.mainWindow;
        QCOMPARE(Child<QSlider>(w, "levelSlider")->maximum(), 5);
        QVERIFY(Child<QAction>(w, "showPicturesAction")->isEnabled());
        Child<QSlider>(w, "levelSlider")->setValue(3);
        QCOMPARE(Child<QLabel>(w, "chosenLevel")->text(), QString("3"));
        f.Start({Bar, Red, Square, Blue});
        QCOMPARE(Child<QLabel>(w, "levelReadout")->text(), QString("3"));
        QCOMPARE(Child<rewards::PictureView>(w, "pictureView")->Picture(), pictures::LoadRewardPicture(3));
        QCOMPARE(f.inside().GravityTimer().Interval(), 682);
        f.inside().SetCoverHeight(30);
        f.FillRows(22, 25, 1);
        f.inside().Grid().SetWell(9, 21, 1);  // comes down to row 25, then is cleared
        f.DropUprightBarInColumnOne();
        // The message that says the level was saved comes once it has been, with the gravity
        // stopped.
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QString("You proceded to the next level. Game status was saved."));
        QCOMPARE(f.boxes[0].kind, MessageKind::Information);
        QVERIFY(!f.boxes[0].gravityOn);
        QCOMPARE(f.boxes[0].saved, Le32(6));
        QCOMPARE(FileBytes(f.progress), QByteArray::fromHex("06000000"));
        QCOMPARE(f.game().MaxLevel(), 6);
        QCOMPARE(Child<QLabel>(w, "levelReadout")->text(), QString("6"));
        QCOMPARE(Child<QSlider>(w, "levelSlider")->maximum(), 6);
        QCOMPARE(Child<QSlider>(w, "levelSlider")->value(), 6);
        QCOMPARE(Child<QLabel>(w, "chosenLevel")->text(), QString("6"));
        QCOMPARE(Child<QLabel>(w, "scoreReadout")->text(), QString("55"));  // the score keeps every point
        QCOMPARE(f.inside().CoverHeight(), 500);
        QCOMPARE(f.inside().CoverTop(), 4);
        QCOMPARE(Child<rewards::PictureView>(w, "pictureView")->Picture(), pictures::LoadRewardPicture(6));
        QCOMPARE(f.inside().GravityTimer().Interval(), 620);
        QVERIFY(f.inside().GravityTimer().Enabled());
        QVERIFY(Child<QAction>(w, "showPicturesAction")->isEnabled());
        // The well was emptied; only the new falling piece stands at the top.
        for (int r = 3; r <= 25; ++r)
            for (int c = 1; c <= 14; ++c) {
                QCOMPARE(f.game().Grid().Well(c, r), 0);
                QVERIFY(!f.CellDrawn(c, r));
            }
    }

    // Completing the last level ends the game: the progress is saved, the fifteenth picture
    // stays whole, uncovered, and a message of its own says that every level is done. With every
    // level already done, a completed cover at any level ends the game the same way.
    void theLastLevelEndsTheGame_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("startAt");
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("message");
        const QString english = QStringLiteral(
            "Congratulations! You have completed every level. All fifteen pictures are yours to see again with "
            "\"Show pictures\" in the File menu.");
        const QString russian = QStringLiteral(
            "Поздравляем! Вы прошли все уровни. Все пятнадцать картинок можно снова посмотреть командой "
            "«Показать картинки» в меню «Файл».");
        QTest::newRow("level 15 completed, in English") << 15 << 15 << false << english;
        QTest::newRow("level 15 completed, in Russian") << 15 << 15 << true << russian;
        QTest::newRow("every level done before, a game at level 3") << 16 << 3 << false << english;
    }
    void theLastLevelEndsTheGame() {
        QFETCH(int, stored);
        QFETCH(int, startAt);
        QFETCH(bool, russian);
        QFETCH(QString, message);
        Fixture f(Le32(stored), russian ? QByteArray("[Options]\nLanguage=ru\n") : QByteArray());
        MainWindow& w = *f.mainWindow;
        Child<QSlider>(w, "levelSlider")->setValue(startAt);
        f.Start({Bar, Red, Bar, Blue, Bar, Red});
        f.CompleteLevel();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, message);
        QCOMPARE(f.boxes[0].kind, MessageKind::Information);
        QCOMPARE(f.boxes[0].saved, Le32(16));  // saved before the message
        QCOMPARE(FileBytes(f.progress), Le32(16));
        QCOMPARE(f.game().MaxLevel(), 16);
        // The game is over, its well empty, and nothing falls any more.
        QVERIFY(!f.game().InGame());
        QVERIFY(!f.inside().GravityTimer().Enabled());
        QVERIFY(Child<QSlider>(w, "levelSlider")->isEnabled());
        QVERIFY(f.WellBlank());
        f.game().OnGravityTick();
        QCOMPARE(f.boxes.size(), 1);
        // The last picture, whole and uncovered.
        QCOMPARE(Child<QLabel>(w, "levelReadout")->text(), QString("15"));
        QCOMPARE(Child<QSlider>(w, "levelSlider")->maximum(), 15);
        QCOMPARE(Child<QSlider>(w, "levelSlider")->value(), 15);
        QCOMPARE(Child<rewards::PictureView>(w, "pictureView")->Picture(), pictures::LoadRewardPicture(15));
        QCOMPARE(f.inside().CoverHeight(), 0);
        QCOMPARE(Child<QFrame>(w, "pictureCover")->height(), 0);
        QCOMPARE(Child<QLabel>(w, "scoreReadout")->text(), QString("55"));
        QVERIFY(Child<QAction>(w, "showPicturesAction")->isEnabled());
        // A new game starts as any other, at the level chosen.
        Child<QSlider>(w, "levelSlider")->setValue(2);
        f.Start({Square, Blue, T, Red});
        QVERIFY(f.game().InGame());
        QCOMPARE(f.inside().CoverHeight(), 500);
        QCOMPARE(Child<rewards::PictureView>(w, "pictureView")->Picture(), pictures::LoadRewardPicture(2));
    }

    // A full row that only the spawn's own row check finds completes the level: the box is
    // shown with the gravity held, a repaint inside it draws no piece that has no place yet,
    // and the gravity runs again once the new piece is placed.
    void aLevelCompletedByTheSpawnsRowCheck() {
        Fixture f;
        QVERIFY(!Child<QAction>(f.mainWindow, "showPicturesAction")->isEnabled());
        auto& g = f.game();
        f.Start({Bar, Red, T, Blue, Square, Green});
        f.Key(Qt::Key_Down);  // the bar rests on the floor
        f.FillRows(3, 3, 0);  // a full row that the bar's own lock does not look at
        f.inside().SetCoverHeight(10);
        QImage before, during;
        f.duringBox = [&] {
            before = f.mainWindow->WellSurface().Image().copy();
            g.RepaintWell();
            during = f.mainWindow->WellSurface().Image().copy();
        };
        g.OnGravityTick();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QString("You proceded to the next level. Game status was saved."));
        QVERIFY(!f.boxes[0].gravityOn);
        QVERIFY(!before.isNull());
        // Nothing drawn above or left of the well, nor anywhere else.
        const QColor face = f.mainWindow->WellSurface().PixelAt(0, 0);
        QCOMPARE(f.mainWindow->WellSurface().PixelAt(2, 2), face);
        QCOMPARE(during, before);
        QCOMPARE(g.MaxLevel(), 2);
        QCOMPARE(FileBytes(f.progress), Le32(2));
        QVERIFY(Child<QAction>(f.mainWindow, "showPicturesAction")->isEnabled());
        QVERIFY(f.inside().GravityTimer().Enabled());
        QCOMPARE(int(g.CurrentPiece().column), 6);
        QCOMPARE(int(g.CurrentPiece().row), 1);
        QVERIFY(f.CellDrawn(7, 1));  // the T, placed and drawn at the top
    }

    // All fifteen levels completed: the viewer counts fifteen and its last picture is the
    // fifteenth, whether the progress file said so at start-up or level 15 was just won.
    void theViewerReachesTheLastPicture_data() {
        QTest::addColumn<bool>("wonInPlay");
        QTest::newRow("progress file of 16") << false;
        QTest::newRow("level 15 completed in play") << true;
    }
    void theViewerReachesTheLastPicture() {
        QFETCH(bool, wonInPlay);
        Fixture f(Le32(wonInPlay ? 15 : 16));
        MainWindow& w = *f.mainWindow;
        if (wonInPlay) {
            f.Start({Bar, Red, Bar, Blue, Bar, Red});
            f.CompleteLevel();
            QCOMPARE(f.game().MaxLevel(), 16);
        }
        QCOMPARE(Child<QSlider>(w, "levelSlider")->maximum(), 15);
        QStringList counters;
        QImage last;
        f.duringModal = [&](QWidget* window) {
            rewards::PicturesWindow* viewer = w.Viewer();
            if (window != viewer) return;
            counters << Child<QLabel>(viewer, "counter")->text();
            for (int k = 1; k < 15; ++k) QTest::keyClick(viewer, Qt::Key_Right);
            counters << Child<QLabel>(viewer, "counter")->text();
            QTest::keyClick(viewer, Qt::Key_Right);  // no sixteenth
            counters << Child<QLabel>(viewer, "counter")->text();
            last = Child<rewards::PictureView>(viewer, "pictureView")->Picture();
        };
        f.Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.modals.size(), 1);
        QCOMPARE(counters, (QStringList{"1 of 15", "15 of 15", "15 of 15"}));
        QCOMPARE(last, pictures::LoadRewardPicture(15));
    }

    void aFailedSaveDoesNotDerailTheGame() {
        Fixture f;
        // The progress file's folder is a regular file: every write must fail.
        const QString blocker = f.dir.filePath("blocked");
        Fixture::WriteFile(blocker, "x");
        f.mainWindow.reset();
        f.progress = blocker + "/tumbrix.sav";
        f.Open();
        MainWindow& w = *f.mainWindow;
        const qsizetype before = f.boxes.size();
        f.game().SetMaxLevel(2);
        f.Start({Bar, Red, Bar, Blue, Bar, Red});
        f.CompleteLevel();
        // The error takes the place of the message that would say the level was saved.
        QCOMPARE(f.boxes.size(), before + 1);
        QCOMPARE(f.boxes.last().kind, MessageKind::Error);
        QVERIFY2(f.boxes.last().text.contains("tumbrix.sav"), qPrintable(f.boxes.last().text));
        QVERIFY(!f.boxes.last().gravityOn);
        // The rest of the completion still ran, and the game goes on.
        QCOMPARE(f.game().MaxLevel(), 3);
        QCOMPARE(Child<QLabel>(w, "levelReadout")->text(), QString("3"));
        QCOMPARE(Child<rewards::PictureView>(w, "pictureView")->Picture(), pictures::LoadRewardPicture(3));
        QCOMPARE(f.inside().CoverHeight(), 500);
        QVERIFY(f.inside().GravityTimer().Enabled());
        QCOMPARE(f.inside().GravityTimer().Interval(), 806);
        // Once the folder can be written, the next completion saves.
        QVERIFY(QFile::remove(blocker));
        QVERIFY(QDir().mkpath(blocker));
        f.CompleteLevel();
        QCOMPARE(FileBytes(f.progress), Le32(4));
    }

    // Another copy of the game holds the progress file's lock at the completion (its save has
    // stalled): the save is not done and the box says why; the level stays this run's, and
    // closing the window saves it.
    void aSaveHeldUpByAnotherCopyIsMadeAtClosing() {
        Fixture f(Le32(5));
        const QByteArray lock = QFile::encodeName(f.progress + ".lock");
        const int otherCopy = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(otherCopy >= 0);
        QCOMPARE(::flock(otherCopy, LOCK_EX | LOCK_NB), 0);
        f.Start({Bar, Red, Bar, Blue, Bar, Red});
        f.CompleteLevel();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QString("Cannot write \"%1\": another copy of the game is saving.").arg(f.progress));
        QCOMPARE(FileBytes(f.progress), Le32(5));
        QCOMPARE(f.game().MaxLevel(), 6);
        QCOMPARE(Child<QSlider>(f.mainWindow, "levelSlider")->maximum(), 6);
        ::close(otherCopy);
        f.mainWindow->close();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(FileBytes(f.progress), Le32(6));
    }

    // Another copy of the game, or the player, changed the progress file after this run read 5.
    // The completion never stores less than the file holds, never writes over a file it cannot
    // read or over something that is not a regular file, and says what became of the save.
    void theCompletionSavesAgainstWhatTheFileHolds_data() {
        QTest::addColumn<QString>("now");       // what the progress file is when the level is won
        QTest::addColumn<QByteArray>("after");  // the file's bytes afterwards
        QTest::addColumn<int>("maxLevel");      // the run's level afterwards: read-out, slider, picture
        QTest::addColumn<QString>("error");     // the error shown instead of the message; empty: none
        QTest::newRow("more: 8 stays, and this run goes on at 8") << "8" << Le32(8) << 8 << QString();
        QTest::newRow("the same: 6") << "6" << Le32(6) << 6 << QString();
        QTest::newRow("less: 6 is written") << "2" << Le32(6) << 6 << QString();
        QTest::newRow("nothing: 6 is written") << "none" << Le32(6) << 6 << QString();
        QTest::newRow("a file that cannot be read stays as it is")
            << "unreadable 9" << Le32(9) << 6 << QString("the level it holds cannot be read (access denied)");
        QTest::newRow("a link to a pipe stays as it is")
            << "pipe" << QByteArray("<not a file>") << 6 << QString("it is not a regular file");
    }
    void theCompletionSavesAgainstWhatTheFileHolds() {
        QFETCH(QString, now);
        QFETCH(QByteArray, after);
        QFETCH(int, maxLevel);
        QFETCH(QString, error);
        Fixture f(Le32(5));
        MainWindow& w = *f.mainWindow;
        f.Start({Bar, Red, Bar, Blue, Bar, Red});
        QFile::remove(f.progress);
        std::unique_ptr<OrdinaryUserFiles> user;
        if (now == "pipe") {
            const QString pipe = f.dir.filePath("pipe");
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            QVERIFY(QFile::link(pipe, f.progress));
        } else if (now.startsWith("unreadable")) {
            // Write access only, for a player who is not root, in a folder open to all.
            Fixture::WriteFile(f.progress, Le32(9));
            QVERIFY(QFile::setPermissions(f.dir.path(), QFile::Permissions(0x7777)));
            QVERIFY(QFile::setPermissions(f.progress, QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
            user = std::make_unique<OrdinaryUserFiles>();
            if (!user->Stopped()) QSKIP(qPrintable(user->Why()));
        } else if (now != "none") {
            Fixture::WriteFile(f.progress, Le32(now.toInt()));
        }
        f.CompleteLevel();
        user.reset();
        if (now != "pipe") QVERIFY(QFile::setPermissions(f.progress, QFile::ReadOwner | QFile::WriteOwner));

        QCOMPARE(f.boxes.size(), 1);
        if (error.isEmpty()) {
            QCOMPARE(f.boxes[0].kind, MessageKind::Information);
            QCOMPARE(f.boxes[0].text, QString("You proceded to the next level. Game status was saved."));
        } else {
            QCOMPARE(f.boxes[0].kind, MessageKind::Error);
            // The file named is the one at fault: the pipe at the link's end.
            const QString named = now == "pipe" ? f.dir.filePath("pipe") : f.progress;
            QCOMPARE(f.boxes[0].text, QString("Cannot write \"%1\": %2.").arg(named, error));
        }
        QCOMPARE(FileBytes(f.progress), after);
        if (now == "pipe") QVERIFY(QFileInfo(f.progress).isSymLink());
        QCOMPARE(f.game().MaxLevel(), maxLevel);
        QCOMPARE(Child<QLabel>(w, "levelReadout")->text(), QString::number(maxLevel));
        QCOMPARE(Child<QSlider>(w, "levelSlider")->maximum(), maxLevel);
        QCOMPARE(Child<QSlider>(w, "levelSlider")->value(), maxLevel);
        QCOMPARE(Child<rewards::PictureView>(w, "pictureView")->Picture(), pictures::LoadRewardPicture(maxLevel));
        QCOMPARE(f.inside().GravityTimer().Interval(), play::GravityPeriod(maxLevel));
        QVERIFY(Child<QAction>(w, "showPicturesAction")->isEnabled());
        QVERIFY(f.game().InGame() && f.inside().GravityTimer().Enabled());
    }

    // Another copy of the game in the same folder reached the end and saved 16 while this run
    // played level 14. Completing 14 here takes 16 from the file, but this run completed level
    // 14, not the last one: the ordinary message, and the game goes on at the highest level there
    // is, with its picture, slider and viewer. Completing that level here is the end.
    void aLevelAnotherCopyCompletedIsNotCompletedHere_data() {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("ordinary");
        QTest::addColumn<QString>("final");
        QTest::newRow("in English") << false << "You proceded to the next level. Game status was saved."
                                    << "Congratulations! You have completed every level.";
        QTest::newRow("in Russian") << true << "Вы перешли на следующий уровень. Игра была сохранена."
                                    << "Поздравляем! Вы прошли все уровни.";
    }
    void aLevelAnotherCopyCompletedIsNotCompletedHere() {
        QFETCH(bool, russian);
        QFETCH(QString, ordinary);
        QFETCH(QString, final);
        Fixture f(Le32(14), russian ? QByteArray("[Options]\nLanguage=ru\n") : QByteArray());
        MainWindow& w = *f.mainWindow;
        Child<QSlider>(w, "levelSlider")->setValue(14);
        f.Start({Bar, Red, Bar, Blue, Bar, Red, Bar, Blue});
        QVERIFY(WriteProgressFile(f.progress, 16));  // the other copy's save
        f.CompleteLevel();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].kind, MessageKind::Information);
        QCOMPARE(f.boxes[0].text, ordinary);
        QCOMPARE(FileBytes(f.progress), Le32(16));
        QCOMPARE(f.game().MaxLevel(), 16);
        // The game goes on at level 15, the highest there is, under a full cover.
        QVERIFY(f.game().InGame() && f.inside().GravityTimer().Enabled());
        QCOMPARE(f.inside().GravityTimer().Interval(), 62);
        QCOMPARE(Child<QLabel>(w, "levelReadout")->text(), QString("15"));
        QCOMPARE(Child<QSlider>(w, "levelSlider")->maximum(), 15);
        QCOMPARE(Child<QSlider>(w, "levelSlider")->value(), 15);
        QCOMPARE(Child<QLabel>(w, "chosenLevel")->text(), QString("15"));
        QCOMPARE(Child<rewards::PictureView>(w, "pictureView")->Picture(), pictures::LoadRewardPicture(15));
        QCOMPARE(f.inside().CoverHeight(), 500);
        QCOMPARE(Child<QFrame>(w, "pictureCover")->height(), 500);
        QVERIFY(Child<QAction>(w, "showPicturesAction")->isEnabled());
        QString counter;
        f.duringModal = [&](QWidget* window) {
            if (window == w.Viewer()) counter = Child<QLabel>(w.Viewer(), "counter")->text();
        };
        f.Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(counter, russian ? QString("1 из 15") : QString("1 of 15"));
        // Level 15 completed in this run: now every level is done, and the game ends.
        f.CompleteLevel();
        QCOMPARE(f.boxes.size(), 2);
        QVERIFY2(f.boxes[1].text.startsWith(final), qPrintable(f.boxes[1].text));
        QVERIFY(!f.game().InGame());
        QCOMPARE(FileBytes(f.progress), Le32(16));
    }

    // Settings that cannot be read are reported, and the progress is read all the same: without
    // it the next completion would store a lower level than the file holds.
    void aFailedSettingsLoadStillLoadsTheProgress() {
        struct NoMemoryForSettings : settings::FileLayer {
            // The file's name is known when it is opened.
            const QFile* settings = nullptr;
            settings::FileStatus Open(QFile& file, QIODevice::OpenMode mode) override {
                settings = file.fileName().endsWith("Morvane.INI") ? &file : nullptr;
                return FileLayer::Open(file, mode);
            }
            settings::FileStatus Read(QFile& file, qint64 maxBytes, QByteArray& data) override {
                if (&file == settings) throw std::bad_alloc();
                return FileLayer::Read(file, maxBytes, data);
            }
        };
        Fixture f(Le32(9), "[Options]\nLanguage=ru\n");
        f.mainWindow.reset();
        f.boxes.clear();
        f.files = std::make_shared<NoMemoryForSettings>();
        f.Open();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].kind, MessageKind::Error);
        QCOMPARE(f.boxes[0].text, QString("Cannot read \"%1\": out of memory.").arg(f.ini));
        QVERIFY(Child<QAction>(f.mainWindow, "englishAction")->isChecked());
        QCOMPARE(f.game().MaxLevel(), 9);
        QCOMPARE(Child<QSlider>(f.mainWindow, "levelSlider")->maximum(), 9);
        QVERIFY(Child<QAction>(f.mainWindow, "showPicturesAction")->isEnabled());
    }

    // Paused, then resumed by an arrow key, the repaint timer keeps running; a repaint while the
    // level-completed box is open shows the well as it now is, without the piece that locked.
    void aLockedPieceIsNotDrawnAgain() {
        Fixture f(Le32(2));
        f.Start({Bar, Red, Bar, Blue, Bar, Red});
        f.Key(Qt::Key_Space);
        f.Key(Qt::Key_Up);
        QVERIFY(f.inside().GravityTimer().Enabled() && f.inside().RepaintTimer().Enabled());
        f.inside().SetCoverHeight(10);
        f.FillRows(22, 25, 1);
        QList<int> drawnWhileOpen;
        f.duringBox = [&] {
            f.game().RepaintWell();
            for (int r = 20; r <= 25; ++r)
                if (f.CellDrawn(1, r)) drawnWhileOpen << r;
        };
        for (int k = 0; k < 6; ++k) f.Key(Qt::Key_Left);
        f.Key(Qt::Key_Down);
        f.game().OnGravityTick();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(drawnWhileOpen, QList<int>{});
    }

    // The session ends the game by a signal: the open modal window closes, then the main window,
    // which writes the settings as its close button does.
    void aSignalClosesTheGameAsItsWindow_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("settingsWritable");
        QTest::newRow("SIGTERM") << SIGTERM << true;
        QTest::newRow("SIGHUP") << SIGHUP << true;
        QTest::newRow("SIGINT") << SIGINT << true;
        // No one is left to answer a box: the failure goes to standard error, and the window
        // closes all the same.
        QTest::newRow("SIGTERM with the settings unwritable") << SIGTERM << false;
    }
    void aSignalClosesTheGameAsItsWindow() {
        QFETCH(int, signal);
        QFETCH(bool, settingsWritable);
        Fixture f;
        ui::CloseOnSignals closer;
        f.mainWindow.reset();
        f.sessionEnding = [&closer] { return closer.Ending(); };
        if (!settingsWritable) {
            Fixture::WriteFile(f.dir.filePath("blocked"), "x");
            f.ini = f.dir.filePath("blocked/Morvane.INI");
        }
        f.Open();
        closer.Watch(*f.mainWindow);
        Child<QAction>(f.mainWindow, "russianAction")->trigger();
        f.Start({Bar, Red, Square, Blue});
        bool aboutClosed = false;
        f.duringModal = [&](QWidget* window) {
            QTimer::singleShot(0, [signal] { ::raise(signal); });
            static_cast<QDialog*>(window)->exec();
            aboutClosed = true;
        };
        Child<QAction>(f.mainWindow, "aboutAction")->trigger();
        QVERIFY(aboutClosed);
        QVERIFY(!f.mainWindow->isVisible());
        QCOMPARE(f.boxes.size(), 0);
        const QByteArray ini = FileBytes(f.ini);
        if (settingsWritable) QVERIFY2(ini.contains("Language=ru") && ini.contains("Simple=0"), ini.constData());
        QCOMPARE(FileBytes(f.progress), QByteArray("<none>"));
    }

    // Running out of memory is said in fixed words of the player's language, not as a library's
    // name for the error.
    void runningOutOfMemoryIsSaid() {
        Fixture f;
        f.mainWindow.reset();
        f.loadPicture = [](int) -> QImage { throw std::bad_alloc(); };
        f.Open();
        Child<QAction>(f.mainWindow, "russianAction")->trigger();
        f.Start({Bar, Red, Bar, Blue});
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].kind, MessageKind::Error);
        QCOMPARE(f.boxes[0].text, QString("Для последнего действия не хватило памяти; оно не выполнено."));
        QVERIFY(f.game().InGame());
    }

    // Every error reaches the one box in the player's language: a picture's, and one that says
    // nothing of itself.
    void errorsAreWordedInThePlayersLanguage_data() {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("said");
        QTest::newRow("a damaged picture, in English")
            << false << true << "Reward picture 1 is damaged: Premature end of JPEG file.";
        QTest::newRow("a damaged picture, in Russian")
            << true << true << "Картинка-награда 1 повреждена: Premature end of JPEG file.";
        QTest::newRow("something thrown that is no error, in English")
            << false << false << "An unexpected error occurred.";
        QTest::newRow("something thrown that is no error, in Russian")
            << true << false << "Произошла непредвиденная ошибка.";
    }
    void errorsAreWordedInThePlayersLanguage() {
        QFETCH(bool, russian);
        QFETCH(bool, picture);
        QFETCH(QString, said);
        Fixture f({}, russian ? QByteArray("[Options]\nLanguage=ru\n") : QByteArray());
        f.mainWindow.reset();
        f.loadPicture = [picture](int n) -> QImage {
            if (!picture) throw 42;
            const QByteArray whole = pictures::PictureBytes(n);
            return pictures::DecodeJpeg(whole.left(whole.size() / 2), n);
        };
        f.Open();
        Child<QToolButton>(f.mainWindow, "startButton")->click();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].kind, MessageKind::Error);
        QCOMPARE(f.boxes[0].text, said);
    }

    void aPictureThatCannotBeLoaded() {
        Fixture f(Le32(3));
        f.mainWindow.reset();
        QList<int> asked;
        bool broken = true;
        f.loadPicture = [&](int n) {
            asked << n;
            if (broken) throw pictures::PictureError(pictures::PictureProblem::Damaged, n, "the test broke it.");
            return pictures::LoadRewardPicture(n);
        };
        f.Open();
        Child<QSlider>(f.mainWindow, "levelSlider")->setValue(2);
        f.Start({Bar, Red, Bar, Blue, Bar, Red});
        // Reported, and the game starts all the same: a piece falls, the timer runs.
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].kind, MessageKind::Error);
        QCOMPARE(f.boxes[0].text, QString("Reward picture 2 is damaged: the test broke it."));
        QVERIFY(f.game().InGame() && f.inside().GravityTimer().Enabled());
        QCOMPARE(int(f.game().CurrentPiece().row), 1);
        QVERIFY(Child<rewards::PictureView>(f.mainWindow, "pictureView")->Picture().isNull());
        // At a completion too: the level is still won and saved.
        f.CompleteLevel();
        QCOMPARE(asked, (QList<int>{2, 4}));
        QCOMPARE(f.boxes.size(), 3);
        QCOMPARE(FileBytes(f.progress), Le32(4));
        QCOMPARE(Child<QLabel>(f.mainWindow, "levelReadout")->text(), QString("4"));
        QVERIFY(f.inside().GravityTimer().Enabled());
        broken = false;
        Child<QToolButton>(f.mainWindow, "startButton")->click();
        QCOMPARE(Child<rewards::PictureView>(f.mainWindow, "pictureView")->Picture(), pictures::LoadRewardPicture(4));
        // Started again during a running game: the old game's gravity does not tick while the
        // box is open, and the new game runs afterwards.
        broken = true;
        Child<QToolButton>(f.mainWindow, "startButton")->click();
        QCOMPARE(f.boxes.size(), 4);
        QVERIFY(!f.boxes[3].gravityOn);
        QVERIFY(f.game().InGame() && f.inside().GravityTimer().Enabled());
    }

    void startUpProgressErrors_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("maxLevel");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<bool>("error");
        QTest::newRow("empty file") << QByteArray("") << 1 << false << true;
        QTest::newRow("two bytes 07 00") << QByteArray::fromHex("0700") << 7 << true << true;
        QTest::newRow("eight bytes") << QByteArray::fromHex("0300000009000000") << 3 << true << false;
        QTest::newRow("zero") << Le32(0) << 1 << false << false;
        QTest::newRow("negative") << Le32(-3) << 1 << false << false;
        QTest::newRow("one, never written by the game") << Le32(1) << 1 << false << false;
        QTest::newRow("forty") << Le32(40) << 16 << true << false;
    }
    void startUpProgressErrors() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, maxLevel);
        QFETCH(bool, pictures);
        QFETCH(bool, error);
        Fixture f(bytes);
        QCOMPARE(f.game().MaxLevel(), maxLevel);
        QCOMPARE(Child<QAction>(f.mainWindow, "showPicturesAction")->isEnabled(), pictures);
        QCOMPARE(Child<QSlider>(f.mainWindow, "levelSlider")->maximum(), std::min(maxLevel, 15));
        QCOMPARE(f.boxes.size(), error ? 1 : 0);
        if (error) {
            QCOMPARE(f.boxes[0].kind, MessageKind::Error);
            QVERIFY2(f.boxes[0].text.contains("read beyond end of file"), qPrintable(f.boxes[0].text));
        }
        QCOMPARE(FileBytes(f.progress), bytes);  // the file itself is never changed
    }

    void simpleModeFromTheSettingsFile() {
        Fixture f({}, "[options]\nsimple=0x10\nlanguage=en\n");
        MainWindow& w = *f.mainWindow;
        QVERIFY(Child<QAction>(w, "simpleModeAction")->isChecked());
        QCOMPARE(w.Panel()->width(), ui::GamePanel::SimpleWidth);
        QVERIFY(Child<QFrame>(w, "pictureCover")->isHidden() &&
                Child<rewards::PictureView>(w, "pictureView")->isHidden() &&
                Child<kit::Bevel>(w, "pictureBevel")->isHidden());
        // The hidden cover still follows the score.
        f.Start({Bar, Red, Square, Blue});
        f.FillRows(22, 25, 1);
        f.DropUprightBarInColumnOne();
        QCOMPARE(f.inside().CoverHeight(), 445);
        Child<QAction>(w, "simpleModeAction")->trigger();
        QCOMPARE(w.Panel()->width(), 736);
        QVERIFY(!Child<QFrame>(w, "pictureCover")->isHidden() &&
                !Child<rewards::PictureView>(w, "pictureView")->isHidden() &&
                !Child<kit::Bevel>(w, "pictureBevel")->isHidden());
        QCOMPARE(Child<QFrame>(w, "pictureCover")->geometry(), QRect(384, 59, 345, 445));
        QVERIFY(f.game().InGame());
    }

    // The narrow window cuts off the picture area and nothing else: every control keeps its
    // place and shows whole, with the longest texts the controls take, in both languages (at
    // 1x here, and at 2x in its own run of this test).
    void simpleModeShowsItsControlsWhole_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("english") << QByteArray("en");
        QTest::newRow("russian") << QByteArray("ru");
    }
    void simpleModeShowsItsControlsWhole() {
        QFETCH(QByteArray, language);
        Fixture f(Le32(16), "[Options]\nLanguage=" + language + "\n");
        MainWindow& w = *f.mainWindow;
        Child<QSlider>(w, "levelSlider")
            ->setValue(15);  // the level read-out at its widest, the slider's handle at its end
        f.Start({Bar, Red, Square, Blue});
        f.inside().SetScore(99999);
        QHash<QWidget*, QRect> full;
        for (QWidget* control : w.Panel()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            full[control] = control->geometry();
        Child<QAction>(w, "simpleModeAction")->trigger();
        const int width = w.Panel()->width();
        QVERIFY2(width <= Child<rewards::PictureView>(w, "pictureView")->x(),
                 "the narrow window shows some of the picture area");
        int reach = 0;
        QStringList cut;
        for (QWidget* control : w.Panel()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QCOMPARE(control->geometry(), full[control]);
            if (control->isHidden()) continue;
            reach = std::max(reach, control->geometry().right() + 1);
            if (control->geometry().right() >= width) {
                const auto* label = qobject_cast<QLabel*>(control);
                cut << QString("%1%2 reaches x = %3")
                           .arg(control->metaObject()->className(), label ? " \"" + label->text() + "\"" : QString())
                           .arg(control->geometry().right() + 1);
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(QString("in a client area %1 wide: ").arg(width) + cut.join("; ")));
        qInfo("controls reach x = %d at a device pixel ratio of %g; the client area is %d wide", reach,
              w.devicePixelRatioF(), width);
    }

    // The viewer's words come with the language switch: its counter and its buttons' names.
    void theViewerSpeaksTheLanguageOfTheMoment() {
        Fixture f(Le32(3), "[Options]\nLanguage=ru\n");
        MainWindow& w = *f.mainWindow;
        QStringList seen;
        f.duringModal = [&](QWidget* window) {
            if (window == w.Viewer())
                seen << Child<QLabel>(w.Viewer(), "counter")->text()
                     << Child<QToolButton>(w.Viewer(), "previousButton")->accessibleName();
        };
        Child<QAction>(w, "showPicturesAction")->trigger();
        Child<QAction>(w, "englishAction")->trigger();
        Child<QAction>(w, "showPicturesAction")->trigger();
        QCOMPARE(seen, (QStringList{"1 из 2", "Предыдущая картинка", "1 of 2", "Previous picture"}));
    }

    // The About window speaks the language of the moment, whether it was first opened before the
    // switch or is made after it.
    void theAboutWindowFollowsTheSwitch_data() {
        QTest::addColumn<bool>("openedBefore");
        QTest::newRow("opened in English, then Russian chosen") << true;
        QTest::newRow("first opened after Russian was chosen") << false;
    }
    void theAboutWindowFollowsTheSwitch() {
        QFETCH(bool, openedBefore);
        Fixture f;
        QStringList captions;
        f.duringModal = [&](QWidget* window) { captions << window->windowTitle(); };
        if (openedBefore) Child<QAction>(f.mainWindow, "aboutAction")->trigger();
        Child<QAction>(f.mainWindow, "russianAction")->trigger();
        Child<QAction>(f.mainWindow, "aboutAction")->trigger();
        Child<QAction>(f.mainWindow, "englishAction")->trigger();
        Child<QAction>(f.mainWindow, "aboutAction")->trigger();
        const QStringList expected =
            openedBefore ? QStringList{"About", "О программе", "About"} : QStringList{"О программе", "About"};
        QCOMPARE(captions, expected);
        QCOMPARE(Child<QLabel>(f.mainWindow->About(), "comments")->text(), QString("All rights reserved"));
    }

    void russianThroughoutAndSavedAtExit() {
        Fixture f({}, "[Options]\nLanguage=Russian\n");
        MainWindow& w = *f.mainWindow;
        QVERIFY(Child<QAction>(w, "russianAction")->isChecked() && !Child<QAction>(w, "englishAction")->isChecked());
        QCOMPARE(Child<QMenu>(w, "gameMenu")->title(), QString("Файл"));
        QCOMPARE(Child<QAction>(w, "simpleModeAction")->text(), QString("Обычный тумбрикс"));
        QCOMPARE(Child<QLabel>(w, "sponsorCaption")->text(), QString("Спонсоры:"));
        QCOMPARE(w.windowTitle(), QString("Morvane v." MORVANE_VERSION));
        QCOMPARE(w.Viewer()->windowTitle(), QString("Открытые девочки"));
        // A switch during a game changes texts only.
        f.Start({Bar, Red, Square, Blue});
        const int starts = f.inside().GravityTimer().Starts();
        Child<QAction>(w, "englishAction")->trigger();
        QCOMPARE(Child<QToolButton>(w, "startButton")->text(), QString("&Start game"));
        QCOMPARE(w.Viewer()->windowTitle(), QString("Opened girls"));
        QCOMPARE(Child<QToolButton>(w.Viewer(), "previousButton")->accessibleName(), QString("Previous picture"));
        QCOMPARE(f.inside().GravityTimer().Starts(), starts);
        QVERIFY(f.inside().GravityTimer().Enabled());
        Child<QAction>(w, "englishAction")->trigger();  // again: still English
        QVERIFY(Child<QAction>(w, "englishAction")->isChecked());
        Child<QAction>(w, "russianAction")->trigger();
        Child<QAction>(w, "simpleModeAction")->trigger();
        // F10 leaves, during a game too, and the settings are written.
        f.Key(Qt::Key_F10);
        QVERIFY(!w.isVisible());
        const QByteArray ini = FileBytes(f.ini);
        QVERIFY2(ini.contains("Language=ru") && ini.contains("Simple=1"), ini.constData());
    }

    void settingsThatCannotBeWrittenAtClose() {
        Fixture f;
        Fixture::WriteFile(f.dir.filePath("file"), "x");
        f.mainWindow.reset();
        f.ini = f.dir.filePath("file/Morvane.INI");
        f.Open();
        Child<QAction>(f.mainWindow, "exitAction")->trigger();
        QVERIFY(!f.mainWindow->isVisible());
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QString("Cannot write \"%1\": path not found.").arg(f.ini));
        f.mainWindow->close();  // a second close does not complain again
        QCOMPARE(f.boxes.size(), 1);
        // In Russian, in Russian words.
        f.mainWindow.reset();
        f.boxes.clear();
        f.Open();
        Child<QAction>(f.mainWindow, "russianAction")->trigger();
        Child<QAction>(f.mainWindow, "exitAction")->trigger();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QString("Не удалось записать «%1»: путь не найден.").arg(f.ini));
        QCOMPARE(f.boxes.size(), 1);
    }

    void sponsorLinksLeaveTheGameRunning() {
        Fixture f;
        QList<QUrl> opened;
        f.openLink = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        f.Start({T, Red, Square, Blue});
        kit::LinkLabel* links[] = {
            Child<kit::LinkLabel>(f.mainWindow, "sponsorLink1"), Child<kit::LinkLabel>(f.mainWindow, "sponsorLink2"),
            Child<kit::LinkLabel>(f.mainWindow, "sponsorLink3"), Child<kit::LinkLabel>(f.mainWindow, "sponsorLink4")};
        for (kit::LinkLabel* link : links) QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened.size(), 4);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(opened[k], QUrl(QString::fromUtf8(about::Sponsors()[k].url)));
            QCOMPARE(links[k]->text(), QString::fromUtf8(about::Sponsors()[k].name));
        }
        QVERIFY(f.game().InGame() && f.inside().GravityTimer().Enabled());
        QVERIFY(Child<QToolButton>(f.mainWindow, "rotateButton")->accessibleName().contains("Rotate"));
        Child<QAction>(f.mainWindow, "russianAction")->trigger();
        QCOMPARE(Child<QToolButton>(f.mainWindow, "rotateButton")->accessibleName(), QString("Повернуть фигуру"));
        QCOMPARE(links[0]->text(), QString::fromUtf8(about::Sponsors()[0].name));  // names stay
    }

    // A sponsor the desktop cannot open: a box in the window's language says so, with the
    // address to copy; one the desktop opens shows nothing.
    void aSponsorTheDesktopCannotOpen_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("words");
        QTest::newRow("english") << QByteArray("en") << "This address could not be opened";
        QTest::newRow("russian") << QByteArray("ru") << "Не удалось открыть этот адрес";
    }
    void aSponsorTheDesktopCannotOpen() {
        QFETCH(QByteArray, language);
        QFETCH(QString, words);
        Fixture f({}, "[Options]\nLanguage=" + language + "\n");
        RecordedLinks links;
        f.openLink = links.Opener();
        QVERIFY(!LinkBoxAfter([&] {
                     QTest::mouseClick(Child<kit::LinkLabel>(f.mainWindow, "sponsorLink2"), Qt::LeftButton);
                 }).shown);
        links.opens = false;
        const LinkBox box = LinkBoxAfter(
            [&] { QTest::mouseClick(Child<kit::LinkLabel>(f.mainWindow, "sponsorLink2"), Qt::LeftButton); });
        QVERIFY(box.shown);
        QVERIFY2(box.text.startsWith(words), qPrintable(box.text));
        QVERIFY2(box.text.endsWith("\n" + QString::fromUtf8(about::Sponsors()[1].url)), qPrintable(box.text));
        QVERIFY(box.selectable);
        QCOMPARE(box.owner, static_cast<QWidget*>(f.mainWindow.get()));
        QCOMPARE(links.opened.size(), 2);
        QVERIFY(f.boxes.isEmpty());
    }

    void picturesViewerStopsTheGravity() {
        Fixture f(Le32(3));
        f.Start({T, Red, Square, Blue});
        bool gravityDuring = true;
        f.duringModal = [&](QWidget*) { gravityDuring = f.inside().GravityTimer().Enabled(); };
        f.Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.modals.size(), 1);
        QCOMPARE(f.modals[0], static_cast<QWidget*>(f.mainWindow->Viewer()));
        QVERIFY(!gravityDuring);
        QVERIFY(!f.inside().GravityTimer().Enabled());  // stays halted after the viewer closes
    }

    // About holds the gravity while it is open and gives back the state it found: a paused game
    // stays paused (nothing falls behind the window), a running one runs again after OK. The
    // repaint timer keeps its state throughout.
    void aboutHoldsTheGameAndGivesItBack_data() {
        QTest::addColumn<QString>("before");  // what the player did before choosing About
        QTest::addColumn<bool>("gravity");    // the gravity's state before, and after OK
        QTest::addColumn<bool>("repaint");
        QTest::newRow("a running game") << "start" << true << false;
        QTest::newRow("a game paused with Space") << "Space" << false << true;
        QTest::newRow("a game paused with the Pause button") << "Pause" << false << true;
        QTest::newRow("a game halted by the viewer") << "Ctrl+S" << false << false;
        QTest::newRow("a game paused, then resumed by an arrow") << "Space Left" << true << true;
        QTest::newRow("no game") << "end" << false << false;
    }
    void aboutHoldsTheGameAndGivesItBack() {
        QFETCH(QString, before);
        QFETCH(bool, gravity);
        QFETCH(bool, repaint);
        Fixture f(Le32(3));
        MainWindow& w = *f.mainWindow;
        f.Start({T, Red, Square, Blue});
        for (const QString& step : before.split(' ')) {
            if (step == "Space") f.Key(Qt::Key_Space);
            if (step == "Left") f.Key(Qt::Key_Left);
            if (step == "Pause") QTest::mouseClick(Child<QToolButton>(w, "pauseButton"), Qt::LeftButton);
            if (step == "Ctrl+S") f.Key(Qt::Key_S, Qt::ControlModifier);
            if (step == "end") Child<QToolButton>(w, "endButton")->click();
        }
        f.modals.clear();
        QCOMPARE(f.inside().GravityTimer().Enabled(), gravity);
        QCOMPARE(f.inside().RepaintTimer().Enabled(), repaint);
        const game::Piece piece = f.game().CurrentPiece();
        bool gravityDuring = true, repaintDuring = !repaint, pauseDownDuring = false;
        f.duringModal = [&](QWidget*) {
            gravityDuring = f.inside().GravityTimer().Enabled();
            repaintDuring = f.inside().RepaintTimer().Enabled();
            pauseDownDuring = Child<QToolButton>(w, "pauseButton")->isChecked();
        };
        Child<QAction>(w, "aboutAction")->trigger();
        QCOMPARE(f.modals.size(), 1);
        QCOMPARE(f.modals[0], static_cast<QWidget*>(w.About()));
        QVERIFY(!gravityDuring);
        QCOMPARE(repaintDuring, repaint);
        // A game waits while the window is open, and its Pause button says so.
        QCOMPARE(pauseDownDuring, f.game().InGame());
        QCOMPARE(f.inside().GravityTimer().Enabled(), gravity);
        QCOMPARE(f.inside().RepaintTimer().Enabled(), repaint);
        QCOMPARE(Child<QToolButton>(w, "pauseButton")->isChecked(), f.game().InGame() && !gravity);
        QCOMPARE(int(f.game().CurrentPiece().column), int(piece.column));
        QCOMPARE(int(f.game().CurrentPiece().row), int(piece.row));
        QVERIFY(f.boxes.isEmpty());
    }

    // While a game is halted, the Pause button stays down, as a toggle does, and it comes up
    // when the gravity runs again; pausing itself is as ever: a click, or Space, runs the pause
    // command once, and from no game the command only arms the gravity.
    void thePauseButtonShowsAHaltedGame() {
        Fixture f(Le32(3));
        MainWindow& w = *f.mainWindow;
        QToolButton* pause = Child<QToolButton>(w, "pauseButton");
        QVERIFY(pause->isCheckable());
        QVERIFY(!pause->isChecked());
        auto gravity = [&] { return f.inside().GravityTimer().Enabled(); };
        auto repaint = [&] { return f.inside().RepaintTimer().Enabled(); };
        f.Start({T, Red, Square, Blue, Z, Green});
        QVERIFY(gravity() && !pause->isChecked());
        int clicks = 0;
        connect(pause, &QToolButton::clicked, this, [&] { ++clicks; });
        const struct {
            const char* step;
            bool gravity, repaint, down;
        } steps[] = {
            {"Space", false, true, true},  {"Space", true, false, false},         {"click", false, true, true},
            {"click", true, false, false}, {"click", false, true, true},          {"Left", true, true, false},
            {"Space", false, false, true}, {"drop button", true, false, false},   {"Show pictures", false, false, true},
            {"Right", true, false, false}, {"Show pictures", false, false, true}, {"click", true, true, false},
            {"Space", false, false, true}, {"end", false, false, false},          {"click", true, true, false},
            {"tick", false, true, false},  {"Space", true, false, false},         {"start", true, false, false},
        };
        int expectedClicks = 0;
        for (const auto& s : steps) {
            const QString step = QString::fromLatin1(s.step);
            if (step == "Space") {
                // The key gives the pause command itself; only the player clicks the button.
                f.Key(Qt::Key_Space);
            } else if (step == "click") {
                QTest::mouseClick(pause, Qt::LeftButton);
                ++expectedClicks;
            } else if (step == "Left") {
                f.Key(Qt::Key_Left);
            } else if (step == "Right") {
                f.Key(Qt::Key_Right);
            } else if (step == "drop button") {
                Child<QToolButton>(w, "dropButton")->click();
            } else if (step == "Show pictures") {
                Child<QAction>(w, "showPicturesAction")->trigger();
            } else if (step == "end") {
                Child<QToolButton>(w, "endButton")->click();
            } else if (step == "tick") {
                f.game().OnGravityTick();
            } else if (step == "start") {
                f.Start({T, Red, Square, Blue});
            }
            const QString where = step + QStringLiteral(" (step %1)").arg(&s - steps + 1);
            QVERIFY2(gravity() == s.gravity, qPrintable(where));
            QVERIFY2(repaint() == s.repaint, qPrintable(where));
            QVERIFY2(pause->isChecked() == s.down, qPrintable(where));
            QVERIFY2(pause->isChecked() == f.game().Halted(), qPrintable(where));
            QVERIFY2(clicks == expectedClicks, qPrintable(where));
        }
        QVERIFY(f.boxes.isEmpty());
    }
};

namespace {

// A dark desktop scheme as a platform theme hands it over; its link colour is too dark to
// read on its window colour.
QPalette DarkScheme() {
    QPalette p;
    const QColor face(0x35, 0x35, 0x35), light(0xF0, 0xF0, 0xF0);
    for (auto role : {QPalette::Window, QPalette::Button}) p.setColor(role, face);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) p.setColor(role, light);
    p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    p.setColor(QPalette::Light, QColor(0x55, 0x55, 0x55));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x2C, 0x2C, 0x2C));
    p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::Link, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    return p;
}

// A colour as a pixel on the screen holds it: eight bits a channel, no alpha.
QColor Shown(QColor c) { return QColor(c.rgb()); }

// The client area as the player sees it, children included, read in logical pixels.
struct Shot {
    QImage image;
    explicit Shot(MainWindow& w) : image(w.Panel()->grab().toImage().convertToFormat(QImage::Format_RGB32)) {}
    QColor At(int x, int y) const {
        const qreal dpr = image.devicePixelRatio();
        return QColor(image.pixel(int(x * dpr), int(y * dpr)));
    }
    // 'x' a cell drawn in `fill` inside its black ring, '.' a cell all in `face`, '?' else.
    char Cell(const QRect& cell, QColor fill, QColor face) const {
        const QColor corner = At(cell.left(), cell.top()), far = At(cell.right(), cell.bottom());
        const QColor inner = At(cell.left() + 1, cell.top() + 1), middle = At(cell.center().x(), cell.center().y());
        if (corner == Qt::black && far == Qt::black && inner == fill && middle == fill) return 'x';
        if (corner == face && far == face && inner == face && middle == face) return '.';
        return '?';
    }
};

}  // namespace

// What the window looks like: the bevels, the cover's edges and the desktop's colours.
class WindowLooks : public QObject {
    Q_OBJECT
    QPalette desktop;

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        desktop = QApplication::palette();
    }
    void cleanup() {
        QApplication::setPalette(desktop);
        QApplication::processEvents();
    }

    // The picture is drawn over its lowered bevel: where a picture is smaller than the area
    // the bevel shows, dark on the top and left, light on the bottom and right.
    void pictureOverItsBevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("edges");  // left, top, right, bottom: bevel Dark, Light or Picture
        QTest::newRow("picture 1, a column wider, hides the bevel") << 1 << "PPPP";
        QTest::newRow("picture 4, two columns narrower, shows it left and right") << 4 << "DPLP";
        QTest::newRow("picture 8, two rows shorter, shows it at the top and bottom") << 8 << "PDPL";
        QTest::newRow("picture 12, two rows shorter, shows it at the top and bottom") << 12 << "PDPL";
        QTest::newRow("picture 15, narrower and a row taller, shows it left and right") << 15 << "DPLP";
    }
    void pictureOverItsBevel() {
        QFETCH(int, level);
        QFETCH(QString, edges);
        Fixture f(Le32(16));
        MainWindow& w = *f.mainWindow;
        Child<QSlider>(w, "levelSlider")->setValue(level);
        f.Start({Bar, Red, Square, Blue});
        // Every point taken off the cover: the whole picture area shows.
        f.inside().SetCover(504, 0);
        const QImage picture = Child<rewards::PictureView>(w, "pictureView")->Picture();
        const QPoint offset((345 - picture.width()) / 2, (500 - picture.height()) / 2);
        const Shot shot(w);
        const QPoint probes[4] = {{384, 250}, {556, 4}, {728, 250}, {556, 503}};
        for (int k = 0; k < 4; ++k) {
            const QPoint at = probes[k];
            QColor expected;
            switch (edges[k].toLatin1()) {
            case 'D': expected = Shown(w.palette().color(QPalette::Dark)); break;
            case 'L': expected = Shown(w.palette().color(QPalette::Light)); break;
            default: expected = QColor(picture.pixel(at - QPoint(384, 4) - offset)); break;
            }
            QVERIFY2(shot.At(at.x(), at.y()) == expected,
                     qPrintable(QString("at (%1, %2): %3, expected %4")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(shot.At(at.x(), at.y()).name(), expected.name())));
        }
        // Just inside the bevel the picture is drawn.
        const QPoint inside(386, 6);
        QCOMPARE(shot.At(inside.x(), inside.y()), QColor(picture.pixel(inside - QPoint(384, 4) - offset)));
    }

    // The cover: a single line around a lowered outer and a raised inner bevel, the face
    // inside; it shrinks from the top and keeps its edges at its new top.
    void coverEdgesAsItShrinks() {
        Fixture f;
        MainWindow& w = *f.mainWindow;
        const QPalette pal = w.palette();
        const QColor line = Shown(pal.color(QPalette::Shadow)), dark = Shown(pal.color(QPalette::Dark));
        const QColor light = Shown(pal.color(QPalette::Light)), face = Shown(pal.color(QPalette::Window));
        // From the outside in, on each side, then the face.
        auto checkEdges = [&](const Shot& shot, int top) {
            const struct {
                const char* side;
                QPoint start, step;
                QColor colours[4];
            } sides[] = {
                {"left", {384, 300}, {1, 0}, {line, dark, light, face}},
                {"top", {556, top}, {0, 1}, {line, dark, light, face}},
                {"right", {728, 300}, {-1, 0}, {line, light, dark, face}},
                {"bottom", {556, 503}, {0, -1}, {line, light, dark, face}},
            };
            for (const auto& s : sides)
                for (int k = 0; k < 4; ++k) {
                    const QPoint at = s.start + k * s.step;
                    QVERIFY2(shot.At(at.x(), at.y()) == s.colours[k],
                             qPrintable(QString("%1 edge, pixel %2 from outside: %3, expected %4")
                                            .arg(s.side)
                                            .arg(k)
                                            .arg(shot.At(at.x(), at.y()).name(), s.colours[k].name())));
                }
        };
        checkEdges(Shot(w), 4);
        if (QTest::currentTestFailed()) return;
        QVERIFY(line != dark && dark != light && light != face);

        f.Start({Bar, Red, Square, Blue});
        f.FillRows(25, 25, 1);
        f.DropUprightBarInColumnOne();
        QCOMPARE(Child<QLabel>(w, "scoreReadout")->text(), QString("10"));
        QCOMPARE(Child<QFrame>(w, "pictureCover")->geometry(), QRect(384, 14, 345, 490));
        const Shot shot(w);
        checkEdges(shot, 14);
        // Above the cover the picture shows, exactly as far as the points took the cover.
        const QImage picture = Child<rewards::PictureView>(w, "pictureView")->Picture();
        for (int y = 4; y < 14; ++y) QCOMPARE(shot.At(556, y), QColor(picture.pixel(172, y - 4)));
    }

    // A halted game shows on its Pause button: it stays down while the gravity is off, as a
    // checked toggle, its face taking on some of the scheme's highlight under text that still
    // reads, and comes up again, exactly as it was, when the gravity runs.
    void thePauseButtonIsDownWhileHalted_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("russian");
        QTest::newRow("light scheme, in English") << false << false;
        QTest::newRow("light scheme, in Russian") << false << true;
        QTest::newRow("dark scheme, in English") << true << false;
        QTest::newRow("dark scheme, in Russian") << true << true;
    }
    void thePauseButtonIsDownWhileHalted() {
        QFETCH(bool, dark);
        QFETCH(bool, russian);
        if (dark) QApplication::setPalette(DarkScheme());
        Fixture f(Le32(3), russian ? QByteArray("[Options]\nLanguage=ru\n") : QByteArray());
        MainWindow& w = *f.mainWindow;
        QCOMPARE(Child<QToolButton>(w, "pauseButton")->text(), russian ? QString("Пауза") : QString("&Pause"));
        auto look = [&] {
            return Child<QToolButton>(w, "pauseButton")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QString shots = qEnvironmentVariable("MORVANE_SHOTS");
        auto keep = [&](const QString& state) {
            if (shots.isEmpty()) return;
            const QString name = QString("pause-%1-%2-%3").arg(state, dark ? "dark" : "light", russian ? "ru" : "en");
            w.grab().save(QDir(shots).filePath(name + ".png"));
        };
        f.Start({T, Red, Square, Blue});
        const QImage running = look();
        keep("up");
        f.Key(Qt::Key_Space);
        const QImage halted = look();
        keep("down");
        QVERIFY(Child<QToolButton>(w, "pauseButton")->isChecked());
        // The face beside the text (its left end, in logical pixels) and the text on it.
        const qreal dpr = running.devicePixelRatio();
        auto face = [dpr](const QImage& image) {
            double r = 0, g = 0, b = 0;
            int n = 0;
            for (int y = int(5 * dpr); y < int(20 * dpr); ++y)
                for (int x = int(3 * dpr); x < int(10 * dpr); ++x, ++n) {
                    const QColor c(image.pixel(x, y));
                    r += c.red(), g += c.green(), b += c.blue();
                }
            return QColor(qRound(r / n), qRound(g / n), qRound(b / n));
        };
        auto strongestText = [dpr](const QImage& image, QColor ground) {
            double best = 1;
            for (int y = int(4 * dpr); y < int(21 * dpr); ++y)
                for (int x = int(12 * dpr); x < int(68 * dpr); ++x)
                    best = std::max(best, Contrast(QColor(image.pixel(x, y)), ground));
            return best;
        };
        auto distance = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        const QColor up = face(running), down = face(halted);
        const QColor highlight = w.palette().color(QPalette::Highlight);
        // Plainly another face, taken toward the scheme's highlight, under text that reads.
        QVERIFY2(distance(up, down) >= 60, qPrintable(up.name() + " up, " + down.name() + " down"));
        QVERIFY2(distance(down, highlight) + 60 <= distance(up, highlight),
                 qPrintable(up.name() + " up, " + down.name() + " down, highlight " + highlight.name()));
        QVERIFY2(strongestText(halted, down) >= 4.5, qPrintable(QString::number(strongestText(halted, down))));
        QVERIFY2(strongestText(running, up) >= 4.5, qPrintable(QString::number(strongestText(running, up))));
        // Up again when the game runs: by the pause command, and after the viewer by an arrow.
        f.Key(Qt::Key_Space);
        QCOMPARE(look(), running);
        Child<QAction>(w, "showPicturesAction")->trigger();
        QCOMPARE(look(), halted);
        f.Key(Qt::Key_Left);
        QCOMPARE(look(), running);
    }

    // The desktop's colours: the window takes them at start, and when the scheme changes
    // during a game, every part of the client area that shows the button face follows at
    // once, including cells erased before the change; what is drawn stays drawn.
    void desktopColours_data() {
        QTest::addColumn<bool>("darkAtStart");
        QTest::addColumn<bool>("darkDuringTheGame");
        QTest::newRow("dark scheme chosen while a game runs") << false << true;
        QTest::newRow("dark scheme in force before the window opens") << true << true;
        QTest::newRow("light scheme again while a game runs") << true << false;
    }
    void desktopColours() {
        QFETCH(bool, darkAtStart);
        QFETCH(bool, darkDuringTheGame);
        if (darkAtStart) QApplication::setPalette(DarkScheme());
        Fixture f;
        MainWindow& w = *f.mainWindow;
        f.Start({Bar, Red, Square, Blue, T, Green});
        // The bar settles on the floor; the square follows and moves left, from columns 7-8
        // to 6-7, leaving column 8 erased in the scheme of the start.
        f.Key(Qt::Key_Down);
        f.game().OnGravityTick();
        f.Key(Qt::Key_Left);
        // The application hands the new palette on to its windows as posted events.
        QApplication::setPalette(darkDuringTheGame ? DarkScheme() : desktop);
        QApplication::processEvents();

        const QColor face = Shown((darkDuringTheGame ? DarkScheme() : desktop).color(QPalette::Window));
        QCOMPARE(Shown(w.palette().color(QPalette::Window)), face);
        const QColor red(Qt::red), blue(Qt::blue), green(0, 0x80, 0);
        auto row = [&](const Shot& shot, int r, QColor fill) {
            QString cells;
            for (int c = 4; c <= 10; ++c) cells += QLatin1Char(shot.Cell(play::WellCellRect(c, r), fill, face));
            return cells;
        };
        // Right after the change, before anything else is drawn.
        const Shot shot(w);
        const QPoint background[] = {{1, 1}, {290, 250}, {380, 508}, {733, 2}, {556, 250}};
        for (QPoint at : background)
            QVERIFY2(shot.At(at.x(), at.y()) == face,
                     qPrintable(QString("(%1, %2) shows %3, not the button face %4")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(shot.At(at.x(), at.y()).name(), face.name())));
        // Columns 4 to 10: the square in 6 and 7, its old place in 8 erased, the rest empty.
        QCOMPARE(row(shot, 1, blue), QString("..xx..."));
        QCOMPARE(row(shot, 2, blue), QString("..xx..."));
        QCOMPARE(shot.Cell(play::WellCellRect(12, 12), blue, face), '.');
        // The settled bar in columns 6 to 9.
        QCOMPARE(row(shot, 25, red), QString("..xxxx."));
        // The preview box: the T in green, its empty cells in the face.
        QCOMPARE(shot.Cell(play::PreviewCellRect(0, 1), green, face), 'x');
        QCOMPARE(shot.Cell(play::PreviewCellRect(0, 0), green, face), '.');
        QCOMPARE(shot.Cell(play::PreviewCellRect(3, 3), green, face), '.');
        // The sponsor links stay readable on the face: blue where blue is, else the scheme's.
        for (kit::LinkLabel* link :
             {Child<kit::LinkLabel>(w, "sponsorLink1"), Child<kit::LinkLabel>(w, "sponsorLink2"),
              Child<kit::LinkLabel>(w, "sponsorLink3"), Child<kit::LinkLabel>(w, "sponsorLink4")}) {
            const QColor ink = link->palette().color(QPalette::WindowText);
            QVERIFY2(Contrast(ink, face) >= 4.5, qPrintable(ink.name() + " on " + face.name()));
            QCOMPARE(ink == blue, !darkDuringTheGame);
        }

        // A cell erased after the change takes the face of the day too.
        f.Key(Qt::Key_Left);
        const Shot later(w);
        QCOMPARE(row(later, 1, blue), QString(".xx...."));
        QCOMPARE(row(later, 25, red), QString("..xxxx."));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return testing_support::RunSuites(
        argc, argv,
        {{"MainWindowTest", testing_support::Run<MainWindowTest>}, {"WindowLooks", testing_support::Run<WindowLooks>}});
}

#include "test_mainwindow.moc"

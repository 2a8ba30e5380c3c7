// A game played through the main window: the buttons, the keys, the gravity tick, the read-outs,
// the cover, the levels and the pause, as a player drives them.
#include "mainwindowfixture.h"

using namespace window_tests;

class GameFlowThroughTheWindow : public QObject {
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
            // The last piece of that game is still the falling piece: nothing may lock it now.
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

int RunGameFlowThroughTheWindow(int argc, char** argv) {
    return testing_support::Run<GameFlowThroughTheWindow>(argc, argv);
}

#include "test_gameflow.moc"

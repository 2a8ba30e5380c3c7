// The game flow without a window: a view, a progress store and boxes that record what the game
// asks of them, and the game's commands given as buttons, keys and other windows give them.
#include <QtTest>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "gameinside.h"
#include "play/controller.h"
#include "play/surface.h"

using play::GameMessage;

namespace {

enum { Square = 0, Bar = 1 };
enum { Blue = 0, Red = 4 };

// Every call of the game to its view, its store and its boxes, one line each, in the order the
// game made them.
struct CallLog {
    QStringList calls;

    // Whether the calls hold `wanted` in this order, others between them allowed.
    bool Made(const QStringList& wanted) const {
        qsizetype at = 0;
        for (const QString& call : calls)
            if (at < wanted.size() && call == wanted[at]) ++at;
        return at == wanted.size();
    }
};

// Each recorder keeps its own calls too, so that a test tells which of the three was called.
struct Recorder {
    CallLog& log;
    QStringList got;
    void Record(const QString& call) {
        log.calls << call;
        got << call;
    }
};

struct RecordingView : play::GameView, Recorder {
    explicit RecordingView(CallLog& all) : Recorder{all, {}} {}
    std::function<void(int n)> onPicture;  // may throw, as a picture that cannot be read

    void ShowScore(std::int32_t score) override { Record(QStringLiteral("score %1").arg(score)); }
    void ShowLevel(int level) override { Record(QStringLiteral("level %1").arg(level)); }
    void ShowCover(const QRect& cover) override { Record(QStringLiteral("cover %1").arg(cover.height())); }
    void ShowLevelChoice(int level) override { Record(QStringLiteral("slider at %1").arg(level)); }
    void ShowLevelRange(int maximum) override { Record(QStringLiteral("slider to %1").arg(maximum)); }
    void EnableLevelChoice(bool enabled) override { Record(enabled ? "slider on" : "slider off"); }
    void ShowHalted(bool halted) override { Record(halted ? "halted" : "running"); }
    // What the preview box says to screen readers is the main window's tests' affair.
    void ShowNextPiece(int) override {}
    void LoadPicture(int n) override {
        Record(QStringLiteral("picture %1").arg(n));
        if (onPicture) onPicture(n);
    }
};

struct RecordingStore : play::ProgressStore, Recorder {
    explicit RecordingStore(CallLog& all) : Recorder{all, {}} {}
    std::int32_t stored = 0;  // what the progress file holds
    int failures = 0;         // how many writes to come fail, the file left as it was

    std::int32_t WriteProgress(std::int32_t maxLevel) override {
        Record(QStringLiteral("save %1").arg(maxLevel));
        if (failures > 0) {
            --failures;
            throw std::runtime_error("file held");
        }
        stored = std::max(stored, maxLevel);
        return stored;
    }
};

struct RecordingBoxes : play::GameBoxes, Recorder {
    explicit RecordingBoxes(CallLog& all) : Recorder{all, {}} {}
    std::function<void()> duringMessage;

    void ShowMessage(GameMessage message) override {
        Record(message == GameMessage::NextLevel  ? "message next level"
               : message == GameMessage::GameOver ? "message game over"
                                                  : "message every level done");
        if (duringMessage) duringMessage();
    }
    void ShowError(const std::exception& error) override { Record(QStringLiteral("error %1").arg(error.what())); }
    // The window's menu item, not a box: it shows in the shared log only, so that what the boxes
    // got is what the player was told.
    void EnablePictures(bool enabled) override { log.calls << (enabled ? "pictures on" : "pictures off"); }
};

struct Game {
    CallLog log;  // all three, in order
    RecordingView view{log};
    RecordingStore store{log};
    RecordingBoxes boxes{log};
    play::Surface surface{QSize(736, 512), 1.0, QColor(0xEF, 0xEF, 0xEF)};
    play::GameController game{view, store, boxes, surface};

    explicit Game(std::int32_t maxLevel = 1) {
        game.InitGame();
        game.Restore(maxLevel);
        play::DriveTimersByHand(game);
        // What the tests look at starts after the start-up.
        for (QStringList* calls : {&log.calls, &view.got, &store.got, &boxes.got}) calls->clear();
    }
    play::GameControllerInside inside() { return play::Inside(game); }
    bool Gravity() { return inside().GravityTimer().Enabled(); }
    void Start(std::initializer_list<int> draws) {
        inside().Random().Feed(draws);
        game.StartGame();
    }
    void FillRows(int from, int to, int gapColumn) {
        for (int r = from; r <= to; ++r)
            for (int c = 1; c <= 14; ++c)
                if (c != gapColumn) inside().Grid().SetWell(c, r, 1);
    }
    // The bar upright in column 1, dropped, and locked by the next tick.
    void DropUprightBarInColumnOne() {
        game.PressKey(play::Key::Up);
        for (int k = 0; k < 6; ++k) game.PressKey(play::Key::Left);
        game.PressKey(play::Key::Down);
        game.OnGravityTick();
    }
    void CompleteLevel() {
        inside().SetCoverHeight(10);
        FillRows(22, 25, 1);
        DropUprightBarInColumnOne();
    }
};

}  // namespace

class GameFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The level read at start-up decides how far the slider reaches and whether the viewer may
    // open, by the same rules as a completion: exactly these two calls, nothing started.
    void theLevelReadAtStartUpIsShown_data() {
        QTest::addColumn<int>("maxLevel");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing completed") << 1 << QStringList{"slider to 1", "pictures off"};
        QTest::newRow("one level completed") << 2 << QStringList{"slider to 2", "pictures on"};
        QTest::newRow("the last level reached") << 15 << QStringList{"slider to 15", "pictures on"};
        QTest::newRow("every level done") << 16 << QStringList{"slider to 15", "pictures on"};
    }
    void theLevelReadAtStartUpIsShown() {
        QFETCH(int, maxLevel);
        QFETCH(QStringList, shown);
        Game g;
        g.game.Restore(maxLevel);
        QCOMPARE(g.log.calls, shown);
        QCOMPARE(g.game.MaxLevel(), maxLevel);
        QVERIFY(!g.game.InGame());
    }

    void startPutsThePieceInAndRunsTheGravity() {
        Game g(3);
        g.game.ChooseLevel(2);
        g.Start({Bar, Red, Square, Blue});
        QVERIFY2(g.log.Made({"slider off", "picture 2", "score 0", "level 2", "cover 500"}),
                 qPrintable(g.log.calls.join(", ")));
        QVERIFY(g.game.InGame());
        QCOMPARE(int(g.game.CurrentPiece().column), 6);
        QCOMPARE(int(g.game.CurrentPiece().row), 1);
        QVERIFY(g.Gravity());
        QCOMPARE(g.inside().GravityTimer().Interval(), play::GravityPeriod(3));
    }

    void movesAndTicksWithAndWithoutAGame() {
        Game g;
        g.Start({Bar, Red, Square, Blue});
        g.game.PressKey(play::Key::Left);
        QCOMPARE(int(g.game.CurrentPiece().column), 5);
        g.game.OnGravityTick();
        QCOMPARE(int(g.game.CurrentPiece().row), 2);
        // With no game, a move ends what is left of one: the well is empty, the gravity off.
        g.game.EndGame();
        g.log.calls.clear();
        g.game.PressKey(play::Key::Right);
        QVERIFY(!g.Gravity());
        QVERIFY2(g.log.Made({"slider on"}), qPrintable(g.log.calls.join(", ")));
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 14; ++c) QCOMPARE(int(g.game.Grid().Well(c, r)), 0);
    }

    void aLockedPieceFillsRowsAndScores() {
        Game g;
        g.Start({Bar, Red, Bar, Blue});
        g.FillRows(24, 25, 1);
        g.log.calls.clear();
        g.DropUprightBarInColumnOne();
        // Two rows for 25 points; the cover shrinks by as much.
        QVERIFY2(g.log.Made({"score 25", "cover 475"}), qPrintable(g.log.calls.join(", ")));
        QCOMPARE(g.game.Score(), 25);
        QCOMPARE(int(g.game.Grid().Well(1, 25)), 1);  // what the bar left above the two rows
        QCOMPARE(int(g.game.CurrentPiece().row), 1);  // the next piece came in
        QVERIFY(g.Gravity());
    }

    void aPieceThatCannotComeInEndsTheGame() {
        Game g;
        g.Start({Bar, Red, Square, Blue});
        g.FillRows(2, 25, 14);
        g.log.calls.clear();
        g.game.PressKey(play::Key::Down);
        g.game.OnGravityTick();
        QVERIFY2(g.log.Made({"slider on", "message game over"}), qPrintable(g.log.calls.join(", ")));
        QVERIFY(!g.game.InGame());
        QVERIFY(!g.Gravity());
    }

    // The completion chooses the next game's level itself: a game started after it starts at
    // the level reached, with no slider to tell the game again.
    void aCompletionChoosesTheNextLevel() {
        Game g(3);
        g.game.ChooseLevel(3);
        g.Start({Bar, Red, Bar, Blue, Bar, Red, Bar, Blue});
        g.CompleteLevel();
        QVERIFY2(g.log.Made({"save 4", "slider to 4", "message next level", "level 4", "slider at 4", "picture 4"}),
                 qPrintable(g.log.calls.join(", ")));
        QCOMPARE(g.game.MaxLevel(), 4);
        QCOMPARE(g.game.ChosenLevel(), 4);
        QCOMPARE(g.inside().GravityTimer().Interval(), play::GravityPeriod(4));
        g.game.EndGame();
        g.log.calls.clear();
        g.Start({Bar, Red, Bar, Blue});
        QVERIFY2(g.log.Made({"picture 4", "level 4"}), qPrintable(g.log.calls.join(", ")));
    }

    void theLastLevelEndsTheGame() {
        Game g(15);
        g.game.ChooseLevel(15);
        g.Start({Bar, Red, Bar, Blue, Bar, Red});
        g.CompleteLevel();
        QVERIFY2(g.log.Made({"save 16", "level 15", "slider at 15", "cover 0", "picture 15", "pictures on", "slider on",
                             "message every level done"}),
                 qPrintable(g.log.calls.join(", ")));
        QVERIFY(!g.game.InGame());
        QVERIFY(!g.Gravity());
        QCOMPARE(g.game.ChosenLevel(), 15);
    }

    // The slider only chooses: the game shows nothing for it, and the game started next shows
    // the chosen level's picture on the view; a picture that cannot be read goes to the error box
    // and the game starts all the same. The store is not asked.
    void aChosenLevelIsThePictureTheGameStartsWith_data() {
        QTest::addColumn<int>("maxLevel");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("pictureFails");
        QTest::newRow("the first level") << 1 << 1 << false;
        QTest::newRow("below the level reached") << 5 << 2 << false;
        QTest::newRow("the level reached") << 5 << 5 << false;
        QTest::newRow("every level done") << 16 << 15 << false;
        QTest::newRow("a picture that cannot be read") << 5 << 3 << true;
    }
    void aChosenLevelIsThePictureTheGameStartsWith() {
        QFETCH(int, maxLevel);
        QFETCH(int, chosen);
        QFETCH(bool, pictureFails);
        Game g(maxLevel);
        if (pictureFails) g.view.onPicture = [](int) { throw std::runtime_error("unreadable"); };
        g.game.ChooseLevel(chosen);
        QVERIFY2(g.log.calls.isEmpty(), qPrintable(g.log.calls.join(", ")));
        QCOMPARE(g.game.ChosenLevel(), chosen);
        g.Start({Bar, Red, Square, Blue});
        const QString picture = QStringLiteral("picture %1").arg(chosen);
        QCOMPARE(g.view.got.count(picture), 1);
        QCOMPARE(g.view.got.filter(QStringLiteral("picture ")), QStringList{picture});
        QVERIFY2(g.log.Made({"slider off", picture, QStringLiteral("level %1").arg(chosen)}),
                 qPrintable(g.log.calls.join(", ")));
        QCOMPARE(g.boxes.got, pictureFails ? QStringList{"error unreadable"} : QStringList{});
        QVERIFY(g.store.got.isEmpty());
        QVERIFY(g.game.InGame());
        QVERIFY(g.Gravity());
    }

    // A completion writes the level reached to the store, and the slider's upper end and the next
    // level follow what the store answers: more where another copy of the game saved more.
    void aCompletionShowsWhatTheStoreHolds_data() {
        QTest::addColumn<int>("maxLevel");
        QTest::addColumn<int>("storeHolds");  // before the completion
        QTest::addColumn<int>("written");     // 0: nothing
        QTest::addColumn<int>("reached");     // the game's MaxLevel afterwards
        QTest::addColumn<int>("shown");       // the slider's upper end and the next level
        QTest::addColumn<QString>("message");
        QTest::newRow("the next level") << 3 << 3 << 4 << 4 << 4 << "message next level";
        QTest::newRow("another copy saved more") << 3 << 9 << 4 << 9 << 9 << "message next level";
        QTest::newRow("another copy did them all") << 3 << 16 << 4 << 16 << 15 << "message next level";
        QTest::newRow("the last level") << 15 << 15 << 16 << 16 << 15 << "message every level done";
        QTest::newRow("every level done already") << 16 << 16 << 0 << 16 << 15 << "message every level done";
    }
    void aCompletionShowsWhatTheStoreHolds() {
        QFETCH(int, maxLevel);
        QFETCH(int, storeHolds);
        QFETCH(int, written);
        QFETCH(int, reached);
        QFETCH(int, shown);
        QFETCH(QString, message);
        Game g(maxLevel);
        g.store.stored = storeHolds;
        g.game.ChooseLevel(std::min(maxLevel, 15));
        g.Start({Bar, Red, Bar, Blue, Bar, Red});
        g.log.calls.clear();
        g.CompleteLevel();
        // Past level 15 the level reached is not raised: there is nothing to write.
        const QStringList saved = written ? QStringList{QStringLiteral("save %1").arg(written)} : QStringList{};
        const QString range = QStringLiteral("slider to %1").arg(shown);
        QCOMPARE(g.store.got, saved);
        QCOMPARE(g.view.got.filter(QStringLiteral("slider to ")), QStringList{range});
        QVERIFY2(g.log.Made(saved + QStringList{range, QStringLiteral("slider at %1").arg(shown),
                                                QStringLiteral("picture %1").arg(shown), "pictures on"}),
                 qPrintable(g.log.calls.join(", ")));
        QVERIFY2(g.log.Made(saved + QStringList{message}), qPrintable(g.log.calls.join(", ")));
        QCOMPARE(g.boxes.got, QStringList{message});
        QCOMPARE(g.game.MaxLevel(), reached);
        QCOMPARE(g.game.ChosenLevel(), shown);
    }

    // A write the store refuses goes to the error box in place of the message; the slider still
    // reaches the level won, and the level is written at the next completion or at the close.
    // With nothing left unsaved, the close writes nothing.
    void aRefusedWriteIsMadeUpLater_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("atClose");  // or at the next completion
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("refused, written at the close") << true << true << QStringList{"save 4", "save 4"};
        QTest::newRow("refused, written at the next completion") << true << false << QStringList{"save 4", "save 5"};
        QTest::newRow("written, nothing at the close") << false << true << QStringList{"save 4"};
        QTest::newRow("written, then the next completion") << false << false << QStringList{"save 4", "save 5"};
    }
    void aRefusedWriteIsMadeUpLater() {
        QFETCH(bool, refused);
        QFETCH(bool, atClose);
        QFETCH(QStringList, writes);
        Game g(3);
        g.store.failures = refused ? 1 : 0;
        g.game.ChooseLevel(3);
        g.Start({Bar, Red, Bar, Blue, Bar, Red, Bar, Blue});
        g.CompleteLevel();
        QCOMPARE(g.store.got, QStringList{"save 4"});
        QCOMPARE(g.boxes.got, refused ? QStringList{"error file held"} : QStringList{"message next level"});
        QVERIFY2(g.view.got.contains("slider to 4"), qPrintable(g.view.got.join(", ")));
        QCOMPARE(g.game.MaxLevel(), 4);
        QVERIFY(g.game.InGame());  // the completion ran on to the next level
        QVERIFY2(g.view.got.contains("picture 4"), qPrintable(g.view.got.join(", ")));
        if (atClose) {
            g.game.SaveUnsavedProgress();
        } else {
            g.CompleteLevel();
            QCOMPARE(g.boxes.got.last(), QStringLiteral("message next level"));
        }
        QCOMPARE(g.store.got, writes);
        QCOMPARE(g.store.stored, std::int32_t(writes.size() == 1 || atClose ? 4 : 5));
        // Once written, a close writes nothing more.
        g.game.SaveUnsavedProgress();
        QCOMPARE(g.store.got, writes);
    }

    // Space and the Pause button are one command; About holds the gravity and gives it back.
    void pauseAndAbout_data() {
        QTest::addColumn<bool>("pausedFirst");
        QTest::newRow("a running game") << false;
        QTest::newRow("a paused game") << true;
    }
    void pauseAndAbout() {
        QFETCH(bool, pausedFirst);
        Game g;
        g.Start({Bar, Red, Square, Blue});
        if (pausedFirst) g.game.PressKey(play::Key::Space);
        QCOMPARE(g.Gravity(), !pausedFirst);
        QCOMPARE(g.inside().RepaintTimer().Enabled(), pausedFirst);
        bool heldWhileOpen = false;
        g.game.HoldGravityWhile([&] { heldWhileOpen = !g.Gravity(); });
        QVERIFY(heldWhileOpen);
        QCOMPARE(g.Gravity(), !pausedFirst);
        g.game.TogglePause();
        QCOMPARE(g.Gravity(), pausedFirst);
        QCOMPARE(g.log.calls.count("halted"), pausedFirst ? 1 : 2);
    }
};

int RunGameFlowTests(int argc, char** argv) {
    GameFlow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_flow.moc"

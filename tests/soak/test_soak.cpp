// An automatic player plays many games through the window's own keys and buttons, and
// keeps checking that the screen, the level and the progress file agree with the game.
#include <QtTest>

#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include "controls.h"
#include "gameinside.h"
#include "testwindow.h"
#include "ui/mainwindow.h"

namespace {

// Resident memory in kB, from the kernel's own count.
long ResidentKb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

struct Placement {
    int rot = 1;
    int x = 6;
};

// Where to put the piece: the classic weighing of landing height, cleared rows, holes,
// wells and surface roughness, over every rotation and column the piece can reach.
Placement ChoosePlacement(const game::WellGrid& grid, const game::Piece& piece) {
    Placement best;
    double bestScore = -1e18;
    for (int rot = 1; rot <= 4; ++rot) {
        game::Piece f = piece;
        f.rotation = static_cast<std::uint8_t>(rot);
        for (int x = 0; x <= 14; ++x) {
            f.column = static_cast<std::uint8_t>(x);
            f.row = 1;
            if (!game::Fits(grid, f, 0, 0)) continue;
            while (game::Fits(grid, f, 0, 1)) f.row = static_cast<std::uint8_t>(f.row + 1);
            game::WellGrid after = grid;
            game::WritePiece(after, f, f.column, f.row);
            int lines = 0;
            for (int r = 1; r <= 25; ++r) {
                bool full = true;
                for (int c = 1; c <= 14 && full; ++c) full = after.Well(c, r);
                lines += full;
            }
            int heights[15] = {};
            int holes = 0;
            for (int c = 1; c <= 14; ++c) {
                bool roof = false;
                for (int r = 1; r <= 25; ++r) {
                    if (after.Well(c, r)) {
                        if (!roof) heights[c] = 26 - r;
                        roof = true;
                    } else if (roof) {
                        ++holes;
                    }
                }
            }
            int bumps = 0;
            for (int c = 1; c < 14; ++c) bumps += std::abs(heights[c] - heights[c + 1]);
            const double landing = 26 - f.row;
            const double score = -4.5 * landing + 3.4 * lines - 7.9 * holes - 1.0 * bumps;
            if (score > bestScore) {
                bestScore = score;
                best = {rot, x};
            }
        }
    }
    return best;
}

class Player {
public:
    Player() {
        progress_ = dir_.filePath("tumbrix.sav");
        // Level 15 reached: the shortest gravity period from the first game on.
        WriteProgressFile(progress_, 15);
        mainWindow_ =
            std::make_unique<ui::MainWindow>(FolderEnv(dir_.path(), [this](const QString& text, ui::MessageKind kind) {
                if (kind == ui::MessageKind::Error) errors_ << text;
                auto said = [](play::GameMessage message) { return ui::MainWindow::MessageText(message); };
                if (text == said(play::GameMessage::NextLevel) || text == said(play::GameMessage::AllLevelsDone))
                    ++completions_;
                if (text == said(play::GameMessage::GameOver)) ++gamesLost_;
            }));
        // The player calls the tick handlers; no real tick comes between.
        play::DriveTimersByHand(mainWindow_->Game());
        mainWindow_->show();
    }

    void Key(Qt::Key key) { QTest::keyClick(mainWindow_->windowHandle(), key); }

    // Plays one piece from its spawn to its lock; a lost game starts a new one.
    void PlayPiece(int n) {
        play::GameController& g = mainWindow_->Game();
        // Now and then the player ends a game, or abandons it for a new one.
        if (n % 700 == 0 && g.InGame()) Child<QToolButton>(mainWindow_, "endButton")->click();
        if (!g.InGame() || n % 1100 == 0) {
            Child<QSlider>(mainWindow_, "levelSlider")
                ->setValue(1 + games_ % Child<QSlider>(mainWindow_, "levelSlider")->maximum());
            Child<QToolButton>(mainWindow_, "startButton")->click();
            ++games_;
        }
        const Placement target = ChoosePlacement(g.Grid(), g.CurrentPiece());
        for (int k = 0; k < (target.rot + 3) % 4 && g.InGame(); ++k) {
            // Alternate between the key and the button, so both paths are played.
            if (n % 2)
                Key(Qt::Key_Up);
            else
                Child<QToolButton>(mainWindow_, "rotateButton")->click();
        }
        for (int guard = 0; guard < 16 && g.InGame() && g.CurrentPiece().column != target.x; ++guard) {
            const bool left = g.CurrentPiece().column > target.x;
            if (n % 3 == 0) {
                (left ? Child<QToolButton>(mainWindow_, "leftButton") : Child<QToolButton>(mainWindow_, "rightButton"))
                    ->click();
            } else {
                Key(left ? Qt::Key_Left : Qt::Key_Right);
            }
        }
        if (n % 5 == 0) {
            // Let gravity bring it down a few rows before the drop.
            for (int k = 0; k < 3 && g.InGame(); ++k) g.OnGravityTick();
        }
        if (n % 2)
            Key(Qt::Key_Down);
        else
            Child<QToolButton>(mainWindow_, "dropButton")->click();
        const std::uint8_t y = g.CurrentPiece().row;
        for (int tick = 0; tick < 30 && g.InGame() && g.CurrentPiece().row >= y; ++tick) {
            const auto before = g.CurrentPiece();
            g.OnGravityTick();
            if (g.CurrentPiece().row < before.row || !g.InGame()) break;  // locked and respawned, or lost
        }
        if (n % 97 == 0 && g.InGame()) {
            Key(Qt::Key_Space);  // pause, a repaint tick, resume
            g.RepaintWell();
            Key(Qt::Key_Space);
        }
        ++pieces_;
    }

    // The screen shows exactly the settled cells, the falling piece and the preview.
    void CheckScreen() {
        play::GameController& g = mainWindow_->Game();
        const play::Surface& s = mainWindow_->WellSurface();
        const game::Piece& cur = g.CurrentPiece();
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 14; ++c) {
                const QRect cell = play::WellCellRect(c, r);
                bool piece = false;
                const int i = r - cur.row, j = c - cur.column;
                if (g.InGame() && i >= 0 && i < 4 && j >= 0 && j < 4) piece = cur.Cell(i, j);
                const QColor ring = s.PixelAt(cell.left(), cell.top());
                const QColor fill = s.PixelAt(cell.left() + 5, cell.top() + 5);
                QString where = QString("cell %1,%2 after %3 pieces").arg(c).arg(r).arg(pieces_);
                if (g.Grid().Well(c, r)) {
                    QVERIFY2(ring == Qt::black && fill == s.Resolve(g.Grid().WellColour(c, r)), qPrintable(where));
                } else if (piece) {
                    QVERIFY2(ring == Qt::black && fill == s.Resolve(cur.colour), qPrintable(where));
                } else {
                    QVERIFY2(ring == s.Resolve(play::WindowFace) && fill == ring, qPrintable(where));
                }
            }
    }

    // MaxLevel, the slider and the progress file tell the same story.
    void CheckLevel() {
        const std::int32_t maxLevel = mainWindow_->Game().MaxLevel();
        QCOMPARE(Child<QSlider>(mainWindow_, "levelSlider")->maximum(), std::min(maxLevel, 15));
        QFile f(progress_);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.size(), 4);
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData()), maxLevel);
        QVERIFY(errors_.isEmpty());
    }

    std::unique_ptr<ui::MainWindow> mainWindow_;
    QTemporaryDir dir_;
    QString progress_;
    QStringList errors_;
    int pieces_ = 0, games_ = 0, completions_ = 0, gamesLost_ = 0;
};

}  // namespace

class Soak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void manyGamesAndLevels() {
        const int pieces = qEnvironmentVariableIsSet("MORVANE_SOAK_PIECES")
                               ? qEnvironmentVariableIntValue("MORVANE_SOAK_PIECES")
                               : 3000;
        Player p;
        QCOMPARE(play::Inside(p.mainWindow_->Game()).GravityTimer().Interval(), 930);  // set at the first start
        play::Inside(p.mainWindow_->Game()).Random().Seed(pieces);
        long residentAtWarmUp = 0;
        for (int n = 1; n <= pieces; ++n) {
            p.PlayPiece(n);
            if (n == 1) QCOMPARE(play::Inside(p.mainWindow_->Game()).GravityTimer().Interval(), 62);
            if (n % 250 == 0) {
                p.CheckScreen();
                p.CheckLevel();
                if (QTest::currentTestFailed()) return;
            }
            if (n == std::min(pieces, 2000)) residentAtWarmUp = ResidentKb();
        }
        const long residentAtEnd = ResidentKb();
        qInfo(
            "%d pieces, %d games, %d levels completed, %d games lost; resident %ld kB after warm-up, %ld kB at the end",
            p.pieces_, p.games_, p.completions_, p.gamesLost_, residentAtWarmUp, residentAtEnd);
        QVERIFY(p.completions_ > 0);
        QCOMPARE(p.mainWindow_->Game().MaxLevel(), 16);
        // The resident figures above are reported, not judged: they depend on the allocator.
        // Leaks fail this test in the sanitizer build, where LeakSanitizer checks at exit.
    }
};

QTEST_MAIN(Soak)
#include "test_soak.moc"

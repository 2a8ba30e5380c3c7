// The game's own work for one fall tick and for one lock, with the paint that shows it: each is
// one call of a function of its own, so that callgrind counts exactly its instructions
// (bench/tick_instructions.sh runs it).
//   bench_tick_instructions fall|lock|lock-stacked COUNT
#include <QApplication>
#include <QStandardPaths>
#include <QToolButton>

#include <cstdio>
#include <cstring>

#include "benchwindow.h"

namespace {

// A tick and the paint of what it touched, the way the event loop runs them.
[[gnu::noinline]] void MeasuredTick(play::GameController& game) {
    game.OnGravityTick();
    QApplication::processEvents();
}

// A piece falling one row, from the top of an empty well.
void FallTicks(Window& w, int count) {
    w.Start({2, 4, 0, 0});
    for (int k = 0; k < count; ++k) {
        if (w.game().CurrentPiece().row > 20) w.Start({2, 4, 0, 0});
        QApplication::processEvents();
        MeasuredTick(w.game());
    }
}

// A piece dropped onto the floor, or onto a stack of 13 rows with a gap in each, then the tick
// that locks it: the well redrawn, the next piece shown and started.
void Locks(Window& w, int count, bool stacked) {
    for (int k = 0; k < count; ++k) {
        w.Start({2, 4, 0, 0, 0, 0});
        if (stacked)
            for (int r = 13; r <= 25; ++r) w.FillRows(r, r, 1 + r % 14);
        Child<QToolButton>(w.mainWindow, "dropButton")->click();
        QApplication::processEvents();
        MeasuredTick(w.game());
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const char* mode = argc > 1 ? argv[1] : "fall";
    const int count = argc > 2 ? std::atoi(argv[2]) : 100;
    Window w;
    if (std::strcmp(mode, "fall") == 0)
        FallTicks(w, count);
    else if (std::strcmp(mode, "lock") == 0 || std::strcmp(mode, "lock-stacked") == 0)
        Locks(w, count, std::strcmp(mode, "lock-stacked") == 0);
    else {
        std::fprintf(stderr, "usage: %s fall|lock|lock-stacked COUNT\n", argv[0]);
        return 2;
    }
    std::printf("%s: %d measured ticks\n", mode, count);
    return 0;
}

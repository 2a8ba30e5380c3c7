// In-process costs of play, offscreen: a gravity tick that moves the piece (with the
// screen update of its rectangle), a full repaint of a half-filled well, and a four-row clear.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <QToolButton>

#include "benchwindow.h"

namespace {

void GravityTick(benchmark::State& state) {
    Window w;
    w.Start({2, 4, 0, 0});
    for (auto _ : state) {
        if (w.game().CurrentPiece().row > 20) {
            state.PauseTiming();
            w.Start({2, 4, 0, 0});
            state.ResumeTiming();
        }
        w.game().OnGravityTick();
        QApplication::processEvents();  // the update of the touched rectangle is painted
    }
}
BENCHMARK(GravityTick);

void FullRepaint(benchmark::State& state) {
    Window w;
    w.Start({2, 4, 0, 0});
    for (int r = 13; r <= 25; ++r) w.FillRows(r, r, 1 + r % 14);
    for (auto _ : state) {
        w.game().RepaintWell();
        QApplication::processEvents();
    }
}
BENCHMARK(FullRepaint);

void FourRowClear(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        state.PauseTiming();
        w.Start({1, 4, 0, 0, 0, 0});
        w.FillRows(22, 25, 1);
        Child<QToolButton>(w.mainWindow, "rotateButton")->click();
        for (int k = 0; k < 6; ++k) Child<QToolButton>(w.mainWindow, "leftButton")->click();
        Child<QToolButton>(w.mainWindow, "dropButton")->click();
        QApplication::processEvents();
        state.ResumeTiming();
        w.game().OnGravityTick();  // lock, four rows removed and copied down, score, spawn, repaint
        QApplication::processEvents();
    }
}
BENCHMARK(FourRowClear);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

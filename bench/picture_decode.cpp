// Decoding time of each reward picture, from its bytes in memory to a full-size image: the
// work done at every game start and level completion. bench/decode.sh sets it beside tjbench.
#include "pictures/picturestore.h"

#include <benchmark/benchmark.h>

namespace {

void DecodePicture(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const QByteArray bytes = pictures::PictureBytes(n);
    for (auto _ : state) {
        QImage image = pictures::DecodeJpeg(bytes, n);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The resource lookup and copy as well, as LoadRewardPicture does it.
void LoadPicture(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QImage image = pictures::LoadRewardPicture(n);
        benchmark::DoNotOptimize(image.constBits());
    }
}

}  // namespace

BENCHMARK(DecodePicture)
    ->DenseRange(1, pictures::PictureCount)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(LoadPicture)
    ->DenseRange(1, pictures::PictureCount)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

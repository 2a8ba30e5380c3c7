// What closing the game costs with a large settings file: the settings are written back into
// a file whose sections repeat ([A] [B] [A] ...) with a comment before each key, as a file that
// other programs or hand edits have grown would be. Sizes from a few kilobytes to 50 MB; and
// what reading such a file costs at start-up.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "settings/settingsfile.h"

namespace {

QByteArray LargeSettings(qint64 bytes) {
    QByteArray text = "[Options]\nLanguage=en\nSimple=0\n";
    for (qint64 n = 0; text.size() < bytes; ++n) {
        const char section = n % 2 == 0 ? 'A' : 'B';
        text += QByteArray("[") + section + "]\n; note " + QByteArray::number(n) + " kept by hand\nkey" +
                QByteArray::number(n) + "=value " + QByteArray::number(n) + "\n";
    }
    return text;
}

void CloseWithLargeSettings(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Morvane.INI"));
    const QByteArray original = LargeSettings(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(original) != original.size()) {
            state.SkipWithError("cannot write the settings file");
            break;
        }
        file.close();
        state.ResumeTiming();
        settings::SaveSettings(path, {false, true});
    }
    state.SetBytesProcessed(state.iterations() * original.size());
    state.counters["file_MB"] = double(original.size()) / 1e6;
}
BENCHMARK(CloseWithLargeSettings)
    ->Arg(64 << 10)
    ->Arg(600 << 10)
    ->Arg(4900 << 10)
    ->Arg(50 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// What starting costs with the same files: the settings are read for their two values.
void LoadLargeSettings(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Morvane.INI"));
    const QByteArray original = LargeSettings(state.range(0));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(original) != original.size()) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    file.close();
    for (auto _ : state) benchmark::DoNotOptimize(settings::LoadSettings(path));
    state.SetBytesProcessed(state.iterations() * original.size());
    state.counters["file_MB"] = double(original.size()) / 1e6;
}
BENCHMARK(LoadLargeSettings)->Arg(4900 << 10)->Arg(50 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

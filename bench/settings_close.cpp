// What closing the game costs with a large settings file: the settings are written back into
// a file whose sections repeat ([A] [B] [A] ...) with a comment before each key, as a file that
// other programs or hand edits have grown would be. Sizes from a few kilobytes to 1 GB, and a
// file of a few lines followed by a 3 GB hole, and a 16 GB hole with no keys at all; and what
// reading such a file costs at start-up.
//
// Every file starts with "[Options]\nLanguage=en\nSimple=0\n". A close either changes the two
// values (Russian, simple mode on) or writes the very values the file holds. The files are
// written in pieces straight to the disk and put on it before a close is timed; a close that
// changed the file (or replaced it) gets a fresh one before the next, outside the timing.
// Counters: file_MB, the file's size; rewritten, the share of closes after which the file was
// no longer the one written for it; failed, the share of closes that threw (the last message is
// the label; a start that threw counts as failed too).
//
// Measured on the 2-core development machine (ext4 on a virtual disk), real time of one close or
// one start's read, before and after the settings were read only as far as their keys and the
// rest of the file copied by the kernel:
//
//   case                                   before       after
//   close, values changed, 50 MB           551 ms       139 ms (151 ms)
//   close, values changed, 1 GB            15.1 s       0.6 ms: left as it was, said (over 256 MB)
//   close, values unchanged, 50 MB         472 ms       0.39 ms: nothing to write
//   close, values unchanged, 1 GB          14.4 s       0.75 ms
//   close, 3 GB hole after the keys        38.5 s       0.84 ms: left as it was, said
//   start, keys at the top, 50 MB          285 ms       0.34 ms
//   start, keys at the top, 1 GB           4.09 s       0.39 ms
//   start, keys at the top, 3 GB hole      4.12 s       0.78 ms
//   start, keys at the very end, 50 MB     -            225 ms
//   start, keys at the very end, 1 GB      -            2.89 s
//
// and before and after a file over 256 MB was no longer read at all (the machine busy with other
// work, so the "before" times are rough):
//
//   case                                   before       after
//   close, a 16 GB hole and no keys        92.3 s       0.08 ms: left as it was, said
//   start, a 16 GB hole and no keys        48.4 s       0.13 ms: not read, said, the defaults used
//   start, keys at the top, 1 GB, 3 GB     see above    0.05 ms, 0.13 ms: not read, said
//
//   build/bin/bench_settings_close --benchmark_format=console
//   build/bin/bench_settings_close --benchmark_filter=hole_only
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/settingsfile.h"

namespace {

constexpr char Top[] = "[Options]\nLanguage=en\nSimple=0\n";
constexpr qint64 TopSize = sizeof(Top) - 1;

bool WriteAll(int fd, const char* bytes, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}

void AppendNumber(std::string& text, qint64 n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text.append(digits, end);
}

// The file at path, made anew and put on the disk; its size, or -1 when it cannot be written.
// make(fd) writes the content.
template <typename Make>
qint64 WriteFile(const QString& path, Make make) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat info {};
    const bool done = make(fd) && ::fsync(fd) == 0 && ::fstat(fd, &info) == 0;
    return ::close(fd) == 0 && done ? qint64(info.st_size) : -1;
}

// [A] and [B] in turn, each with a comment and one key, until the file holds at least bytes,
// with the settings at the top or at the very end. Written a megabyte at a time: a gigabyte is
// never held in memory.
bool WriteFiller(int fd, qint64 bytes, bool settingsFirst) {
    constexpr size_t Piece = 1 << 20;
    std::string piece(settingsFirst ? Top : "");
    piece.reserve(Piece + 256);
    qint64 total = TopSize;
    for (qint64 n = 0; total < bytes; ++n) {
        const size_t before = piece.size();
        piece += n % 2 == 0 ? "[A]\n; note " : "[B]\n; note ";
        AppendNumber(piece, n);
        piece += " kept by hand\nkey";
        AppendNumber(piece, n);
        piece += "=value ";
        AppendNumber(piece, n);
        piece += '\n';
        total += qint64(piece.size() - before);
        if (piece.size() >= Piece) {
            if (!WriteAll(fd, piece.data(), qint64(piece.size()))) return false;
            piece.clear();
        }
    }
    if (!settingsFirst) piece += Top;
    return WriteAll(fd, piece.data(), qint64(piece.size()));
}

qint64 WriteLargeSettings(const QString& path, qint64 bytes) {
    return WriteFile(path, [bytes](int fd) { return WriteFiller(fd, bytes, true); });
}

// The same with the settings last: the whole file is read before the two values are known.
qint64 WriteSettingsLast(const QString& path, qint64 bytes) {
    return WriteFile(path, [bytes](int fd) { return WriteFiller(fd, bytes, false); });
}

// The settings at the top and then a hole of hole bytes: a huge file that takes no room on the
// disk until something writes it out.
qint64 WriteSparseSettings(const QString& path, qint64 hole) {
    return WriteFile(path,
                     [hole](int fd) { return WriteAll(fd, Top, TopSize) && ::ftruncate(fd, TopSize + hole) == 0; });
}

// Nothing but a hole of bytes: no key anywhere, so a read that scans for the keys looks at every
// byte of it.
qint64 WriteHoleOnly(const QString& path, qint64 bytes) {
    return WriteFile(path, [bytes](int fd) { return ::ftruncate(fd, bytes) == 0; });
}

using MakeSettings = qint64 (*)(const QString&, qint64);

// The file as written for a close: the same file (device, inode), size and times, and its top
// still as written. A close that replaced the file, or wrote into it, leaves it otherwise.
struct Written {
    struct stat info {};
    QByteArray head;
    bool Read(const QString& path) {
        QFile file(path);
        head = file.open(QIODevice::ReadOnly) ? file.read(TopSize) : QByteArray();
        return ::stat(QFile::encodeName(path).constData(), &info) == 0;
    }
    bool StillIn(const QString& path) const {
        Written now;
        if (!now.Read(path)) return false;
        const struct stat& a = info;
        const struct stat& b = now.info;
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
               a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
               a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec && head == now.head;
    }
};

// Room for the file and a whole new copy of it beside (a close may write one), and some to spare.
bool RoomFor(const QTemporaryDir& dir, qint64 bytes) {
    return QStorageInfo(dir.path()).bytesAvailable() > 2 * bytes + (256 << 20);
}

void CloseWithLargeSettings(benchmark::State& state, files::Options options, MakeSettings make) {
    QTemporaryDir dir;
    if (!dir.isValid() || !RoomFor(dir, state.range(0))) {
        state.SkipWithError("no temporary folder with room for the settings file");
        return;
    }
    const QString path = dir.filePath(QStringLiteral("Morvane.INI"));
    std::optional<Written> written;
    qint64 size = 0;
    int rewritten = 0;
    int failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool untouched = written && written->StillIn(path);
        if (written && !untouched) ++rewritten;
        if (!untouched) {
            size = make(path, state.range(0));
            written.emplace();
            if (size < 0 || !written->Read(path)) {
                state.SkipWithError("cannot write the settings file");
                state.ResumeTiming();
                break;
            }
        }
        state.ResumeTiming();
        try {
            files::SaveSettings(path, options);
        } catch (const std::exception& e) {
            ++failed;
            state.SetLabel(e.what());
        }
    }
    if (written && !written->StillIn(path)) ++rewritten;
    const double closes = std::max<double>(1, double(state.iterations()));
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_MB"] = double(size) / 1e6;
    state.counters["rewritten"] = rewritten / closes;
    state.counters["failed"] = failed / closes;
}

constexpr files::Options Changed{false, true};    // Russian, simple mode on
constexpr files::Options Unchanged{true, false};  // what the file holds

BENCHMARK_CAPTURE(CloseWithLargeSettings, changed, Changed, &WriteLargeSettings)
    ->Arg(64 << 10)
    ->Arg(600 << 10)
    ->Arg(4900 << 10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(CloseWithLargeSettings, changed, Changed, &WriteLargeSettings)
    ->Arg(50 << 20)
    ->Arg(1 << 30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(CloseWithLargeSettings, unchanged, Unchanged, &WriteLargeSettings)
    ->Arg(64 << 10)
    ->Arg(600 << 10)
    ->Arg(4900 << 10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(CloseWithLargeSettings, unchanged, Unchanged, &WriteLargeSettings)
    ->Arg(50 << 20)
    ->Arg(1 << 30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
// The argument is the hole's size.
BENCHMARK_CAPTURE(CloseWithLargeSettings, sparse_changed, Changed, &WriteSparseSettings)
    ->Arg(3LL << 30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(CloseWithLargeSettings, hole_only, Changed, &WriteHoleOnly)
    ->Arg(16LL << 30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// What starting costs with the same files: the settings are read for their two values.
void LoadLargeSettings(benchmark::State& state, MakeSettings make) {
    QTemporaryDir dir;
    if (!dir.isValid() || !RoomFor(dir, state.range(0))) {
        state.SkipWithError("no temporary folder with room for the settings file");
        return;
    }
    const QString path = dir.filePath(QStringLiteral("Morvane.INI"));
    const qint64 size = make(path, state.range(0));
    if (size < 0) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    int failed = 0;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(files::LoadSettings(path));
        } catch (const std::exception& e) {
            ++failed;
            state.SetLabel(e.what());
        }
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_MB"] = double(size) / 1e6;
    state.counters["failed"] = failed / std::max<double>(1, double(state.iterations()));
}
BENCHMARK_CAPTURE(LoadLargeSettings, filled, &WriteLargeSettings)
    ->Arg(4900 << 10)
    ->Arg(50 << 20)
    ->Arg(1 << 30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadLargeSettings, settings_last, &WriteSettingsLast)
    ->Arg(50 << 20)
    ->Arg(1 << 30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadLargeSettings, sparse, &WriteSparseSettings)
    ->Arg(3LL << 30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK_CAPTURE(LoadLargeSettings, hole_only, &WriteHoleOnly)
    ->Arg(16LL << 30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

// Runs saved inputs through the fuzz checks without libFuzzer, so that every input that once
// broke a reader stays a test in the ordinary build.
//   fuzz_replay progress|settings|picture FILE-OR-FOLDER...
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstring>

#include "checks.h"

namespace {

using Check = void (*)(const std::uint8_t*, std::size_t);

Check CheckNamed(const char* name) {
    if (std::strcmp(name, "progress") == 0) return fuzz::CheckProgressFile;
    if (std::strcmp(name, "settings") == 0) return fuzz::CheckSettingsFile;
    if (std::strcmp(name, "picture") == 0) return fuzz::CheckPicture;
    return nullptr;
}

bool Replay(Check check, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    std::printf("%s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
    std::fflush(stdout);
    // A failing check aborts the program after naming what went wrong.
    check(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const Check check = argc >= 3 ? CheckNamed(argv[1]) : nullptr;
    if (check == nullptr) {
        std::fprintf(stderr, "usage: %s progress|settings|picture FILE-OR-FOLDER...\n", argv[0]);
        return 2;
    }
    int replayed = 0;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(path);
        if (!info.exists()) {
            std::fprintf(stderr, "no such file or folder: %s\n", argv[i]);
            return 1;
        }
        QStringList files;
        if (info.isDir()) {
            for (const QString& name : QDir(path).entryList(QDir::Files, QDir::Name))
                files.append(path + QLatin1Char('/') + name);
        } else {
            files.append(path);
        }
        for (const QString& file : files) {
            if (!Replay(check, file)) return 1;
            ++replayed;
        }
    }
    // A folder that lost its inputs must not pass as a replay that found nothing wrong.
    if (replayed == 0) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    std::printf("%d inputs replayed through the %s check\n", replayed, argv[1]);
    return 0;
}

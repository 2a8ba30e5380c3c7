#include "filelayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "fileerror.h"

namespace settings {

namespace {

// Qt keeps only a coarse error class, but the error number of the failed system call is still
// in errno right after the call returns; each step clears errno first so a stale one is not
// taken for its own.
QString KindAfterFailure(int errorNumber, QFileDevice::FileError error) {
    return errorNumber != 0 ? KindOfErrno(errorNumber) : KindOfFileError(error);
}

// ENOENT means a missing folder rather than a missing file when the folder is not there.
QString KindForMissing(int errorNumber, const QString& path, QString kind) {
    if (errorNumber == ENOENT && !QFileInfo(path).absoluteDir().exists())
        return QString::fromLatin1(kinds::PathNotFound);
    return kind;
}

// Writes and flushes; a short write without an error number is a disk that filled up.
QString WriteAndFlush(QFileDevice& file, const QByteArray& data) {
    errno = 0;
    const qint64 written = file.write(data);
    if (written != data.size()) {
        if (written >= 0 && errno == 0) return QString::fromLatin1(kinds::DiskFull);
        return KindAfterFailure(errno, file.error());
    }
    errno = 0;
    if (!file.flush()) return KindAfterFailure(errno, file.error());
    return {};
}

}  // namespace

bool FileLayer::IsFile(const QString& path) {
    return QFileInfo(path).isFile();
}

QString FileLayer::Open(QFile& file, QIODevice::OpenMode mode) {
    errno = 0;
    if (file.open(mode)) return {};
    const int errorNumber = errno;
    return KindForMissing(errorNumber, file.fileName(), KindAfterFailure(errorNumber, file.error()));
}

QString FileLayer::Read(QFile& file, qint64 maxBytes, QByteArray& data) {
    constexpr qint64 chunk = 64 * 1024;
    char buffer[chunk];
    qint64 total = 0;
    while (maxBytes < 0 || total < maxBytes) {
        const qint64 want = maxBytes < 0 ? chunk : std::min(chunk, maxBytes - total);
        errno = 0;
        const qint64 got = file.read(buffer, want);
        if (got < 0) return KindAfterFailure(errno, file.error());
        if (got == 0) break;
        data.append(buffer, got);
        total += got;
    }
    return {};
}

QString FileLayer::MakeFolder(const QString& path) {
    errno = 0;
    if (QDir().mkpath(path)) return {};
    const int errorNumber = errno;
    // A file in the way of a folder is met as "exists" by mkdir, which is no help to the player.
    if (errorNumber == EEXIST || errorNumber == 0) return QString::fromLatin1(kinds::PathNotFound);
    if (errorNumber == ENOENT) return QString::fromLatin1(kinds::PathNotFound);
    return KindOfErrno(errorNumber);
}

QString FileLayer::BeginSave(QSaveFile& file) {
    // QSaveFile refuses a folder without an error number; say what is in the way.
    if (QFileInfo(file.fileName()).isDir()) return QString::fromLatin1(kinds::IsFolder);
    errno = 0;
    if (file.open(QIODevice::WriteOnly)) return {};
    const int errorNumber = errno;
    // Creating a file fails with ENOENT only when its folder is missing.
    if (errorNumber == ENOENT) return QString::fromLatin1(kinds::PathNotFound);
    return KindAfterFailure(errorNumber, file.error());
}

QString FileLayer::Write(QSaveFile& file, const QByteArray& data) {
    return WriteAndFlush(file, data);
}

QString FileLayer::Commit(QSaveFile& file) {
    errno = 0;
    if (file.commit()) return {};
    return KindAfterFailure(errno, file.error());
}

QString FileLayer::Overwrite(QFile& file, const QByteArray& data) {
    errno = 0;
    if (!file.seek(0)) return KindAfterFailure(errno, file.error());
    return WriteAndFlush(file, data);
}

QString FileLayer::Resize(QFile& file, qint64 size) {
    errno = 0;
    if (!file.resize(size)) return KindAfterFailure(errno, file.error());
    return {};
}

QString FileLayer::Sync(QFile& file) {
#ifdef Q_OS_UNIX
    // As the replacement through a temporary file does before its rename. EINVAL is a file
    // system that has nothing to sync; every other refusal is a write that may be lost.
    if (::fsync(file.handle()) != 0 && errno != EINVAL) return KindOfErrno(errno);
#else
    Q_UNUSED(file);
#endif
    return {};
}

}  // namespace settings

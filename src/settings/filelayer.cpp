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
FileStatus StatusAfterFailure(int errorNumber, QFileDevice::FileError error) {
    return errorNumber != 0 ? StatusOfErrno(errorNumber) : StatusOfFileError(error);
}

// ENOENT means a missing folder rather than a missing file when the folder is not there.
FileStatus StatusForMissing(int errorNumber, const QString& path, FileStatus status) {
    if (errorNumber == ENOENT && !QFileInfo(path).absoluteDir().exists()) return FileFault::PathNotFound;
    return status;
}

// Writes and flushes; a short write without an error number is a disk that filled up.
FileStatus WriteAndFlush(QFileDevice& file, const QByteArray& data) {
    errno = 0;
    const qint64 written = file.write(data);
    if (written != data.size()) {
        if (written >= 0 && errno == 0) return FileFault::DiskFull;
        return StatusAfterFailure(errno, file.error());
    }
    errno = 0;
    if (!file.flush()) return StatusAfterFailure(errno, file.error());
    return {};
}

}  // namespace

bool FileLayer::IsFile(const QString& path) { return QFileInfo(path).isFile(); }

FileStatus FileLayer::Open(QFile& file, QIODevice::OpenMode mode) {
    errno = 0;
    if (file.open(mode)) return {};
    const int errorNumber = errno;
    return StatusForMissing(errorNumber, file.fileName(), StatusAfterFailure(errorNumber, file.error()));
}

FileStatus FileLayer::Read(QFile& file, qint64 maxBytes, QByteArray& data) {
    constexpr qint64 chunk = 64 * 1024;
    char buffer[chunk];
    qint64 total = 0;
    while (maxBytes < 0 || total < maxBytes) {
        const qint64 want = maxBytes < 0 ? chunk : std::min(chunk, maxBytes - total);
        errno = 0;
        const qint64 got = file.read(buffer, want);
        if (got < 0) return StatusAfterFailure(errno, file.error());
        if (got == 0) break;
        data.append(buffer, got);
        total += got;
    }
    return {};
}

FileStatus FileLayer::MakeFolder(const QString& path) {
    errno = 0;
    if (QDir().mkpath(path)) return {};
    const int errorNumber = errno;
    // A file in the way of a folder is met as "exists" by mkdir, which is no help to the player.
    if (errorNumber == EEXIST || errorNumber == 0 || errorNumber == ENOENT) return FileFault::PathNotFound;
    return StatusOfErrno(errorNumber);
}

FileStatus FileLayer::BeginSave(QSaveFile& file) {
    // QSaveFile refuses a folder without an error number; say what is in the way.
    if (QFileInfo(file.fileName()).isDir()) return FileFault::IsFolder;
    errno = 0;
    if (file.open(QIODevice::WriteOnly)) return {};
    const int errorNumber = errno;
    // Creating a file fails with ENOENT only when its folder is missing.
    if (errorNumber == ENOENT) return FileFault::PathNotFound;
    return StatusAfterFailure(errorNumber, file.error());
}

FileStatus FileLayer::Write(QSaveFile& file, const QByteArray& data) { return WriteAndFlush(file, data); }

FileStatus FileLayer::Commit(QSaveFile& file) {
    errno = 0;
    if (file.commit()) return {};
    return StatusAfterFailure(errno, file.error());
}

FileStatus FileLayer::Overwrite(QFile& file, const QByteArray& data) {
    errno = 0;
    if (!file.seek(0)) return StatusAfterFailure(errno, file.error());
    return WriteAndFlush(file, data);
}

FileStatus FileLayer::Resize(QFile& file, qint64 size) {
    errno = 0;
    if (!file.resize(size)) return StatusAfterFailure(errno, file.error());
    return {};
}

FileStatus FileLayer::Sync(QFile& file) {
#ifdef Q_OS_UNIX
    // As the replacement through a temporary file does before its rename. EINVAL is a file
    // system that has nothing to sync; every other refusal is a write that may be lost.
    if (::fsync(file.handle()) != 0 && errno != EINVAL) return StatusOfErrno(errno);
#else
    Q_UNUSED(file);
#endif
    return {};
}

}  // namespace settings

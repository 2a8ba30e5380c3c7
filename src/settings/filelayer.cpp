#include "filelayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What the name holds when it is something other than a regular file; success when it is a
// regular file or nothing.
FileStatus NotRegular(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return {};
    return S_ISDIR(status.st_mode) ? FileFault::IsFolder : FileFault::NotRegularFile;
}

FileStatus StatusOfOpen(int errorNumber) {
    // O_NOFOLLOW answers a link with ELOOP; a pipe without a reader, opened not to wait, ENXIO.
    if (errorNumber == ELOOP || errorNumber == ENXIO) return FileFault::NotRegularFile;
    if (errorNumber == ENOENT) return FileFault::PathNotFound;
    return StatusOfErrno(errorNumber);
}

enum class Opened { Locked, Unlockable, Refused };

// Opens the regular file at path, creating it when missing, and locks it. Nothing but a regular
// file is opened: the name is looked at first, and the open neither follows a link nor waits on
// a pipe or a device put there meanwhile. A copy that holds the lock is waited for LockWaitMs at
// most. After the wait the name may no longer lead to the file that was locked (its holder
// renamed or removed it): then the lock goes and the name is opened afresh.
// With readOnlyWillDo, an existing file that may only be read is locked all the same (a lock
// needs no write access); `opened` then says whether the folder refused to create the file.
FileStatus OpenLocked(const QString& path, bool readOnlyWillDo, int& fd, Opened& opened) {
    const QByteArray name = QFile::encodeName(path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        struct stat before {};
        const bool existed = ::lstat(name.constData(), &before) == 0;
        if (!existed && errno != ENOENT) return StatusOfOpen(errno);
        if (existed) {
            if (const FileStatus status = NotRegular(before); status.Failed()) return status;
        }
        constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | Flags, 0666);
        if (fd < 0 && readOnlyWillDo && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            const int refusal = errno;
            fd = ::open(name.constData(), O_RDONLY | Flags);
            if (fd < 0 && errno == ENOENT) {
                opened = Opened::Refused;
                return StatusOfErrno(refusal);
            }
            if (fd < 0) errno = refusal;
        }
        if (fd < 0) {
            if (errno == EINTR) continue;
            return StatusOfOpen(errno);
        }
        struct stat held {};
        const FileStatus what = ::fstat(fd, &held) != 0 ? StatusOfErrno(errno) : NotRegular(held);
        if (what.Failed()) {
            ::close(fd);
            fd = -1;
            return what;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int refusal = errno;
            if (refusal == ENOLCK || refusal == EOPNOTSUPP || refusal == EINVAL) {
                // A file system without locks: the file is used all the same.
                opened = Opened::Unlockable;
                return {};
            }
            ::close(fd);
            fd = -1;
            if (refusal != EWOULDBLOCK && refusal != EINTR) return StatusOfErrno(refusal);
            if (waited.elapsed() >= LockWaitMs) return FileFault::AnotherCopySaving;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        struct stat now {};
        if (::lstat(name.constData(), &now) == 0 && SameFile(now, held)) {
            opened = Opened::Locked;
            return {};
        }
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

NewFile::NewFile(const QString& target) : target_(target), temp_(target + QStringLiteral(".new")) {}

NewFile::~NewFile() {
    if (fd_ < 0) return;
    // Removed while it is still locked, so that a copy waiting for it opens a new one.
    if (!committed_) ::unlink(QFile::encodeName(temp_).constData());
    ::close(fd_);
}

FileLock::~FileLock() {
    if (fd_ < 0) return;
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

FileStatus FileLayer::Lock(const QString& path, FileLock& lock) {
    int fd = -1;
    Opened opened = Opened::Locked;
    const FileStatus status = OpenLocked(path, true, fd, opened);
    if (opened == Opened::Refused) return {};  // the folder takes no lock file: saved unlocked
    if (status.Failed()) return status;
    if (opened == Opened::Unlockable) {
        ::close(fd);
        return {};
    }
    lock.path_ = path;
    lock.fd_ = fd;
    return {};
}

FileStatus FileLayer::BeginSave(NewFile& file) {
    const QByteArray target = QFile::encodeName(file.target_);
    struct stat old {};
    const bool existed = ::stat(target.constData(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) return FileFault::IsFolder;
    Opened opened = Opened::Locked;
    if (FileStatus status = OpenLocked(file.temp_, false, file.fd_, opened); status.Failed()) return status;
    // A temporary file left by a save that was killed is taken over: emptied and used.
    if (::ftruncate(file.fd_, 0) != 0) return StatusOfErrno(errno);
    // The new file keeps the old one's permissions.
    if (existed && ::fchmod(file.fd_, old.st_mode & 07777) != 0) return StatusOfErrno(errno);
    return {};
}

FileStatus FileLayer::Write(NewFile& file, const QByteArray& data) {
    const char* bytes = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(file.fd_, bytes, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return StatusOfErrno(errno);
        if (written == 0) return FileFault::DiskFull;
        bytes += written;
        left -= written;
    }
    return {};
}

FileStatus FileLayer::SyncNew(NewFile& file) {
    // EINVAL is a file system that has nothing to sync; every other refusal is a write that may
    // be lost, and the old file must stay.
    if (::fsync(file.fd_) != 0 && errno != EINVAL) return StatusOfErrno(errno);
    return {};
}

FileStatus FileLayer::Commit(NewFile& file) {
    if (::rename(QFile::encodeName(file.temp_).constData(), QFile::encodeName(file.target_).constData()) != 0)
        return errno == EXDEV || errno == EBUSY ? FileStatus(FileFault::CannotReplace) : StatusOfErrno(errno);
    file.committed_ = true;
    return {};
}

FileStatus FileLayer::SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that may be written but not read cannot be synced by us; the rename stands.
    if (fd < 0) return errno == EACCES ? FileStatus() : StatusOfErrno(errno);
    const int result = ::fsync(fd);
    const int errorNumber = errno;
    ::close(fd);
    if (result != 0 && errorNumber != EINVAL) return StatusOfErrno(errorNumber);
    return {};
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
    // As the replacement through a temporary file does before its rename.
    if (::fsync(file.handle()) != 0 && errno != EINVAL) return StatusOfErrno(errno);
    return {};
}

}  // namespace settings

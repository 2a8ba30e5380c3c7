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
#ifdef __linux__
#include <sys/fsuid.h>
#endif

#include "fileerror.h"

namespace files {

namespace {

// Every open of the game's files: a link put in a file's place is not followed (the link rule
// has decided before), a pipe or a device does not keep the open waiting, and no program the
// game starts inherits the descriptor.
constexpr int Careful = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// As many links in a row as the kernel follows.
constexpr int MaxLinks = 40;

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

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What the name holds when it is something other than a regular file; success when it is a
// regular file.
FileStatus NotRegular(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return {};
    return S_ISDIR(status.st_mode) ? FileFault::IsFolder : FileFault::NotRegularFile;
}

// An open refused: O_NOFOLLOW answers a link with ELOOP, a pipe without a reader opened not to
// wait answers ENXIO; both are something other than a regular file.
FileStatus StatusOfOpen(int errorNumber, const QString& path) {
    if (errorNumber == ELOOP || errorNumber == ENXIO) return FileFault::NotRegularFile;
    return StatusForMissing(errorNumber, path, StatusOfErrno(errorNumber));
}

FileStatus Named(FileStatus status, const QString& path) {
    if (status.Failed() && status.file.isEmpty()) status.file = path;
    return status;
}

int OpenCarefully(const QByteArray& name, int flags, mode_t mode = 0666) {
    int fd = -1;
    do {
        fd = ::open(name.constData(), flags | Careful, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The descriptor holds a regular file; it can be read and written without waiting from now on.
FileStatus RegularOnDescriptor(int fd, struct stat& held) {
    if (::fstat(fd, &held) != 0) return StatusOfErrno(errno);
    if (FileStatus status = NotRegular(held); status.Failed()) return status;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return {};
}

// A file that may be written over in place: the player's, with no second name through which
// another user reaches it (or through which the player's own file elsewhere would change).
FileStatus OursAlone(const struct stat& held) {
    if (held.st_uid != PlayerId()) return FileFault::OtherUsersFile;
    if (held.st_nlink != 1) return FileFault::MoreThanOneName;
    return {};
}

enum class Use {
    Lock,       // a lock file: opened for its lock only, never written
    Temporary,  // a temporary file: written, so only the player's, with one name
};

enum class Opened { Locked, Unlockable, FolderRefused };

bool Refusal(int errorNumber) { return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS; }

// What is under a name that could not be opened, or that may not be used: refused with its own
// words, or removed so that the caller can make the file anew. Only a temporary file is removed:
// a link, or a regular file that cannot or may not be written (another user's, one with a second
// name, one the player made read-only). A lock file is never written, so a regular one does for a
// lock whoever owns it, as long as it can be opened. Returns success when the name was cleared.
FileStatus ClearOrRefuse(const QByteArray& name, Use use, int openError) {
    struct stat found {};
    if (::lstat(name.constData(), &found) != 0) return errno == ENOENT ? FileStatus() : StatusOfErrno(errno);
    const bool link = S_ISLNK(found.st_mode);
    const bool regular = S_ISREG(found.st_mode);
    if (use == Use::Temporary && (link || regular)) {
        if (::unlink(name.constData()) == 0 || errno == ENOENT) return {};
        // A sticky folder keeps another user's entries from being removed.
        return found.st_uid != PlayerId() ? FileStatus(FileFault::OtherUsersFile) : StatusOfErrno(errno);
    }
    if (link) return FileFault::NotRegularFile;
    if (!regular) return NotRegular(found);
    if (found.st_uid != PlayerId() && Refusal(openError)) return FileFault::OtherUsersFile;
    return StatusOfOpen(openError, QFile::decodeName(name));
}

// One try at the lock on fd, the file opened at name and found to be `held`, without waiting.
enum class Tried {
    Locked,
    Unlockable,  // a file system without locks: the file is used all the same
    Held,        // another copy holds it
    Moved,       // the name no longer leads to the file locked: its holder renamed or removed it
};
FileStatus TryLock(int fd, const QByteArray& name, const struct stat& held, Tried& tried) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int refusal = errno;
        if (refusal == ENOLCK || refusal == EOPNOTSUPP || refusal == EINVAL) {
            tried = Tried::Unlockable;
            return {};
        }
        if (refusal != EWOULDBLOCK && refusal != EINTR) return StatusOfErrno(refusal);
        tried = Tried::Held;
        return {};
    }
    struct stat now {};
    tried = ::lstat(name.constData(), &now) == 0 && SameFile(now, held) ? Tried::Locked : Tried::Moved;
    return {};
}

// Opens the regular file at path, creating it when missing, and locks it. Nothing but a regular
// file is opened, and the open neither follows a link nor waits on a pipe or a device. A copy
// that holds the lock is waited for LockWaitMs at most. After the wait the name may no longer
// lead to the file that was locked (its holder renamed or removed it): then the lock goes and the
// name is opened afresh. A lock file that may only be read is locked all the same (a lock needs
// no write access); `opened` then says whether the folder refused to create one.
FileStatus OpenLocked(const QString& path, Use use, int& fd, Opened& opened) {
    const QByteArray name = QFile::encodeName(path);
    QElapsedTimer waited;
    waited.start();
    for (int attempt = 0;; ++attempt) {
        // Another user swapping names under us could keep this going: a moment is all it gets.
        if (attempt > 0 && waited.elapsed() >= LockWaitMs) return FileFault::InUse;
        fd = OpenCarefully(name, O_WRONLY);
        if (fd < 0 && errno == ENOENT) {
            fd = OpenCarefully(name, O_WRONLY | O_CREAT | O_EXCL);
            if (fd < 0 && errno == EEXIST) continue;  // made by another copy meanwhile
            if (fd < 0) {
                const int refusal = errno;
                if (use == Use::Lock && Refusal(refusal)) opened = Opened::FolderRefused;
                // Nothing to find when making a file: the folder is gone.
                return refusal == ENOENT ? FileFault::PathNotFound : StatusOfOpen(refusal, path);
            }
        } else if (fd < 0 && use == Use::Lock && Refusal(errno)) {
            const int refusal = errno;
            fd = OpenCarefully(name, O_RDONLY);
            if (fd < 0) {
                if (errno == ENOENT) continue;  // gone meanwhile: made anew
                return ClearOrRefuse(name, use, refusal);
            }
        } else if (fd < 0) {
            if (const FileStatus status = ClearOrRefuse(name, use, errno); status.Failed()) return status;
            continue;
        }

        struct stat held {};
        FileStatus what = RegularOnDescriptor(fd, held);
        if (!what.Failed() && use == Use::Temporary && OursAlone(held).Failed()) {
            // Found open to writing but not ours to write: removed, and made anew.
            ::close(fd);
            fd = -1;
            if (const FileStatus status = ClearOrRefuse(name, use, EACCES); status.Failed()) return status;
            continue;
        }
        if (what.Failed()) {
            ::close(fd);
            fd = -1;
            return what;
        }
        Tried tried = Tried::Held;
        const FileStatus status = TryLock(fd, name, held, tried);
        if (!status.Failed() && (tried == Tried::Locked || tried == Tried::Unlockable)) {
            opened = tried == Tried::Locked ? Opened::Locked : Opened::Unlockable;
            return {};
        }
        ::close(fd);
        fd = -1;
        if (status.Failed()) return status;
        if (tried == Tried::Held) {
            if (waited.elapsed() >= LockWaitMs)
                return use == Use::Lock && held.st_uid != PlayerId() ? FileFault::OtherUsersFile
                                                                     : FileFault::AnotherCopySaving;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            attempt = -1;  // waiting for a holder is no swapping of names
        }
    }
}

// The faults that are the file's own, where the lock or temporary file is named: something in
// its place, or another user's.
bool InTheWay(const FileStatus& status) {
    switch (status.fault) {
    case FileFault::NotRegularFile:
    case FileFault::IsFolder:
    case FileFault::OtherUsersFile: return true;
    default: return false;
    }
}

}  // namespace

unsigned PlayerId() {
#ifdef __linux__
    // The file-system user, which the kernel's own link rules compare with; an id of -1 is
    // refused, so the call only tells.
    return static_cast<unsigned>(::setfsuid(static_cast<uid_t>(-1)));
#else
    return ::geteuid();
#endif
}

FileStatus ResolveLinks(const QString& path, QString& target) {
    target = path;
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        const QByteArray name = QFile::encodeName(target);
        struct stat status {};
        if (::lstat(name.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) return {};
        if (status.st_uid != PlayerId()) return FileStatus(FileFault::OtherUsersLink, target);
        QByteArray leadsTo(std::max<qsizetype>(status.st_size, 0) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), leadsTo.data(), size_t(leadsTo.size()));
        if (length < 0) return FileStatus(StatusOfErrno(errno).fault, target);
        if (length >= leadsTo.size()) continue;  // changed meanwhile: looked at again
        leadsTo.truncate(length);
        const QString next = QFile::decodeName(leadsTo);
        // A relative link leads from its own folder; ".." is left to the kernel, which knows
        // where the folder really is.
        target = QDir::isAbsolutePath(next) ? next : QFileInfo(target).path() + QLatin1Char('/') + next;
    }
    return FileStatus(FileFault::LinkLoop, path);
}

bool FileLayer::IsFile(const QString& path) { return QFileInfo(path).isFile(); }

FileStatus FileLayer::Open(QFile& file, QIODevice::OpenMode mode) {
    const bool writing = mode & QIODevice::WriteOnly;
    int flags = !writing ? O_RDONLY : (mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
    if (writing && !(mode & QIODevice::ExistingOnly)) flags |= O_CREAT;
    if (writing && (mode & QIODevice::Truncate)) flags |= O_TRUNC;
    const QByteArray name = QFile::encodeName(file.fileName());
    const int fd = OpenCarefully(name, flags);
    if (fd < 0) return StatusOfOpen(errno, file.fileName());
    struct stat held {};
    FileStatus status = RegularOnDescriptor(fd, held);
    if (!status.Failed() && writing) status = OursAlone(held);
    if (!status.Failed() && !file.open(fd, mode, QFileDevice::AutoCloseHandle))
        status = StatusOfFileError(file.error());
    if (status.Failed()) ::close(fd);
    return status;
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

NewFile::NewFile(const QString& target) : target_(target), temp_(target + QStringLiteral(".new")) {}

NewFile::~NewFile() {
    if (fd_ < 0) return;
    // Removed while it is still locked, so that a copy waiting for it opens a new one.
    if (!committed_) ::unlink(QFile::encodeName(temp_).constData());
    ::close(fd_);
}

FileLock::~FileLock() {
    if (fd_ < 0) return;
    if (!path_.isEmpty()) ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

FileStatus FileLayer::Lock(const QString& path, FileLock& lock) {
    int fd = -1;
    Opened opened = Opened::Locked;
    const FileStatus status = OpenLocked(path, Use::Lock, fd, opened);
    if (opened == Opened::FolderRefused) {
        lock.folderRefused_ = true;
        return {};
    }
    if (status.Failed()) return InTheWay(status) ? Named(status, path) : status;
    if (opened == Opened::Unlockable) {
        ::close(fd);
        return {};
    }
    lock.path_ = path;
    lock.fd_ = fd;
    return {};
}

FileStatus FileLayer::LockItself(const QString& path, FileLock& lock) {
    const QByteArray name = QFile::encodeName(path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int fd = OpenCarefully(name, O_RDONLY);
        if (fd < 0) return errno == ENOENT ? FileStatus() : StatusOfOpen(errno, path);
        struct stat held {};
        if (const FileStatus status = RegularOnDescriptor(fd, held); status.Failed()) {
            ::close(fd);
            return status;
        }
        Tried tried = Tried::Held;
        const FileStatus status = TryLock(fd, name, held, tried);
        if (!status.Failed() && tried == Tried::Locked) {
            lock.fd_ = fd;
            return {};
        }
        ::close(fd);
        if (status.Failed() || tried == Tried::Unlockable) return status;
        if (tried == Tried::Held) {
            if (waited.elapsed() >= LockWaitMs) return FileFault::AnotherCopySaving;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

FileStatus FileLayer::BeginSave(NewFile& file) {
    struct stat old {};
    const bool existed = ::lstat(QFile::encodeName(file.target_).constData(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) return FileFault::IsFolder;
    Opened opened = Opened::Locked;
    if (FileStatus status = OpenLocked(file.temp_, Use::Temporary, file.fd_, opened); status.Failed())
        return InTheWay(status) ? Named(status, file.temp_) : status;
    // A temporary file left by a save that was killed is taken over: emptied and used.
    if (::ftruncate(file.fd_, 0) != 0) return StatusOfErrno(errno);
    // The new file keeps the old one's permissions.
    if (existed && S_ISREG(old.st_mode) && ::fchmod(file.fd_, old.st_mode & 07777) != 0) return StatusOfErrno(errno);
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

FileStatus FileLayer::Copy(NewFile& file, QFile& source, qint64 from, qint64 length, const QDeadlineTimer& deadline) {
    // In pieces small enough that the deadline is looked at often.
    constexpr qint64 Piece = 4 << 20;
    const int in = source.handle();
    off_t at = from;
    bool kernel = true;
    QByteArray buffer;
    while (length != 0) {
        if (deadline.hasExpired()) return FileFault::TooLargeToRewrite;
        const qint64 want = length < 0 ? Piece : std::min(Piece, length);
        ssize_t copied = -1;
        if (kernel) {
            copied = ::copy_file_range(in, &at, file.fd_, nullptr, size_t(want), 0);
            if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                kernel = false;  // a file system or kernel that cannot: copied through memory
                continue;
            }
        } else {
            buffer.resize(std::min<qint64>(want, 64 << 10));
            copied = ::pread(in, buffer.data(), size_t(buffer.size()), at);
            if (copied > 0) {
                buffer.truncate(copied);
                if (const FileStatus status = Write(file, buffer); status.Failed()) return status;
                at += copied;
            }
        }
        if (copied < 0 && errno == EINTR) continue;
        if (copied < 0) return StatusOfErrno(errno);
        if (copied == 0) {
            if (length < 0) break;
            return FileFault::ReadBeyondEnd;  // the old file was cut meanwhile
        }
        if (length > 0) length -= copied;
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
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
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

}  // namespace files

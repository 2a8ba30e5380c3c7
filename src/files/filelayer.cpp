#include "filelayer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/fsuid.h>
#endif

namespace files {

namespace {

// Every open of the game's files: a link put in a file's place is not followed (the walk has
// decided on links before), a pipe or a device does not keep the open waiting, and no program the
// game starts inherits the descriptor.
constexpr int Careful = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// As many links in a row as the kernel follows.
constexpr int MaxLinks = 40;

constexpr char AccessList[] = "system.posix_acl_access";

int OpenAt(int folder, const QByteArray& name, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::openat(folder, name.constData(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

QString Joined(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// What the name holds when it is something other than a regular file; success when it is one.
FileStatus NotRegular(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return {};
    return S_ISDIR(status.st_mode) ? FileFault::IsFolder : FileFault::NotRegularFile;
}

// An open refused: O_NOFOLLOW answers a link with ELOOP, a pipe without a reader opened not to
// wait answers ENXIO; both are something other than a regular file.
FileStatus StatusOfOpen(int errorNumber) {
    return errorNumber == ELOOP || errorNumber == ENXIO ? FileStatus(FileFault::NotRegularFile)
                                                        : StatusOfErrno(errorNumber);
}

// The descriptor holds a regular file; it is read and written without waiting from now on.
FileStatus Regular(int fd, struct stat& held) {
    if (::fstat(fd, &held) != 0) return StatusOfErrno(errno);
    if (FileStatus status = NotRegular(held); status.Failed()) return status;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return {};
}

// A file that may be written: the player's, with no second name through which another user
// reaches it (or through which the player's own file elsewhere would change).
FileStatus OursAlone(const struct stat& held) {
    if (held.st_uid != PlayerId()) return FileFault::OtherUsersFile;
    if (held.st_nlink != 1) return FileFault::MoreThanOneName;
    return {};
}

bool Refusal(int errorNumber) { return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS; }

// A fault that is the lock or temporary file's own names that file: something in its place, or
// another user's.
FileStatus Naming(FileStatus status, const QString& file) {
    if (status.fault == FileFault::NotRegularFile || status.fault == FileFault::IsFolder ||
        status.fault == FileFault::OtherUsersFile)
        status.file = file;
    return status;
}

// What a temporary file's name holds when it may not be written: removed, where it is a link or a
// regular file and may be (success: the name is free), or refused in its own words.
FileStatus Remove(int folder, const QByteArray& name) {
    struct stat found {};
    if (::fstatat(folder, name.constData(), &found, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? FileStatus() : StatusOfErrno(errno);
    if (!S_ISLNK(found.st_mode) && !S_ISREG(found.st_mode)) return NotRegular(found);
    if (::unlinkat(folder, name.constData(), 0) == 0 || errno == ENOENT) return {};
    // A sticky folder keeps another user's entries from being removed.
    return found.st_uid != PlayerId() ? FileStatus(FileFault::OtherUsersFile) : StatusOfErrno(errno);
}

// Why a lock file that could be neither written nor read was refused.
FileStatus Refused(int folder, const QByteArray& name, int refusal) {
    struct stat found {};
    if (::fstatat(folder, name.constData(), &found, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(found.st_mode) &&
        found.st_uid != PlayerId())
        return FileFault::OtherUsersFile;
    return StatusOfOpen(refusal);
}

enum class Tried {
    Again,  // the name changed under the try: tried again at once
    Busy,   // another copy holds the lock
    Held,
};

// Tries attempt until it holds its lock or fails, waiting LockWaitMs at most for a copy that holds
// it. Another user swapping names under us gets no more than that either.
template <typename Attempt>
FileStatus Waiting(Attempt attempt) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        Tried tried = Tried::Again;
        if (FileStatus status = attempt(tried); status.Failed() || tried == Tried::Held) return status;
        if (waited.elapsed() >= LockWaitMs) return FileFault::AnotherCopySaving;
        if (tried == Tried::Busy) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The mode open(2) gives a new file under the process's umask. The umask is read from the
// process's status: umask(2) tells it only by changing it, which would race with another thread
// that makes a file. Where it cannot be read, the player's alone.
mode_t ModeOfANewFile() {
    const Descriptor status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    char text[2048];
    const ssize_t size = status.IsOpen() ? ::read(status.Fd(), text, sizeof text - 1) : -1;
    if (size <= 0) return 0600;
    text[size] = '\0';
    const char* line = std::strstr(text, "\nUmask:");
    if (!line) return 0600;
    char* end = nullptr;
    const unsigned long mask = std::strtoul(line + 7, &end, 8);
    return end == line + 7 ? 0600 : mode_t(0666 & ~mask);
}

// Gives fd the mode, group and access list of the old file; false where the group or the list
// could not be kept, and fd is then left to the player alone. With no old file, the mode the
// umask gives a new one.
bool KeepAccess(int fd, int old) {
    if (old < 0) {
        ::fchmod(fd, ModeOfANewFile());
        return true;
    }
    struct stat was {};
    struct stat now {};
    if (::fstat(old, &was) != 0 || ::fstat(fd, &now) != 0) return false;
    bool kept = was.st_gid == now.st_gid || ::fchown(fd, uid_t(-1), was.st_gid) == 0;
    const mode_t mode = was.st_mode & (kept ? 07777 : 0700);
    kept = ::fchmod(fd, mode) == 0 && kept;
    const ssize_t size = ::fgetxattr(old, AccessList, nullptr, 0);
    QByteArray list(std::max<ssize_t>(size, 0), Qt::Uninitialized);
    if (size > 0 && ::fgetxattr(old, AccessList, list.data(), size_t(size)) == size) {
        if (!kept || ::fsetxattr(fd, AccessList, list.constData(), size_t(size), 0) != 0) kept = false;
    } else {
        // A list the folder's default gave the new file is no list the old one had.
        ::fremovexattr(fd, AccessList);
    }
    if (!kept) {
        ::fremovexattr(fd, AccessList);
        ::fchmod(fd, mode & 0700);
    }
    return kept;
}

// One piece copied by the kernel; false where it cannot copy between these files at all.
bool InKernel(int from, qint64 offset, int to, qint64 at, qint64 want, ssize_t& copied) {
    loff_t in = offset;
    loff_t out = at;
    do {
        copied = ::copy_file_range(from, &in, to, &out, size_t(want), 0);
    } while (copied < 0 && errno == EINTR);
    return !(copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP));
}

// One piece through memory.
FileStatus ThroughMemory(FileLayer& files, int from, qint64 offset, int to, qint64 at, qint64 want, qint64& copied) {
    QByteArray buffer;
    if (FileStatus status = files.Read(from, offset, std::min<qint64>(want, 64 << 10), buffer); status.Failed())
        return status;
    copied = buffer.size();
    return files.Write(to, at, buffer);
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

void Descriptor::Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

qint64 SizeOf(int fd) {
    struct stat held {};
    return ::fstat(fd, &held) == 0 ? qint64(held.st_size) : -1;
}

FileStatus FileLayer::Find(const QString& path, FilePlace& place, bool makeFolders) {
    if (path.isEmpty()) return FileFault::PathNotFound;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    QStringList left = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (left.isEmpty()) return FileFault::IsFolder;
    Descriptor at(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!at.IsOpen()) return StatusOfErrno(errno);
    QString where = absolute ? QStringLiteral("/") : QString();
    bool linked = false;
    for (int links = 0;;) {
        const QString part = left.takeFirst();
        const QByteArray name = QFile::encodeName(part);
        const bool last = left.isEmpty();
        Descriptor next(OpenAt(at.Fd(), name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!next.IsOpen() && errno == ENOENT && !last && makeFolders) {
            if (::mkdirat(at.Fd(), name.constData(), 0777) != 0 && errno != EEXIST)
                return errno == ENOENT || errno == ENOTDIR ? FileStatus(FileFault::PathNotFound) : StatusOfErrno(errno);
            left.prepend(part);
            continue;
        }
        struct stat found {};
        if (!next.IsOpen() || ::fstat(next.Fd(), &found) != 0) {
            if (errno == ENOENT && last) {
                place.name = name;
                break;
            }
            return errno == ENOENT || errno == ENOTDIR ? FileStatus(FileFault::PathNotFound) : StatusOfErrno(errno);
        }
        if (S_ISLNK(found.st_mode)) {
            struct stat folder {};
            if (::fstat(at.Fd(), &folder) != 0) return StatusOfErrno(errno);
            const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
            const bool trusted = found.st_uid == PlayerId() || (!last && (!shared || found.st_uid == folder.st_uid));
            if (!trusted) return FileStatus(FileFault::OtherUsersLink, Joined(where, part));
            if (++links > MaxLinks) return FileFault::LinkLoop;
            QByteArray target(std::max<qsizetype>(found.st_size, 0) + 1, Qt::Uninitialized);
            const ssize_t length = ::readlinkat(next.Fd(), "", target.data(), size_t(target.size()));
            if (length < 0) return StatusOfErrno(errno);
            if (length == 0 || length >= target.size()) return FileFault::PathNotFound;
            target.truncate(length);
            // A relative link leads on from the folder it lies in.
            if (target.startsWith('/')) {
                at.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!at.IsOpen()) return StatusOfErrno(errno);
                where = QStringLiteral("/");
            }
            left = QFile::decodeName(target).split(QLatin1Char('/'), Qt::SkipEmptyParts) + left;
            if (left.isEmpty()) return FileFault::IsFolder;
            linked = true;
            continue;
        }
        if (last) {
            place.name = name;
            break;
        }
        if (!S_ISDIR(found.st_mode)) return FileFault::PathNotFound;
        at = std::move(next);
        where = Joined(where, part);
    }
    place.path = linked ? Joined(where, QFile::decodeName(place.name)) : path;
    // Opened for reading, where it may be, so that it can be synced; it is the folder walked to.
    if (const int readable = OpenAt(at.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); readable >= 0)
        at.Reset(readable);
    place.folder = std::move(at);
    return {};
}

FileStatus FileLayer::Open(const FilePlace& place, Access access, Descriptor& file) {
    const int flags = access == Access::Read ? O_RDONLY : O_RDWR;
    file.Reset(OpenAt(place.folder.Fd(), place.name, flags | Careful));
    if (!file.IsOpen()) return errno == EISDIR ? FileStatus(FileFault::IsFolder) : StatusOfOpen(errno);
    struct stat held {};
    FileStatus status = Regular(file.Fd(), held);
    if (!status.Failed() && access == Access::ReadWrite) status = OursAlone(held);
    if (status.Failed()) file.Reset();
    return status;
}

FileStatus FileLayer::Read(int fd, qint64 at, qint64 maxBytes, QByteArray& data) {
    constexpr qint64 Chunk = 64 * 1024;
    char buffer[Chunk];
    for (qint64 total = 0; maxBytes < 0 || total < maxBytes;) {
        const qint64 want = maxBytes < 0 ? Chunk : std::min(Chunk, maxBytes - total);
        const ssize_t got = ::pread(fd, buffer, size_t(want), at + total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return StatusOfErrno(errno);
        if (got == 0) break;
        data.append(buffer, got);
        total += got;
    }
    return {};
}

FileStatus FileLayer::TryLock(int folder, const QByteArray& name, int fd, bool& held) {
    held = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A file system without locks: the file is used all the same.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) {
            held = true;
            return {};
        }
        return errno == EWOULDBLOCK || errno == EINTR ? FileStatus() : StatusOfErrno(errno);
    }
    // Its holder may have renamed or removed the file meanwhile: then the name is opened afresh.
    struct stat locked {};
    struct stat now {};
    held = ::fstat(fd, &locked) == 0 && ::fstatat(folder, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
           locked.st_dev == now.st_dev && locked.st_ino == now.st_ino;
    return {};
}

FileStatus FileLayer::Lock(const FilePlace& place, FileLock& lock) {
    const int folder = place.folder.Fd();
    const QByteArray name = place.name + ".lock";
    bool refused = false;  // the folder takes no lock file
    unsigned owner = PlayerId();
    Descriptor fd;
    const FileStatus outcome = Waiting([&](Tried& tried) -> FileStatus {
        fd.Reset(OpenAt(folder, name, O_WRONLY | Careful));
        if (!fd.IsOpen() && errno == ENOENT) {
            fd.Reset(OpenAt(folder, name, O_WRONLY | O_CREAT | O_EXCL | Careful, 0666));
            if (!fd.IsOpen() && errno == EEXIST) return {};  // made by another copy meanwhile
            if (!fd.IsOpen() && Refusal(errno)) {
                refused = true;
                tried = Tried::Held;
                return {};
            }
            // Nothing to find when making a file: the folder is gone.
            if (!fd.IsOpen()) return errno == ENOENT ? FileStatus(FileFault::PathNotFound) : StatusOfOpen(errno);
        } else if (!fd.IsOpen() && Refusal(errno)) {
            // A lock needs no write access: one that may only be read does.
            const int refusal = errno;
            fd.Reset(OpenAt(folder, name, O_RDONLY | Careful));
            if (!fd.IsOpen()) return errno == ENOENT ? FileStatus() : Refused(folder, name, refusal);
        } else if (!fd.IsOpen()) {
            return StatusOfOpen(errno);
        }
        struct stat held {};
        if (FileStatus status = Regular(fd.Fd(), held); status.Failed()) return status;
        owner = held.st_uid;
        bool locked = false;
        const FileStatus status = TryLock(folder, name, fd.Fd(), locked);
        tried = locked ? Tried::Held : Tried::Busy;
        return status;
    });
    if (outcome.fault == FileFault::AnotherCopySaving && owner != PlayerId())
        return Naming(FileFault::OtherUsersFile, place.path + QStringLiteral(".lock"));
    if (outcome.Failed()) return Naming(outcome, place.path + QStringLiteral(".lock"));
    if (refused) {
        // The same lock on the file itself; no file there: nothing to lock.
        const FileStatus itself = Waiting([&](Tried& tried) -> FileStatus {
            fd.Reset(OpenAt(folder, place.name, O_RDONLY | Careful));
            if (!fd.IsOpen() && errno == ENOENT) {
                tried = Tried::Held;
                return {};
            }
            if (!fd.IsOpen()) return StatusOfOpen(errno);
            struct stat held {};
            if (FileStatus status = Regular(fd.Fd(), held); status.Failed()) return status;
            bool locked = false;
            const FileStatus status = TryLock(folder, place.name, fd.Fd(), locked);
            tried = locked ? Tried::Held : Tried::Busy;
            return status;
        });
        if (itself.Failed()) return itself;
    } else {
        lock.folder_ = folder;
        lock.name_ = name;
    }
    lock.fd_ = std::move(fd);
    return {};
}

FileLayer& SystemFiles() {
    static FileLayer files;
    return files;
}

FileLock::~FileLock() {
    if (fd_.IsOpen() && folder_ >= 0) ::unlinkat(folder_, name_.constData(), 0);
}

FileStatus FileLayer::BeginSave(const FilePlace& place, NewFile& file) {
    const int folder = place.folder.Fd();
    const QByteArray& name = file.temp_;
    const FileStatus begun = Waiting([&](Tried& tried) -> FileStatus {
        // Only the player may open it until its content is complete.
        Descriptor fd(OpenAt(folder, name, O_WRONLY | O_CREAT | O_EXCL | Careful, 0600));
        const bool made = fd.IsOpen();
        if (!made && errno != EEXIST)
            return errno == ENOENT ? FileStatus(FileFault::PathNotFound) : StatusOfOpen(errno);
        if (!made) {
            // Left by a save that was killed, written by a live copy, or put there by someone else:
            // never written into, only removed once no copy holds it. Another user may have
            // opened it while it was readable.
            fd.Reset(OpenAt(folder, name, O_WRONLY | Careful));
            if (!fd.IsOpen() && errno == ENOENT) return {};
            struct stat held {};
            if (!fd.IsOpen() || Regular(fd.Fd(), held).Failed() || OursAlone(held).Failed())
                return Remove(folder, name);
        }
        bool locked = false;
        if (FileStatus status = TryLock(folder, name, fd.Fd(), locked); status.Failed()) return status;
        if (!locked) {
            tried = Tried::Busy;
        } else if (!made) {
            ::unlinkat(folder, name.constData(), 0);
        } else {
            file.fd_ = std::move(fd);
            tried = Tried::Held;
        }
        return {};
    });
    return Naming(begun, place.path + QStringLiteral(".new"));
}

NewFile::~NewFile() {
    // Removed while it is still locked, so that a copy waiting for it makes a new one.
    if (fd_.IsOpen() && !committed_) ::unlinkat(target_.folder.Fd(), temp_.constData(), 0);
}

FileStatus FileLayer::Write(int fd, qint64 at, QByteArrayView data) {
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t written = ::pwrite(fd, data.data() + done, size_t(data.size() - done), at + done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return StatusOfErrno(errno);
        if (written == 0) return FileFault::DiskFull;
        done += written;
    }
    return {};
}

FileStatus FileLayer::Copy(int from, qint64 offset, qint64 length, int to, qint64& at, const QDeadlineTimer& deadline) {
    // In pieces small enough that the deadline is looked at often.
    constexpr qint64 Piece = 4 << 20;
    bool kernel = true;
    while (length != 0) {
        if (deadline.hasExpired()) return FileFault::TooLargeToRewrite;
        const qint64 want = length < 0 ? Piece : std::min(Piece, length);
        qint64 copied = 0;
        if (kernel) {
            ssize_t got = -1;
            // A file system or kernel that cannot: copied through memory.
            if (kernel = InKernel(from, offset, to, at, want, got); !kernel) continue;
            if (got < 0) return StatusOfErrno(errno);
            copied = got;
        } else if (FileStatus status = ThroughMemory(*this, from, offset, to, at, want, copied); status.Failed()) {
            return status;
        }
        if (copied == 0) {
            if (length < 0) break;
            return FileFault::ReadBeyondEnd;  // the old file was cut meanwhile
        }
        offset += copied;
        at += copied;
        if (length > 0) length -= copied;
    }
    return {};
}

FileStatus FileLayer::Resize(int fd, qint64 size) {
    return ::ftruncate(fd, off_t(size)) == 0 ? FileStatus() : StatusOfErrno(errno);
}

FileStatus FileLayer::Sync(int fd) {
    // EINVAL is a file system that has nothing to sync; every other refusal is a write that may be
    // lost.
    return ::fsync(fd) == 0 || errno == EINVAL ? FileStatus() : StatusOfErrno(errno);
}

FileStatus FileLayer::Commit(NewFile& file, int old) {
    const bool kept = KeepAccess(file.Fd(), old);
    const int folder = file.target_.folder.Fd();
    if (::renameat(folder, file.temp_.constData(), folder, file.target_.name.constData()) != 0)
        return errno == EXDEV || errno == EBUSY ? FileStatus(FileFault::CannotReplace) : StatusOfErrno(errno);
    file.committed_ = true;
    return kept ? FileStatus() : FileStatus(FileFault::AccessNarrowed);
}

FileStatus FileLayer::SyncFolder(const FilePlace& place) {
    // A folder that may be written but not read is held for its path only (EBADF): it cannot be
    // synced by us, and the rename stands.
    const int result = ::fsync(place.folder.Fd());
    return result == 0 || errno == EINVAL || errno == EBADF ? FileStatus() : StatusOfErrno(errno);
}

}  // namespace files

// Helpers for the file tests: whole-file bytes, a file layer that fails on demand, a small tmpfs
// that can be filled or made read-only, a file mounted over another, and file access as an
// ordinary user: real refusals of the system, even as root.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "files/fileerror.h"
#include "files/filelayer.h"
#include "files/progressfile.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Runs a call that must succeed; a FileError fails the test with its message instead of ending
// the whole run.
#define VERIFY_NO_FILE_ERROR(call)                    \
    do {                                              \
        try {                                         \
            call;                                     \
        } catch (const files::FileError& fileError) { \
            QFAIL(fileError.what());                  \
        }                                             \
    } while (false)

Q_DECLARE_METATYPE(files::FileFault)

// The words the player reads for the faults these tests meet, spelled out here so that a
// change of wording shows.
inline QString Words(files::FileFault fault) {
    using files::FileFault;
    switch (fault) {
    case FileFault::AccessDenied: return QStringLiteral("access denied");
    case FileFault::PathNotFound: return QStringLiteral("path not found");
    case FileFault::ReadBeyondEnd: return QStringLiteral("read beyond end of file");
    case FileFault::NoSpace: return QStringLiteral("no space left on the device");
    case FileFault::ReadOnlyFileSystem: return QStringLiteral("read-only file system");
    case FileFault::IsFolder: return QStringLiteral("a folder has that name");
    case FileFault::TooManyOpenFiles: return QStringLiteral("too many open files");
    case FileFault::DeviceError: return QStringLiteral("input/output error");
    case FileFault::CannotReplace: return QStringLiteral("the file cannot be replaced");
    default: return QStringLiteral("<no words in the tests for this fault>");
    }
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline QStringList EntriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A file layer with steps made to fail, the way a disk or the system would fail them, and with
// what another user or another copy of the game could do between two steps.
class FaultyFiles : public files::FileLayer {
public:
    enum class Step {
        None,
        OpenForWriting,           // a file that can only be read: asking for write access is refused
        OpenAny,                  // the file cannot be opened at all
        BeginSave,                // the temporary file is refused
        WriteHalf,                // the disk fills up half-way through every write
        Commit,                   // the new file cannot take the old one's place
        OverwriteHalf,            // the first write stops half-way; later ones succeed
        OverwriteHalfThenNone,    // the first write stops half-way, no later one writes anything
        ResizeOnce,               // the first cut to length fails
        SyncOnce,                 // the first sync to the disk reports an error
        SyncNew,                  // no content can be put on the disk
        SyncFolder,               // the folder cannot be put on the disk after the rename
        Lock,                     // the lock cannot be taken
        SwapInPipe,               // a pipe takes the file's place between the walk and the open
        SlowCopy,                 // copying the old file's bytes is out of time from the start
        SwapFolder,               // after the walk, the folder is renamed away and a link to swapTo put in its place
        PeekAtTemp,               // once content is written to the temporary file, user peeker opens it
        ReplaceLock,              // between the lock file's open and its lock, another copy renames a
                                  // lock file of its own, which it holds, over it
        NoDescriptorAfterCommit,  // once the new file is in place, no further descriptor can be had
    };

    FaultyFiles(Step step, files::FileFault fault) : FaultyFiles({{step, fault}}) {}
    // Several steps at once, each failing with its own fault.
    FaultyFiles(std::initializer_list<std::pair<Step, files::FileFault>> faults) {
        for (const auto& [step, fault] : faults) faults_[step] = fault;
    }
    ~FaultyFiles() override {
        for (const int fd : {peeked, otherCopy_})
            if (fd >= 0) ::close(fd);
    }
    FaultyFiles(const FaultyFiles&) = delete;
    FaultyFiles& operator=(const FaultyFiles&) = delete;

    // Every open mode the stores asked for, so a test can see what was requested.
    QList<QIODevice::OpenMode> openModes;
    // Every byte read.
    qint64 bytesRead = 0;
    // SwapFolder: where the link put in the folder's place leads.
    QString swapTo;
    // PeekAtTemp: the user who opens the temporary file, and what that open gave (-1: refused).
    unsigned peeker = 4242;
    int peeked = -1;
    bool peekTried = false;

    files::FileStatus Find(const QString& path, files::FilePlace& place, bool makeFolders) override {
        const files::FileStatus status = FileLayer::Find(path, place, makeFolders);
        if (!status.Failed() && Fails(Step::SwapFolder)) {
            const QString folder = QFileInfo(place.path).absolutePath();
            if (!QDir().rename(folder, folder + QStringLiteral(".moved")) || !QFile::link(swapTo, folder))
                return FaultOf(Step::SwapFolder);
        }
        return status;
    }
    files::FileStatus Open(const files::FilePlace& place, Access access, files::Descriptor& file) override {
        openModes.append(access == Access::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite);
        if (Fails(Step::OpenAny)) return FaultOf(Step::OpenAny);
#ifdef Q_OS_LINUX
        if (Fails(Step::SwapInPipe)) {
            ::unlinkat(place.folder.Fd(), place.name.constData(), 0);
            if (::mkfifoat(place.folder.Fd(), place.name.constData(), 0666) != 0) return FaultOf(Step::SwapInPipe);
        }
#endif
        if (Fails(Step::OpenForWriting) && access == Access::ReadWrite) return FaultOf(Step::OpenForWriting);
        return FileLayer::Open(place, access, file);
    }
    files::FileStatus Read(int fd, qint64 at, qint64 maxBytes, QByteArray& data) override {
        const qsizetype before = data.size();
        const files::FileStatus status = FileLayer::Read(fd, at, maxBytes, data);
        bytesRead += data.size() - before;
        return status;
    }
    files::FileStatus Lock(const files::FilePlace& place, files::FileLock& lock) override {
        return Fails(Step::Lock) ? FaultOf(Step::Lock) : FileLayer::Lock(place, lock);
    }
    files::FileStatus TryLock(int folder, const QByteArray& name, int fd, bool& held) override {
#ifdef Q_OS_LINUX
        if (Fails(Step::ReplaceLock) && otherCopy_ < 0 && name.endsWith(".lock")) {
            const QByteArray theirs = name + ".theirs";
            otherCopy_ = ::openat(folder, theirs.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (otherCopy_ < 0 || ::flock(otherCopy_, LOCK_EX | LOCK_NB) != 0 ||
                ::renameat(folder, theirs.constData(), folder, name.constData()) != 0)
                return FaultOf(Step::ReplaceLock);
        }
#endif
        return FileLayer::TryLock(folder, name, fd, held);
    }
    files::FileStatus BeginSave(const files::FilePlace& place, files::NewFile& file) override {
        if (Fails(Step::BeginSave)) return FaultOf(Step::BeginSave);
        tempFolder_ = place.folder.Fd();
        tempName_ = place.name + ".new";
        return FileLayer::BeginSave(place, file);
    }
    files::FileStatus Write(int fd, qint64 at, QByteArrayView data) override {
        const bool first = writes_++ == 0;
        files::FileStatus status;
        if (Fails(Step::WriteHalf) || ((Fails(Step::OverwriteHalf) || Fails(Step::OverwriteHalfThenNone)) && first)) {
            const Step step = Fails(Step::WriteHalf)       ? Step::WriteHalf
                              : Fails(Step::OverwriteHalf) ? Step::OverwriteHalf
                                                           : Step::OverwriteHalfThenNone;
            status = FileLayer::Write(fd, at, data.first(data.size() / 2));
            return status.Failed() ? status : FaultOf(step);
        }
        if (Fails(Step::OverwriteHalfThenNone)) return FaultOf(Step::OverwriteHalfThenNone);
        status = FileLayer::Write(fd, at, data);
#ifdef Q_OS_LINUX
        if (Fails(Step::PeekAtTemp) && !peekTried && tempFolder_ >= 0) {
            peekTried = true;
            const int player = ::setfsuid(peeker);
            peeked = ::openat(tempFolder_, tempName_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            ::setfsuid(player);
        }
#endif
        return status;
    }
    files::FileStatus Copy(int from, qint64 offset, qint64 length, int to, qint64& at,
                           const QDeadlineTimer& deadline) override {
        return FileLayer::Copy(from, offset, length, to, at, Fails(Step::SlowCopy) ? QDeadlineTimer(0) : deadline);
    }
    files::FileStatus Resize(int fd, qint64 size) override {
        if (Fails(Step::ResizeOnce) && resizes_++ == 0) return FaultOf(Step::ResizeOnce);
        return FileLayer::Resize(fd, size);
    }
    files::FileStatus Sync(int fd) override {
        if (Fails(Step::SyncNew)) return FaultOf(Step::SyncNew);
        if (Fails(Step::SyncOnce) && syncs_++ == 0) return FaultOf(Step::SyncOnce);
        return FileLayer::Sync(fd);
    }
    files::FileStatus Commit(files::NewFile& file, int old) override {
        if (Fails(Step::Commit)) return FaultOf(Step::Commit);
        const files::FileStatus status = FileLayer::Commit(file, old);
#ifdef Q_OS_LINUX
        if (Fails(Step::NoDescriptorAfterCommit) && ::getrlimit(RLIMIT_NOFILE, &limit_) == 0) {
            // A limit below the lowest free descriptor lets no further one be opened.
            const int lowest = ::dup(0);
            if (lowest >= 0) ::close(lowest);
            struct rlimit none = limit_;
            none.rlim_cur = rlim_t(std::max(lowest, 0));
            limited_ = ::setrlimit(RLIMIT_NOFILE, &none) == 0;
        }
#endif
        return status;
    }
    files::FileStatus SyncFolder(const files::FilePlace& place) override {
        // The rename has been done: the failure is the sync's alone.
        const files::FileStatus status = FileLayer::SyncFolder(place);
#ifdef Q_OS_LINUX
        if (limited_) limited_ = ::setrlimit(RLIMIT_NOFILE, &limit_) != 0;
#endif
        return Fails(Step::SyncFolder) ? FaultOf(Step::SyncFolder) : status;
    }

private:
    bool Fails(Step step) const { return faults_.count(step) != 0; }
    files::FileStatus FaultOf(Step step) const { return faults_.at(step); }

    std::map<Step, files::FileFault> faults_;
    int writes_ = 0;
    int resizes_ = 0;
    int syncs_ = 0;
    int tempFolder_ = -1;
    QByteArray tempName_;
    int otherCopy_ = -1;
#ifdef Q_OS_LINUX
    struct rlimit limit_ {};
    bool limited_ = false;
#endif
};

// A tmpfs of a few pages mounted on an empty folder for the life of the object.
class ScratchDisk {
public:
    ScratchDisk(const QString& dir, int kilobytes) : dir_(dir) {
#ifdef Q_OS_LINUX
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (::mount("tmpfs", QFile::encodeName(dir_).constData(), "tmpfs", 0, options.constData()) == 0)
            mounted_ = true;
        else
            why_ = QStringLiteral("cannot mount a tmpfs here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
#else
        Q_UNUSED(kilobytes);
        why_ = QStringLiteral("a scratch tmpfs is only mounted on Linux");
#endif
    }
    ~ScratchDisk() {
#ifdef Q_OS_LINUX
        if (mounted_) ::umount2(QFile::encodeName(dir_).constData(), MNT_DETACH);
#endif
    }
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Why() const { return why_; }

    bool MakeReadOnly() {
#ifdef Q_OS_LINUX
        return ::mount("tmpfs", QFile::encodeName(dir_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
        return false;
#endif
    }

    // Writes a filler file until the disk refuses with "no space"; true when it did.
    bool Fill() {
#ifdef Q_OS_LINUX
        const QByteArray path = QFile::encodeName(dir_ + QStringLiteral("/filler"));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        const QByteArray block(4096, 'x');
        bool full = false;
        for (int i = 0; i < 100000 && !full; ++i)
            if (::write(fd, block.constData(), block.size()) < 0) full = errno == ENOSPC;
        ::close(fd);
        return full;
#else
        return false;
#endif
    }

private:
    QString dir_;
    bool mounted_ = false;
    QString why_;
};

// The identity of the file a path leads to: whether a save wrote into the same file or put a
// new one in its place.
inline QString FileIdentity(const QString& path) {
#ifdef Q_OS_LINUX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return QStringLiteral("<missing>");
    return QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino);
#else
    return path;
#endif
}

// A file mounted over another for the life of the object: writing to the target writes to the
// source, whatever the disk the target lies on allows.
class BindMount {
public:
    BindMount(const QString& source, const QString& target) : target_(target) {
#ifdef Q_OS_LINUX
        if (::mount(QFile::encodeName(source).constData(), QFile::encodeName(target_).constData(), nullptr, MS_BIND,
                    nullptr) == 0)
            mounted_ = true;
        else
            why_ = QStringLiteral("cannot mount a file over another here: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
#else
        Q_UNUSED(source);
        why_ = QStringLiteral("a file is only mounted over another on Linux");
#endif
    }
    ~BindMount() {
#ifdef Q_OS_LINUX
        if (mounted_) ::umount2(QFile::encodeName(target_).constData(), MNT_DETACH);
#endif
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool Mounted() const { return mounted_; }
    QString Why() const { return why_; }

private:
    QString target_;
    bool mounted_ = false;
    QString why_;
};

// Why a case that needs files of two users (the player's and another user's) cannot have them
// here, or empty when it can: only root can give a file to another user and then take the
// player's file access. Such a case is skipped for a user who is not root, with this reason.
inline QString WhyNotTwoUsers() {
#ifdef Q_OS_LINUX
    return ::geteuid() == 0 ? QString() : QStringLiteral("needs root, to have files of two users");
#else
    return QStringLiteral("files of two users are only made on Linux");
#endif
}

// File access as an ordinary user for the life of the object, in the calling thread only: root
// passes over every permission, so a folder that refuses new files must be tried as someone
// else. The user and the group are nobody's, so that the files made are as an ordinary user's.
// Needs root; it does nothing for a user who is not root, whom the permissions stop.
class OrdinaryUserFiles {
public:
    static constexpr unsigned Nobody = 65534;

    OrdinaryUserFiles() {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0) return;
        // setfsuid answers with the previous id even when it refuses, so a second call tells.
        ::setfsuid(Nobody);
        if (::setfsuid(Nobody) == int(Nobody)) {
            switched_ = true;
            ::setfsgid(Nobody);
        } else {
            why_ = QStringLiteral("root here cannot take another user's file access");
        }
#else
        why_ = QStringLiteral("file access as another user is only taken on Linux");
#endif
    }
    ~OrdinaryUserFiles() {
#ifdef Q_OS_LINUX
        if (switched_) {
            ::setfsgid(0);
            ::setfsuid(0);
        }
#endif
    }
    OrdinaryUserFiles(const OrdinaryUserFiles&) = delete;
    OrdinaryUserFiles& operator=(const OrdinaryUserFiles&) = delete;

    // Permissions now stop this thread: it is not root, or it has given up root's file access.
    bool Stopped() const { return why_.isEmpty(); }
    QString Why() const { return why_; }

private:
    bool switched_ = false;
    QString why_;
};

// Three copies of the game saving levels 5, 6 and 7 at once, copy k through paths[k], each in a
// thread of its own (with an ordinary user's file access where asked). What went wrong, or empty
// when every copy saved and was answered with at least its own level.
inline QString ThreeCopiesSave(const QStringList& paths, bool ordinaryUser) {
    std::atomic<int> ready = 0;
    std::vector<std::int32_t> answers(3, 0);
    std::vector<QString> failures(3);
    std::vector<std::thread> copies;
    for (int k = 0; k < 3; ++k) {
        copies.emplace_back([&, k] {
            std::optional<OrdinaryUserFiles> player;
            if (ordinaryUser) player.emplace();
            ++ready;
            while (ready < 3) std::this_thread::yield();
            try {
                answers[k] = files::SaveProgress(paths[k], 5 + k);
            } catch (const files::FileError& e) {
                failures[k] = e.Message();
            }
        });
    }
    for (std::thread& copy : copies) copy.join();
    for (int k = 0; k < 3; ++k) {
        if (!failures[k].isEmpty()) return failures[k];
        if (answers[k] < 5 + k) return QStringLiteral("the copy saving %1 was answered %2").arg(5 + k).arg(answers[k]);
    }
    return {};
}

// Helpers for the file tests: whole-file bytes, a file layer that fails on demand, a small tmpfs
// that can be filled or made read-only, a file mounted over another, and file access as an
// ordinary user: real refusals of the system, even as root.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <map>
#include <utility>

#include "files/fileerror.h"
#include "files/filelayer.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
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

// A file layer with steps made to fail, the way a disk or the system would fail them.
class FaultyFiles : public files::FileLayer {
public:
    enum class Step {
        None,
        OpenForWriting,         // a file that can only be read: asking for write access is refused
        OpenAny,                // the file cannot be opened at all
        BeginSave,              // the temporary file is refused
        WriteHalf,              // the disk fills up half-way through the temporary file
        Commit,                 // the new file cannot take the old one's place
        OverwriteHalf,          // the first write in place stops half-way; later ones succeed
        OverwriteHalfThenNone,  // the first write in place stops half-way, no later one writes anything
        ResizeOnce,             // the first cut to length fails
        SyncOnce,               // the first sync to the disk reports an error
        SyncNew,                // the new file's content cannot be put on the disk
        SyncFolder,             // the folder cannot be put on the disk after the rename
        Lock,                   // the lock file cannot be taken
        SwapInPipe,             // a pipe takes the file's place between the look at its name and the open
        SlowCopy,               // copying the old file's bytes is out of time from the start
    };

    FaultyFiles(Step step, files::FileFault fault) : FaultyFiles({{step, fault}}) {}
    // Several steps at once, each failing with its own fault.
    FaultyFiles(std::initializer_list<std::pair<Step, files::FileFault>> faults) {
        for (const auto& [step, fault] : faults) faults_[step] = fault;
    }

    // Every mode the stores asked for, so a test can see what was requested.
    QList<QIODevice::OpenMode> openModes;

    files::FileStatus Open(QFile& file, QIODevice::OpenMode mode) override {
        openModes.append(mode);
        if (Fails(Step::OpenAny)) return FaultOf(Step::OpenAny);
#ifdef Q_OS_LINUX
        if (Fails(Step::SwapInPipe)) {
            const QByteArray name = QFile::encodeName(file.fileName());
            ::unlink(name.constData());
            if (::mkfifo(name.constData(), 0666) != 0) return FaultOf(Step::SwapInPipe);
        }
#endif
        if (Fails(Step::OpenForWriting) && (mode & QIODevice::WriteOnly)) return FaultOf(Step::OpenForWriting);
        return FileLayer::Open(file, mode);
    }
    files::FileStatus Lock(const QString& path, files::FileLock& lock) override {
        return Fails(Step::Lock) ? FaultOf(Step::Lock) : FileLayer::Lock(path, lock);
    }
    files::FileStatus BeginSave(files::NewFile& file) override {
        return Fails(Step::BeginSave) ? FaultOf(Step::BeginSave) : FileLayer::BeginSave(file);
    }
    files::FileStatus Write(files::NewFile& file, const QByteArray& data) override {
        if (!Fails(Step::WriteHalf)) return FileLayer::Write(file, data);
        const files::FileStatus status = FileLayer::Write(file, data.left(data.size() / 2));
        return status.Failed() ? status : FaultOf(Step::WriteHalf);
    }
    files::FileStatus Copy(files::NewFile& file, QFile& source, qint64 from, qint64 length,
                           const QDeadlineTimer& deadline) override {
        return FileLayer::Copy(file, source, from, length, Fails(Step::SlowCopy) ? QDeadlineTimer(0) : deadline);
    }
    files::FileStatus SyncNew(files::NewFile& file) override {
        return Fails(Step::SyncNew) ? FaultOf(Step::SyncNew) : FileLayer::SyncNew(file);
    }
    files::FileStatus Commit(files::NewFile& file) override {
        return Fails(Step::Commit) ? FaultOf(Step::Commit) : FileLayer::Commit(file);
    }
    files::FileStatus SyncFolder(const QString& folder) override {
        // The rename has been done: the failure is the sync's alone.
        const files::FileStatus status = FileLayer::SyncFolder(folder);
        return Fails(Step::SyncFolder) ? FaultOf(Step::SyncFolder) : status;
    }
    files::FileStatus Overwrite(QFile& file, const QByteArray& data) override {
        const bool first = overwrites_++ == 0;
        for (const Step step : {Step::OverwriteHalf, Step::OverwriteHalfThenNone}) {
            if (!Fails(step)) continue;
            if (!first) return step == Step::OverwriteHalf ? FileLayer::Overwrite(file, data) : FaultOf(step);
            const files::FileStatus status = FileLayer::Overwrite(file, data.left(data.size() / 2));
            return status.Failed() ? status : FaultOf(step);
        }
        return FileLayer::Overwrite(file, data);
    }
    files::FileStatus Resize(QFile& file, qint64 size) override {
        if (Fails(Step::ResizeOnce) && resizes_++ == 0) return FaultOf(Step::ResizeOnce);
        return FileLayer::Resize(file, size);
    }
    files::FileStatus Sync(QFile& file) override {
        if (Fails(Step::SyncOnce) && syncs_++ == 0) return FaultOf(Step::SyncOnce);
        return FileLayer::Sync(file);
    }

private:
    bool Fails(Step step) const { return faults_.count(step) != 0; }
    files::FileStatus FaultOf(Step step) const { return faults_.at(step); }

    std::map<Step, files::FileFault> faults_;
    int overwrites_ = 0;
    int resizes_ = 0;
    int syncs_ = 0;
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
// else. Needs root; it does nothing for a user who is not root, whom the permissions stop.
class OrdinaryUserFiles {
public:
    static constexpr unsigned Nobody = 65534;

    OrdinaryUserFiles() {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0) return;
        // setfsuid answers with the previous id even when it refuses, so a second call tells.
        ::setfsuid(Nobody);
        if (::setfsuid(Nobody) == int(Nobody))
            switched_ = true;
        else
            why_ = QStringLiteral("root here cannot take another user's file access");
#else
        why_ = QStringLiteral("file access as another user is only taken on Linux");
#endif
    }
    ~OrdinaryUserFiles() {
#ifdef Q_OS_LINUX
        if (switched_) ::setfsuid(0);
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

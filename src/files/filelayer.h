// The file operations the progress and settings files are made of, each reporting what went
// wrong as a value. The stores take the layer by reference so that a test can make one step fail.
//
// The folder a file lies in may be open to other users (a shared game folder, a sticky folder
// like /tmp), so nothing found there is trusted beyond what the kernel's protected_symlinks and
// protected_hardlinks rules would allow, whatever the machine's own setting. A path is walked
// once, a component at a time, by descriptors (Find), and every later step is taken relative to
// the folder the walk ended in: a name swapped on the way after the walk redirects nothing.
// - a symbolic link on the way is followed when it is the player's, or lies in a folder that is
//   not both sticky and open to all, or belongs to that folder's owner; the link at the file's own
//   name only when it is the player's;
// - a file written over in place must be the player's and have no other name;
// - a temporary file is always made anew, exclusively, and only the player may open it until its
//   content is complete; whatever stood under its name is removed first, or refused;
// - every open neither follows a link nor waits on a pipe or a device put in a file's place, and
//   what was opened is checked on the descriptor, not on the name.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QString>

#include <utility>

#include "fileerror.h"

namespace files {

// How long a save waits for another copy of the game that holds a file it needs. A copy saves
// for a few milliseconds; one that holds the file longer is stalled, and the window does not
// wait on it.
inline constexpr int LockWaitMs = 200;

// How long copying the old file's bytes into its replacement may take before the save gives up
// and leaves the file as it was: the player is waiting for the window to close. A settings file
// larger than SizeLimit is neither read nor copied at all: reading or writing that much takes
// seconds however it is done.
inline constexpr int RewriteBudgetMs = 1000;
inline constexpr qint64 SizeLimit = 256 << 20;

// The user the game's files belong to: the one the system checks file access as.
unsigned PlayerId();

// A descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.fd_, -1));
        return *this;
    }

    int Fd() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    void Reset(int fd = -1);

private:
    int fd_ = -1;
};

// The size of the open file, -1 when it cannot be told.
qint64 SizeOf(int fd);

// Where a file lies: the folder the walk ended in, held open, and the file's name in it.
struct FilePlace {
    Descriptor folder;  // open for reading where the folder allows it, so that it can be synced
    QByteArray name;
    QString path;  // for messages: the path as given, or where its links led
};

// The new content of a file on its way in: written to "<name>.new" beside the file, put on the
// disk, and renamed over the file. While it is open, the temporary file is locked, so two copies
// of the game never write it at once. Dropped before it is committed, it takes its temporary file
// with it. The place must outlive it.
class NewFile {
public:
    explicit NewFile(const FilePlace& target) : target_(target), temp_(target.name + ".new") {}
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int Fd() const { return fd_.Fd(); }
    bool Committed() const { return committed_; }

private:
    friend class FileLayer;
    const FilePlace& target_;
    QByteArray temp_;
    Descriptor fd_;
    bool committed_ = false;
};

// A lock held while a copy of the game reads and replaces a file: an flock, which the kernel lets
// go of when its holder ends in any way, so a lock is never stale. It is taken on a lock file
// beside the file, removed again when the lock is let go, or, where the folder takes no lock
// file, on the file itself. The place must outlive it.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return fd_.IsOpen(); }

private:
    friend class FileLayer;
    int folder_ = -1;  // where the lock file is to be removed; -1 for a file locked itself
    QByteArray name_;
    Descriptor fd_;
};

// Every step returns its status: success, or what went wrong. The stores decide the order of the
// steps; this class only carries them out, so a test that derives from it sees exactly what the
// stores ask for.
class FileLayer {
public:
    enum class Access { Read, ReadWrite };

    virtual ~FileLayer() = default;

    // Walks path to the folder of its file, and holds that folder (see the top of this file for
    // the links followed). A refused link fails with FileFault::OtherUsersLink naming it, more
    // than 40 links in a row with FileFault::LinkLoop, a missing folder or one that is no folder
    // with FileFault::PathNotFound. With makeFolders, missing folders are made.
    virtual FileStatus Find(const QString& path, FilePlace& place, bool makeFolders = false);

    // Opens the file at place: a regular file only, anything else refused once opened, before a
    // byte is read (FileFault::IsFolder, FileFault::NotRegularFile); a missing one is
    // FileFault::FileNotFound. A file opened for writing must be the player's
    // (FileFault::OtherUsersFile) and have one name (FileFault::MoreThanOneName).
    virtual FileStatus Open(const FilePlace& place, Access access, Descriptor& file);

    // Appends to data what the file holds from offset at on, maxBytes at most (everything when
    // negative).
    virtual FileStatus Read(int fd, qint64 at, qint64 maxBytes, QByteArray& data);

    // Takes the lock for the file at place, waiting LockWaitMs at most for a copy that holds it
    // (FileFault::AnotherCopySaving after that; FileFault::OtherUsersFile where the lock file is
    // another user's). Whatever is under the lock file's name and is not a regular file is
    // refused without being opened for reading, naming it.
    virtual FileStatus Lock(const FilePlace& place, FileLock& lock);

    // One try, without waiting, at the lock on fd, opened at name in folder: held tells whether
    // the lock is held now and the name still leads to the file locked.
    virtual FileStatus TryLock(int folder, const QByteArray& name, int fd, bool& held);

    // Starts a replacement of the file at place: makes its temporary file and locks it. A folder
    // that takes no new file fails with FileFault::AccessDenied or FileFault::ReadOnlyFileSystem
    // naming no file; what stands in the way names the temporary file.
    virtual FileStatus BeginSave(const FilePlace& place, NewFile& file);

    // Writes the whole of data at offset at; a short write is a full disk.
    virtual FileStatus Write(int fd, qint64 at, QByteArrayView data);

    // Copies length bytes of from, from offset offset (to its end when length is negative), to
    // to at offset at, which moves on by what was copied; in the kernel where it can. Past the
    // deadline it stops with FileFault::TooLargeToRewrite.
    virtual FileStatus Copy(int from, qint64 offset, qint64 length, int to, qint64& at, const QDeadlineTimer& deadline);

    // Cuts the file to size bytes (or extends it).
    virtual FileStatus Resize(int fd, qint64 size);

    // Puts the file's content on the disk. A device error here means the bytes written may not
    // be there; only a file system that cannot sync at all is taken as success.
    virtual FileStatus Sync(int fd);

    // Gives the temporary file the old file's mode, group and access list (old: its descriptor,
    // -1 for none), and puts it in the old one's place in one step. Where the group or the
    // access list cannot be kept, nobody but the player may open the new file, and once it is
    // in place the status says so (FileFault::AccessNarrowed).
    virtual FileStatus Commit(NewFile& file, int old);

    // Puts the folder's entries on the disk, so that a rename in it survives a power loss.
    virtual FileStatus SyncFolder(const FilePlace& place);
};

// The system's own file layer, which keeps no state: the one the stores use unless told otherwise.
FileLayer& SystemFiles();

}  // namespace files

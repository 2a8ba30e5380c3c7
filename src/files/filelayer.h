// The file operations the progress and settings files are made of, each reporting what went
// wrong as a value. The stores take it by reference so a test can make one step fail.
//
// The folder a file lies in may be open to other users (a shared game folder, a sticky folder
// like /tmp), so nothing found there is trusted beyond what the kernel's protected_symlinks and
// protected_hardlinks rules would allow, whatever the machine's own setting:
// - a symbolic link is followed only when it belongs to the player (ResolveLinks);
// - a file written over in place must be the player's and have no other name;
// - a temporary file found under its name is used again only on the same terms, and is otherwise
//   removed and made anew, exclusively;
// - every open neither follows a link nor waits on a pipe or a device put in a file's place, and
//   what was opened is checked on the descriptor, not on the name.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QIODevice>
#include <QString>

#include "fileerror.h"

class QFile;

namespace files {

// How long a save waits for another copy of the game that holds a file it needs. A copy saves
// for a few milliseconds; one that holds the file longer is stalled, and the window does not
// wait on it.
inline constexpr int LockWaitMs = 200;

// How long copying the old file's bytes into its replacement may take before the save gives up
// and leaves the file as it was: the player is waiting for the window to close. A file larger
// than RewriteLimit is not copied at all: putting that much on the disk takes seconds however
// fast the copy itself goes.
inline constexpr int RewriteBudgetMs = 1000;
inline constexpr qint64 RewriteLimit = 256 << 20;

// The user the game's files belong to: the one the system checks file access as.
unsigned PlayerId();

// Follows the symbolic links at path (each of them the player's, at most 40 in a row) to the name
// that is no link: the file itself, or the name a dangling link leads to, where the file is still
// to be made. Another user's link fails with FileFault::OtherUsersLink naming it, a circle with
// FileFault::LinkLoop. A path that cannot be looked at is given back as it is, for the step that
// opens it to report.
FileStatus ResolveLinks(const QString& path, QString& target);

// The new content of a file on its way in: written to "<name>.new" beside the file, put on the
// disk, and renamed over the file. While it is open, the temporary file is locked, so two copies
// of the game never write it at once; one that a killed copy left behind is taken over and used
// by the next save. Dropped before it is committed, it takes its temporary file with it.
class NewFile {
public:
    explicit NewFile(const QString& target);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    QString Target() const { return target_; }
    QString TempPath() const { return temp_; }

private:
    friend class FileLayer;
    QString target_;
    QString temp_;
    int fd_ = -1;
    bool committed_ = false;
};

// A lock held while a copy of the game reads and replaces a file: an flock, which the kernel
// lets go of when its holder ends in any way, so a lock is never stale. Normally it is taken on a
// lock file beside the file, removed again when the lock is let go; where the folder takes no
// lock file, on the file itself (LockItself).
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // The folder would not take the lock file at all.
    bool FolderRefused() const { return folderRefused_; }

private:
    friend class FileLayer;
    QString path_;  // the lock file to remove when the lock goes; empty for a file locked itself
    int fd_ = -1;
    bool folderRefused_ = false;
};

// Every step returns its status: success, or what went wrong. The stores decide the open modes
// and the order of the steps; this class only carries them out, so a test that derives from it
// sees exactly what the stores ask for.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // An existing regular file; a folder of that name does not count.
    virtual bool IsFile(const QString& path);

    // Opens a regular file, never through a link and never waiting on a pipe or a device:
    // anything else is refused once opened, before a byte is read. A file opened for writing
    // must be the player's (FileFault::OtherUsersFile) and have one name
    // (FileFault::MoreThanOneName).
    virtual FileStatus Open(QFile& file, QIODevice::OpenMode mode);

    // Appends to data until maxBytes are read (everything when negative) or the file ends.
    virtual FileStatus Read(QFile& file, qint64 maxBytes, QByteArray& data);

    // Creates the folder and any missing parents.
    virtual FileStatus MakeFolder(const QString& path);

    // Takes the lock file at path, waiting LockWaitMs at most for a copy that holds it
    // (FileFault::AnotherCopySaving after that; FileFault::OtherUsersFile where the lock file is
    // another user's). Whatever is under the name and is not a regular file (a pipe, a device,
    // a folder, a link) is refused without being opened for reading. Where the folder takes no
    // lock file, the lock is not held, FolderRefused() says so, and the status is success.
    virtual FileStatus Lock(const QString& path, FileLock& lock);

    // Takes the lock on the file at path itself, with the same wait, for a folder that takes no
    // lock file. No file there: nothing to lock, and success.
    virtual FileStatus LockItself(const QString& path, FileLock& lock);

    // Starts a replacement of the file: opens and locks its temporary file.
    virtual FileStatus BeginSave(NewFile& file);

    // Writes the whole of data to the temporary file; a short write is a full disk.
    virtual FileStatus Write(NewFile& file, const QByteArray& data);

    // Copies length bytes of source from offset from (to its end when length is negative) to
    // the temporary file, in the kernel where it can. Past the deadline it stops with
    // FileFault::TooLargeToRewrite.
    virtual FileStatus Copy(NewFile& file, QFile& source, qint64 from, qint64 length, const QDeadlineTimer& deadline);

    // Puts the temporary file's content on the disk.
    virtual FileStatus SyncNew(NewFile& file);

    // Puts the temporary file in the place of the old one in one step.
    virtual FileStatus Commit(NewFile& file);

    // Puts the folder's entries on the disk, so that a rename in it survives a power loss.
    virtual FileStatus SyncFolder(const QString& folder);

    // Writes data over the start of a file opened for reading and writing, leaving whatever
    // follows it, and flushes it.
    virtual FileStatus Overwrite(QFile& file, const QByteArray& data);

    // Cuts the file to size bytes (or extends it).
    virtual FileStatus Resize(QFile& file, qint64 size);

    // Puts the file's content on the disk. A device error here means the bytes written may not
    // be there; only a file system that cannot sync at all is taken as success.
    virtual FileStatus Sync(QFile& file);
};

}  // namespace files

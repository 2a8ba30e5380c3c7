// The file operations the progress and settings files are made of, each reporting what went
// wrong as a value. The stores take it by reference so a test can make one step fail.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "fileerror.h"

class QFile;

namespace settings {

// How long a save waits for another copy of the game that holds a file it needs. A copy saves
// for a few milliseconds; one that holds the file longer is stalled, and the window does not
// wait on it.
inline constexpr int LockWaitMs = 200;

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

// A lock file beside a file, held while a copy of the game reads and replaces that file. It is
// an flock on a regular file, which the kernel lets go of when its holder ends in any way, so a
// lock is never stale. The lock file is removed again when the lock is let go.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False where the folder would not take a lock file at all, and the save goes on without.
    bool Held() const { return fd_ >= 0; }

private:
    friend class FileLayer;
    QString path_;
    int fd_ = -1;
};

// Every step returns its status: success, or what went wrong. The stores decide the open modes
// and the order of the steps; this class only carries them out, so a test that derives from it
// sees exactly what the stores ask for.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // An existing regular file; a folder of that name does not count.
    virtual bool IsFile(const QString& path);

    virtual FileStatus Open(QFile& file, QIODevice::OpenMode mode);

    // Appends to data until maxBytes are read (everything when negative) or the file ends.
    virtual FileStatus Read(QFile& file, qint64 maxBytes, QByteArray& data);

    // Creates the folder and any missing parents.
    virtual FileStatus MakeFolder(const QString& path);

    // Takes the lock file at path, waiting LockWaitMs at most for a copy that holds it
    // (FileFault::AnotherCopySaving after that). Whatever is under the name and is not a regular
    // file (a pipe, a device, a folder, a link) is refused without being opened for reading.
    // Where the folder takes no lock file, the lock is not held and the status is success.
    virtual FileStatus Lock(const QString& path, FileLock& lock);

    // Starts a replacement of the file: opens and locks its temporary file.
    virtual FileStatus BeginSave(NewFile& file);

    // Writes the whole of data to the temporary file; a short write is a full disk.
    virtual FileStatus Write(NewFile& file, const QByteArray& data);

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

}  // namespace settings

#include "replacefile.h"

#include <QFile>
#include <QFileInfo>

namespace settings {

namespace {

// The faults a folder gives when it will not take a new file of ours; a full disk or too many
// open files is no reason to write over the old file.
bool FolderRefuses(const FileStatus& status) {
    return status.fault == FileFault::AccessDenied || status.fault == FileFault::ReadOnlyFileSystem;
}

FileStatus WriteInPlace(const QString& path, const QByteArray& data, FileLayer& files, OldTail tail) {
    // Read and write without truncating: opening for writing alone would empty the file at once.
    // ExistingOnly, because a file the folder refused to create must not be created here either.
    // Unbuffered, so that a failed write leaves no bytes behind to be written by a later call.
    QFile file(path);
    constexpr QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered;
    if (FileStatus status = files.Open(file, mode); status.Failed()) return status;

    // The old content, to undo the write: a failure may come after the file was cut. Where
    // nothing past the new content is ever read, the bytes it covers are all that is kept.
    const qint64 oldSize = file.size();
    QByteArray old;
    const qint64 keep = tail == OldTail::Matters ? -1 : data.size();
    if (FileStatus status = files.Read(file, keep, old); status.Failed()) return status;
    // Undone, a file whose tail is never read gets its old first bytes back, and keeps its tail
    // where the failure came before the cut.
    const qint64 undoneSize = tail == OldTail::Matters ? oldSize : -1;

    // A negative size leaves the length as it is.
    auto writeOver = [&](const QByteArray& bytes, qint64 size) {
        FileStatus status = files.Overwrite(file, bytes);
        if (!status.Failed() && size >= 0) status = files.Resize(file, size);
        if (!status.Failed()) status = files.Sync(file);
        return status;
    };
    FileStatus status = writeOver(data, data.size());
    if (!status.Failed()) return {};
    status.notPutBack = writeOver(old, undoneSize).Failed();
    return status;
}

}  // namespace

FileStatus ReplaceFile(const QString& path, const QByteArray& data, FileLayer& files, OldTail tail) {
    // A device, a pipe or a socket under the file's name (or at the end of its link) is not
    // ours to replace; a folder is refused by the save below with its own words.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir()) return FileFault::NotRegularFile;
    // A link to the file (a configuration kept elsewhere and linked in) stays a link: the file
    // it leads to is the one replaced.
    const QString target = info.isSymLink() && info.isFile() ? info.canonicalFilePath() : path;

    FileStatus refused;
    {
        // Dropped uncommitted on any failure, the new file takes its temporary file with it.
        NewFile file(target);
        refused = files.BeginSave(file);
        if (!refused.Failed()) {
            if (FileStatus status = files.Write(file, data); status.Failed()) return status;
            // Only bytes that are on the disk may take the old file's place.
            if (FileStatus status = files.SyncNew(file); status.Failed()) return status;
            if (FileStatus status = files.Commit(file); status.Failed()) return status;
            return files.SyncFolder(QFileInfo(target).absolutePath());
        }
    }
    if (!FolderRefuses(refused) || !files.IsFile(target)) return refused;
    return WriteInPlace(target, data, files, tail);
}

}  // namespace settings

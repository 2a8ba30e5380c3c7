#include "replacefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace settings {

namespace {

// The faults a folder gives when it will not take a new file of ours; a full disk or too many
// open files is no reason to write over the old file.
bool FolderRefuses(const FileStatus& status) {
    return status.fault == FileFault::AccessDenied || status.fault == FileFault::ReadOnlyFileSystem;
}

FileStatus WriteInPlace(const QString& path, const QByteArray& data, FileLayer& files) {
    // Read and write without truncating: opening for writing alone would empty the file at once.
    // ExistingOnly, because a file the folder refused to create must not be created here either.
    // Unbuffered, so that a failed write leaves no bytes behind to be written by a later call.
    QFile file(path);
    constexpr QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered;
    if (FileStatus status = files.Open(file, mode); status.Failed()) return status;

    // The whole old content, to undo the write: a failure may come after the file was cut.
    const qint64 oldSize = file.size();
    QByteArray old;
    if (FileStatus status = files.Read(file, -1, old); status.Failed()) return status;

    auto writeOver = [&](const QByteArray& bytes, qint64 size) {
        FileStatus status = files.Overwrite(file, bytes);
        if (!status.Failed()) status = files.Resize(file, size);
        if (!status.Failed()) status = files.Sync(file);
        return status;
    };
    FileStatus status = writeOver(data, data.size());
    if (!status.Failed()) return {};
    status.notPutBack = writeOver(old, oldSize).Failed();
    return status;
}

}  // namespace

FileStatus ReplaceFile(const QString& path, const QByteArray& data, FileLayer& files) {
    // A device, a pipe or a socket under the file's name (or at the end of its link) is not
    // ours to replace; a folder is refused by the save below with its own words.
    if (const QFileInfo info(path); info.exists() && !info.isFile() && !info.isDir()) return FileFault::NotRegularFile;

    FileStatus refused;
    {
        // Qt's own direct-write fallback stays off: it empties the file as it opens it, and an
        // abandoned save then removes the file wherever the folder allows that. On any failure
        // here the QSaveFile goes out of scope uncommitted and takes its temporary file with it.
        QSaveFile file(path);
        refused = files.BeginSave(file);
        if (!refused.Failed()) {
            if (FileStatus status = files.Write(file, data); status.Failed()) return status;
            return files.Commit(file);
        }
    }
    if (!FolderRefuses(refused) || !files.IsFile(path)) return refused;
    return WriteInPlace(path, data, files);
}

}  // namespace settings

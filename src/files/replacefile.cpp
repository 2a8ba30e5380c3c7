#include "replacefile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace files {

void NewContent::Add(const QByteArray& bytes) {
    if (!bytes.isEmpty()) parts_.push_back({bytes, 0, 0, false});
}

void NewContent::AddOld(qint64 from, qint64 length) {
    if (length != 0) parts_.push_back({{}, from, length, true});
}

namespace {

// The faults a folder gives when it will not take a new file of ours, and those of a rename that
// cannot put the new file in the old one's place; a full disk or too many open files is no
// reason to write over the old file.
bool FolderRefuses(const FileStatus& status) {
    return status.fault == FileFault::AccessDenied || status.fault == FileFault::ReadOnlyFileSystem;
}
bool CannotTakeItsPlace(const FileStatus& status) { return status.fault == FileFault::CannotReplace; }

// The whole new content in memory, for a write in place.
FileStatus Materialize(const NewContent& content, FileLayer& files, QByteArray& data) {
    QFile* source = content.Source();
    if (source && source->size() > InPlaceLimit) return FileFault::TooLargeToRewrite;
    for (const NewContent::Part& part : content.Parts()) {
        if (!part.old) {
            data += part.bytes;
            continue;
        }
        if (!source->seek(part.from)) return StatusOfFileError(source->error());
        if (FileStatus status = files.Read(*source, part.length, data); status.Failed()) return status;
    }
    return {};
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

// Through a temporary file that takes the old one's place once it is whole and on the disk.
FileStatus Replace(const QString& target, const NewContent& content, FileLayer& files) {
    const QDeadlineTimer deadline(RewriteBudgetMs);
    // Dropped uncommitted on any failure, the new file takes its temporary file with it.
    NewFile file(target);
    if (FileStatus status = files.BeginSave(file); status.Failed()) return status;
    for (const NewContent::Part& part : content.Parts()) {
        const FileStatus status = part.old ? files.Copy(file, *content.Source(), part.from, part.length, deadline)
                                           : files.Write(file, part.bytes);
        if (status.Failed()) return status;
    }
    // Only bytes that are on the disk may take the old file's place.
    if (FileStatus status = files.SyncNew(file); status.Failed()) return status;
    if (FileStatus status = files.Commit(file); status.Failed()) return status;
    return files.SyncFolder(QFileInfo(target).absolutePath());
}

}  // namespace

FileStatus ReplaceFile(const QString& path, const NewContent& content, FileLayer& files, OldTail tail) {
    // A link to the file (a configuration kept elsewhere and linked in) stays a link: the file
    // it leads to is the one replaced, where the link is the player's.
    QString target;
    if (FileStatus status = ResolveLinks(path, target); status.Failed()) return status;
    // A device, a pipe or a socket under the name (or at the end of the link) is not ours to
    // replace; a folder is refused by the save below with its own words.
    struct stat found {};
    if (::lstat(QFile::encodeName(target).constData(), &found) == 0 && !S_ISREG(found.st_mode) &&
        !S_ISDIR(found.st_mode))
        return FileStatus(FileFault::NotRegularFile, target == path ? QString() : target);

    if (content.Source() && content.Source()->size() > RewriteLimit) return FileFault::TooLargeToRewrite;
    const FileStatus refused = Replace(target, content, files);
    if (!FolderRefuses(refused) && !CannotTakeItsPlace(refused)) return refused;
    if (!refused.file.isEmpty() || !files.IsFile(target)) return refused;
    QByteArray data;
    if (FileStatus status = Materialize(content, files, data); status.Failed()) return status;
    return WriteInPlace(target, data, files, tail);
}

}  // namespace files

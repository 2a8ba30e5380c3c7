#include "replacefile.h"

#include <QDeadlineTimer>

namespace files {

void NewContent::Add(const QByteArray& bytes) {
    if (!bytes.isEmpty()) runs_.push_back({bytes, 0, 0, false});
}

void NewContent::AddOld(qint64 from, qint64 length) {
    if (length != 0) runs_.push_back({{}, from, length, true});
}

namespace {

// The faults a folder gives when it will not take a new file of ours, and the one of a rename
// that cannot put the new file in the old one's place; a full disk or too many open files is no
// reason to write over the old file.
bool InPlaceInstead(const FileStatus& status) {
    return status.file.isEmpty() &&
           (status.fault == FileFault::AccessDenied || status.fault == FileFault::ReadOnlyFileSystem ||
            status.fault == FileFault::CannotReplace);
}

// The whole new content in memory, for a write in place.
FileStatus Materialize(const NewContent& content, FileLayer& files, QByteArray& data) {
    if (SizeOf(content.Old()) > InPlaceLimit) return FileFault::TooLargeToRewrite;
    for (const NewContent::Run& run : content.Runs()) {
        if (!run.old)
            data += run.bytes;
        else if (FileStatus status = files.Read(content.Old(), run.from, run.length, data); status.Failed())
            return status;
    }
    return {};
}

FileStatus WriteInPlace(const FilePlace& place, const QByteArray& data, FileLayer& files, OldTail tail) {
    // Read and write without truncating, and never made: a file the folder refused to create must
    // not be created here either.
    Descriptor file;
    if (FileStatus status = files.Open(place, FileLayer::Access::ReadWrite, file); status.Failed()) return status;

    // The old content, to undo the write: a failure may come after the file was cut. Where
    // nothing past the new content is ever read, the bytes it covers are all that is kept.
    const qint64 oldSize = SizeOf(file.Fd());
    QByteArray old;
    if (FileStatus status = files.Read(file.Fd(), 0, tail == OldTail::Matters ? -1 : data.size(), old); status.Failed())
        return status;
    // Undone, a file whose tail is never read gets its old first bytes back, and keeps its tail
    // where the failure came before the cut.
    const qint64 undoneSize = tail == OldTail::Matters ? oldSize : -1;

    // A negative size leaves the length as it is.
    auto writeOver = [&](const QByteArray& bytes, qint64 size) {
        FileStatus status = files.Write(file.Fd(), 0, bytes);
        if (!status.Failed() && size >= 0) status = files.Resize(file.Fd(), size);
        if (!status.Failed()) status = files.Sync(file.Fd());
        return status;
    };
    FileStatus status = writeOver(data, data.size());
    if (!status.Failed()) return {};
    status.notPutBack = writeOver(old, undoneSize).Failed();
    return status;
}

// Through a temporary file that takes the old one's place once it is whole and on the disk.
FileStatus Replace(const FilePlace& place, const NewContent& content, FileLayer& files) {
    const QDeadlineTimer deadline(RewriteBudgetMs);
    // Dropped uncommitted on any failure, the new file takes its temporary file with it.
    NewFile file(place);
    if (FileStatus status = files.BeginSave(place, file); status.Failed()) return status;
    qint64 at = 0;
    for (const NewContent::Run& run : content.Runs()) {
        FileStatus status;
        if (run.old) {
            status = files.Copy(content.Old(), run.from, run.length, file.Fd(), at, deadline);
        } else {
            status = files.Write(file.Fd(), at, run.bytes);
            at += run.bytes.size();
        }
        if (status.Failed()) return status;
    }
    // Only bytes that are on the disk may take the old file's place.
    if (FileStatus status = files.Sync(file.Fd()); status.Failed()) return status;
    const FileStatus committed = files.Commit(file, content.Old());
    if (!file.Committed()) return committed;
    const bool synced = !files.SyncFolder(place).Failed();
    return committed.Failed() || synced ? committed : FileStatus(FileFault::FolderNotSynced);
}

}  // namespace

FileStatus ReplaceFile(const FilePlace& place, const NewContent& content, FileLayer& files, OldTail tail) {
    const FileStatus refused = Replace(place, content, files);
    if (!InPlaceInstead(refused) || content.Old() < 0) return refused;
    QByteArray data;
    if (FileStatus status = Materialize(content, files, data); status.Failed()) return status;
    return WriteInPlace(place, data, files, tail);
}

}  // namespace files

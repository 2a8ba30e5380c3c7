// Replacing the whole content of the progress or settings file: through a temporary file beside
// it, or in place where only the file itself may be written.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "filelayer.h"

namespace files {

// Whether the bytes of the old file past the new content are ever read: the progress file's are
// not (only its first four bytes count), so a write in place need not keep them to undo itself.
enum class OldTail { Matters, NeverRead };

// What a replacement writes, in order: bytes of its own, and runs of the old file's bytes as they
// stand, which are copied by the kernel and never held in memory whole.
class NewContent {
public:
    NewContent() = default;
    NewContent(const QByteArray& bytes) { Add(bytes); }  // NOLINT: bytes are content
    // Runs of the old file come from source, open for reading.
    explicit NewContent(QFile& source) : source_(&source) {}

    void Add(const QByteArray& bytes);
    // length bytes of the old file from offset from; a negative length: to its end.
    void AddOld(qint64 from, qint64 length);

    struct Part {
        QByteArray bytes;
        qint64 from = 0;
        qint64 length = 0;  // of the old file's bytes; 0 for a part of bytes
        bool old = false;
    };
    const std::vector<Part>& Parts() const { return parts_; }
    QFile* Source() const { return source_; }

private:
    QFile* source_ = nullptr;
    std::vector<Part> parts_;
};

// A file larger than this is not written over in place: the old content is held in memory to
// undo a failure, and writing it would keep the player waiting.
inline constexpr qint64 InPlaceLimit = 64 << 20;

// Replaces the content of the file at path with data, and returns the status: success, or what
// went wrong.
//
// The data goes to a temporary file beside the old one ("<name>.new"), which is put on the disk
// and then takes the old file's place in one step; the folder is then put on the disk too, so
// that a save reported as done survives a power loss. A failure before the rename (a full disk,
// a failed sync) leaves the old file as it was; a failure to sync the folder after it is
// reported, with the new file complete in its place. The player's own link is followed, and the
// file it leads to replaced (or made, where it leads nowhere yet); another user's link, or a
// circle of links, is refused (ResolveLinks). Copying the old file's runs stops after
// RewriteBudgetMs, and an old file of more than RewriteLimit bytes is not copied at all: the file
// is then left as it was (FileFault::TooLargeToRewrite).
//
// Where the folder refuses the temporary file (no permission to add files to it, or a read-only
// disk under a file that is mounted writable on its own), or the new file cannot take the old
// one's place (a file mounted over another, EBUSY; another disk, EXDEV), while the file is there
// and can itself be written, the data is written over the file in place instead; only the
// player's own file with no second name is, and one of at most InPlaceLimit bytes. Nothing of the old content is
// cut away before the new content is in: the data goes over the start of the file in one write,
// only then is the file cut to the data's length, and then its content is put on the disk. When
// any of that fails (a device error at the sync included), the old content is written back and
// the file gets its old length again (with OldTail::NeverRead: its old first bytes again), and
// the failure is reported; if even that fails, the status says notPutBack. Unlike the replacement, this is not one
// step: a crash or a power loss in the middle of it can leave the file damaged.
//
// Whatever is under the name and is neither a regular file nor a folder (a device, a pipe, a
// socket, or a link to one) is left as it is, and the save fails with FileFault::NotRegularFile.
FileStatus ReplaceFile(const QString& path, const NewContent& data, FileLayer& files, OldTail tail = OldTail::Matters);

}  // namespace files

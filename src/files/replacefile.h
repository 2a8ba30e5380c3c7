// Replacing the whole content of the progress or settings file: through a temporary file beside
// it, or in place where only the file itself may be written.
#pragma once

#include <QByteArray>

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
    // old: the old file, open for reading; -1 where there is none.
    explicit NewContent(int old) : old_(old) {}

    void Add(const QByteArray& bytes);
    // length bytes of the old file from offset from; a negative length: to its end.
    void AddOld(qint64 from, qint64 length);

    struct Run {
        QByteArray bytes;
        qint64 from = 0;
        qint64 length = 0;  // of the old file's bytes; 0 for a run of bytes
        bool old = false;
    };
    const std::vector<Run>& Runs() const { return runs_; }
    int Old() const { return old_; }

private:
    int old_ = -1;
    std::vector<Run> runs_;
};

// A file larger than this is not written over in place: the old content is held in memory to
// undo a failure, and writing it would keep the player waiting.
inline constexpr qint64 InPlaceLimit = 64 << 20;

// Replaces the content of the file at place, and returns the status: success, or what went wrong.
//
// The content goes to a temporary file beside the old one ("<name>.new"), which gets the old
// file's mode, group and access list, is put on the disk and then takes the old file's place in
// one step; the folder is then put on the disk too, so that a save reported as done survives a
// power loss. A failure before the rename (a full disk, a failed sync) leaves the old file as it
// was; after it, the save is made and the status says what followed (FileFault::FolderNotSynced,
// FileFault::AccessNarrowed). Copying the old file's runs stops after RewriteBudgetMs: the file
// is then left as it was (FileFault::TooLargeToRewrite).
//
// Where the folder refuses the temporary file (no permission to add files to it, or a read-only
// disk under a file that is mounted writable on its own), or the new file cannot take the old
// one's place (a file mounted over another, EBUSY; another disk, EXDEV), while the old file is
// there and can itself be written, the content is written over the file in place instead; only
// the player's own file with no second name is, and one of at most InPlaceLimit bytes. Nothing of
// the old content is cut away before the new content is in: the content goes over the start of
// the file in one write, only then is the file cut to its length, and then put on the disk. When
// any of that fails (a device error at the sync included), the old content is written back and
// the file gets its old length again (with OldTail::NeverRead: its old first bytes again), and
// the failure is reported; if even that fails, the status says notPutBack. Unlike the
// replacement, this is not one step: a crash or a power loss in the middle of it can leave the
// file damaged.
FileStatus ReplaceFile(const FilePlace& place, const NewContent& content, FileLayer& files,
                       OldTail tail = OldTail::Matters);

}  // namespace files

// Errors of the progress and settings files as values: which file, what was being done, and
// what went wrong. They become words only where they are shown: the window passes the English
// texts below through the translation (context "files::FileError"), a log takes them as
// written.
#pragma once

#include <QString>

#include <exception>
#include <string>
#include <utility>

namespace files {

// What went wrong with a file step.
enum class FileFault {
    None,  // the step succeeded
    AccessDenied,
    FileNotFound,
    PathNotFound,
    ReadBeyondEnd,
    NoSpace,
    DiskFull,
    QuotaExceeded,
    ReadOnlyFileSystem,
    FileTooLarge,
    IsFolder,
    InUse,
    TooManyOpenFiles,
    NameTooLong,
    DeviceError,
    CannotReplace,
    OutOfMemory,
    NotRegularFile,
    AnotherCopySaving,  // another copy of the game holds the file's lock
    OtherUsersFile,     // the file belongs to another user: not written, and not removed
    OtherUsersLink,     // a symbolic link of another user's: not followed
    LinkLoop,           // links that lead round in a circle, or too many of them in a row
    MoreThanOneName,    // a file with a second name (a hard link): not written in place
    TooLargeToRewrite,  // the rewrite would keep the player waiting: the file is left as it was
    TooLargeToRead,     // a settings file larger than SizeLimit: not read, the defaults are used
    // The two faults of a save that was made: the new file is in its place.
    FolderNotSynced,  // the folder's entries could not be put on the disk after the rename
    AccessNarrowed,   // the old file's group or access list could not be kept
    System,           // a system error with no words of ours: its number is kept for the system's words
    Unknown,
};

// The outcome of a file step; the default is success.
struct FileStatus {
    FileFault fault = FileFault::None;
    int systemError = 0;      // the error number, for FileFault::System
    bool notPutBack = false;  // a write in place failed, and the old content could not be put back
    // The file that failed, where it is another than the one the step was asked about: the
    // temporary file, the lock file, a link on the way.
    QString file;

    FileStatus() = default;
    FileStatus(FileFault f) : fault(f) {}  // NOLINT: a fault is a status
    FileStatus(FileFault f, const QString& culprit) : fault(f), file(culprit) {}
    bool Failed() const { return fault != FileFault::None; }
    friend bool operator==(const FileStatus&, const FileStatus&) = default;
};

// The status for an operating-system error number.
FileStatus StatusOfErrno(int errorNumber);

enum class FileAction {
    Read,
    Write,
    ReadBeforeWrite,  // a save that had to read the file first, and could not
};

// Turns one of the error's English texts, marked for translation in `context`, into the words
// shown.
using Wording = QString (*)(const char* context, const char* text);
// The text as written: the English words.
QString AsWritten(const char* context, const char* text);

class FileError : public std::exception {
public:
    // Makes nothing but a copy of the path's handle: an error that reports running out of memory
    // must not need memory to be made.
    // The path named is the status's own file where it has one.
    FileError(FileAction action, const QString& path, FileStatus status) noexcept
        : action_(action), path_(status.file.isEmpty() ? path : status.file), status_(std::move(status)) {}

    // The English words, for a log; the player reads Words(translation). Made when first asked for.
    const char* what() const noexcept override;

    FileAction Action() const { return action_; }
    QString Path() const { return path_; }
    FileFault Fault() const { return status_.fault; }
    // The error in words, e.g. Cannot read "tumbrix.sav": read beyond end of file. A system
    // error with no words of ours keeps the system's own. A save that was made, with a fault
    // after it, says so: "tumbrix.sav" is saved, but ...
    QString Words(Wording wording) const;
    // The English words.
    QString Message() const { return Words(AsWritten); }

private:
    FileAction action_;
    QString path_;
    FileStatus status_;
    mutable std::string words_;
};

}  // namespace files

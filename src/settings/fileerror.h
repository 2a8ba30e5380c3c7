// Errors of the progress and settings files as values: which file, what was being done, and
// what went wrong. They become words only where they are shown (FileErrorText, languages.h).
#pragma once

#include <QFileDevice>
#include <QString>

#include <exception>
#include <string>

namespace settings {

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
    CannotOpen,
    CannotReplace,
    WriteFault,
    OutOfMemory,
    NotRegularFile,
    AnotherCopySaving,  // another copy of the game holds the file's lock
    System,             // a system error with no words of ours: its number is kept for the system's words
    Unknown,
};

// The outcome of a file step; the default is success.
struct FileStatus {
    FileFault fault = FileFault::None;
    int systemError = 0;      // the error number, for FileFault::System
    bool notPutBack = false;  // a write in place failed, and the old content could not be put back

    FileStatus() = default;
    FileStatus(FileFault f) : fault(f) {}  // NOLINT: a fault is a status
    bool Failed() const { return fault != FileFault::None; }
    friend bool operator==(const FileStatus&, const FileStatus&) = default;
};

// The status for an operating-system error number.
FileStatus StatusOfErrno(int errorNumber);
// The status when only Qt's coarse error class is known (no error number).
FileStatus StatusOfFileError(QFileDevice::FileError error);

enum class FileAction {
    Read,
    Write,
    ReadBeforeWrite,  // a save that had to read the file first, and could not
};

class FileError : public std::exception {
public:
    // Makes nothing but a copy of the path's handle: an error that reports running out of memory
    // must not need memory to be made.
    FileError(FileAction action, const QString& path, FileStatus status) noexcept
        : action_(action), path_(path), status_(status) {}

    // The English words, for a log; the player reads FileErrorText's. Made when first asked for.
    const char* what() const noexcept override;

    FileAction Action() const { return action_; }
    QString Path() const { return path_; }
    FileStatus Status() const { return status_; }
    FileFault Fault() const { return status_.fault; }
    QString Message() const;

private:
    FileAction action_;
    QString path_;
    FileStatus status_;
    mutable std::string words_;
};

}  // namespace settings

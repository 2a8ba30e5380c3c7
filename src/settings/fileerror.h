// Errors of the progress and settings files: which file, what was being done, and the kind of
// failure in plain words, ready to be shown in the error box as it stands.
#pragma once

#include <QString>
#include <QFileDevice>

#include <stdexcept>

namespace settings {

// The kinds of failure, worded as the player reads them in the error box.
namespace kinds {
inline constexpr char AccessDenied[] = "access denied";
inline constexpr char FileNotFound[] = "file not found";
inline constexpr char PathNotFound[] = "path not found";
inline constexpr char ReadBeyondEnd[] = "read beyond end of file";
inline constexpr char NoSpace[] = "no space left on the device";
inline constexpr char DiskFull[] = "disk full";
inline constexpr char QuotaExceeded[] = "disk quota exceeded";
inline constexpr char ReadOnlyFileSystem[] = "read-only file system";
inline constexpr char FileTooLarge[] = "file too large";
inline constexpr char IsFolder[] = "a folder has that name";
inline constexpr char InUse[] = "file in use";
inline constexpr char TooManyOpenFiles[] = "too many open files";
inline constexpr char NameTooLong[] = "file name too long";
inline constexpr char DeviceError[] = "input/output error";
inline constexpr char CannotOpen[] = "the file cannot be opened";
inline constexpr char CannotReplace[] = "the file cannot be replaced";
inline constexpr char WriteFault[] = "write fault";
inline constexpr char OutOfMemory[] = "out of memory";
inline constexpr char NotRegularFile[] = "it is not a regular file";
// Before the kind of failure of a read that had to come before a write.
inline constexpr char StoredLevelUnreadable[] = "the level it holds cannot be read";
// Added after the kind of a failed write in place whose old bytes could not be written back.
inline constexpr char NotPutBack[] = "the old content could not be put back";
inline constexpr char Unknown[] = "unknown error";
}  // namespace kinds

class FileError : public std::runtime_error {
public:
    // action is the verb of the message: "read" or "write". what() holds the whole message,
    // e.g. Cannot read "tumbrix.sav": read beyond end of file.
    FileError(const QString& action, const QString& path, const QString& kind);

    QString Kind() const { return kind_; }
    QString Path() const { return path_; }
    QString Message() const { return QString::fromUtf8(what()); }

private:
    QString path_;
    QString kind_;
};

// The kind of failure for an operating-system error number; an unknown number keeps the
// system's own wording.
QString KindOfErrno(int errorNumber);

// The kind of failure when only Qt's coarse error class is known (no error number).
QString KindOfFileError(QFileDevice::FileError error);

}  // namespace settings

/*
 * Turns file errors into words and error numbers into faults. Two tables pair each fault and each
 * action with an English text marked for translation under one context. Words looks up the fault's
 * text, or the system's own message for FileFault::System, appends the not-put-back clause, then
 * picks the action's pattern and fills in the path and the fault. what() builds the English
 * message once and keeps it, and StatusOfErrno sorts operating-system error numbers into faults.
 */
#include "fileerror.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>

namespace files {

namespace {

// Words hands this to the wording function with every text, so it must match the context written
// in each QT_TRANSLATE_NOOP below, or a translation is not found.
constexpr char Context[] = "files::FileError";

struct FaultWords {
    FileFault fault;
    const char* text;
};

// Searched from start to end by Words; a fault with no entry here, such as None, gets no fault
// words at all.
constexpr FaultWords Faults[] = {
    {FileFault::AccessDenied, QT_TRANSLATE_NOOP("files::FileError", "access denied")},
    {FileFault::FileNotFound, QT_TRANSLATE_NOOP("files::FileError", "file not found")},
    {FileFault::PathNotFound, QT_TRANSLATE_NOOP("files::FileError", "path not found")},
    {FileFault::ReadBeyondEnd, QT_TRANSLATE_NOOP("files::FileError", "read beyond end of file")},
    {FileFault::NoSpace, QT_TRANSLATE_NOOP("files::FileError", "no space left on the device")},
    {FileFault::DiskFull, QT_TRANSLATE_NOOP("files::FileError", "disk full")},
    {FileFault::QuotaExceeded, QT_TRANSLATE_NOOP("files::FileError", "disk quota exceeded")},
    {FileFault::ReadOnlyFileSystem, QT_TRANSLATE_NOOP("files::FileError", "read-only file system")},
    {FileFault::FileTooLarge, QT_TRANSLATE_NOOP("files::FileError", "file too large")},
    {FileFault::IsFolder, QT_TRANSLATE_NOOP("files::FileError", "a folder has that name")},
    {FileFault::InUse, QT_TRANSLATE_NOOP("files::FileError", "file in use")},
    {FileFault::TooManyOpenFiles, QT_TRANSLATE_NOOP("files::FileError", "too many open files")},
    {FileFault::NameTooLong, QT_TRANSLATE_NOOP("files::FileError", "file name too long")},
    {FileFault::DeviceError, QT_TRANSLATE_NOOP("files::FileError", "input/output error")},
    {FileFault::CannotReplace, QT_TRANSLATE_NOOP("files::FileError", "the file cannot be replaced")},
    {FileFault::OutOfMemory, QT_TRANSLATE_NOOP("files::FileError", "out of memory")},
    {FileFault::NotRegularFile, QT_TRANSLATE_NOOP("files::FileError", "it is not a regular file")},
    {FileFault::AnotherCopySaving, QT_TRANSLATE_NOOP("files::FileError", "another copy of the game is saving")},
    {FileFault::OtherUsersFile, QT_TRANSLATE_NOOP("files::FileError", "it belongs to another user")},
    {FileFault::OtherUsersLink,
     QT_TRANSLATE_NOOP("files::FileError", "it is a link that belongs to another user, and is not followed")},
    {FileFault::LinkLoop, QT_TRANSLATE_NOOP("files::FileError", "its links lead round in a circle")},
    {FileFault::MoreThanOneName,
     QT_TRANSLATE_NOOP("files::FileError", "it has another name too (a hard link), and is not written in place")},
    {FileFault::TooLargeToRewrite,
     QT_TRANSLATE_NOOP("files::FileError", "it is too large to be rewritten in a moment, and was left as it was")},
    {FileFault::TooLargeToRead,
     QT_TRANSLATE_NOOP("files::FileError", "it is larger than 256 MB and was not read; the defaults are used")},
    {FileFault::FolderNotSynced,
     QT_TRANSLATE_NOOP("files::FileError",
                       "its folder could not be put on the disk, so a power loss may still undo the save")},
    {FileFault::AccessNarrowed,
     QT_TRANSLATE_NOOP("files::FileError", "its group or access list could not be kept, so only you may open it now")},
    {FileFault::Unknown, QT_TRANSLATE_NOOP("files::FileError", "unknown error")},
};

struct ActionWords {
    FileAction action;
    const char* text;  // %1 the file, %2 what went wrong
};

// Each pattern takes the path as %1 and the fault words as %2.
constexpr ActionWords Actions[] = {
    {FileAction::Read, QT_TRANSLATE_NOOP("files::FileError", "Cannot read \"%1\": %2.")},
    {FileAction::Write, QT_TRANSLATE_NOOP("files::FileError", "Cannot write \"%1\": %2.")},
    {FileAction::ReadBeforeWrite,
     QT_TRANSLATE_NOOP("files::FileError", "Cannot write \"%1\": the level it holds cannot be read (%2).")},
};

// A save that was made, and what went wrong after it: %1 the file, %2 what.
constexpr const char* SavedBut = QT_TRANSLATE_NOOP("files::FileError", "\"%1\" is saved, but %2.");

// Added to the fault of a write in place whose old content could not be written back.
constexpr const char* NotPutBack = QT_TRANSLATE_NOOP("files::FileError", "the old content could not be put back");

}  // namespace

// The context is ignored, and the text is read as UTF-8.
QString AsWritten(const char*, const char* text) { return QString::fromUtf8(text); }

QString FileError::Words(Wording wording) const {
    QString fault;
    // The system's message is lowered so that it reads as the second half of a sentence, after the
    // colon.
    if (status_.fault == FileFault::System) {
        fault = qt_error_string(status_.systemError).toLower();
    } else {
        for (const FaultWords& entry : Faults)
            if (entry.fault == status_.fault) fault = wording(Context, entry.text);
    }
    // For example, a failed write in place on a full disk gives "disk full; the old content could
    // not be put back".
    if (status_.notPutBack) fault += QStringLiteral("; ") + wording(Context, NotPutBack);
    QString pattern;
    for (const ActionWords& entry : Actions)
        if (entry.action == action_) pattern = wording(Context, entry.text);
    // The new file is already in its place after these two faults, so the "is saved, but" pattern
    // replaces the action's pattern, whatever the action was.
    if (status_.fault == FileFault::FolderNotSynced || status_.fault == FileFault::AccessNarrowed)
        pattern = wording(Context, SavedBut);
    // The path is shown with the platform's separators; if the status named its own file, the
    // constructor already put that file in path_.
    return pattern.arg(QDir::toNativeSeparators(path_), fault);
}

// The message is built on the first call and kept in the mutable words_, so later calls return the
// same pointer.
const char* FileError::what() const noexcept {
    try {
        if (words_.empty()) words_ = Message().toStdString();
        return words_.c_str();
    } catch (...) {
        // Building the message may need memory; a fixed text keeps the noexcept promise, and
        // words_ stays empty, so the next call tries again.
        return "file error (out of memory)";
    }
}

// EACCES and EPERM both read as access denied, and EBUSY, ETXTBSY and EAGAIN all read as the file
// in use; EDQUOT and ETXTBSY are used only where the platform defines them.
FileStatus StatusOfErrno(int errorNumber) {
    switch (errorNumber) {
    case EACCES:
    case EPERM: return FileFault::AccessDenied;
    case ENOENT: return FileFault::FileNotFound;
    case ENOTDIR: return FileFault::PathNotFound;
    case ENOSPC: return FileFault::NoSpace;
#ifdef EDQUOT
    case EDQUOT: return FileFault::QuotaExceeded;
#endif
    case EROFS: return FileFault::ReadOnlyFileSystem;
    case EFBIG: return FileFault::FileTooLarge;
    case EISDIR: return FileFault::IsFolder;
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
    case EAGAIN: return FileFault::InUse;
    case EMFILE:
    case ENFILE: return FileFault::TooManyOpenFiles;
    case ENAMETOOLONG: return FileFault::NameTooLong;
    case EIO: return FileFault::DeviceError;
    // Zero is no error number, so there are no system words to show.
    case 0: return FileFault::Unknown;
    default: {
        // Any other number is kept, so that Words can show the system's own message for it.
        FileStatus status(FileFault::System);
        status.systemError = errorNumber;
        return status;
    }
    }
}

}  // namespace files

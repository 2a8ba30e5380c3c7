/*
 * Maps operating-system error numbers and Qt's coarse file error classes to FileFault values, and
 * gives a FileError its English words for logs.
 */
#include "fileerror.h"

#include <cerrno>

#include "languages.h"

namespace settings {

QString FileError::Message() const { return FileErrorText(action_, path_, status_, Language::English); }

// what() may not throw, yet building the words allocates, so a failure falls back to a fixed
// string; the words are built once and kept in words_.
const char* FileError::what() const noexcept {
    try {
        if (words_.empty()) words_ = Message().toStdString();
        return words_.c_str();
    } catch (...) {
        return "file error (out of memory)";
    }
}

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
    // ETXTBSY and EDQUOT are mapped only where the platform defines them.
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
    case EAGAIN: return FileFault::InUse;
    case EMFILE:
    case ENFILE: return FileFault::TooManyOpenFiles;
    case ENAMETOOLONG: return FileFault::NameTooLong;
    case EIO: return FileFault::DeviceError;
    // Zero means no error number was recorded, so it becomes Unknown rather than System.
    case 0: return FileFault::Unknown;
    // Any other number is kept in systemError, so the system's own words for it can be shown.
    default: {
        FileStatus status(FileFault::System);
        status.systemError = errorNumber;
        return status;
    }
    }
}

FileStatus StatusOfFileError(QFileDevice::FileError error) {
    switch (error) {
    case QFileDevice::ReadError: return FileFault::DeviceError;
    case QFileDevice::WriteError: return FileFault::WriteFault;
    case QFileDevice::OpenError: return FileFault::CannotOpen;
    case QFileDevice::PermissionsError: return FileFault::AccessDenied;
    case QFileDevice::ResourceError: return FileFault::NoSpace;
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
    case QFileDevice::CopyError: return FileFault::CannotReplace;
    default: return FileFault::Unknown;
    }
}

}  // namespace settings

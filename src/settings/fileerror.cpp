#include "fileerror.h"

#include <cerrno>

#include "languages.h"

namespace settings {

FileError::FileError(FileAction action, const QString& path, FileStatus status)
    : std::runtime_error(FileErrorText(action, path, status, Language::English).toStdString()),
      action_(action),
      path_(path),
      status_(status) {}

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
    case 0: return FileFault::Unknown;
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

#include "fileerror.h"

#include <QDir>

#include <cerrno>

namespace settings {

namespace {

std::string MessageOf(const QString& action, const QString& path, const QString& kind) {
    return QStringLiteral("Cannot %1 \"%2\": %3.")
        .arg(action, QDir::toNativeSeparators(path), kind)
        .toStdString();
}

}  // namespace

FileError::FileError(const QString& action, const QString& path, const QString& kind)
    : std::runtime_error(MessageOf(action, path, kind)), path_(path), kind_(kind) {}

QString KindOfErrno(int errorNumber) {
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return QString::fromLatin1(kinds::AccessDenied);
    case ENOENT:
        return QString::fromLatin1(kinds::FileNotFound);
    case ENOTDIR:
        return QString::fromLatin1(kinds::PathNotFound);
    case ENOSPC:
        return QString::fromLatin1(kinds::NoSpace);
#ifdef EDQUOT
    case EDQUOT:
        return QString::fromLatin1(kinds::QuotaExceeded);
#endif
    case EROFS:
        return QString::fromLatin1(kinds::ReadOnlyFileSystem);
    case EFBIG:
        return QString::fromLatin1(kinds::FileTooLarge);
    case EISDIR:
        return QString::fromLatin1(kinds::IsFolder);
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
    case EAGAIN:
        return QString::fromLatin1(kinds::InUse);
    case EMFILE:
    case ENFILE:
        return QString::fromLatin1(kinds::TooManyOpenFiles);
    case ENAMETOOLONG:
        return QString::fromLatin1(kinds::NameTooLong);
    case EIO:
        return QString::fromLatin1(kinds::DeviceError);
    case 0:
        return QString::fromLatin1(kinds::Unknown);
    default:
        // The system's own words, which are at least specific.
        return qt_error_string(errorNumber).toLower();
    }
}

QString KindOfFileError(QFileDevice::FileError error) {
    switch (error) {
    case QFileDevice::ReadError:
        return QString::fromLatin1(kinds::DeviceError);
    case QFileDevice::WriteError:
        return QString::fromLatin1(kinds::WriteFault);
    case QFileDevice::OpenError:
        return QString::fromLatin1(kinds::CannotOpen);
    case QFileDevice::PermissionsError:
        return QString::fromLatin1(kinds::AccessDenied);
    case QFileDevice::ResourceError:
        return QString::fromLatin1(kinds::NoSpace);
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
    case QFileDevice::CopyError:
        return QString::fromLatin1(kinds::CannotReplace);
    default:
        return QString::fromLatin1(kinds::Unknown);
    }
}

}  // namespace settings

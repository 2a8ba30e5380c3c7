#include "progressfile.h"

#include <QFile>
#include <QtEndian>

#include <array>

#include "replacefile.h"

namespace files {

namespace {

constexpr qint64 RecordSize = 4;

// Reads the stored level; a short file hands over what it has, low-order bytes first. Returns
// the status of the read itself, and sets complete to whether all four bytes were there.
FileStatus ReadStored(const QString& path, FileLayer& files, std::int32_t& level, bool& complete) {
    // Reading needs no more than read access; asking for more would refuse a read-only file.
    QFile file(path);
    if (FileStatus status = files.Open(file, QIODevice::ReadOnly); status.Failed()) return status;
    QByteArray bytes;
    if (FileStatus status = files.Read(file, RecordSize, bytes); status.Failed()) return status;
    std::array<uchar, RecordSize> record{};
    std::copy(bytes.cbegin(), bytes.cend(), record.begin());
    level = std::min(qFromLittleEndian<std::int32_t>(record.data()), game::AllLevelsDone);
    complete = bytes.size() == RecordSize;
    return {};
}

}  // namespace

ProgressRead ReadProgress(const QString& path) {
    FileLayer files;
    return ReadProgress(path, files);
}

ProgressRead ReadProgress(const QString& path, FileLayer& files) {
    QString target;
    if (const FileStatus status = ResolveLinks(path, target); status.Failed())
        return {std::nullopt, FileError(FileAction::Read, path, status)};
    if (!files.IsFile(target)) return {};
    bool complete = false;
    std::int32_t level = 0;
    if (const FileStatus status = ReadStored(target, files, level, complete); status.Failed())
        return {std::nullopt, FileError(FileAction::Read, target, status)};
    if (!complete) return {level, FileError(FileAction::Read, target, FileFault::ReadBeyondEnd)};
    return {level, std::nullopt};
}

std::int32_t SaveProgress(const QString& path, std::int32_t maxLevel) {
    FileLayer files;
    return SaveProgress(path, maxLevel, files);
}

std::int32_t SaveProgress(const QString& path, std::int32_t maxLevel, FileLayer& files) {
    // Held from the read of the stored level to the replacement, so that two copies saving at
    // once never store a lower level than either reached. A copy that holds it for longer than
    // a moment has stalled: this save is then not done, and the caller tries again later.
    FileLock lock;
    if (const FileStatus status = files.Lock(path + QStringLiteral(".lock"), lock); status.Failed())
        throw FileError(FileAction::Write, path, status);

    QString target;
    if (const FileStatus status = ResolveLinks(path, target); status.Failed())
        throw FileError(FileAction::Write, path, status);
    // A folder that takes no lock file takes no new file either: the file is written in place,
    // and the same lock on the file itself keeps the copies taking turns.
    if (lock.FolderRefused()) {
        if (const FileStatus status = files.LockItself(target, lock); status.Failed())
            throw FileError(FileAction::Write, target, status);
    }

    // Only a regular file is read; anything else under the name is refused by ReplaceFile.
    if (files.IsFile(target)) {
        // A short file is damaged but readable: what it has counts, as it does at start-up.
        std::int32_t stored = 0;
        bool complete = false;
        if (const FileStatus status = ReadStored(target, files, stored, complete); status.Failed())
            throw FileError(FileAction::ReadBeforeWrite, target, status);
        if (stored >= maxLevel) return stored;
    }

    std::array<uchar, RecordSize> record{};
    qToLittleEndian(maxLevel, record.data());
    const QByteArray bytes(reinterpret_cast<const char*>(record.data()), RecordSize);
    if (const FileStatus status = ReplaceFile(target, bytes, files, OldTail::NeverRead); status.Failed())
        throw FileError(FileAction::Write, target, status);
    return maxLevel;
}

}  // namespace files

#include "progressfile.h"

#include <QtEndian>

#include <array>

#include "replacefile.h"

namespace files {

namespace {

constexpr qint64 RecordSize = 4;

// Opens the file and reads the stored level; a short file hands over what it has, low-order bytes
// first. Returns the status of the open and the read, and sets complete to whether all four bytes
// were there.
FileStatus ReadStored(const FilePlace& place, FileLayer& files, Descriptor& file, std::int32_t& level, bool& complete) {
    // Reading needs no more than read access; asking for more would refuse a read-only file.
    if (FileStatus status = files.Open(place, FileLayer::Access::Read, file); status.Failed()) return status;
    QByteArray bytes;
    if (FileStatus status = files.Read(file.Fd(), 0, RecordSize, bytes); status.Failed()) return status;
    std::array<uchar, RecordSize> record{};
    std::copy(bytes.cbegin(), bytes.cend(), record.begin());
    level = std::min(qFromLittleEndian<std::int32_t>(record.data()), game::AllLevelsDone);
    complete = bytes.size() == RecordSize;
    return {};
}

// No file: nothing under the name, a folder of that name, or no folder it could lie in.
bool NoFile(const FileStatus& status) {
    return status.fault == FileFault::FileNotFound || status.fault == FileFault::PathNotFound;
}

}  // namespace

ProgressRead ReadProgress(const QString& path, FileLayer& files) {
    FilePlace place;
    if (const FileStatus status = files.Find(path, place); status.Failed())
        return {std::nullopt, NoFile(status) ? std::nullopt : std::optional(FileError(FileAction::Read, path, status))};
    bool complete = false;
    std::int32_t level = 0;
    Descriptor file;
    if (const FileStatus status = ReadStored(place, files, file, level, complete); status.Failed()) {
        if (NoFile(status) || status.fault == FileFault::IsFolder) return {};
        return {std::nullopt, FileError(FileAction::Read, place.path, status)};
    }
    if (!complete) return {level, FileError(FileAction::Read, place.path, FileFault::ReadBeyondEnd)};
    return {level, std::nullopt};
}

std::int32_t SaveProgress(const QString& path, std::int32_t maxLevel, FileLayer& files) {
    FilePlace place;
    if (const FileStatus status = files.Find(path, place); status.Failed())
        throw FileError(FileAction::Write, path, status);
    // Held from the read of the stored level to the replacement, so that two copies saving at
    // once never store a lower level than either reached. A copy that holds it for longer than
    // a moment has stalled: this save is then not done, and the caller tries again later.
    FileLock lock;
    if (const FileStatus status = files.Lock(place, lock); status.Failed())
        throw FileError(FileAction::Write, place.path, status);

    // A short file is damaged but readable: what it has counts, as it does at start-up.
    std::int32_t stored = 0;
    bool complete = false;
    Descriptor old;
    if (const FileStatus status = ReadStored(place, files, old, stored, complete); status.Failed()) {
        // Something other than a regular file is not replaced; a file that cannot be read is not
        // written over.
        if (status.fault == FileFault::IsFolder || status.fault == FileFault::NotRegularFile)
            throw FileError(FileAction::Write, place.path, status);
        if (status.fault != FileFault::FileNotFound) throw FileError(FileAction::ReadBeforeWrite, place.path, status);
    } else if (stored >= maxLevel) {
        return stored;
    }

    std::array<uchar, RecordSize> record{};
    qToLittleEndian(maxLevel, record.data());
    NewContent content(old.Fd());
    content.Add(QByteArray(reinterpret_cast<const char*>(record.data()), RecordSize));
    if (const FileStatus status = ReplaceFile(place, content, files, OldTail::NeverRead); status.Failed())
        throw FileError(FileAction::Write, place.path, status);
    return maxLevel;
}

}  // namespace files

/*
 * Stores the progress value as one four-byte little-endian record. Loading caps the value from
 * above and reports a short file only after handing its partial value over. Saving goes through
 * ReplaceFile, so a failed write leaves the old record in place. Each overload without a FileLayer
 * makes a default one and passes it on.
 */
#include "progressfile.h"

#include <QFile>
#include <QtEndian>

#include <array>

#include "replacefile.h"

namespace settings {

namespace {

constexpr qint64 RecordSize = 4;

}  // namespace

void LoadProgress(const QString& path, std::int32_t& maxLevel) {
    FileLayer files;
    LoadProgress(path, maxLevel, files);
}

void LoadProgress(const QString& path, std::int32_t& maxLevel, FileLayer& files) {
    // With no file there, maxLevel keeps whatever the caller put in it.
    if (!files.IsFile(path)) return;

    // Reading needs no more than read access; asking for more would refuse a read-only file.
    QFile file(path);
    if (const QString kind = files.Open(file, QIODevice::ReadOnly); !kind.isEmpty())
        throw FileError(QStringLiteral("read"), path, kind);

    QByteArray bytes;
    if (const QString kind = files.Read(file, RecordSize, bytes); !kind.isEmpty())
        throw FileError(QStringLiteral("read"), path, kind);

    // A short file still hands over what it has, low-order bytes first.
    std::array<uchar, RecordSize> record{};
    std::copy(bytes.cbegin(), bytes.cend(), record.begin());
    const std::int32_t stored = qFromLittleEndian<std::int32_t>(record.data());
    // Only the top is capped: a negative stored value passes through unchanged.
    maxLevel = std::min(stored, AllLevelsDone);

    // Example: a two-byte file holding 05 00 yields maxLevel 5 and then this throws, so a caller
    // that catches the error still holds the partial value.
    if (bytes.size() < RecordSize)
        throw FileError(QStringLiteral("read"), path, QString::fromLatin1(kinds::ReadBeyondEnd));
}

void SaveProgress(const QString& path, std::int32_t maxLevel) {
    FileLayer files;
    SaveProgress(path, maxLevel, files);
}

void SaveProgress(const QString& path, std::int32_t maxLevel, FileLayer& files) {
    std::array<uchar, RecordSize> record{};
    // The lowest byte goes first, matching the read in LoadProgress.
    qToLittleEndian(maxLevel, record.data());
    const QByteArray bytes(reinterpret_cast<const char*>(record.data()), RecordSize);

    if (const QString kind = ReplaceFile(path, bytes, files); !kind.isEmpty())
        throw FileError(QStringLiteral("write"), path, kind);
}

}  // namespace settings

#include "replacefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "fileerror.h"

namespace settings {

namespace {

// The kinds a folder gives when it will not take a new file of ours; a full disk or too many
// open files is no reason to write over the old file.
bool FolderRefuses(const QString& kind) {
    return kind == QLatin1String(kinds::AccessDenied) || kind == QLatin1String(kinds::ReadOnlyFileSystem);
}

QString WriteInPlace(const QString& path, const QByteArray& data, FileLayer& files) {
    // Read and write without truncating: opening for writing alone would empty the file at once.
    // ExistingOnly, because a file the folder refused to create must not be created here either.
    // Unbuffered, so that a failed write leaves no bytes behind to be written by a later call.
    QFile file(path);
    constexpr QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered;
    if (QString kind = files.Open(file, mode); !kind.isEmpty()) return kind;

    // The whole old content, to undo the write: a failure may come after the file was cut.
    const qint64 oldSize = file.size();
    QByteArray old;
    if (QString kind = files.Read(file, -1, old); !kind.isEmpty()) return kind;

    auto writeOver = [&](const QByteArray& bytes, qint64 size) {
        QString kind = files.Overwrite(file, bytes);
        if (kind.isEmpty()) kind = files.Resize(file, size);
        if (kind.isEmpty()) kind = files.Sync(file);
        return kind;
    };
    const QString kind = writeOver(data, data.size());
    if (kind.isEmpty()) return {};

    if (writeOver(old, oldSize).isEmpty()) return kind;
    return kind + QStringLiteral("; ") + QLatin1String(kinds::NotPutBack);
}

}  // namespace

QString ReplaceFile(const QString& path, const QByteArray& data, FileLayer& files) {
    // A device, a pipe or a socket under the file's name (or at the end of its link) is not
    // ours to replace; a folder is refused by the save below with its own words.
    if (const QFileInfo info(path); info.exists() && !info.isFile() && !info.isDir())
        return QString::fromLatin1(kinds::NotRegularFile);

    QString refused;
    {
        // Qt's own direct-write fallback stays off: it empties the file as it opens it, and an
        // abandoned save then removes the file wherever the folder allows that. On any failure
        // here the QSaveFile goes out of scope uncommitted and takes its temporary file with it.
        QSaveFile file(path);
        refused = files.BeginSave(file);
        if (refused.isEmpty()) {
            if (QString kind = files.Write(file, data); !kind.isEmpty()) return kind;
            return files.Commit(file);
        }
    }
    if (!FolderRefuses(refused) || !files.IsFile(path)) return refused;
    return WriteInPlace(path, data, files);
}

}  // namespace settings

// The file operations the progress and settings files are made of, each reporting the kind of
// failure in plain words. The stores take it by reference so a test can make one step fail.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;
class QSaveFile;

namespace settings {

// Every step returns an empty text when it succeeded, otherwise the kind of failure (one of
// settings::kinds or the system's own words). The stores decide the open modes and the order
// of the steps; this class only carries them out, so a test that derives from it sees exactly
// what the stores ask for.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // An existing regular file; a folder of that name does not count.
    virtual bool IsFile(const QString& path);

    virtual QString Open(QFile& file, QIODevice::OpenMode mode);

    // Appends to data until maxBytes are read (everything when negative) or the file ends.
    virtual QString Read(QFile& file, qint64 maxBytes, QByteArray& data);

    // Creates the folder and any missing parents.
    virtual QString MakeFolder(const QString& path);

    // Starts a replacement of the file: the data goes to a temporary file beside it.
    virtual QString BeginSave(QSaveFile& file);

    // Writes and flushes, so that a full disk shows here and not at the commit.
    virtual QString Write(QSaveFile& file, const QByteArray& data);

    // Puts the temporary file in the place of the old one in one step.
    virtual QString Commit(QSaveFile& file);

    // Writes data over the start of a file opened for reading and writing, leaving whatever
    // follows it, and flushes it.
    virtual QString Overwrite(QFile& file, const QByteArray& data);

    // Cuts the file to size bytes (or extends it).
    virtual QString Resize(QFile& file, qint64 size);

    // Puts the file's content on the disk. A device error here means the bytes written may not
    // be there; only a file system that cannot sync at all is taken as success.
    virtual QString Sync(QFile& file);
};

}  // namespace settings

// The file operations the progress and settings files are made of, each reporting what went
// wrong as a value. The stores take it by reference so a test can make one step fail.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "fileerror.h"

class QFile;
class QSaveFile;

namespace settings {

// Every step returns its status: success, or what went wrong. The stores decide the open modes
// and the order of the steps; this class only carries them out, so a test that derives from it
// sees exactly what the stores ask for.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // An existing regular file; a folder of that name does not count.
    virtual bool IsFile(const QString& path);

    virtual FileStatus Open(QFile& file, QIODevice::OpenMode mode);

    // Appends to data until maxBytes are read (everything when negative) or the file ends.
    virtual FileStatus Read(QFile& file, qint64 maxBytes, QByteArray& data);

    // Creates the folder and any missing parents.
    virtual FileStatus MakeFolder(const QString& path);

    // Starts a replacement of the file: the data goes to a temporary file beside it.
    virtual FileStatus BeginSave(QSaveFile& file);

    // Writes and flushes, so that a full disk shows here and not at the commit.
    virtual FileStatus Write(QSaveFile& file, const QByteArray& data);

    // Puts the temporary file in the place of the old one in one step.
    virtual FileStatus Commit(QSaveFile& file);

    // Writes data over the start of a file opened for reading and writing, leaving whatever
    // follows it, and flushes it.
    virtual FileStatus Overwrite(QFile& file, const QByteArray& data);

    // Cuts the file to size bytes (or extends it).
    virtual FileStatus Resize(QFile& file, qint64 size);

    // Puts the file's content on the disk. A device error here means the bytes written may not
    // be there; only a file system that cannot sync at all is taken as success.
    virtual FileStatus Sync(QFile& file);
};

}  // namespace settings

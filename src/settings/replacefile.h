// Replacing the whole content of the progress or settings file: through a temporary file beside
// it, or in place where only the file itself may be written.
#pragma once

#include <QByteArray>
#include <QString>

#include "filelayer.h"

namespace settings {

// Replaces the content of the file at path with data, and returns the status: success, or what
// went wrong.
//
// The data goes to a temporary file beside the old one, which takes the old file's place in one
// step once it is complete; a failure at any step leaves the old file as it was.
//
// Where the folder refuses the temporary file (no permission to add files to it, or a read-only
// disk under a file that is mounted writable on its own) while the file is there and can itself
// be written, the data is written over the file in place instead. Nothing of the old content is
// cut away before the new content is in: the data goes over the start of the file in one write,
// only then is the file cut to the data's length, and then its content is put on the disk. When
// any of that fails (a device error at the sync included), the old content is written back and
// the file gets its old length again, and the failure is reported; if even that fails, the status
// says notPutBack. Unlike the replacement, this is not one step: a crash or a power loss in the
// middle of it can leave the file damaged.
//
// Whatever is under the name and is neither a regular file nor a folder (a device, a pipe, a
// socket, or a link to one) is left as it is, and the save fails with FileFault::NotRegularFile.
FileStatus ReplaceFile(const QString& path, const QByteArray& data, FileLayer& files);

}  // namespace settings

// Replacing the whole content of the progress or settings file: through a temporary file beside
// it, or in place where only the file itself may be written.
#pragma once

#include <QByteArray>
#include <QString>

#include "filelayer.h"

namespace settings {

// Replaces the content of the file at path with data. Returns an empty text when it did,
// otherwise the kind of failure (one of settings::kinds or the system's own words).
//
// The data goes to a temporary file beside the old one, which takes the old file's place in one
// step once it is complete; a failure at any step leaves the old file as it was.
//
// Where the folder refuses the temporary file (no permission to add files to it, or a read-only
// disk under a file that is mounted writable on its own) while the file is there and can itself
// be written, the data is written over the file in place instead. Nothing of the old content is
// cut away before the new content is in: the data goes over the start of the file in one write,
// and only then is the file cut to the data's length. When that fails, the bytes it covered are
// written back and the file gets its old length again, so the old content stays here as well;
// if even that fails, the kind of failure ends with kinds::NotPutBack.
QString ReplaceFile(const QString& path, const QByteArray& data, FileLayer& files);

}  // namespace settings

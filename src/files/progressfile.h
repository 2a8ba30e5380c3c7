// The progress file: the highest level reached, kept between runs as one signed 32-bit number,
// least significant byte first, in a file of its own.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "fileerror.h"
#include "filelayer.h"
#include "game/levels.h"

namespace files {

// The main window keeps the file under this bare name in the working directory.
inline constexpr char ProgressFileName[] = "tumbrix.sav";

// What reading the progress file gave: the level it holds, and what kept it from being read
// whole. No level: there is no file (or a folder of that name, which is no error), or it could
// not be opened or read. Zero and negative values come back as they are stored; anything above
// game::AllLevelsDone comes back as game::AllLevelsDone. A file shorter than four bytes gives
// the bytes it has as the low-order bytes (zeros above them; 0 for an empty file) together with
// the error "read beyond end of file". Bytes after the first four are not looked at. The file is
// opened for reading only, so a read-only file is read like any other. The path is walked as
// FileLayer::Find says; a link refused on the way is the error.
struct ProgressRead {
    std::optional<std::int32_t> level;
    std::optional<FileError> error;
};
ProgressRead ReadProgress(const QString& path, FileLayer& files = SystemFiles());

// Stores maxLevel, but never less than the file already holds: another copy of the game may have
// saved a higher level meanwhile. Returns the level the file holds afterwards (maxLevel, or the
// higher stored one, which is then left as it is), for the caller to take as its own. While it
// reads and replaces the file it holds a lock on "<name>.lock" beside the file the path leads to
// (through links too, so that copies reaching one file by different links take turns), or, in a
// folder that takes no lock file, on the file itself. A copy that holds the lock past a moment
// makes the save fail with FileFault::AnotherCopySaving, nothing written; a lock file that is not
// a regular file, or another user's that cannot be had, fails it too.
// It throws FileError, and leaves the file as it is, when the file is there but its level
// cannot be read (a file that could not be read must not be written over), when the name
// belongs to something other than a regular file, and when the replacement fails (ReplaceFile
// says how, and what a failure leaves).
std::int32_t SaveProgress(const QString& path, std::int32_t maxLevel, FileLayer& files = SystemFiles());

}  // namespace files

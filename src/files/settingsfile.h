// The settings file "Morvane.INI": the interface language and the simple mode, kept in section
// "Options" of an INI file in the user's configuration folder.
#pragma once

#include <QString>

#include "fileerror.h"
#include "filelayer.h"

namespace files {

inline constexpr char SettingsFileName[] = "Morvane.INI";

struct Options {
    bool english = true;
    bool simple = false;
};

// The one fixed place of the settings file, whatever the working directory: the user's
// configuration folder + "/Morvane.INI". The folder may not exist yet; SaveSettings creates it.
QString SettingsPath();
// The configuration folder as the XDG rules have it: XDG_CONFIG_HOME when it is an absolute
// path, else the home folder's ".config", the home folder being HOME when that is absolute, else
// the one the user's account names. Empty when there is none.
QString SettingsPathFor(const QByteArray& xdgConfigHome, const QByteArray& home, const QByteArray& accountHome);

// Anything missing or unreadable gives the defaults (English, full mode). The file is read in
// pieces, only until both keys are found, and only the two values are kept; a file larger than
// SizeLimit is not read at all. The defaults are then used and FileError says why: a file too
// large (FileFault::TooLargeToRead), a link refused on the way (FileLayer::Find), or a read that
// runs out of memory even so ("out of memory").
// Section and key names match whatever their letter case, values are trimmed (OptionsScan).
// "Language" must be exactly "en" for English; any other text means Russian.
// "Simple" is on for a non-zero integer, decimal or hexadecimal after "0x"/"0X"; anything
// else ("true", "", "abc") is off.
Options LoadSettings(const QString& path, FileLayer& files = SystemFiles());

// Sets "Language" to "en" or "ru" and "Simple" to "1" or "0" in section "Options", changing nothing
// else in the file: every other byte stays as it was (OptionsScan::Edits). A new file holds
// Language before Simple, and is the player's alone; missing folders on the way are made. A file
// that holds both values already is not written at all. The file is read only as far as the two
// keys, and the rest of it is copied into the new file by the kernel; a file larger than SizeLimit
// is not read at all, and where the copy would take longer than a moment (RewriteBudgetMs), the
// file is left as it was and the save fails with FileFault::TooLargeToRewrite. The file is
// replaced in one step, so a failure leaves it as it was (see ReplaceFile); it throws FileError,
// whose message names the file and the reason. The path is walked as FileLayer::Find says.
void SaveSettings(const QString& path, const Options& options, FileLayer& files = SystemFiles());

}  // namespace files

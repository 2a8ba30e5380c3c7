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

// Anything missing or unreadable gives the defaults (English, full mode), and so does another
// user's link under the name (ResolveLinks). The file is read in pieces, only until both keys are
// found, and only the two values are kept, whatever its size; it fails only where even that runs
// out of memory: FileError, "out of memory".
// Section and key names match whatever their letter case, values are trimmed (OptionsScan).
// "Language" must be exactly "en" for English; any other text means Russian.
// "Simple" is on for a non-zero integer, decimal or hexadecimal after "0x"/"0X"; anything
// else ("true", "", "abc") is off.
Options LoadSettings(const QString& path);
Options LoadSettings(const QString& path, FileLayer& files);

// Sets "Language" to "en" or "ru" and "Simple" to "1" or "0" in section "Options", changing nothing
// else in the file: every other byte stays as it was (OptionsScan::Edits). A new file holds
// Language before Simple. A file that holds both values already is not written at all. The file
// is read only as far as the two keys, and the rest of it is copied into the new file by the
// kernel; where that would take longer than a moment (RewriteBudgetMs, RewriteLimit), the file is
// left as it was and the save fails with FileFault::TooLargeToRewrite. The file is replaced in one step, so a
// failure leaves it as it was; it throws FileError, whose message names the file and the reason.
// The player's own link is followed to the file it leads to, which is made where it is missing; a
// circle of links, or another user's link, fails the save. In a folder that refuses a new file, a
// settings file that can itself be written is written in place (see ReplaceFile).
void SaveSettings(const QString& path, const Options& options);
void SaveSettings(const QString& path, const Options& options, FileLayer& files);

}  // namespace files

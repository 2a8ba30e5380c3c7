#include "settingsfile.h"

#include <QDir>
#include <QFile>

#include <limits>
#include <new>

#include <pwd.h>
#include <unistd.h>

#include "inifile.h"
#include "replacefile.h"

namespace files {

namespace {

// Reads the file in pieces until the scan has found both keys or the file ends. Only the scan's
// findings are kept, whatever the file's size.
FileStatus ScanFile(int fd, FileLayer& files, OptionsScan& scan) {
    constexpr qint64 Piece = 64 * 1024;
    QByteArray piece;
    for (qint64 at = 0; !scan.Done(); at += piece.size()) {
        piece.resize(0);  // keeps its room for the next piece
        if (FileStatus status = files.Read(fd, at, Piece, piece); status.Failed()) return status;
        if (piece.isEmpty()) break;
        scan.Feed(piece);
    }
    if (!scan.Done()) scan.Finish();
    return {};
}

int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

// An INI integer value: decimal with an optional sign, or hexadecimal after "0x"/"0X", in 32 bits
// (hexadecimal up to FFFFFFFF). Anything else is no integer.
bool ParseIniInteger(QByteArrayView text, qint64& value) {
    text = text.trimmed();
    int base = 10;
    bool negative = false;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text = text.sliced(2);
    } else if (!text.isEmpty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text = text.sliced(1);
    }
    if (text.isEmpty()) return false;
    const qint64 limit = base == 16 ? std::numeric_limits<quint32>::max()
                                    : qint64(std::numeric_limits<qint32>::max()) + (negative ? 1 : 0);
    qint64 v = 0;
    for (char c : text) {
        const int d = DigitValue(c, base);
        if (d < 0) return false;
        v = v * base + d;
        if (v > limit) return false;
    }
    value = negative ? -v : v;
    return true;
}

bool IsOn(const OptionsScan::Value& simple) {
    qint64 value = 0;
    return simple.found && !simple.cut && ParseIniInteger(simple.text, value) && value != 0;
}

// The settings file as it stands, with our two keys set. A file that cannot be read is left
// alone rather than replaced by the two keys: the failure is the read's. A file that holds both
// values already is left as it is.
std::pair<FileAction, FileStatus> SaveTo(const FilePlace& place, const Options& options, FileLayer& files) {
    OptionsScan scan;
    Descriptor old;
    if (FileStatus status = files.Open(place, FileLayer::Access::Read, old); status.Failed()) {
        if (status.fault != FileFault::FileNotFound)
            return {status.fault == FileFault::IsFolder || status.fault == FileFault::NotRegularFile ? FileAction::Write
                                                                                                     : FileAction::Read,
                    status};
    } else if (SizeOf(old.Fd()) > SizeLimit) {
        return {FileAction::Write, FileFault::TooLargeToRewrite};
    } else if (FileStatus scanned = ScanFile(old.Fd(), files, scan); scanned.Failed()) {
        return {FileAction::Read, scanned};
    }
    if (!old.IsOpen()) scan.Finish();
    const std::vector<OptionsScan::Edit> edits = scan.Edits(options.english ? "en" : "ru", options.simple ? "1" : "0");
    if (edits.empty() && old.IsOpen()) return {FileAction::Write, {}};

    // The old bytes between the edits are copied as they stand, to the file's end.
    NewContent content(old.Fd());
    qint64 copied = 0;
    for (const OptionsScan::Edit& edit : edits) {
        if (old.IsOpen()) content.AddOld(copied, edit.at - copied);
        content.Add(edit.inserted);
        copied = edit.at + edit.removed;
    }
    if (old.IsOpen()) content.AddOld(copied, -1);
    return {FileAction::Write, ReplaceFile(place, content, files)};
}

}  // namespace

QString SettingsPathFor(const QByteArray& xdgConfigHome, const QByteArray& home, const QByteArray& accountHome) {
    // A relative folder would depend on where the game was started from; the rules say to
    // ignore it, and so is a relative home.
    auto absolute = [](const QByteArray& folder) { return !folder.isEmpty() && folder.startsWith('/'); };
    QString folder;
    if (absolute(xdgConfigHome))
        folder = QFile::decodeName(xdgConfigHome);
    else if (absolute(home))
        folder = QFile::decodeName(home) + QStringLiteral("/.config");
    else if (absolute(accountHome))
        folder = QFile::decodeName(accountHome) + QStringLiteral("/.config");
    else
        return {};
    return QDir::cleanPath(folder) + QLatin1Char('/') + QLatin1String(SettingsFileName);
}

QString SettingsPath() {
    QByteArray accountHome;
    if (const passwd* account = ::getpwuid(::getuid()); account != nullptr && account->pw_dir != nullptr)
        accountHome = account->pw_dir;
    return SettingsPathFor(qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME"), accountHome);
}

Options LoadSettings(const QString& path, FileLayer& files) {
    // Read in pieces and never kept whole: only the two values are wanted.
    OptionsScan scan;
    try {
        FilePlace place;
        if (const FileStatus status = files.Find(path, place); status.fault == FileFault::OtherUsersLink)
            throw FileError(FileAction::Read, path, status);
        else if (status.Failed())
            return {};
        Descriptor file;
        if (files.Open(place, FileLayer::Access::Read, file).Failed()) return {};
        if (SizeOf(file.Fd()) > SizeLimit) throw FileError(FileAction::Read, place.path, FileFault::TooLargeToRead);
        if (ScanFile(file.Fd(), files, scan).Failed()) return {};
    } catch (const std::bad_alloc&) {
        throw FileError(FileAction::Read, path, FileFault::OutOfMemory);
    }

    Options options;
    // Exactly "en", letter case and all; an empty or any other value is Russian.
    const OptionsScan::Value& language = scan.Language();
    options.english = !language.found || (!language.cut && language.text == "en");
    options.simple = IsOn(scan.Simple());
    return options;
}

void SaveSettings(const QString& path, const Options& options, FileLayer& files) {
    if (path.isEmpty()) throw FileError(FileAction::Write, QLatin1String(SettingsFileName), FileFault::PathNotFound);
    // The file's text is let go of before the failure is reported, so that running out of
    // memory can be said.
    FilePlace place;
    std::pair<FileAction, FileStatus> outcome{FileAction::Write, {}};
    try {
        outcome.second = files.Find(path, place, true);
        if (!outcome.second.Failed()) outcome = SaveTo(place, options, files);
    } catch (const std::bad_alloc&) {
        outcome = {FileAction::Write, FileFault::OutOfMemory};
    }
    if (outcome.second.Failed())
        throw FileError(outcome.first, place.path.isEmpty() ? path : place.path, outcome.second);
}

}  // namespace files

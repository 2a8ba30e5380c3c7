#include "settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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
FileStatus ScanFile(QFile& file, FileLayer& files, OptionsScan& scan) {
    constexpr qint64 Piece = 64 * 1024;
    QByteArray piece;
    while (!scan.Done()) {
        piece.resize(0);  // keeps its room for the next piece
        if (FileStatus status = files.Read(file, Piece, piece); status.Failed()) return status;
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
std::pair<FileAction, FileStatus> SaveTo(const QString& target, const Options& options, FileLayer& files) {
    OptionsScan scan;
    QFile old(target);
    if (files.IsFile(target)) {
        if (FileStatus status = files.Open(old, QIODevice::ReadOnly); status.Failed())
            return {FileAction::Read, status};
        if (FileStatus status = ScanFile(old, files, scan); status.Failed()) return {FileAction::Read, status};
    } else {
        scan.Finish();
    }
    const std::vector<OptionsScan::Edit> edits = scan.Edits(options.english ? "en" : "ru", options.simple ? "1" : "0");
    if (edits.empty() && old.isOpen()) return {FileAction::Write, {}};

    // The old bytes between the edits are copied as they stand, to the file's end.
    NewContent content(old);
    qint64 copied = 0;
    for (const OptionsScan::Edit& edit : edits) {
        if (old.isOpen()) content.AddOld(copied, edit.at - copied);
        content.Add(edit.inserted);
        copied = edit.at + edit.removed;
    }
    if (old.isOpen()) content.AddOld(copied, -1);
    return {FileAction::Write, ReplaceFile(target, content, files)};
}

// Through the player's links to the file they lead to, which a failure then names.
std::pair<FileAction, FileStatus> Save(const QString& path, const Options& options, FileLayer& files) {
    QString target;
    if (FileStatus status = ResolveLinks(path, target); status.Failed()) return {FileAction::Write, status};
    auto outcome = SaveTo(target, options, files);
    if (outcome.second.Failed() && outcome.second.file.isEmpty() && target != path) outcome.second.file = target;
    return outcome;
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
    // Qt's test mode keeps the tests away from the user's own configuration.
    if (QStandardPaths::isTestModeEnabled())
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
               QLatin1String(SettingsFileName);
    QByteArray accountHome;
    if (const passwd* account = ::getpwuid(::getuid()); account != nullptr && account->pw_dir != nullptr)
        accountHome = account->pw_dir;
    return SettingsPathFor(qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME"), accountHome);
}

Options LoadSettings(const QString& path) {
    FileLayer files;
    return LoadSettings(path, files);
}

Options LoadSettings(const QString& path, FileLayer& files) {
    // Read in pieces and never kept whole: only the two values are wanted.
    OptionsScan scan;
    try {
        QString target;
        if (ResolveLinks(path, target).Failed() || !files.IsFile(target)) return {};
        QFile file(target);
        if (files.Open(file, QIODevice::ReadOnly).Failed()) return {};
        if (ScanFile(file, files, scan).Failed()) return {};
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

void SaveSettings(const QString& path, const Options& options) {
    FileLayer files;
    SaveSettings(path, options, files);
}

void SaveSettings(const QString& path, const Options& options, FileLayer& files) {
    if (path.isEmpty()) throw FileError(FileAction::Write, QLatin1String(SettingsFileName), FileFault::PathNotFound);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (const FileStatus status = files.MakeFolder(folder); status.Failed())
            throw FileError(FileAction::Write, path, status);
    }
    // The file's text is let go of before the failure is reported, so that running out of
    // memory can be said.
    std::pair<FileAction, FileStatus> outcome;
    try {
        outcome = Save(path, options, files);
    } catch (const std::bad_alloc&) {
        outcome = {FileAction::Write, FileFault::OutOfMemory};
    }
    if (outcome.second.Failed()) throw FileError(outcome.first, path, outcome.second);
}

}  // namespace files

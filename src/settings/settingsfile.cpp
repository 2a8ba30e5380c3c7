#include "settingsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QStandardPaths>

#include <cstring>
#include <limits>
#include <new>
#include <string>

#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include "replacefile.h"

namespace settings {

namespace {

constexpr char Section[] = "Options";
constexpr char LanguageKey[] = "Language";
constexpr char SimpleKey[] = "Simple";

// A key that stands twice in a section is kept twice when the file is written again, and a
// read sees the first of the two.
void Prepare(CSimpleIniA& ini) {
    ini.SetSpaces(false);
    ini.SetMultiKey(true);
}

FileStatus ReadWhole(const QString& path, FileLayer& files, QByteArray& data) {
    QFile file(path);
    if (const FileStatus status = files.Open(file, QIODevice::ReadOnly); status.Failed()) return status;
    return files.Read(file, -1, data);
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

bool IsOn(const char* text) {
    qint64 value = 0;
    return text != nullptr && ParseIniInteger(QByteArrayView(text), value) && value != 0;
}

bool IsCommentLine(QByteArrayView line) {
    line = line.trimmed();
    return !line.isEmpty() && (line[0] == ';' || line[0] == '#');
}

// SimpleIni ends a line at "\r" as well as at "\n", so the comparison below must too.
QList<QByteArray> SplitLines(QByteArray text) {
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text.split('\n');
}

// SimpleIni keeps a comment with the entry that follows it, so comments after the last entry
// of the file are dropped on writing. Put back every comment line of the old text that the new
// text lacks, at the end, where such comments stood. Counted, not searched, so a file with
// many comments is written in time proportional to its size.
void KeepComments(const QByteArray& oldText, std::string& newText) {
    QHash<QByteArray, qsizetype> kept;
    for (const QByteArray& line : SplitLines(QByteArray::fromStdString(newText)))
        if (IsCommentLine(line)) ++kept[line.trimmed()];
    QByteArray missing;
    for (const QByteArray& line : SplitLines(oldText)) {
        if (!IsCommentLine(line)) continue;
        const QByteArray comment = line.trimmed();
        if (auto at = kept.find(comment); at != kept.end() && *at > 0)
            --*at;
        else
            missing += comment + '\n';
    }
    if (missing.isEmpty()) return;
    if (!newText.empty()) newText += '\n';
    newText += missing.toStdString();
}

}  // namespace

QString SettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           QLatin1String(SettingsFileName);
}

Options LoadSettings(const QString& path) {
    FileLayer files;
    return LoadSettings(path, files);
}

Options LoadSettings(const QString& path, FileLayer& files) {
    Options options;
    QByteArray data;
    CSimpleIniA ini;
    Prepare(ini);
    try {
        if (!files.IsFile(path) || ReadWhole(path, files, data).Failed()) return options;
        if (ini.LoadData(data.constData(), static_cast<size_t>(data.size())) < 0) return options;
    } catch (const std::bad_alloc&) {
        throw FileError(FileAction::Read, path, FileFault::OutOfMemory);
    }

    // Exactly "en", letter case and all; an empty or any other value is Russian.
    const char* language = ini.GetValue(Section, LanguageKey, nullptr);
    options.english = language == nullptr || std::strcmp(language, "en") == 0;
    options.simple = IsOn(ini.GetValue(Section, SimpleKey, nullptr));
    return options;
}

void SaveSettings(const QString& path, const Options& options) {
    FileLayer files;
    SaveSettings(path, options, files);
}

void SaveSettings(const QString& path, const Options& options, FileLayer& files) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (const FileStatus status = files.MakeFolder(folder); status.Failed())
            throw FileError(FileAction::Write, path, status);
    }

    // The other sections and keys come from the file as it is; one that cannot be read is left
    // alone rather than replaced by our two keys.
    QByteArray oldText;
    if (files.IsFile(path)) {
        if (const FileStatus status = ReadWhole(path, files, oldText); status.Failed())
            throw FileError(FileAction::Read, path, status);
    }

    CSimpleIniA ini;
    Prepare(ini);
    std::string newText;
    const bool built = (oldText.isEmpty() || ini.LoadData(oldText.constData(), size_t(oldText.size())) >= 0) &&
                       ini.SetValue(Section, LanguageKey, options.english ? "en" : "ru", nullptr, true) >= 0 &&
                       ini.SetValue(Section, SimpleKey, options.simple ? "1" : "0", nullptr, true) >= 0 &&
                       ini.Save(newText, false) >= 0;
    if (!built) throw FileError(FileAction::Write, path, FileFault::OutOfMemory);
    KeepComments(oldText, newText);

    if (const FileStatus status = ReplaceFile(path, QByteArray::fromStdString(newText), files); status.Failed())
        throw FileError(FileAction::Write, path, status);
}

}  // namespace settings

#include "checks.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>

#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/fileerror.h"
#include "files/progressfile.h"
#include "files/settingsfile.h"
#include "pictures/picturestore.h"

namespace fuzz {

namespace {

// The decoder refuses larger sides before allocating anything; a decoded image above it means
// the guard was passed by.
constexpr int PictureSideCap = 4096;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// One folder for the whole run; every input is written over the same few files in it.
const QString& WorkFolder() {
    static QTemporaryDir folder;
    if (!folder.isValid()) Fail("no temporary folder: " + folder.errorString().toStdString());
    static const QString path = folder.path();
    return path;
}

QString WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
    const QString path = WorkFolder() + QLatin1Char('/') + QLatin1String(name);
    QFile file(path);
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the input to " + path.toStdString());
    return path;
}

QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Fail("cannot read back " + path.toStdString());
    return file.readAll();
}

// The text's lines with their line ends, each exactly as it stands.
std::vector<QByteArray> LinesOf(const QByteArray& text) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != '\n' && text[at] != '\r') continue;
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        lines.push_back(text.sliced(start, at + 1 - start));
        start = at + 1;
    }
    if (start < text.size()) lines.push_back(text.sliced(start));
    return lines;
}

// The fewest lines to take out of `from` and put in to make `to` (Myers' algorithm), or -1 when
// it takes more than `most`.
int LineEdits(const std::vector<QByteArray>& from, const std::vector<QByteArray>& to, int most) {
    const qsizetype n = qsizetype(from.size()), m = qsizetype(to.size());
    std::vector<qsizetype> furthest(std::size_t(2 * most + 3), 0);
    const auto at = [&](qsizetype k) -> qsizetype& { return furthest[std::size_t(k + most + 1)]; };
    for (int d = 0; d <= most; ++d) {
        for (qsizetype k = -d; k <= d; k += 2) {
            qsizetype x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            qsizetype y = x - k;
            while (x < n && y < m && from[std::size_t(x)] == to[std::size_t(y)]) ++x, ++y;
            at(k) = x;
            if (x >= n && y >= m) return d;
        }
    }
    return -1;
}

}  // namespace

void CheckProgressFile(const std::uint8_t* data, std::size_t size) {
    const QString path = WriteInput("tumbrix.sav", data, size);

    std::uint8_t record[4] = {};
    std::copy_n(data, std::min<std::size_t>(size, 4), record);
    const std::int32_t expected = std::min(qFromLittleEndian<std::int32_t>(record), game::AllLevelsDone);

    const files::ProgressRead read = files::ReadProgress(path);
    if (const auto& error = read.error) {
        if (size >= 4) Fail("a complete progress file was refused: " + std::string(error->what()));
        if (error->Fault() != files::FileFault::ReadBeyondEnd)
            Fail("a short progress file gave the wrong kind of error: " + std::string(error->what()));
    }
    if (size < 4 && !read.error)
        Fail("a progress file of " + std::to_string(size) + " bytes was read without an error");
    if (!read.level) Fail("a progress file of " + std::to_string(size) + " bytes gave no level");
    const std::int32_t maxLevel = read.level.value_or(-12345);
    if (maxLevel != expected)
        Fail("the progress file gave " + std::to_string(maxLevel) + " instead of " + std::to_string(expected));

    // What the game writes at the next level completion must come back unchanged.
    const QString saved = WorkFolder() + QStringLiteral("/saved.sav");
    QFile::remove(saved);
    std::int32_t reread = -12345;
    try {
        files::SaveProgress(saved, maxLevel);
        const files::ProgressRead again = files::ReadProgress(saved);
        if (again.error) throw *again.error;
        reread = again.level.value_or(-12345);
    } catch (const files::FileError& error) {
        Fail("saving and reading the level failed: " + std::string(error.what()));
    }
    if (reread != maxLevel) Fail("level " + std::to_string(maxLevel) + " read back as " + std::to_string(reread));
    if (ReadWhole(saved).size() != 4) Fail("the saved progress file is not four bytes long");

    // A save over this file never stores less than it holds, a short file's bytes included.
    constexpr std::int32_t completed = 5;
    try {
        const std::int32_t kept = files::SaveProgress(path, completed);
        if (kept != std::max(expected, completed))
            Fail("saving level 5 over a file holding " + std::to_string(expected) + " kept " + std::to_string(kept));
        const files::ProgressRead again = files::ReadProgress(path);
        if (again.error) throw *again.error;
        const std::int32_t stored = again.level.value_or(-12345);
        if (stored != kept)
            Fail("the save kept " + std::to_string(kept) + " but the file holds " + std::to_string(stored));
    } catch (const files::FileError& error) {
        if (expected < completed || size >= 4)
            Fail("saving over the progress file failed: " + std::string(error.what()));
    }
}

void CheckSettingsFile(const std::uint8_t* data, std::size_t size) {
    const QString path = WriteInput("Morvane.INI", data, size);
    const QByteArray before = ReadWhole(path);

    // Reading throws only when memory runs out; an exception here ends the run as a crash.
    const files::Options read = files::LoadSettings(path);

    // Write the opposite of what was read, so that both keys really change.
    const files::Options written{!read.english, !read.simple};
    try {
        files::SaveSettings(path, written);
    } catch (const files::FileError& error) {
        Fail("saving the settings over a readable file failed: " + std::string(error.what()));
    }

    const files::Options reread = files::LoadSettings(path);
    if (reread.english != written.english)
        Fail(std::string("Language was written as ") + (written.english ? "en" : "ru") +
             " but read back the other way");
    if (reread.simple != written.simple)
        Fail(std::string("Simple was written as ") + (written.simple ? "1" : "0") + " but read back the other way");

    // Every other byte stays: the old lines all come back in their order, byte for byte, but
    // for the two whose values changed (and a last line that gained its line end), and at most
    // the section heading and the two keys are new.
    const QByteArray after = ReadWhole(path);
    const std::vector<QByteArray> old = LinesOf(before), now = LinesOf(after);
    // At most three old lines go (the two values, and a last line that gained its line end) and
    // six come (those three again, the heading and two keys): an edit of nine lines at the most.
    const int edits = LineEdits(old, now, 9);
    if (edits < 0) Fail("saving the settings changed more than nine lines of the file");
    const auto gone = (edits + qsizetype(old.size()) - qsizetype(now.size())) / 2;
    if (gone > 3) Fail("saving the settings changed " + std::to_string(gone) + " lines of the file");
}

void CheckPicture(const std::uint8_t* data, std::size_t size) {
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QImage image;
    try {
        image = pictures::DecodeJpeg(bytes, 99);
    } catch (const pictures::PictureError& error) {
        if (error.Number() != 99 || std::string(error.what()).find("Reward picture 99 ") == std::string::npos)
            Fail("the picture error does not name the picture: " + std::string(error.what()));
        return;
    }

    // Decoded, so the header must have been readable; compare with what it declares.
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    const int headerResult = tjDecompressHeader3(handle, data, static_cast<unsigned long>(size), &width, &height,
                                                 &subsampling, &colourspace);
    tjDestroy(handle);
    if (headerResult != 0) Fail("a picture was decoded from data whose header cannot be read");
    if (image.isNull()) Fail("the decoder returned an empty image without an error");
    if (image.width() != width || image.height() != height)
        Fail("the image is " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
             " but its header declares " + std::to_string(width) + "x" + std::to_string(height));
    if (width > PictureSideCap || height > PictureSideCap)
        Fail("an image of " + std::to_string(width) + "x" + std::to_string(height) + " passed the size cap");
    if (image.format() != QImage::Format_RGB32) Fail("the image is not RGB32");
}

}  // namespace fuzz

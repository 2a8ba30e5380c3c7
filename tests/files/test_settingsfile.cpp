// The settings file: how its two keys are read, that a write changes only those two keys, and
// that a failed write loses nothing. Every test works in a folder of its own.
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <utility>

#include "files/settingsfile.h"
#include "testfiles.h"

using files::FileError;
using files::FileFault;

namespace {

// The lines of a file that carry something, blank ones left out.
QList<QByteArray> FilledLines(const QByteArray& text) {
    // Each line is trimmed before it is kept, so a comparison ignores indentation and the carriage
    // return that splitting on '\n' leaves at the end of a CRLF line. For example, "a\r\n\r\n  b"
    // gives {"a", "b"}. A file whose lines end in a lone '\r' comes back as a single line.
    QList<QByteArray> lines;
    for (const QByteArray& line : text.split('\n'))
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    return lines;
}

}  // namespace

// Qt Test calls init before every slot, so each test starts with an empty temporary folder of its
// own. IniPath names the settings file inside that folder, and a test may only use IniPath after
// init has run.
class SettingsFileTest : public QObject {
    Q_OBJECT

private:
    // Depends on dir_, which init sets. Calling this from anywhere other than a test slot would
    // dereference an empty pointer.
    QString IniPath() const { return dir_->filePath(QString::fromLatin1(files::SettingsFileName)); }

    // Writes the text as the whole settings file and loads it with the real file layer. qFatal is
    // used because QVERIFY returns from the function that holds it, and that only works in a
    // function that returns void.
    files::Options LoadText(const QByteArray& text) {
        if (!WriteBytes(IniPath(), text)) qFatal("cannot write the test's settings file");
        return files::LoadSettings(IniPath());
    }

    // Replaced by each init. The previous QTemporaryDir is destroyed then, and by default that
    // removes its folder along with everything in it.
    std::unique_ptr<QTemporaryDir> dir_;

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // Each row leaves the Options section, or its two keys, out of reach of the reader. Keys
    // placed before any section heading do not count as being in Options, even though an empty
    // [Options] follows them. The last row is not valid text at all and holds NUL bytes.
    void defaultsWhenNothingSaysOtherwise_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("an empty file") << QByteArray();
        QTest::newRow("no section Options") << QByteArray("[Other]\nLanguage=ru\nSimple=1\n");
        QTest::newRow("section Options without the keys") << QByteArray("[Options]\nSound=1\n");
        QTest::newRow("keys outside any section") << QByteArray("Language=ru\nSimple=1\n[Options]\n");
        QTest::newRow("bytes that are no INI text") << QByteArray("\xFF\xFE\x00\x01garbage\x00", 10);
    }
    // The defaults are English and the full mode. Every row above must produce exactly these.
    void defaultsWhenNothingSaysOtherwise() {
        QFETCH(QByteArray, text);
        const files::Options options = LoadText(text);
        QCOMPARE(options.english, true);
        QCOMPARE(options.simple, false);
    }

    // Three ways for the path to lead to no readable file: nothing there, a folder of that name,
    // or a path that goes through a regular file as if it were a folder.
    void defaultsWhenThereIsNoFile_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("no file") << QStringLiteral("Morvane.INI");
        QTest::newRow("a folder named Morvane.INI") << QStringLiteral("taken/Morvane.INI");
        QTest::newRow("a path below a regular file") << QStringLiteral("plain.txt/Morvane.INI");
    }
    void defaultsWhenThereIsNoFile() {
        QFETCH(QString, relativePath);
        // plain.txt holds Language=ru. A load that read it by mistake, instead of failing on the
        // path below it, would show up as Russian rather than the default English.
        QVERIFY(WriteBytes(dir_->filePath(QStringLiteral("plain.txt")), "[Options]\nLanguage=ru\n"));
        QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("taken/Morvane.INI"))));
        const files::Options options = files::LoadSettings(dir_->filePath(relativePath));
        QCOMPARE(options.english, true);
        QCOMPARE(options.simple, false);
    }

    // The file says Russian and simple, but the layer refuses every open. The defaults must come
    // back, with no error thrown.
    void unreadableFileGivesDefaults() {
        QVERIFY(WriteBytes(IniPath(), "[Options]\nLanguage=ru\nSimple=1\n"));
        FaultyFiles locked(FaultyFiles::Step::OpenAny, FileFault::AccessDenied);
        const files::Options options = files::LoadSettings(IniPath(), locked);
        QCOMPARE(options.english, true);
        QCOMPARE(options.simple, false);
        // Exactly one open is attempted, and it is read-only. Loading neither retries nor opens
        // the file for writing.
        QCOMPARE(locked.openModes, QList<QIODevice::OpenMode>{QIODevice::ReadOnly});
    }

    // Only the exact value "en", with the spaces around it trimmed, is English. Letter case
    // counts, and when the key appears twice the first one wins. Any other value, an empty one
    // included, means Russian. A missing key means English.
    void language_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("english");
        QTest::newRow("en is English") << QByteArray("[Options]\nLanguage=en\n") << true;
        QTest::newRow("spaces around en are trimmed") << QByteArray("[Options]\nLanguage =   en  \n") << true;
        QTest::newRow("ru is Russian") << QByteArray("[Options]\nLanguage=ru\n") << false;
        QTest::newRow("EN is Russian: letter case counts") << QByteArray("[Options]\nLanguage=EN\n") << false;
        QTest::newRow("Russian is Russian") << QByteArray("[Options]\nLanguage=Russian\n") << false;
        QTest::newRow("an empty value is Russian") << QByteArray("[Options]\nLanguage=\n") << false;
        QTest::newRow("no Language key is English") << QByteArray("[Options]\nSimple=0\n") << true;
        QTest::newRow("the first of two keys counts") << QByteArray("[Options]\nLanguage=ru\nLanguage=en\n") << false;
    }
    void language() {
        QFETCH(QByteArray, text);
        QFETCH(bool, english);
        QCOMPARE(LoadText(text).english, english);
    }

    // Any nonzero integer that fits in 32 bits turns the simple mode on, written in decimal or as
    // hex after 0x or 0X, and negative values included. Zero, words, a bare "0x", trailing letters
    // and overflow all give false. For example, 4294967296 is 2^32 and 0x100000000 is the same
    // value, one too many for 32 bits.
    void simpleMode_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("simple");
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("2") << QByteArray("2") << true;
        QTest::newRow("0x10") << QByteArray("0x10") << true;
        QTest::newRow("0XfF") << QByteArray("0XfF") << true;
        QTest::newRow("-1") << QByteArray("-1") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("0x0") << QByteArray("0x0") << false;
        QTest::newRow("true is no number") << QByteArray("true") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("abc") << QByteArray("abc") << false;
        QTest::newRow("0x alone") << QByteArray("0x") << false;
        QTest::newRow("trailing letters") << QByteArray("1a") << false;
        QTest::newRow("too large for 32 bits") << QByteArray("4294967296") << false;
        QTest::newRow("hexadecimal too large for 32 bits") << QByteArray("0x100000000") << false;
    }
    void simpleMode() {
        QFETCH(QByteArray, value);
        QFETCH(bool, simple);
        QCOMPARE(LoadText("[Options]\nSimple=" + value + "\n").simple, simple);
    }

    // The section name and key names match whatever their letter case, both when the file is read
    // and when it is written.
    void namesMatchWhateverTheirCase() {
        const QByteArray text = "[oPTIONS]\nLANGUAGE=ru\nsimple=1\n";
        const files::Options options = LoadText(text);
        QCOMPARE(options.english, false);
        QCOMPARE(options.simple, true);

        // Writing finds the same section and keys instead of adding a second spelling.
        VERIFY_NO_FILE_ERROR(files::SaveSettings(IniPath(), {true, false}));
        // Lowered before comparing because the file's own spellings, such as "oPTIONS", may be
        // kept. Only the count and order of the lines are checked, not which case survived.
        QCOMPARE(FilledLines(ReadBytes(IniPath()).toLower()),
                 (QList<QByteArray>{"[options]", "language=en", "simple=0"}));
    }

    // A file made from nothing holds one section, with Language first and Simple second, in the
    // form "Language=en" or "ru" and "Simple=1" or "0".
    void newFileHoldsLanguageThenSimple_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("English, simple") << QStringLiteral("en") << true
                                         << QList<QByteArray>{"[Options]", "Language=en", "Simple=1"};
        QTest::newRow("Russian, full") << QStringLiteral("ru") << false
                                       << QList<QByteArray>{"[Options]", "Language=ru", "Simple=0"};
    }
    void newFileHoldsLanguageThenSimple() {
        QFETCH(QString, language);
        QFETCH(bool, simple);
        QFETCH(QList<QByteArray>, lines);
        // The folder is made when it is missing, parents included.
        const QString path = dir_->filePath(QStringLiteral("config/deeper/Morvane.INI"));
        // Neither config nor deeper exists yet, so this save also has to create both folders.
        VERIFY_NO_FILE_ERROR(files::SaveSettings(path, {language == QLatin1String("en"), simple}));
        QCOMPARE(FilledLines(ReadBytes(path)), lines);
        const files::Options options = files::LoadSettings(path);
        QCOMPARE(options.english, language == QLatin1String("en"));
        QCOMPARE(options.simple, simple);
        // The folder holds only the settings file afterwards, so no temporary file was left
        // behind.
        QCOMPARE(EntriesOf(dir_->filePath(QStringLiteral("config/deeper"))),
                 QStringList{QStringLiteral("Morvane.INI")});
    }

    // Comments, blank lines, other sections, a key written twice (Sound) and a spaced-out value
    // must all come through byte for byte.
    void writeKeepsEverythingElse() {
        const QByteArray old =
            "; settings of the desktop's games\n"
            "[Display]\n"
            "Width=800\n"
            "; remembered from last time\n"
            "Theme = dark\n"
            "\n"
            "[Options]\n"
            "; chosen in the menu\n"
            "Language=en\n"
            "Sound=0x1\n"
            "Sound=2\n"
            "\n"
            "[Scores]\n"
            "Best=120\n"
            "; the end of the file\n";
        QVERIFY(WriteBytes(IniPath(), old));
        VERIFY_NO_FILE_ERROR(files::SaveSettings(IniPath(), {false, true}));
        QByteArray expected = old;
        // Expected result: the Language value is changed in place. Simple did not exist, so it is
        // added right after the last key of Options (the second Sound line), ahead of the blank
        // line and the [Scores] heading.
        expected.replace("Language=en\n", "Language=ru\n").replace("Sound=2\n", "Sound=2\nSimple=1\n");
        QCOMPARE(ReadBytes(IniPath()), expected);

        const files::Options options = files::LoadSettings(IniPath());
        QCOMPARE(options.english, false);
        QCOMPARE(options.simple, true);
    }

    // Byte for byte, a write changes the two values and nothing else; a key or the section that
    // is missing is added. Written: Russian and the simple mode.
    void writeChangesOnlyTheTwoValues_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // Built with an explicit length because a C string literal ends at its first zero byte.
        // The rows then join the NUL into the middle of a comment.
        const QByteArray nul("\0", 1);
        QTest::newRow("a NUL keeps what follows it")
            << "[Options]\nLanguage=en\nSimple=0\n; a NUL " + nul + " here\n[Keep]\nk=v\nafter=1\n"
            << "[Options]\nLanguage=ru\nSimple=1\n; a NUL " + nul + " here\n[Keep]\nk=v\nafter=1\n";
        // The CRLF ends are kept on every line, including the lines whose values change.
        QTest::newRow("windows line ends") << QByteArray("[Options]\r\nLanguage=en\r\nSimple=0\r\n[Other]\r\na=1\r\n")
                                           << QByteArray("[Options]\r\nLanguage=ru\r\nSimple=1\r\n[Other]\r\na=1\r\n");
        QTest::newRow("a byte-order mark") << QByteArray("\xEF\xBB\xBF[Options]\nLanguage=en\nSimple=0\n")
                                           << QByteArray("\xEF\xBB\xBF[Options]\nLanguage=ru\nSimple=1\n");
        // Lines with no equals sign, "<<<multi" among them, are neither treated as keys nor
        // removed. Simple is found after them.
        QTest::newRow("lines without an equals sign")
            << QByteArray("just words\n[Options]\nLanguage=en\n<<<multi\nline\n>>>\nSimple=0\n")
            << QByteArray("just words\n[Options]\nLanguage=ru\n<<<multi\nline\n>>>\nSimple=1\n");
        // The backslash continues "path=a" onto the next line. That must not hide the Options
        // section that comes after it.
        QTest::newRow("a continued line") << QByteArray("[Other]\npath=a\\\n  b\n[Options]\nLanguage=en\nSimple=0\n")
                                          << QByteArray("[Other]\npath=a\\\n  b\n[Options]\nLanguage=ru\nSimple=1\n");
        // The last line has no line end. One is added before the new section is appended, so "k =
        // v" does not run on into "[Options]".
        QTest::newRow("no section Options, no line end at the end")
            << QByteArray("; mine\n[Other]\nk = v")
            << QByteArray("; mine\n[Other]\nk = v\n[Options]\nLanguage=ru\nSimple=1\n");
        // The missing Simple key goes right after Sound, the section's last key. The comment and
        // the blank line that come before [Next] stay below it.
        QTest::newRow("a missing key goes after the section's last key")
            << QByteArray("[Options]\nLanguage=en\nSound=1\n; about the next\n\n[Next]\n")
            << QByteArray("[Options]\nLanguage=ru\nSound=1\nSimple=1\n; about the next\n\n[Next]\n");
        // Keys are changed where they already stand. Neither is moved into the order used for a
        // new file.
        QTest::newRow("Simple before Language, both changed")
            << QByteArray("[Options]\nSimple=0\nSound=1\nLanguage=en\n; end\n")
            << QByteArray("[Options]\nSimple=1\nSound=1\nLanguage=ru\n; end\n");
        // Only "en" inside the spaced Language value becomes "ru", and the spaces around it stay.
        // Simple's whole value "0x0" becomes "1", and the keys keep their upper-case and
        // lower-case spellings.
        QTest::newRow("keys in another case, spaces around the values")
            << QByteArray("[OPTIONS]\n  language =  en  \nSIMPLE=0x0\n")
            << QByteArray("[OPTIONS]\n  language =  ru  \nSIMPLE=1\n");
        // Text that holds no INI sections is kept unchanged, and the Options section is appended
        // after it.
        QTest::newRow("a file that is no INI text")
            << QByteArray("root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/usr/sbin/nologin\n")
            << QByteArray(
                   "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/usr/sbin/nologin\n"
                   "[Options]\nLanguage=ru\nSimple=1\n");
        // An existing but empty file gets the full section, just as a missing file would.
        QTest::newRow("an empty file") << QByteArray("") << QByteArray("[Options]\nLanguage=ru\nSimple=1\n");
    }
    // Each row is also read back, to check that the bytes written give Russian and the simple
    // mode.
    void writeChangesOnlyTheTwoValues() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QVERIFY(WriteBytes(IniPath(), before));
        VERIFY_NO_FILE_ERROR(files::SaveSettings(IniPath(), {false, true}));
        QCOMPARE(ReadBytes(IniPath()), after);
        const files::Options options = files::LoadSettings(IniPath());
        QCOMPARE(options.english, false);
        QCOMPARE(options.simple, true);
    }

    // Each way a save adds lines, in each style of line end, with and without a line end at the
    // end of the file: the added lines take the file's line ends, and never run on from a line
    // that has none.
    void addedLinesTakeTheFilesLineEnds_data() {
        // 3 line-end styles, times with and without a final line end, times 3 ways of adding
        // lines: 18 rows in all. For example, "CR, without" turns "[Options]\rLanguage=en" into
        // "[Options]\rLanguage=ru\rSimple=1\r".
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        for (const auto& [style, end] : {std::pair{"LF", QByteArray("\n")}, std::pair{"CRLF", QByteArray("\r\n")},
                                         std::pair{"CR", QByteArray("\r")}}) {
            for (const bool closed : {true, false}) {
                // With closed false, the file ends straight after its last line. The added lines
                // must first end that line, using the file's own style.
                const QByteArray last = closed ? end : QByteArray();
                const char* ending = closed ? "with" : "without";
                QTest::addRow("%s, %s a last line end: a key after the last key", style, ending)
                    << "[Options]" + end + "Language=en" + last
                    << "[Options]" + end + "Language=ru" + end + "Simple=1" + end;
                QTest::addRow("%s, %s a last line end: both keys into an empty section", style, ending)
                    << "; mine" + end + "[Options]" + last
                    << "; mine" + end + "[Options]" + end + "Language=ru" + end + "Simple=1" + end;
                QTest::addRow("%s, %s a last line end: a new section", style, ending)
                    << "; mine" + end + "k=v" + last
                    << "; mine" + end + "k=v" + end + "[Options]" + end + "Language=ru" + end + "Simple=1" + end;
            }
        }
    }
    void addedLinesTakeTheFilesLineEnds() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QVERIFY(WriteBytes(IniPath(), before));
        VERIFY_NO_FILE_ERROR(files::SaveSettings(IniPath(), {false, true}));
        QCOMPARE(ReadBytes(IniPath()), after);
    }

    // However long a line, reading and saving take it the same way: what a save wrote is what
    // the next start reads, both ways round.
    void longLinesReadAsTheyAreWritten_data() {
        QTest::addColumn<QByteArray>("text");
        // Each row holds at least one line of more than 70,000 bytes, in the value, before the
        // heading, before a key or inside a comment.
        const QByteArray spaces(70000, ' ');
        QTest::newRow("a value of 70,000 spaces") << "[Options]\nLanguage=" + spaces + "\nSimple=" + spaces + "\n";
        QTest::newRow("70,000 spaces before the heading") << spaces + "[Options]\nLanguage=ru\nSimple=1\n";
        QTest::newRow("70,000 spaces before a key") << "[Options]\n" + spaces + "Language=ru\n" + spaces + "Simple=0\n";
        QTest::newRow("70,000 spaces before the values")
            << "[Options]\nLanguage=" + spaces + "en\nSimple=" + spaces + "1\n";
        // The comment line ends in "Language=ru". Since the whole line is a comment, that text is
        // no key, and the comment must not be split into one.
        QTest::newRow("a comment of 70,000 bytes holding a key")
            << "[Options]\n;" + QByteArray(70000, 'x') + "Language=ru\nSimple=1\n";
        // A value of 70,000 'e' characters is not "en", so it reads as Russian. Saving English
        // over it has to replace the whole value.
        QTest::newRow("a value longer than any of ours") << "[Options]\nLanguage=" + QByteArray(70000, 'e') + "\n";
    }
    void longLinesReadAsTheyAreWritten() {
        QFETCH(QByteArray, text);
        // All four combinations of language and mode. The file is rewritten from the row's text
        // before each one, so every save starts from the same bytes rather than from the previous
        // save's result.
        for (const files::Options written : {files::Options{true, true}, files::Options{false, false},
                                             files::Options{true, false}, files::Options{false, true}}) {
            QVERIFY(WriteBytes(IniPath(), text));
            VERIFY_NO_FILE_ERROR(files::SaveSettings(IniPath(), written));
            const files::Options read = files::LoadSettings(IniPath());
            QCOMPARE(read.english, written.english);
            QCOMPARE(read.simple, written.simple);
        }
        // Read as they stand, spaces before a value change nothing.
        QVERIFY(WriteBytes(IniPath(), "[Options]\nLanguage=" + QByteArray(70000, ' ') + "en\nSimple=1\n"));
        // Spaces before "en" are trimmed when read, as the row "spaces around en are trimmed" also
        // shows, so the value counts as English.
        QCOMPARE(files::LoadSettings(IniPath()).english, true);
        QCOMPARE(files::LoadSettings(IniPath()).simple, true);
    }

    // A file that holds the values already is not written at all: not even replaced by the same bytes.
    void aFileHoldingTheValuesIsLeftAlone() {
        // The first save asks for exactly what the file already holds, so the file's identity and
        // bytes must stay the same. The second save changes the language, and the new identity
        // shows the file was replaced rather than written in place.
        const QByteArray text = "[Options]\nLanguage=ru\nSimple=1\n; mine\n";
        QVERIFY(WriteBytes(IniPath(), text));
        const QString identity = FileIdentity(IniPath());
        VERIFY_NO_FILE_ERROR(files::SaveSettings(IniPath(), {false, true}));
        QCOMPARE(FileIdentity(IniPath()), identity);
        QCOMPARE(ReadBytes(IniPath()), text);
        VERIFY_NO_FILE_ERROR(files::SaveSettings(IniPath(), {true, true}));
        QVERIFY(FileIdentity(IniPath()) != identity);
        QCOMPARE(ReadBytes(IniPath()), QByteArray("[Options]\nLanguage=en\nSimple=1\n; mine\n"));
    }

    // Copying the rest of a file that would keep the player waiting is given up: the file stays
    // as it was, and the save says why.
    void aRewriteOutOfTimeLeavesTheFile() {
        const QByteArray text = "[Options]\nLanguage=en\nSimple=0\n; the rest of a large file\n";
        QVERIFY(WriteBytes(IniPath(), text));
        // The layer makes copying slow without making any call fail. The save must give up, with
        // its own message, rather than report success.
        FaultyFiles files(FaultyFiles::Step::SlowCopy, FileFault::None);
        try {
            files::SaveSettings(IniPath(), {false, true}, files);
            QFAIL("a rewrite given up was reported as done");
        } catch (const FileError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot write \"%1\": it is too large to be rewritten in a moment, "
                                                 "and was left as it was.")
                                      .arg(IniPath()));
        }
        QCOMPARE(ReadBytes(IniPath()), text);
        // Only the settings file remains, so the temporary file begun for the rewrite was removed.
        QCOMPARE(EntriesOf(dir_->path()), QStringList{QStringLiteral("Morvane.INI")});
    }

    // A file larger than the limit (a hole of 300 MB after the keys) is not read at all, at start
    // or at close, whether or not it holds the values: the start says so and takes the defaults,
    // the close leaves it as it was and says so.
    void aHugeFileIsNeitherReadNorRewritten_data() {
        // english false asks the save for Russian and simple, which is what the file holds.
        // english true asks for the other values. Both rows must fail the same way, because the
        // file is never read to compare.
        QTest::addColumn<bool>("english");
        QTest::newRow("the values it holds") << false;
        QTest::newRow("other values") << true;
    }
    void aHugeFileIsNeitherReadNorRewritten() {
        QFETCH(bool, english);
        const QByteArray head = "[Options]\nLanguage=ru\nSimple=1\n";
        QVERIFY(WriteBytes(IniPath(), head));
        // 44 << 20 is 46,137,344 bytes, 44 MB past files::SizeLimit. The file grows with zeros
        // after the three lines of head.
        QVERIFY(QFile::resize(IniPath(), files::SizeLimit + (44 << 20)));
        const qint64 size = QFileInfo(IniPath()).size();
        const QString identity = FileIdentity(IniPath());
        // One layer with no fault serves both the load and the save, so bytesRead counts every
        // byte either of them reads. That count must stay 0.
        FaultyFiles files(FaultyFiles::Step::None, FileFault::None);
        try {
            files::LoadSettings(IniPath(), files);
            QFAIL("a huge settings file was read without a word");
        } catch (const FileError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot read \"%1\": it is larger than 256 MB and was not read; the "
                                                 "defaults are used.")
                                      .arg(IniPath()));
        }
        try {
            // {english, !english} is {false, true} in the first row, the values already in the
            // file, and {true, false} in the second.
            files::SaveSettings(IniPath(), {english, !english}, files);
            QFAIL("a rewrite of a huge file was reported as done");
        } catch (const FileError& e) {
            QCOMPARE(e.Fault(), FileFault::TooLargeToRewrite);
        }
        QCOMPARE(files.bytesRead, 0);
        QCOMPARE(FileIdentity(IniPath()), identity);
        // Opened directly, outside the file layer, to check that the head and the full size are
        // unchanged after both calls.
        QFile file(IniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(head.size()), head);
        QCOMPARE(file.size(), size);
        QCOMPARE(EntriesOf(dir_->path()), QStringList{QStringLiteral("Morvane.INI")});
    }

    // A settings file that is a link to one kept elsewhere stays a link; the file it leads to
    // takes the new values and keeps the rest.
    void aLinkedFileStaysLinked() {
        // The real file lives in dotfiles. IniPath is only a link to it, made with an absolute
        // target.
        const QString kept = dir_->filePath(QStringLiteral("dotfiles/Morvane.INI"));
        QVERIFY(QDir().mkpath(QFileInfo(kept).path()));
        QVERIFY(WriteBytes(kept, "[Options]\nLanguage=en\nSimple=0\n[Mine]\nx=1\n"));
        QVERIFY(QFile::link(kept, IniPath()));
        VERIFY_NO_FILE_ERROR(files::SaveSettings(IniPath(), {false, true}));
        QVERIFY(QFileInfo(IniPath()).isSymLink());
        QCOMPARE(ReadBytes(kept), QByteArray("[Options]\nLanguage=ru\nSimple=1\n[Mine]\nx=1\n"));
    }

    // Sections that come back again are merged on writing; every comment stays, as often as it
    // stood in the file.
    void commentsKeptAcrossRepeatedSections() {
        // A and B each appear twice. "; said twice" occurs once in the second half of B and once
        // in the second half of A, so after merging it must appear exactly twice. There is no
        // Options section, so Language=en and Simple=0 are added once.
        const QByteArray old =
            "[A]\n; the first of A\nx=1\n"
            "[B]\n; said twice\ny=1\n"
            "[A]\n; said twice\nz=1\n"
            "[B]\n; the last of B\nw=1\n"
            "; the very end\n";
        QVERIFY(WriteBytes(IniPath(), old));
        VERIFY_NO_FILE_ERROR(files::SaveSettings(IniPath(), {true, false}));
        const QList<QByteArray> lines = FilledLines(ReadBytes(IniPath()));
        QCOMPARE(lines.count("; the first of A"), 1);
        QCOMPARE(lines.count("; said twice"), 2);
        QCOMPARE(lines.count("; the last of B"), 1);
        QCOMPARE(lines.count("; the very end"), 1);
        for (const QByteArray key : {"x=1", "y=1", "z=1", "w=1", "Language=en", "Simple=0"})
            QVERIFY2(lines.count(key) == 1, key.constData());
    }

    // A file too large to hold is an error of its own, not a silent fall back to the defaults.
    void fileTooLargeToHoldIsAnError() {
        // A layer whose Read throws std::bad_alloc. The load must turn that into a FileError that
        // says out of memory, not fall back to the defaults.
        struct NoMemory : files::FileLayer {
            files::FileStatus Read(int, qint64, qint64, QByteArray&) override { throw std::bad_alloc(); }
        } files;
        QVERIFY(WriteBytes(IniPath(), "[Options]\nLanguage=ru\n"));
        try {
            files::LoadSettings(IniPath(), files);
            QFAIL("a read that ran out of memory was not reported");
        } catch (const FileError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot read \"%1\": out of memory.").arg(IniPath()));
        }
    }

    void writingTwiceChangesNothingMore_data() {
        QTest::addColumn<QByteArray>("before");
        // A null QByteArray. The test slot writes no file for it, unlike an empty but non-null
        // array, which would be written as an empty file.
        QTest::newRow("no file") << QByteArray();
        // Lines ended by a lone carriage return once made every save add a line again.
        QTest::newRow("comment before carriage-return line ends") << QByteArray("; note\r[Other]\rA=1\r");
        // The CRLF counterpart of the row above, with a comment between the heading and its key.
        QTest::newRow("windows line ends") << QByteArray("[Other]\r\n; kept\r\nA=1\r\n");
    }
    void writingTwiceChangesNothingMore() {
        QFETCH(QByteArray, before);
        // Only a null before skips the write. The first save then makes the file itself.
        if (!before.isNull()) QVERIFY(WriteBytes(IniPath(), before));
        VERIFY_NO_FILE_ERROR(files::SaveSettings(IniPath(), {false, true}));
        const QByteArray once = ReadBytes(IniPath());
        // Three more identical saves must leave the exact bytes of the first save, with nothing
        // added each time.
        for (int k = 0; k < 3; ++k) VERIFY_NO_FILE_ERROR(files::SaveSettings(IniPath(), {false, true}));
        QCOMPARE(ReadBytes(IniPath()), once);
    }

    // A path through a regular file reports PathNotFound whether or not more folders would have to
    // be made under it. A folder that stands where the file goes reports IsFolder.
    void unwritablePlaceNamesTheFile_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<FileFault>("fault");
        QTest::newRow("a path below a regular file")
            << QStringLiteral("plain.txt/Morvane.INI") << FileFault::PathNotFound;
        QTest::newRow("a folder that cannot be made below a regular file")
            << QStringLiteral("plain.txt/config/Morvane.INI") << FileFault::PathNotFound;
        QTest::newRow("a folder named Morvane.INI") << QStringLiteral("taken/Morvane.INI") << FileFault::IsFolder;
    }
    void unwritablePlaceNamesTheFile() {
        QFETCH(QString, relativePath);
        QFETCH(FileFault, fault);
        QVERIFY(WriteBytes(dir_->filePath(QStringLiteral("plain.txt")), "text"));
        QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("taken/Morvane.INI"))));
        const QString path = dir_->filePath(relativePath);
        try {
            files::SaveSettings(path, {false, true});
            QFAIL("settings were written where no file can be");
        } catch (const FileError& e) {
            QCOMPARE(e.Fault(), fault);
            QCOMPARE(e.Message(), QStringLiteral("Cannot write \"%1\": %2.").arg(path, Words(fault)));
            // The message names the file the save was for, not the folder or regular file that
            // blocked it.
            QVERIFY(e.Message().contains(QStringLiteral("Morvane.INI")));
        }
        // The regular file in the way is neither removed nor replaced to make room for the
        // folders.
        QCOMPARE(ReadBytes(dir_->filePath(QStringLiteral("plain.txt"))), QByteArray("text"));
    }

    void failedWriteKeepsOldFile_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<FileFault>("fault");
        // Each row injects one fault at one step. The error must carry that same fault, and the
        // old file must come through intact.
        QTest::newRow("disk full half-way through") << int(FaultyFiles::Step::WriteHalf) << FileFault::NoSpace;
        QTest::newRow("the new file cannot take the old one's place")
            << int(FaultyFiles::Step::Commit) << FileFault::DeviceError;
        // Unable to see what else the file holds, the write must not replace it.
        QTest::newRow("the old file cannot be read") << int(FaultyFiles::Step::OpenAny) << FileFault::AccessDenied;
    }
    void failedWriteKeepsOldFile() {
        QFETCH(int, step);
        QFETCH(FileFault, fault);
        const QByteArray old = "; mine\n[Options]\nLanguage=en\nSimple=0\n[Other]\nKey=value\n";
        QVERIFY(WriteBytes(IniPath(), old));
        FaultyFiles files(FaultyFiles::Step(step), fault);
        try {
            files::SaveSettings(IniPath(), {false, true}, files);
            QFAIL("a failed write was not reported");
        } catch (const FileError& e) {
            QCOMPARE(e.Fault(), fault);
            QVERIFY2(e.Message().contains(QStringLiteral("Morvane.INI")), qPrintable(e.Message()));
        }
        QCOMPARE(ReadBytes(IniPath()), old);
        // Only the old file is in the folder, so a temporary file from the failed attempt is not
        // left behind.
        QCOMPARE(EntriesOf(dir_->path()), QStringList{QStringLiteral("Morvane.INI")});
    }

    // The XDG rules: a relative XDG_CONFIG_HOME is ignored, and without a usable HOME the account's
    // home folder is taken.
    void settingsPathFollowsTheXdgRules_data() {
        // Order of preference: an absolute XDG_CONFIG_HOME; otherwise an absolute HOME with
        // "/.config" added; otherwise the account's home with "/.config" added.
        QTest::addColumn<QByteArray>("xdgConfigHome");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QByteArray>("accountHome");
        QTest::addColumn<QString>("path");
        QTest::newRow("XDG_CONFIG_HOME") << QByteArray("/cfg") << QByteArray("/home/p") << QByteArray("/home/a")
                                         << QStringLiteral("/cfg/Morvane.INI");
        QTest::newRow("a relative XDG_CONFIG_HOME is ignored")
            << QByteArray("relcfg") << QByteArray("/home/p") << QByteArray("/home/a")
            << QStringLiteral("/home/p/.config/Morvane.INI");
        // HOME ends in a slash, yet the result holds a single slash before ".config".
        QTest::newRow("an empty XDG_CONFIG_HOME is ignored")
            << QByteArray("") << QByteArray("/home/p/") << QByteArray("/home/a")
            << QStringLiteral("/home/p/.config/Morvane.INI");
        QTest::newRow("no HOME: the account's home")
            << QByteArray() << QByteArray() << QByteArray("/home/a") << QStringLiteral("/home/a/.config/Morvane.INI");
        QTest::newRow("a relative HOME: the account's home")
            << QByteArray() << QByteArray("here") << QByteArray("/home/a")
            << QStringLiteral("/home/a/.config/Morvane.INI");
        // With no usable folder at all, the result is an empty path.
        QTest::newRow("nothing at all") << QByteArray() << QByteArray() << QByteArray() << QString();
    }
    void settingsPathFollowsTheXdgRules() {
        QFETCH(QByteArray, xdgConfigHome);
        QFETCH(QByteArray, home);
        QFETCH(QByteArray, accountHome);
        QFETCH(QString, path);
        QCOMPARE(files::SettingsPathFor(xdgConfigHome, home, accountHome), path);
    }

    // One place for every run, wherever the game is started from, and never the user's own
    // configuration while testing.
    void settingsPathIsFixed() {
        // Qt's test mode sends GenericConfigLocation to a folder of its own, so SettingsPath never
        // points at the user's real configuration while these tests run.
        QVERIFY(QStandardPaths::isTestModeEnabled());
        const QString expected =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Morvane.INI");
        QCOMPARE(files::SettingsPath(), expected);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_->path()));
        const QString elsewhere = files::SettingsPath();
        // The old working folder is restored before the comparison, so a failed QCOMPARE does not
        // leave the rest of the tests running from the temporary folder.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(elsewhere, expected);
    }
};

// Runs every slot of SettingsFileTest with the given arguments. QTest::qExec returns 0 when all
// tests pass and a nonzero count of failures otherwise.
int RunSettingsFileTests(int argc, char** argv) {
    SettingsFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_settingsfile.moc"

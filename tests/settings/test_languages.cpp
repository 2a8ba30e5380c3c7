// The language tables: the order the switch walks, the exact texts the player reads, and the
// About window's texts.
#include <QtTest>

#include "settings/languages.h"

using settings::Language;
using settings::TextTarget;

// Registering the two enums lets the data-driven tests below carry them in QTest::addColumn rows
// and read them back with QFETCH.
Q_DECLARE_METATYPE(settings::TextTarget)
Q_DECLARE_METATYPE(settings::Language)

namespace {

// Scans MainTexts linearly and returns the first entry with the target, so a doubled entry would
// be hidden here; everyTargetWordedOnceInBothLanguages catches that case.
const settings::TextEntry& EntryFor(TextTarget target) {
    for (const settings::TextEntry& entry : settings::MainTexts())
        if (entry.target == target) return entry;
    // qFatal ends the whole program, so a target with no entry stops every suite in the run, not
    // just the calling test function.
    qFatal("no entry for a target");
}

// The two check-mark targets hold "1" or an empty text instead of words, so the wording checks
// skip them.
bool IsCheckMark(TextTarget target) { return target == TextTarget::EnglishCheck || target == TextTarget::RussianCheck; }

}  // namespace

class LanguageTablesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every control the switch words has one entry, with words in both languages: a missing or
    // doubled entry would leave a control in the other language.
    void everyTargetWordedOnceInBothLanguages() {
        QList<TextTarget> seen;
        for (const settings::TextEntry& entry : settings::MainTexts()) {
            // The duplicate check runs before the target is appended, so the second occurrence of
            // a target is the one reported.
            QVERIFY2(!seen.contains(entry.target),
                     qPrintable(QStringLiteral("target %1 twice").arg(int(entry.target))));
            seen.append(entry.target);
            const bool checkMark = entry.target == TextTarget::EnglishCheck || entry.target == TextTarget::RussianCheck;
            // A check mark is empty in one of the two languages, so it would fail the wording
            // check below.
            if (checkMark) continue;
            // Text is trimmed first, so an entry holding only spaces counts as having no words.
            for (Language language : {Language::English, Language::Russian})
                QVERIFY2(!settings::TextFor(entry, language).trimmed().isEmpty(),
                         qPrintable(QStringLiteral("target %1 has no words").arg(int(entry.target))));
        }
        // With no duplicates, this count means there are as many distinct entries as enumerator
        // values from 0 up to AllLevelsDoneMessage.
        QCOMPARE(seen.size(), int(TextTarget::AllLevelsDoneMessage) + 1);
    }

    // Each row pins one target and language to its exact text, with spaces and '&' accelerators
    // included in the comparison.
    void exactTexts_data() {
        QTest::addColumn<TextTarget>("target");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        // The leading and trailing spaces are part of the compared text, so trimming the table
        // entry would fail these two rows.
        QTest::newRow("English separator keeps its spaces")
            << TextTarget::OfWord << Language::English << QStringLiteral(" of ");
        QTest::newRow("Russian separator keeps its spaces")
            << TextTarget::OfWord << Language::Russian << QStringLiteral(" из ");
        QTest::newRow("English level message, spelled as shown")
            << TextTarget::NextLevelMessage << Language::English
            << QStringLiteral("You proceded to the next level. Game status was saved.");
        QTest::newRow("Russian level message")
            << TextTarget::NextLevelMessage << Language::Russian
            << QStringLiteral("Вы перешли на следующий уровень. Игра была сохранена.");
        QTest::newRow("English game over")
            << TextTarget::GameOverMessage << Language::English << QStringLiteral("Game over! Try again.");
        QTest::newRow("Russian game over")
            << TextTarget::GameOverMessage << Language::Russian << QStringLiteral("Вы проиграли! Попробуйте снова.");
        QTest::newRow("English viewer caption")
            << TextTarget::PicturesCaption << Language::English << QStringLiteral("Opened girls");
        QTest::newRow("Russian viewer caption")
            << TextTarget::PicturesCaption << Language::Russian << QStringLiteral("Открытые девочки");
        QTest::newRow("simple mode item with a small s")
            << TextTarget::SimpleModeItem << Language::English << QStringLiteral("Play simple tumbrix");
        QTest::newRow("Russian simple mode item")
            << TextTarget::SimpleModeItem << Language::Russian << QStringLiteral("Обычный тумбрикс");
        // The exit item has no '&', while the start button's '&' marks its shortcut letter; the
        // two rows pin each case.
        QTest::newRow("English exit item without accelerator")
            << TextTarget::ExitItem << Language::English << QStringLiteral("Exit");
        QTest::newRow("English start button with accelerator")
            << TextTarget::StartButton << Language::English << QStringLiteral("&Start game");
        QTest::newRow("Russian sponsors label")
            << TextTarget::SponsorCaption << Language::Russian << QStringLiteral("Спонсоры:");
    }
    // QFETCH reads the current row's columns; EntryFor ends the program if the row names a target
    // with no entry.
    void exactTexts() {
        QFETCH(TextTarget, target);
        QFETCH(Language, language);
        QFETCH(QString, text);
        QCOMPARE(settings::TextFor(EntryFor(target), language), text);
    }

    // The check marks follow the language: exactly one of the two items bears one.
    void checkMarksFollowTheLanguage() {
        const auto& english = EntryFor(TextTarget::EnglishCheck);
        const auto& russian = EntryFor(TextTarget::RussianCheck);
        // Confirms that EntryFor returned the entries that were asked for before their texts are
        // compared.
        QVERIFY(IsCheckMark(english.target) && IsCheckMark(russian.target));
        // The language of the moment is the only input: its own check item gets "1" and the other
        // item gets an empty text.
        QCOMPARE(settings::TextFor(english, Language::English), QStringLiteral("1"));
        QCOMPARE(settings::TextFor(russian, Language::English), QString());
        QCOMPARE(settings::TextFor(english, Language::Russian), QString());
        QCOMPARE(settings::TextFor(russian, Language::Russian), QStringLiteral("1"));
    }

    // Every text entry is translated, and no Russian text carries an accelerator.
    void everyTextHasBothLanguages() {
        for (const settings::TextEntry& entry : settings::MainTexts()) {
            if (IsCheckMark(entry.target)) continue;
            const QString english = settings::TextFor(entry, Language::English);
            const QString russian = settings::TextFor(entry, Language::Russian);
            QVERIFY2(!english.isEmpty() && !russian.isEmpty(), qPrintable(english));
            // A text copied into both languages unchanged fails this check, so every entry must
            // differ between the two.
            QVERIFY2(english != russian, qPrintable(english));
            // Russian texts never carry an '&' accelerator, while English texts may.
            QVERIFY2(!russian.contains(QLatin1Char('&')), qPrintable(russian));
        }
    }

    void aboutTexts() {
        // A missing target yields "<no entry>", so the QCOMPARE fails showing a readable value
        // instead of ending the program.
        auto text = [](settings::AboutTarget target, Language language) {
            for (const settings::AboutEntry& entry : settings::AboutTexts())
                if (entry.target == target) return settings::TextFor(entry, language);
            return QStringLiteral("<no entry>");
        };
        using settings::AboutTarget;
        QCOMPARE(text(AboutTarget::Caption, Language::English), QStringLiteral("About"));
        QCOMPARE(text(AboutTarget::Caption, Language::Russian), QStringLiteral("О программе"));
        // MORVANE_VERSION is pasted next to the literal at compile time, so it must be a string
        // literal, and the expected text follows the build's own version.
        QCOMPARE(text(AboutTarget::Version, Language::English), QStringLiteral("Version: " MORVANE_VERSION));
        QCOMPARE(text(AboutTarget::Version, Language::Russian), QStringLiteral("Версия: " MORVANE_VERSION));
        QCOMPARE(text(AboutTarget::Comments, Language::English), QStringLiteral("All rights reserved"));
        QCOMPARE(text(AboutTarget::Comments, Language::Russian), QStringLiteral("Все права защищены"));
        for (Language language : {Language::English, Language::Russian}) {
            const QString copyright = text(AboutTarget::Copyright, language);
            QVERIFY2(copyright.contains(QStringLiteral("© 2026")) && copyright.contains(QStringLiteral("Morvane")),
                     qPrintable(copyright));
        }
    }

    // File errors reach the player in the language of the moment, the file named as it is.
    void fileErrorsInBothLanguages_data() {
        // Action and fault travel through the table as ints, so no metatype is needed for them;
        // fileErrorsInBothLanguages converts them back.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("notPutBack");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        using settings::FileAction;
        using settings::FileFault;
        QTest::newRow("a short progress file")
            << int(FileAction::Read) << int(FileFault::ReadBeyondEnd) << false
            << QStringLiteral("Cannot read \"tumbrix.sav\": read beyond end of file.")
            << QStringLiteral("Не удалось прочитать «tumbrix.sav»: чтение за концом файла.");
        // notPutBack adds the clause saying the old content could not be restored, in both
        // languages.
        QTest::newRow("a write in place that could not be undone")
            << int(FileAction::Write) << int(FileFault::NoSpace) << true
            << QStringLiteral(
                   "Cannot write \"tumbrix.sav\": no space left on the device; the old content could not be put back.")
            << QStringLiteral(
                   "Не удалось записать «tumbrix.sav»: на устройстве нет места; прежнее содержимое вернуть не "
                   "удалось.");
        // A failed read before a write is reported as a failed write, with the read's fault given
        // as the reason.
        QTest::newRow("a stored level that cannot be read")
            << int(FileAction::ReadBeforeWrite) << int(FileFault::AccessDenied) << false
            << QStringLiteral("Cannot write \"tumbrix.sav\": the level it holds cannot be read (access denied).")
            << QStringLiteral(
                   "Не удалось записать «tumbrix.sav»: записанный в нём уровень не читается (доступ запрещён).");
    }
    void fileErrorsInBothLanguages() {
        QFETCH(int, action);
        QFETCH(int, fault);
        QFETCH(bool, notPutBack);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // The status is built from the fault alone, and notPutBack is set afterwards from the row.
        settings::FileStatus status(settings::FileFault{fault});
        status.notPutBack = notPutBack;
        const settings::FileError error(settings::FileAction(action), QStringLiteral("tumbrix.sav"), status);
        QCOMPARE(settings::FileErrorText(error, Language::English), english);
        QCOMPARE(settings::FileErrorText(error, Language::Russian), russian);
        // Message() must give the English wording.
        QCOMPARE(error.Message(), english);
    }

    // Every fault has words of its own in both languages.
    void everyFaultHasWords() {
        // Walks every fault value from AccessDenied through Unknown by integer, so the check
        // relies on those values being contiguous; System is left out.
        for (int f = int(settings::FileFault::AccessDenied); f <= int(settings::FileFault::Unknown); ++f) {
            if (settings::FileFault(f) == settings::FileFault::System) continue;
            for (Language language : {Language::English, Language::Russian}) {
                const QString text = settings::FileErrorText(settings::FileAction::Read, QStringLiteral("x"),
                                                             settings::FileFault(f), language);
                // A ": ." inside the text, or a trailing ": ", means a fault's words came out
                // empty between the colon and the end.
                QVERIFY2(!text.contains(QStringLiteral(": .")) && !text.endsWith(QStringLiteral(": ")),
                         qPrintable(text));
            }
        }
    }
};

// main calls this either with the full argument list or with the class name removed, so QtTest
// options and function names reach qExec unchanged.
int RunLanguageTablesTests(int argc, char** argv) {
    LanguageTablesTest test;
    // qExec returns the number of failed test functions, which main adds up across the suites.
    return QTest::qExec(&test, argc, argv);
}

#include "test_languages.moc"

// The Russian translation built into the program: every text of the windows and of the errors
// translated, without accelerators, the exact words the player reads, and the file and picture
// errors worded in the language of the moment.
#include <QtTest>

#include <QXmlStreamReader>

#include "files/fileerror.h"
#include "language/language.h"
#include "pictures/picturestore.h"

using language::Language;

// Lets Language be a QtTest column type, so the data functions can add it with addColumn and the
// tests can read it back with QFETCH.
Q_DECLARE_METATYPE(language::Language)

namespace {

// The words through the translation in force, as the main window words an error.
QString Translated(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// One message element of the .ts file, paired with the name of the context it sits in.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete", or empty for a finished one
};

// The messages of translations/morvane_ru.ts, as committed.
QList<Message> CommittedMessages() {
    // The path comes from the MORVANE_TS_FILE build define. A file that cannot be opened gives an
    // empty list, and the size check in everyTextTranslatedInTheProgram then fails, printing 0.
    QFile file(QStringLiteral(MORVANE_TS_FILE));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    // Only start elements matter. A name element sets the context for every message after it,
    // until the next name element replaces it.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message message{context, {}, {}, {}};
            // Walks the children of one message and stops at its end tag. Any other child, such as
            // a location, is skipped whole so the loop stays at the message's level.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    // The type attribute has to be read before readElementText, which moves the
                    // reader past the element. It is empty when the attribute is absent.
                    message.type = xml.attributes().value(QLatin1String("type")).toString();
                    message.translation = xml.readElementText();
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages << message;
        }
    }
    // A malformed file only warns. The messages read up to the error are still returned.
    if (xml.hasError()) qWarning("%s", qPrintable(xml.errorString()));
    return messages;
}

// Puts a language in force for one test and English back after it.
struct Speaking {
    // Puts the language in force on construction and English back on destruction. Copying is
    // deleted so English is put back exactly once.
    explicit Speaking(Language language) { language::Use(language); }
    ~Speaking() { language::Use(Language::English); }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
};

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function, so a check that fails while Russian is in force does not
    // leave Russian in force for the next function.
    void cleanup() { language::Use(Language::English); }

    // Every text of the file is translated, differs from the English, has no accelerator (the
    // Russian texts never had any), keeps the English's %1 and %2, and is what the program's
    // own translation gives; in English the texts stay as written.
    void everyTextTranslatedInTheProgram() {
        // A count of 60 or fewer means the file was missing, empty or cut short. The count is
        // printed on failure.
        const QList<Message> messages = CommittedMessages();
        QVERIFY2(messages.size() > 60, qPrintable(QString::number(messages.size())));
        QSet<QString> contexts;
        for (const Message& m : messages) {
            contexts << m.context;
            // translate takes C strings, so the UTF-8 bytes are held in locals that outlive both
            // translate calls below.
            const QByteArray context = m.context.toUtf8(), source = m.source.toUtf8();
            const QString where = m.context + QStringLiteral(": ") + m.source;
            // Rejects unfinished, vanished and obsolete entries, and translations that are blank
            // or only whitespace.
            QVERIFY2(m.type.isEmpty() && !m.translation.trimmed().isEmpty(), qPrintable(where));
            QVERIFY2(m.translation != m.source, qPrintable(where));
            QVERIFY2(!m.translation.contains(QLatin1Char('&')), qPrintable(where));
            // Each marker must be in both texts or in neither. For example, "%1 of %2" against "%1
            // из %2" passes, while a translation that dropped %2 would fail.
            for (const char* marker : {"%1", "%2"})
                QCOMPARE(m.translation.contains(QLatin1String(marker)), m.source.contains(QLatin1String(marker)));
            // Each message is looked up both ways, so the Russian text and the untouched English
            // source are both checked against the program's own translation.
            language::Use(Language::Russian);
            QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), m.translation);
            language::Use(Language::English);
            QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), m.source);
        }
        // Every window and every error of the game has its texts in the file.
        for (const char* context : {"ui::MainWindow", "ui::GamePanel", "rewards::PicturesWindow", "about::AboutWindow",
                                    "kit::LinkNotOpenedBox", "files::FileError", "pictures::PictureError"})
            QVERIFY2(contexts.contains(QLatin1String(context)), context);
    }

    // The switch puts the translation in force and takes it away, and says which is in force.
    void theSwitchGoesBothWays() {
        // Relies on English being in force when the function starts, which cleanup guarantees
        // after every earlier function.
        QCOMPARE(language::InUse(), Language::English);
        language::Use(Language::Russian);
        QCOMPARE(language::InUse(), Language::Russian);
        QCOMPARE(QCoreApplication::translate("ui::MainWindow", "File"), QStringLiteral("Файл"));
        // Putting Russian in force a second time must leave the translation working, not take it
        // away.
        language::Use(Language::Russian);  // again: still Russian
        QCOMPARE(QCoreApplication::translate("ui::MainWindow", "File"), QStringLiteral("Файл"));
        language::Use(Language::English);
        QCOMPARE(language::InUse(), Language::English);
        QCOMPARE(QCoreApplication::translate("ui::MainWindow", "File"), QStringLiteral("File"));
    }

    // Each row gives a context, an English source as the code spells it, a language, and the exact
    // text the player should read.
    void exactTexts_data() {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        const QByteArray viewer = "rewards::PicturesWindow", window = "ui::MainWindow", panel = "ui::GamePanel";
        QTest::newRow("English counter, a space on each side of its word")
            << viewer << QByteArray("%1 of %2") << Language::English << QStringLiteral("%1 of %2");
        QTest::newRow("Russian counter, a space on each side of its word")
            << viewer << QByteArray("%1 of %2") << Language::Russian << QStringLiteral("%1 из %2");
        // Lookup is by the exact source text, so the misspelling "proceded" has to stay as the
        // code has it.
        const QByteArray nextLevel = "You proceded to the next level. Game status was saved.";
        QTest::newRow("English level message, spelled as shown")
            << window << nextLevel << Language::English
            << QStringLiteral("You proceded to the next level. Game status was saved.");
        QTest::newRow("Russian level message")
            << window << nextLevel << Language::Russian
            << QStringLiteral("Вы перешли на следующий уровень. Игра была сохранена.");
        QTest::newRow("Russian game over") << window << QByteArray("Game over! Try again.") << Language::Russian
                                           << QStringLiteral("Вы проиграли! Попробуйте снова.");
        QTest::newRow("Russian viewer caption")
            << viewer << QByteArray("Opened girls") << Language::Russian << QStringLiteral("Открытые девочки");
        QTest::newRow("Russian simple mode item")
            << window << QByteArray("Play simple tumbrix") << Language::Russian << QStringLiteral("Обычный тумбрикс");
        // The English source carries an accelerator ampersand, and the Russian text must have
        // none.
        QTest::newRow("Russian start button without accelerator")
            << panel << QByteArray("&Start game") << Language::Russian << QStringLiteral("Начать игру");
        QTest::newRow("Russian sponsors label")
            << panel << QByteArray("Sponsors:") << Language::Russian << QStringLiteral("Спонсоры:");
        QTest::newRow("Russian About item")
            << window << QByteArray("&About") << Language::Russian << QStringLiteral("О программе");
        // The expected text is in Cyrillic letters, not Latin ones that look the same.
        QTest::newRow("Russian OK read out in Cyrillic")
            << QByteArray("about::AboutWindow") << QByteArray("OK") << Language::Russian << QStringLiteral("ОК");
        QTest::newRow("Russian version line") << QByteArray("about::AboutWindow") << QByteArray("Version: %1")
                                              << Language::Russian << QStringLiteral("Версия: %1");
        QTest::newRow("Russian last level message")
            << window
            << QByteArray(
                   "Congratulations! You have completed every level. All fifteen pictures are yours to see "
                   "again with \"Show pictures\" in the File menu.")
            << Language::Russian
            << QStringLiteral(
                   "Поздравляем! Вы прошли все уровни. Все пятнадцать картинок можно снова посмотреть "
                   "командой «Показать картинки» в меню «Файл».");
    }
    void exactTexts() {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(Language, language);
        QFETCH(QString, text);
        // The guard puts English back when the row ends, even if the comparison fails.
        const Speaking speaking(language);
        QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), text);
    }

    // File errors reach the player in the language of the moment, the file named as it is; the
    // log's words stay English.
    void fileErrorsInBothLanguages_data() {
        // The enums travel as ints in the columns and are cast back in the test function.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("notPutBack");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        using files::FileAction;
        using files::FileFault;
        QTest::newRow("a short progress file")
            << int(FileAction::Read) << int(FileFault::ReadBeyondEnd) << false
            << QStringLiteral("Cannot read \"tumbrix.sav\": read beyond end of file.")
            << QStringLiteral("Не удалось прочитать «tumbrix.sav»: чтение за концом файла.");
        QTest::newRow("a write in place that could not be undone")
            << int(FileAction::Write) << int(FileFault::NoSpace) << true
            << QStringLiteral(
                   "Cannot write \"tumbrix.sav\": no space left on the device; the old content could not be put back.")
            << QStringLiteral(
                   "Не удалось записать «tumbrix.sav»: на устройстве нет места; прежнее содержимое вернуть не "
                   "удалось.");
        QTest::newRow("a stored level that cannot be read")
            << int(FileAction::ReadBeforeWrite) << int(FileFault::AccessDenied) << false
            << QStringLiteral("Cannot write \"tumbrix.sav\": the level it holds cannot be read (access denied).")
            << QStringLiteral(
                   "Не удалось записать «tumbrix.sav»: записанный в нём уровень не читается (доступ запрещён).");
        QTest::newRow("a link of another user's")
            << int(FileAction::Write) << int(FileFault::OtherUsersLink) << false
            << QStringLiteral(
                   "Cannot write \"tumbrix.sav\": it is a link that belongs to another user, and is not followed.")
            << QStringLiteral(
                   "Не удалось записать «tumbrix.sav»: это ссылка другого пользователя, и по ней не переходят.");
    }
    void fileErrorsInBothLanguages() {
        QFETCH(int, action);
        QFETCH(int, fault);
        QFETCH(bool, notPutBack);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // The status is built from the fault alone, and the put-back flag is set afterwards for
        // the row that needs it.
        files::FileStatus status(files::FileFault{fault});
        status.notPutBack = notPutBack;
        const files::FileError error(files::FileAction(action), QStringLiteral("tumbrix.sav"), status);
        // Words takes the translate function, so it is worded in whatever language is in force.
        // Message and what() must stay English even while Russian is in force.
        QCOMPARE(error.Words(Translated), english);
        {
            const Speaking speaking(Language::Russian);
            QCOMPARE(error.Words(Translated), russian);
            QCOMPARE(error.Message(), english);
            QCOMPARE(QString::fromUtf8(error.what()), english);
        }
        // Once the inner scope ends, English is back in force, and the log's words are unchanged.
        QCOMPARE(error.Message(), english);
    }

    // Every fault has words of its own in both languages, different in each.
    void everyFaultHasWords() {
        // Steps through every integer from AccessDenied to Unknown and casts each one to a fault,
        // skipping System.
        for (int f = int(files::FileFault::AccessDenied); f <= int(files::FileFault::Unknown); ++f) {
            if (files::FileFault(f) == files::FileFault::System) continue;
            const files::FileError error(files::FileAction::Read, QStringLiteral("x"), files::FileFault(f));
            const QString english = error.Words(Translated);
            // Speaking lives only for this loop pass, so English is back in force before the next
            // pass builds its English text.
            const Speaking speaking(Language::Russian);
            const QString russian = error.Words(Translated);
            // A fault with empty words would leave a dangling ": " or ": ." in the sentence, and
            // these checks catch that in either language.
            for (const QString& text : {english, russian})
                QVERIFY2(!text.contains(QStringLiteral(": .")) && !text.endsWith(QStringLiteral(": ")),
                         qPrintable(text));
            // The two languages must differ for every fault, which catches a Russian entry that
            // was left in English.
            QVERIFY2(english != russian, qPrintable(english));
        }
    }

    // A picture's error in both languages, the decoder's own words kept as they are.
    void pictureErrorsInBothLanguages_data() {
        // The problem travels as an int and is cast back to PictureProblem in the test function.
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        using pictures::PictureProblem;
        // The three rows after this one pass the decoder's text through unchanged in both
        // languages. The too-large row instead expects words of the program's own in place of that
        // text.
        QTest::newRow("missing") << int(PictureProblem::Missing) << QStringLiteral("Reward picture 7 does not exist.")
                                 << QStringLiteral("Картинки-награды 7 нет.");
        QTest::newRow("unreadable") << int(PictureProblem::Unreadable)
                                    << QStringLiteral("Reward picture 7 cannot be read: what the reader said.")
                                    << QStringLiteral("Картинку-награду 7 не удалось прочитать: what the reader said.");
        QTest::newRow("undecodable") << int(PictureProblem::Undecodable)
                                     << QStringLiteral("Reward picture 7 cannot be decoded: what the reader said.")
                                     << QStringLiteral(
                                            "Картинку-награду 7 не удалось раскодировать: what the reader said.");
        QTest::newRow("damaged") << int(PictureProblem::Damaged)
                                 << QStringLiteral("Reward picture 7 is damaged: what the reader said.")
                                 << QStringLiteral("Картинка-награда 7 повреждена: what the reader said.");
        QTest::newRow("too large") << int(PictureProblem::TooLarge)
                                   << QStringLiteral("Reward picture 7 is too large to decode: out of memory.")
                                   << QStringLiteral("Картинка-награда 7 слишком велика: не хватает памяти.");
    }
    void pictureErrorsInBothLanguages() {
        QFETCH(int, problem);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // Picture 7 and the same decoder text are used for every row, so only the problem decides
        // the wording.
        const pictures::PictureError error(pictures::PictureProblem(problem), 7,
                                           QStringLiteral("what the reader said."));
        QCOMPARE(error.Words(Translated), english);
        const Speaking speaking(Language::Russian);
        QCOMPARE(error.Words(Translated), russian);
        // what() stays English while Russian is in force, just as it does for file errors.
        QCOMPARE(QString::fromUtf8(error.what()), english);
    }
};

// Builds a main that creates a QCoreApplication with no GUI and runs this one class.
QTEST_GUILESS_MAIN(TranslationTest)

#include "test_translations.moc"

// The boxes the main window shows when something fails: in the player's language, and the game
// goes on.
#include "mainwindowfixture.h"

using namespace window_tests;

class BoxesAndErrors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Running out of memory is said in fixed words of the player's language, not as a library's
    // name for the error.
    void runningOutOfMemoryIsSaid() {
        Fixture f;
        f.mainWindow.reset();
        f.loadPicture = [](int) -> QImage { throw std::bad_alloc(); };
        f.Open();
        Child<QAction>(f.mainWindow, "russianAction")->trigger();
        f.Start({Bar, Red, Bar, Blue});
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].kind, MessageKind::Error);
        QCOMPARE(f.boxes[0].text, QString("Для последнего действия не хватило памяти; оно не выполнено."));
        QVERIFY(f.game().InGame());
    }

    // Every error reaches the one box in the player's language: a picture's, and one that says
    // nothing of itself.
    void errorsAreWordedInThePlayersLanguage_data() {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("said");
        QTest::newRow("a damaged picture, in English")
            << false << true << "Reward picture 1 is damaged: Premature end of JPEG file.";
        QTest::newRow("a damaged picture, in Russian")
            << true << true << "Картинка-награда 1 повреждена: Premature end of JPEG file.";
        QTest::newRow("something thrown that is no error, in English")
            << false << false << "An unexpected error occurred.";
        QTest::newRow("something thrown that is no error, in Russian")
            << true << false << "Произошла непредвиденная ошибка.";
    }

    void errorsAreWordedInThePlayersLanguage() {
        QFETCH(bool, russian);
        QFETCH(bool, picture);
        QFETCH(QString, said);
        Fixture f({}, russian ? QByteArray("[Options]\nLanguage=ru\n") : QByteArray());
        f.mainWindow.reset();
        f.loadPicture = [picture](int n) -> QImage {
            if (!picture) throw 42;
            const QByteArray whole = pictures::PictureBytes(n);
            return pictures::DecodeJpeg(whole.left(whole.size() / 2), n);
        };
        f.Open();
        Child<QToolButton>(f.mainWindow, "startButton")->click();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].kind, MessageKind::Error);
        QCOMPARE(f.boxes[0].text, said);
    }

    void aPictureThatCannotBeLoaded() {
        Fixture f(Le32(3));
        f.mainWindow.reset();
        QList<int> asked;
        bool broken = true;
        f.loadPicture = [&](int n) {
            asked << n;
            if (broken) throw pictures::PictureError(pictures::PictureProblem::Damaged, n, "the test broke it.");
            return pictures::LoadRewardPicture(n);
        };
        f.Open();
        Child<QSlider>(f.mainWindow, "levelSlider")->setValue(2);
        f.Start({Bar, Red, Bar, Blue, Bar, Red});
        // Reported, and the game starts all the same: a piece falls, the timer runs.
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].kind, MessageKind::Error);
        QCOMPARE(f.boxes[0].text, QString("Reward picture 2 is damaged: the test broke it."));
        QVERIFY(f.game().InGame() && f.inside().GravityTimer().Enabled());
        QCOMPARE(int(f.game().CurrentPiece().row), 1);
        QVERIFY(Child<rewards::PictureView>(f.mainWindow, "pictureView")->Picture().isNull());
        // At a completion too: the level is still won and saved.
        f.CompleteLevel();
        QCOMPARE(asked, (QList<int>{2, 4}));
        QCOMPARE(f.boxes.size(), 3);
        QCOMPARE(FileBytes(f.progress), Le32(4));
        QCOMPARE(Child<QLabel>(f.mainWindow, "levelReadout")->text(), QString("4"));
        QVERIFY(f.inside().GravityTimer().Enabled());
        broken = false;
        Child<QToolButton>(f.mainWindow, "startButton")->click();
        QCOMPARE(Child<rewards::PictureView>(f.mainWindow, "pictureView")->Picture(), pictures::LoadRewardPicture(4));
        // Started again during a running game: the old game's gravity does not tick while the
        // box is open, and the new game runs afterwards.
        broken = true;
        Child<QToolButton>(f.mainWindow, "startButton")->click();
        QCOMPARE(f.boxes.size(), 4);
        QVERIFY(!f.boxes[3].gravityOn);
        QVERIFY(f.game().InGame() && f.inside().GravityTimer().Enabled());
    }

    // A sponsor the desktop cannot open: a box in the window's language says so, with the
    // address to copy; one the desktop opens shows nothing.
    void aSponsorTheDesktopCannotOpen_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("words");
        QTest::newRow("english") << QByteArray("en") << "This address could not be opened";
        QTest::newRow("russian") << QByteArray("ru") << "Не удалось открыть этот адрес";
    }

    void aSponsorTheDesktopCannotOpen() {
        QFETCH(QByteArray, language);
        QFETCH(QString, words);
        Fixture f({}, "[Options]\nLanguage=" + language + "\n");
        RecordedLinks links;
        f.openLink = links.Opener();
        QVERIFY(!LinkBoxAfter([&] {
                     QTest::mouseClick(Child<kit::LinkLabel>(f.mainWindow, "sponsorLink2"), Qt::LeftButton);
                 }).shown);
        links.opens = false;
        const LinkBox box = LinkBoxAfter(
            [&] { QTest::mouseClick(Child<kit::LinkLabel>(f.mainWindow, "sponsorLink2"), Qt::LeftButton); });
        QVERIFY(box.shown);
        QVERIFY2(box.text.startsWith(words), qPrintable(box.text));
        QVERIFY2(box.text.endsWith("\n" + QString::fromUtf8(about::Sponsors()[1].url)), qPrintable(box.text));
        QVERIFY(box.selectable);
        QCOMPARE(box.owner, static_cast<QWidget*>(f.mainWindow.get()));
        QCOMPARE(links.opened.size(), 2);
        QVERIFY(f.boxes.isEmpty());
    }
};

int RunBoxesAndErrors(int argc, char** argv) { return testing_support::Run<BoxesAndErrors>(argc, argv); }

#include "test_boxes.moc"

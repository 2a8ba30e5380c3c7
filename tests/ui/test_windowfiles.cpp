// The player's two files as the main window reads them at start and writes them at a
// completion and at close, and a session that ends the game by a signal.
#include "mainwindowfixture.h"

using namespace window_tests;

class FilesAtStartAndClose : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aFailedSaveDoesNotDerailTheGame() {
        Fixture f;
        // The progress file's folder is a regular file: every write must fail.
        const QString blocker = f.dir.filePath("blocked");
        Fixture::WriteFile(blocker, "x");
        f.mainWindow.reset();
        f.progress = blocker + "/tumbrix.sav";
        f.Open();
        MainWindow& w = *f.mainWindow;
        const qsizetype before = f.boxes.size();
        f.game().Restore(2);
        f.Start({Bar, Red, Bar, Blue, Bar, Red});
        f.CompleteLevel();
        // The error takes the place of the message that would say the level was saved.
        QCOMPARE(f.boxes.size(), before + 1);
        QCOMPARE(f.boxes.last().kind, MessageKind::Error);
        QVERIFY2(f.boxes.last().text.contains("tumbrix.sav"), qPrintable(f.boxes.last().text));
        QVERIFY(!f.boxes.last().gravityOn);
        // The rest of the completion still ran, and the game goes on.
        QCOMPARE(f.game().MaxLevel(), 3);
        QCOMPARE(Child<QLabel>(w, "levelReadout")->text(), QString("3"));
        QCOMPARE(Child<rewards::PictureView>(w, "pictureView")->Picture(), pictures::LoadRewardPicture(3));
        QCOMPARE(f.inside().CoverHeight(), 500);
        QVERIFY(f.inside().GravityTimer().Enabled());
        QCOMPARE(f.inside().GravityTimer().Interval(), 806);
        // Once the folder can be written, the next completion saves.
        QVERIFY(QFile::remove(blocker));
        QVERIFY(QDir().mkpath(blocker));
        f.CompleteLevel();
        QCOMPARE(FileBytes(f.progress), Le32(4));
    }

    // Another copy of the game holds the progress file's lock at the completion (its save has
    // stalled): the save is not done and the box says why; the level stays this run's, and
    // closing the window saves it.
    void aSaveHeldUpByAnotherCopyIsMadeAtClosing() {
        Fixture f(Le32(5));
        const QByteArray lock = QFile::encodeName(f.progress + ".lock");
        const int otherCopy = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(otherCopy >= 0);
        QCOMPARE(::flock(otherCopy, LOCK_EX | LOCK_NB), 0);
        f.Start({Bar, Red, Bar, Blue, Bar, Red});
        f.CompleteLevel();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QString("Cannot write \"%1\": another copy of the game is saving.").arg(f.progress));
        QCOMPARE(FileBytes(f.progress), Le32(5));
        QCOMPARE(f.game().MaxLevel(), 6);
        QCOMPARE(Child<QSlider>(f.mainWindow, "levelSlider")->maximum(), 6);
        ::close(otherCopy);
        f.mainWindow->close();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(FileBytes(f.progress), Le32(6));
    }

    // Another copy of the game, or the player, changed the progress file after this run read 5.
    // The completion never stores less than the file holds, never writes over a file it cannot
    // read or over something that is not a regular file, and says what became of the save.
    void theCompletionSavesAgainstWhatTheFileHolds_data() {
        QTest::addColumn<QString>("now");       // what the progress file is when the level is won
        QTest::addColumn<QByteArray>("after");  // the file's bytes afterwards
        QTest::addColumn<int>("maxLevel");      // the run's level afterwards: read-out, slider, picture
        QTest::addColumn<QString>("error");     // the error shown instead of the message; empty: none
        QTest::newRow("more: 8 stays, and this run goes on at 8") << "8" << Le32(8) << 8 << QString();
        QTest::newRow("the same: 6") << "6" << Le32(6) << 6 << QString();
        QTest::newRow("less: 6 is written") << "2" << Le32(6) << 6 << QString();
        QTest::newRow("nothing: 6 is written") << "none" << Le32(6) << 6 << QString();
        QTest::newRow("a file that cannot be read stays as it is")
            << "unreadable 9" << Le32(9) << 6 << QString("the level it holds cannot be read (access denied)");
        QTest::newRow("a link to a pipe stays as it is")
            << "pipe" << QByteArray("<not a file>") << 6 << QString("it is not a regular file");
    }

    void theCompletionSavesAgainstWhatTheFileHolds() {
        QFETCH(QString, now);
        QFETCH(QByteArray, after);
        QFETCH(int, maxLevel);
        QFETCH(QString, error);
        Fixture f(Le32(5));
        MainWindow& w = *f.mainWindow;
        f.Start({Bar, Red, Bar, Blue, Bar, Red});
        QFile::remove(f.progress);
        std::unique_ptr<OrdinaryUserFiles> user;
        if (now == "pipe") {
            const QString pipe = f.dir.filePath("pipe");
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            QVERIFY(QFile::link(pipe, f.progress));
        } else if (now.startsWith("unreadable")) {
            // Write access only, for a player who is not root, in a folder open to all.
            Fixture::WriteFile(f.progress, Le32(9));
            QVERIFY(QFile::setPermissions(f.dir.path(), QFile::Permissions(0x7777)));
            QVERIFY(QFile::setPermissions(f.progress, QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
            user = std::make_unique<OrdinaryUserFiles>();
            if (!user->Stopped()) QSKIP(qPrintable(user->Why()));
        } else if (now != "none") {
            Fixture::WriteFile(f.progress, Le32(now.toInt()));
        }
        f.CompleteLevel();
        user.reset();
        if (now != "pipe") QVERIFY(QFile::setPermissions(f.progress, QFile::ReadOwner | QFile::WriteOwner));

        QCOMPARE(f.boxes.size(), 1);
        if (error.isEmpty()) {
            QCOMPARE(f.boxes[0].kind, MessageKind::Information);
            QCOMPARE(f.boxes[0].text, QString("You proceded to the next level. Game status was saved."));
        } else {
            QCOMPARE(f.boxes[0].kind, MessageKind::Error);
            // The file named is the one at fault: the pipe at the link's end.
            const QString named = now == "pipe" ? f.dir.filePath("pipe") : f.progress;
            QCOMPARE(f.boxes[0].text, QString("Cannot write \"%1\": %2.").arg(named, error));
        }
        QCOMPARE(FileBytes(f.progress), after);
        if (now == "pipe") QVERIFY(QFileInfo(f.progress).isSymLink());
        QCOMPARE(f.game().MaxLevel(), maxLevel);
        QCOMPARE(Child<QLabel>(w, "levelReadout")->text(), QString::number(maxLevel));
        QCOMPARE(Child<QSlider>(w, "levelSlider")->maximum(), maxLevel);
        QCOMPARE(Child<QSlider>(w, "levelSlider")->value(), maxLevel);
        QCOMPARE(Child<rewards::PictureView>(w, "pictureView")->Picture(), pictures::LoadRewardPicture(maxLevel));
        QCOMPARE(f.inside().GravityTimer().Interval(), play::GravityPeriod(maxLevel));
        QVERIFY(Child<QAction>(w, "showPicturesAction")->isEnabled());
        QVERIFY(f.game().InGame() && f.inside().GravityTimer().Enabled());
    }

    // Another copy of the game in the same folder reached the end and saved 16 while this run
    // played level 14. Completing 14 here takes 16 from the file, but this run completed level
    // 14, not the last one: the ordinary message, and the game goes on at the highest level there
    // is, with its picture, slider and viewer. Completing that level here is the end.
    void aLevelAnotherCopyCompletedIsNotCompletedHere_data() {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("ordinary");
        QTest::addColumn<QString>("final");
        QTest::newRow("in English") << false << "You proceded to the next level. Game status was saved."
                                    << "Congratulations! You have completed every level.";
        QTest::newRow("in Russian") << true << "Вы перешли на следующий уровень. Игра была сохранена."
                                    << "Поздравляем! Вы прошли все уровни.";
    }

    void aLevelAnotherCopyCompletedIsNotCompletedHere() {
        QFETCH(bool, russian);
        QFETCH(QString, ordinary);
        QFETCH(QString, final);
        Fixture f(Le32(14), russian ? QByteArray("[Options]\nLanguage=ru\n") : QByteArray());
        MainWindow& w = *f.mainWindow;
        Child<QSlider>(w, "levelSlider")->setValue(14);
        f.Start({Bar, Red, Bar, Blue, Bar, Red, Bar, Blue});
        QVERIFY(WriteProgressFile(f.progress, 16));  // the other copy's save
        f.CompleteLevel();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].kind, MessageKind::Information);
        QCOMPARE(f.boxes[0].text, ordinary);
        QCOMPARE(FileBytes(f.progress), Le32(16));
        QCOMPARE(f.game().MaxLevel(), 16);
        // The game goes on at level 15, the highest there is, under a full cover.
        QVERIFY(f.game().InGame() && f.inside().GravityTimer().Enabled());
        QCOMPARE(f.inside().GravityTimer().Interval(), 62);
        QCOMPARE(Child<QLabel>(w, "levelReadout")->text(), QString("15"));
        QCOMPARE(Child<QSlider>(w, "levelSlider")->maximum(), 15);
        QCOMPARE(Child<QSlider>(w, "levelSlider")->value(), 15);
        QCOMPARE(Child<QLabel>(w, "chosenLevel")->text(), QString("15"));
        QCOMPARE(Child<rewards::PictureView>(w, "pictureView")->Picture(), pictures::LoadRewardPicture(15));
        QCOMPARE(f.inside().CoverHeight(), 500);
        QCOMPARE(Child<QFrame>(w, "pictureCover")->height(), 500);
        QVERIFY(Child<QAction>(w, "showPicturesAction")->isEnabled());
        QString counter;
        f.duringModal = [&](QWidget* window) {
            if (window == w.Viewer()) counter = Child<QLabel>(w.Viewer(), "counter")->text();
        };
        f.Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(counter, russian ? QString("1 из 15") : QString("1 of 15"));
        // Level 15 completed in this run: now every level is done, and the game ends.
        f.CompleteLevel();
        QCOMPARE(f.boxes.size(), 2);
        QVERIFY2(f.boxes[1].text.startsWith(final), qPrintable(f.boxes[1].text));
        QVERIFY(!f.game().InGame());
        QCOMPARE(FileBytes(f.progress), Le32(16));
    }

    // Settings that cannot be read are reported, and the progress is read all the same: without
    // it the next completion would store a lower level than the file holds.
    void aFailedSettingsLoadStillLoadsTheProgress() {
        struct NoMemoryForSettings : files::FileLayer {
            // The file's name is known when it is opened.
            int settings = -1;
            files::FileStatus Open(const files::FilePlace& place, Access access, files::Descriptor& file) override {
                const files::FileStatus status = FileLayer::Open(place, access, file);
                settings = place.name.endsWith("Morvane.INI") ? file.Fd() : -1;
                return status;
            }
            files::FileStatus Read(int fd, qint64 at, qint64 maxBytes, QByteArray& data) override {
                if (fd == settings) throw std::bad_alloc();
                return FileLayer::Read(fd, at, maxBytes, data);
            }
        };
        Fixture f(Le32(9), "[Options]\nLanguage=ru\n");
        f.mainWindow.reset();
        f.boxes.clear();
        f.files = std::make_shared<NoMemoryForSettings>();
        f.Open();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].kind, MessageKind::Error);
        QCOMPARE(f.boxes[0].text, QString("Cannot read \"%1\": out of memory.").arg(f.ini));
        QVERIFY(Child<QAction>(f.mainWindow, "englishAction")->isChecked());
        QCOMPARE(f.game().MaxLevel(), 9);
        QCOMPARE(Child<QSlider>(f.mainWindow, "levelSlider")->maximum(), 9);
        QVERIFY(Child<QAction>(f.mainWindow, "showPicturesAction")->isEnabled());
    }

    // The session ends the game by a signal: the open modal window closes, then the main window,
    // which writes the settings as its close button does.
    void aSignalClosesTheGameAsItsWindow_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("settingsWritable");
        QTest::newRow("SIGTERM") << SIGTERM << true;
        QTest::newRow("SIGHUP") << SIGHUP << true;
        QTest::newRow("SIGINT") << SIGINT << true;
        // No one is left to answer a box: the failure goes to standard error, and the window
        // closes all the same.
        QTest::newRow("SIGTERM with the settings unwritable") << SIGTERM << false;
    }

    void aSignalClosesTheGameAsItsWindow() {
        QFETCH(int, signal);
        QFETCH(bool, settingsWritable);
        Fixture f;
        ui::CloseOnSignals closer;
        f.mainWindow.reset();
        f.sessionEnding = [&closer] { return closer.Ending(); };
        if (!settingsWritable) {
            Fixture::WriteFile(f.dir.filePath("blocked"), "x");
            f.ini = f.dir.filePath("blocked/Morvane.INI");
        }
        f.Open();
        closer.Watch(*f.mainWindow);
        Child<QAction>(f.mainWindow, "russianAction")->trigger();
        f.Start({Bar, Red, Square, Blue});
        bool aboutClosed = false;
        f.duringModal = [&](QWidget* window) {
            QTimer::singleShot(0, [signal] { ::raise(signal); });
            static_cast<QDialog*>(window)->exec();
            aboutClosed = true;
        };
        Child<QAction>(f.mainWindow, "aboutAction")->trigger();
        QVERIFY(aboutClosed);
        QVERIFY(!f.mainWindow->isVisible());
        QCOMPARE(f.boxes.size(), 0);
        const QByteArray ini = FileBytes(f.ini);
        if (settingsWritable) QVERIFY2(ini.contains("Language=ru") && ini.contains("Simple=0"), ini.constData());
        QCOMPARE(FileBytes(f.progress), QByteArray("<none>"));
    }

    void startUpProgressErrors_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("maxLevel");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<bool>("error");
        QTest::newRow("empty file") << QByteArray("") << 1 << false << true;
        QTest::newRow("two bytes 07 00") << QByteArray::fromHex("0700") << 7 << true << true;
        QTest::newRow("eight bytes") << QByteArray::fromHex("0300000009000000") << 3 << true << false;
        QTest::newRow("zero") << Le32(0) << 1 << false << false;
        QTest::newRow("negative") << Le32(-3) << 1 << false << false;
        QTest::newRow("one, never written by the game") << Le32(1) << 1 << false << false;
        QTest::newRow("forty") << Le32(40) << 16 << true << false;
    }

    void startUpProgressErrors() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, maxLevel);
        QFETCH(bool, pictures);
        QFETCH(bool, error);
        Fixture f(bytes);
        QCOMPARE(f.game().MaxLevel(), maxLevel);
        QCOMPARE(Child<QAction>(f.mainWindow, "showPicturesAction")->isEnabled(), pictures);
        QCOMPARE(Child<QSlider>(f.mainWindow, "levelSlider")->maximum(), std::min(maxLevel, 15));
        QCOMPARE(f.boxes.size(), error ? 1 : 0);
        if (error) {
            QCOMPARE(f.boxes[0].kind, MessageKind::Error);
            QVERIFY2(f.boxes[0].text.contains("read beyond end of file"), qPrintable(f.boxes[0].text));
        }
        QCOMPARE(FileBytes(f.progress), bytes);  // the file itself is never changed
    }

    void simpleModeFromTheSettingsFile() {
        Fixture f({}, "[options]\nsimple=0x10\nlanguage=en\n");
        MainWindow& w = *f.mainWindow;
        QVERIFY(Child<QAction>(w, "simpleModeAction")->isChecked());
        QCOMPARE(w.Panel()->width(), ui::GamePanel::SimpleWidth);
        QVERIFY(Child<QFrame>(w, "pictureCover")->isHidden() &&
                Child<rewards::PictureView>(w, "pictureView")->isHidden() &&
                Child<kit::Bevel>(w, "pictureBevel")->isHidden());
        // The hidden cover still follows the score.
        f.Start({Bar, Red, Square, Blue});
        f.FillRows(22, 25, 1);
        f.DropUprightBarInColumnOne();
        QCOMPARE(f.inside().CoverHeight(), 445);
        Child<QAction>(w, "simpleModeAction")->trigger();
        QCOMPARE(w.Panel()->width(), 736);
        QVERIFY(!Child<QFrame>(w, "pictureCover")->isHidden() &&
                !Child<rewards::PictureView>(w, "pictureView")->isHidden() &&
                !Child<kit::Bevel>(w, "pictureBevel")->isHidden());
        QCOMPARE(Child<QFrame>(w, "pictureCover")->geometry(), QRect(384, 59, 345, 445));
        QVERIFY(f.game().InGame());
    }

    void settingsThatCannotBeWrittenAtClose() {
        Fixture f;
        Fixture::WriteFile(f.dir.filePath("file"), "x");
        f.mainWindow.reset();
        f.ini = f.dir.filePath("file/Morvane.INI");
        f.Open();
        Child<QAction>(f.mainWindow, "exitAction")->trigger();
        QVERIFY(!f.mainWindow->isVisible());
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QString("Cannot write \"%1\": path not found.").arg(f.ini));
        f.mainWindow->close();  // a second close does not complain again
        QCOMPARE(f.boxes.size(), 1);
        // In Russian, in Russian words.
        f.mainWindow.reset();
        f.boxes.clear();
        f.Open();
        Child<QAction>(f.mainWindow, "russianAction")->trigger();
        Child<QAction>(f.mainWindow, "exitAction")->trigger();
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].text, QString("Не удалось записать «%1»: путь не найден.").arg(f.ini));
        QCOMPARE(f.boxes.size(), 1);
    }
};

int RunFilesAtStartAndClose(int argc, char** argv) { return testing_support::Run<FilesAtStartAndClose>(argc, argv); }

#include "test_windowfiles.moc"

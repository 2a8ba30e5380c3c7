// The main window's menus: the simple mode, the viewer and the About window, the two languages
// and the sponsors' links.
#include "mainwindowfixture.h"

using namespace window_tests;

// Each test function builds its own Fixture, so the window, its settings and the game start afresh
// for every function and every data row.
class MenusAndLanguages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Test mode moves QStandardPaths' writable locations into test folders, so settings the window
    // writes never land among the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The narrow window cuts off the picture area and nothing else: every control keeps its
    // place and shows whole, with the longest texts the controls take, in both languages (at
    // 1x here, and at 2x in its own run of this test).
    void simpleModeShowsItsControlsWhole_data() {
        // The value goes into the settings text as Language=, giving one row per language.
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("english") << QByteArray("en");
        QTest::newRow("russian") << QByteArray("ru");
    }

    void simpleModeShowsItsControlsWhole() {
        QFETCH(QByteArray, language);
        Fixture f(Le32(16), "[Options]\nLanguage=" + language + "\n");
        MainWindow& w = *f.mainWindow;
        Child<QSlider>(w, "levelSlider")
            ->setValue(15);  // the level read-out at its widest, the slider's handle at its end
        // The score is set to 99999 so the score read-out shows a five-digit number while the
        // level shows 15.
        f.Start({Bar, Red, Square, Blue});
        f.inside().SetScore(99999);
        // The geometry of each direct child in the full window is recorded before the switch, so
        // the loop below can prove simple mode moves and resizes nothing.
        QHash<QWidget*, QRect> full;
        for (QWidget* control : w.Panel()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            full[control] = control->geometry();
        Child<QAction>(w, "simpleModeAction")->trigger();
        const int width = w.Panel()->width();
        // The panel must end at or before the picture view's left edge; a 300-wide panel with the
        // view at x = 300 passes.
        QVERIFY2(width <= Child<rewards::PictureView>(w, "pictureView")->x(),
                 "the narrow window shows some of the picture area");
        int reach = 0;
        QStringList cut;
        for (QWidget* control : w.Panel()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QCOMPARE(control->geometry(), full[control]);
            // Hidden controls are still compared above, but they cannot be cut off, so they count
            // toward neither reach nor the cut list.
            if (control->isHidden()) continue;
            reach = std::max(reach, control->geometry().right() + 1);
            // right() is x + width − 1, so a control whose right() is 299 fits a 300-wide area,
            // while one at 300 is reported as reaching x = 301.
            if (control->geometry().right() >= width) {
                // Labels add their text to the message, so it is clear which of several labels
                // overflows.
                const auto* label = qobject_cast<QLabel*>(control);
                cut << QString("%1%2 reaches x = %3")
                           .arg(control->metaObject()->className(), label ? " \"" + label->text() + "\"" : QString())
                           .arg(control->geometry().right() + 1);
            }
        }
        // Every overflowing control is collected before the check fails, so a single run names all
        // of them.
        QVERIFY2(cut.isEmpty(), qPrintable(QString("in a client area %1 wide: ").arg(width) + cut.join("; ")));
        // The real reach is logged even on success, to show how much room is left at each device
        // pixel ratio.
        qInfo("controls reach x = %d at a device pixel ratio of %g; the client area is %d wide", reach,
              w.devicePixelRatioF(), width);
    }

    // The viewer's words come with the language switch: its counter and its buttons' names.
    void theViewerSpeaksTheLanguageOfTheMoment() {
        Fixture f(Le32(3), "[Options]\nLanguage=ru\n");
        MainWindow& w = *f.mainWindow;
        QStringList seen;
        // Only the viewer's openings are recorded: its counter text, then its previous button's
        // accessible name, in the order it opens.
        f.duringModal = [&](QWidget* window) {
            if (window == w.Viewer())
                seen << Child<QLabel>(w.Viewer(), "counter")->text()
                     << Child<QToolButton>(w.Viewer(), "previousButton")->accessibleName();
        };
        Child<QAction>(w, "showPicturesAction")->trigger();
        Child<QAction>(w, "englishAction")->trigger();
        // The viewer opens once in Russian and once after the switch, so seen holds the Russian
        // pair followed by the English pair.
        Child<QAction>(w, "showPicturesAction")->trigger();
        QCOMPARE(seen, (QStringList{"1 из 2", "Предыдущая картинка", "1 of 2", "Previous picture"}));
    }

    // The About window speaks the language of the moment, whether it was first opened before the
    // switch or is made after it.
    void theAboutWindowFollowsTheSwitch_data() {
        QTest::addColumn<bool>("openedBefore");
        QTest::newRow("opened in English, then Russian chosen") << true;
        QTest::newRow("first opened after Russian was chosen") << false;
    }

    void theAboutWindowFollowsTheSwitch() {
        QFETCH(bool, openedBefore);
        Fixture f;
        QStringList captions;
        // Every modal window's title is appended in the order it opens.
        f.duringModal = [&](QWidget* window) { captions << window->windowTitle(); };
        if (openedBefore) Child<QAction>(f.mainWindow, "aboutAction")->trigger();
        Child<QAction>(f.mainWindow, "russianAction")->trigger();
        Child<QAction>(f.mainWindow, "aboutAction")->trigger();
        Child<QAction>(f.mainWindow, "englishAction")->trigger();
        Child<QAction>(f.mainWindow, "aboutAction")->trigger();
        const QStringList expected =
            openedBefore ? QStringList{"About", "О программе", "About"} : QStringList{"О программе", "About"};
        QCOMPARE(captions, expected);
        // After the final switch back to English, the comments label of the About window reads the
        // English text.
        QCOMPARE(Child<QLabel>(f.mainWindow->About(), "comments")->text(), QString("All rights reserved"));
    }

    void russianThroughoutAndSavedAtExit() {
        // The full word Russian is given here, unlike the code ru used elsewhere; at exit it is
        // written back as Language=ru.
        Fixture f({}, "[Options]\nLanguage=Russian\n");
        MainWindow& w = *f.mainWindow;
        QVERIFY(Child<QAction>(w, "russianAction")->isChecked() && !Child<QAction>(w, "englishAction")->isChecked());
        QCOMPARE(Child<QMenu>(w, "gameMenu")->title(), QString("Файл"));
        QCOMPARE(Child<QAction>(w, "simpleModeAction")->text(), QString("Обычный тумбрикс"));
        QCOMPARE(Child<QLabel>(w, "sponsorCaption")->text(), QString("Спонсоры:"));
        // The title is the version string alone, so it is the same in both languages.
        QCOMPARE(w.windowTitle(), QString("Morvane v." MORVANE_VERSION));
        QCOMPARE(w.Viewer()->windowTitle(), QString("Открытые девочки"));
        // A switch during a game changes texts only.
        f.Start({Bar, Red, Square, Blue});
        // The gravity timer's start count is taken before the switch; an unchanged count
        // afterwards shows the switch neither restarted nor stopped the game.
        const int starts = f.inside().GravityTimer().Starts();
        Child<QAction>(w, "englishAction")->trigger();
        QCOMPARE(Child<QToolButton>(w, "startButton")->text(), QString("&Start game"));
        QCOMPARE(w.Viewer()->windowTitle(), QString("Opened girls"));
        QCOMPARE(Child<QToolButton>(w.Viewer(), "previousButton")->accessibleName(), QString("Previous picture"));
        QCOMPARE(f.inside().GravityTimer().Starts(), starts);
        QVERIFY(f.inside().GravityTimer().Enabled());
        // Triggering the checked language again must leave it checked, rather than toggling it
        // off.
        Child<QAction>(w, "englishAction")->trigger();  // again: still English
        QVERIFY(Child<QAction>(w, "englishAction")->isChecked());
        Child<QAction>(w, "russianAction")->trigger();
        // Simple mode is turned on here so that Simple=1 has to show up in the saved settings.
        Child<QAction>(w, "simpleModeAction")->trigger();
        // F10 leaves, during a game too, and the settings are written.
        f.Key(Qt::Key_F10);
        QVERIFY(!w.isVisible());
        // The file is read after the window has hidden, so its contents prove the settings were
        // written at close.
        const QByteArray ini = FileBytes(f.ini);
        QVERIFY2(ini.contains("Language=ru") && ini.contains("Simple=1"), ini.constData());
    }

    void sponsorLinksLeaveTheGameRunning() {
        Fixture f;
        QList<QUrl> opened;
        // The hook records each URL and reports success, so clicks are counted without any browser
        // opening.
        f.openLink = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        f.Start({T, Red, Square, Blue});
        kit::LinkLabel* links[] = {
            Child<kit::LinkLabel>(f.mainWindow, "sponsorLink1"), Child<kit::LinkLabel>(f.mainWindow, "sponsorLink2"),
            Child<kit::LinkLabel>(f.mainWindow, "sponsorLink3"), Child<kit::LinkLabel>(f.mainWindow, "sponsorLink4")};
        for (kit::LinkLabel* link : links) QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened.size(), 4);
        // The links must open in the order of about::Sponsors(), and each shows its sponsor's name
        // as its text.
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(opened[k], QUrl(QString::fromUtf8(about::Sponsors()[k].url)));
            QCOMPARE(links[k]->text(), QString::fromUtf8(about::Sponsors()[k].name));
        }
        QVERIFY(f.game().InGame() && f.inside().GravityTimer().Enabled());
        QVERIFY(Child<QToolButton>(f.mainWindow, "rotateButton")->accessibleName().contains("Rotate"));
        // The switch renames the game's buttons, while the sponsor names checked next keep their
        // spelling.
        Child<QAction>(f.mainWindow, "russianAction")->trigger();
        QCOMPARE(Child<QToolButton>(f.mainWindow, "rotateButton")->accessibleName(), QString("Повернуть фигуру"));
        QCOMPARE(links[0]->text(), QString::fromUtf8(about::Sponsors()[0].name));  // names stay
    }
};

// Exposes this suite to the program's main, which lists it under the name MenusAndLanguages.
int RunMenusAndLanguages(int argc, char** argv) { return testing_support::Run<MenusAndLanguages>(argc, argv); }

#include "test_menus.moc"

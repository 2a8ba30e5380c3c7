// The About window in both languages, how it closes, where it opens, and the links it and
// the main window hand to the desktop.
#include <QtTest>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "../kit/recordedlinks.h"
#include "about/aboutwindow.h"
#include "about/links.h"
#include "controls.h"
#include "kit/linklabel.h"
#include "kit/linkopener.h"
#include "language/language.h"

using about::AboutWindow;

namespace {

language::Language Spoken(bool english) { return english ? language::Language::English : language::Language::Russian; }

// Waits for exposure and then activation, so that key clicks sent afterwards reach this window and
// QApplication::focusWidget reports its focus.
void ShowAndActivate(QWidget& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts, and leaves the next one, in English.
    void cleanup() { language::Use(language::Language::English); }

    // Each row's version is one literal: adjacent string literals join at compile time, so the
    // expected text carries the build's version macro directly.
    void textsFollowTheLanguageAtEachShowing_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<QString>("mailName");
        QTest::addColumn<QString>("okName");
        QTest::newRow("english") << true << "About"
                                 << "Version: " MORVANE_VERSION << "All rights reserved"
                                 << "Write to the author"
                                 << "OK";
        QTest::newRow("russian") << false << "О программе"
                                 << "Версия: " MORVANE_VERSION << "Все права защищены"
                                 << "Написать автору"
                                 << "ОК";
    }
    void textsFollowTheLanguageAtEachShowing() {
        QFETCH(bool, english);
        // The box is first shown in the other language, then the language changes while it is
        // closed: the next showing must take the new language.
        language::Use(Spoken(!english));
        // One box is shown twice, so the second showing proves that its texts are set again when
        // it is shown, not only when it is constructed.
        AboutWindow box;
        box.show();
        const QString otherCaption = box.windowTitle();
        const QString otherCopyright = Child<QLabel>(box, "copyright")->text();
        // Clicking OK hides the box without destroying it, and the check below confirms it is
        // closed before the language changes.
        Child<QPushButton>(box, "okButton")->click();
        QVERIFY(!box.isVisible());

        language::Use(Spoken(english));
        box.show();
        QFETCH(QString, caption);
        QFETCH(QString, version);
        QFETCH(QString, comments);
        QCOMPARE(box.windowTitle(), caption);
        // Comparing with the earlier caption shows that the text really changed, not only that it
        // matches the row.
        QVERIFY(otherCaption != caption);
        QCOMPARE(Child<QLabel>(box, "version")->text(), version);
        QCOMPARE(Child<QLabel>(box, "comments")->text(), comments);
        QVERIFY(!Child<QLabel>(box, "copyright")->text().isEmpty());
        QVERIFY(Child<QLabel>(box, "copyright")->text() != otherCopyright);
        QVERIFY2(Child<QLabel>(box, "copyright")->text().contains(QStringLiteral("© 2026")) &&
                     Child<QLabel>(box, "copyright")->text().contains(QStringLiteral("Morvane")),
                 qPrintable(Child<QLabel>(box, "copyright")->text()));
        // Labels take the size of their text, so a longer Russian text is not cut off.
        for (QLabel* label :
             {Child<QLabel>(box, "version"), Child<QLabel>(box, "copyright"), Child<QLabel>(box, "comments")})
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));

        // The same in both languages.
        QCOMPARE(Child<QLabel>(box, "productName")->text(), QStringLiteral("Morvane"));
        QCOMPARE(Child<kit::LinkLabel>(box, "mailLink")->text(), QStringLiteral(BUILD_AUTHOR_MAIL));
        QCOMPARE(Child<kit::LinkLabel>(box, "homePageLink")->text(), QStringLiteral(BUILD_HOME_PAGE));
        QCOMPARE(Child<QPushButton>(box, "okButton")->text(), QStringLiteral("OK"));

        // The picture says what it shows.
        QCOMPARE(QAccessible::queryAccessibleInterface(Child<QLabel>(box, "programIcon"))->text(QAccessible::Name),
                 english ? QStringLiteral("The game's emblem: coloured cubes")
                         : QStringLiteral("Эмблема игры: цветные кубики"));
        // The mail link and OK have accessible names that differ by language, while the home-page
        // link only needs some name.
        QFETCH(QString, mailName);
        QFETCH(QString, okName);
        QCOMPARE(Child<kit::LinkLabel>(box, "mailLink")->accessibleName(), mailName);
        QCOMPARE(Child<QPushButton>(box, "okButton")->accessibleName(), okName);
        QVERIFY(!Child<kit::LinkLabel>(box, "homePageLink")->accessibleName().isEmpty());

        // While it is open, a switch words it again at once.
        language::Use(Spoken(!english));
        QCOMPARE(box.windowTitle(), otherCaption);
        QCOMPARE(Child<QLabel>(box, "copyright")->text(), otherCopyright);
    }

    void keysThatCloseAndOneThatDoesNot_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Return presses the default OK") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter presses the default OK") << int(Qt::Key_Enter) << true;
        QTest::newRow("Space presses OK, which has the focus") << int(Qt::Key_Space) << true;
        QTest::newRow("Escape does nothing: there is no cancel") << int(Qt::Key_Escape) << false;
        QTest::newRow("a letter does nothing") << int(Qt::Key_A) << false;
    }
    // The focus check comes first: Space closes the box only because OK holds the keyboard focus,
    // and Return or Enter only because OK is the default button.
    void keysThatCloseAndOneThatDoesNot() {
        QFETCH(int, key);
        QFETCH(bool, closes);
        AboutWindow box;
        ShowAndActivate(box);
        QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(box, "okButton"));
        // Sending the key to the window handle routes it through the window's own focus handling,
        // as a real key press would be.
        QTest::keyClick(box.windowHandle(), Qt::Key(key));
        QCOMPARE(box.isVisible(), !closes);
        // Every closing key must accept the dialog, so result() is Accepted; keys that leave it
        // open have no result to check.
        if (closes) QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    // QDialog::close() returns true when the close event was accepted, which is what a title-bar
    // close request exercises.
    void titleBarCloseButtonCloses() {
        AboutWindow box;
        ShowAndActivate(box);
        // What the window manager's close button delivers.
        QVERIFY(box.close());
        QVERIFY(!box.isVisible());
    }

    void centredAtFirstShowingThenWhereLeft() {
        // Its owner stands in a corner; the box still opens in the middle of the screen.
        QWidget owner;
        owner.setGeometry(0, 0, 200, 100);
        owner.show();
        AboutWindow box(&owner);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QRect screen = box.screen()->availableGeometry();
        // The frame's centre may differ from the available screen's centre by rounding: an offset
        // of (1, -1), length 2, passes, while (2, 1), length 3, fails.
        const QPoint offCentre = box.frameGeometry().center() - screen.center();
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        Child<QPushButton>(box, "okButton")->click();

        // The user moved it; it comes back there, not centred again.
        const QPoint moved = screen.topLeft() + QPoint(13, 17);
        // Moving the box after showing it and then hiding it with OK must keep that position for
        // the next showing rather than centring it again.
        box.show();
        box.move(moved);
        Child<QPushButton>(box, "okButton")->click();
        box.show();
        QCOMPARE(box.pos(), moved);
    }

    void fixedSizeDialogWithACloseButtonOnly() {
        AboutWindow box;
        box.show();
        QCOMPARE(box.size(), QSize(298, 213));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        const Qt::WindowFlags flags = box.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        // Being the default button is what lets Return and keypad Enter press OK in the key test
        // above.
        QVERIFY(Child<QPushButton>(box, "okButton")->isDefault());
        // Nothing on the panel takes the keyboard, so OK keeps it.
        for (QWidget* w : Child<QFrame>(box, "panel")->findChildren<QWidget*>())
            QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    }

    void programPictureShowsThePanelThroughItsGround() {
        AboutWindow box;
        const QPixmap pixmap = Child<QLabel>(box, "programIcon")->pixmap();
        // The pixmap is 57 by 57 while the label is 65 wide and scales its contents to fit, so the
        // label's geometry is checked on its own.
        QCOMPARE(pixmap.size(), QSize(57, 57));
        QCOMPARE(Child<QLabel>(box, "programIcon")->geometry(), QRect(8, 8, 65, 57));
        QVERIFY(Child<QLabel>(box, "programIcon")->hasScaledContents());
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        // The bottom-left pixel belongs to the picture's ground and must be fully transparent, so
        // that the panel shows through it.
        QCOMPARE(qAlpha(image.pixel(0, 56)), 0);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255) ++opaque;
        // The cubes stay: a good part of the picture, but not its ground.
        QVERIFY2(opaque > 57 * 57 / 5 && opaque < 57 * 57 * 4 / 5, qPrintable(QString::number(opaque)));
    }
};

// Drives the About window's links through a RecordedLinks opener, so clicks are recorded as URLs
// and the opener's success can be switched off.
class Links : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts, and leaves the next one, in English.
    void cleanup() { language::Use(language::Language::English); }

    void aboutLinksOpenTheirAddressesAndTheBoxStaysOpen() {
        RecordedLinks links;
        AboutWindow box(nullptr, links.Opener());
        box.show();
        QTest::mouseClick(Child<kit::LinkLabel>(box, "mailLink"), Qt::LeftButton);
        QTest::mouseClick(Child<kit::LinkLabel>(box, "homePageLink"), Qt::LeftButton);
        // Both URLs are recorded in click order; the mail address gains a mailto scheme while the
        // home page is taken as it is.
        QCOMPARE(links.opened, (QList<QUrl>{QUrl(QStringLiteral("mailto:" BUILD_AUTHOR_MAIL)),
                                            QUrl(QStringLiteral(BUILD_HOME_PAGE))}));
        QCOMPARE(links.opened.first().scheme(), QStringLiteral("mailto"));
        QCOMPARE(links.opened.first().path(), QStringLiteral(BUILD_AUTHOR_MAIL));
        QVERIFY(!links.opened.first().hasQuery());  // a new mail, no subject or body
        QVERIFY(box.isVisible());
    }

    // The mail and home-page links the desktop cannot open: a box in the language the menu
    // marks says so, with the address (the mail address without "mailto:") to copy.
    void aLinkTheDesktopCannotOpen_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("mail");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("address");
        QTest::newRow("mail, english") << true << true << "This address could not be opened" << BUILD_AUTHOR_MAIL;
        QTest::newRow("home page, russian") << false << false << "Не удалось открыть этот адрес" << BUILD_HOME_PAGE;
    }
    void aLinkTheDesktopCannotOpen() {
        QFETCH(bool, english);
        QFETCH(bool, mail);
        QFETCH(QString, words);
        QFETCH(QString, address);
        RecordedLinks links;
        // Makes the recorded opener report failure, which is what makes the window show its
        // explanatory box.
        links.opens = false;
        language::Use(Spoken(english));
        AboutWindow box(nullptr, links.Opener());
        box.show();
        // The returned record is read below for whether a box appeared, its text, whether that
        // text can be selected, and its owner.
        const LinkBox seen = LinkBoxAfter([&] {
            QTest::mouseClick(
                mail ? Child<kit::LinkLabel>(box, "mailLink") : Child<kit::LinkLabel>(box, "homePageLink"),
                Qt::LeftButton);
        });
        QVERIFY(seen.shown);
        QVERIFY2(seen.text.startsWith(words), qPrintable(seen.text));
        // The address must be the text's last line, after a newline; for mail this is the bare
        // address from the macro, without mailto.
        QVERIFY2(seen.text.endsWith("\n" + address), qPrintable(seen.text));
        QVERIFY(seen.selectable);
        // The box must belong to the About window, and the About window must stay open afterwards.
        QCOMPARE(seen.owner, static_cast<QWidget*>(&box));
        QVERIFY(box.isVisible());
    }

    // The box takes a language switch made while it is open, the address kept under its words.
    void theLinkBoxFollowsASwitchWhileOpen() {
        RecordedLinks links;
        links.opens = false;
        AboutWindow box(nullptr, links.Opener());
        box.show();
        QString before;
        // The callback receives the box while it is open: it records the English text, then
        // switches to Russian, and the returned text shows that the box was reworded in place.
        const LinkBox seen =
            LinkBoxAfter([&] { QTest::mouseClick(Child<kit::LinkLabel>(box, "homePageLink"), Qt::LeftButton); }, 0,
                         [&](QMessageBox* open) {
                             before = open->text();
                             language::Use(language::Language::Russian);
                         });
        QVERIFY(seen.shown);
        QVERIFY2(before.startsWith("This address could not be opened"), qPrintable(before));
        QVERIFY2(seen.text.startsWith("Не удалось открыть этот адрес"), qPrintable(seen.text));
        QVERIFY2(seen.text.endsWith("\n" BUILD_HOME_PAGE), qPrintable(seen.text));
    }

    void sponsorsAreFourWebAddresses() {
        // Every sponsor URL must parse, use https and name a host, and the names must appear in
        // exactly this order.
        const auto& sponsors = about::Sponsors();
        QStringList names;
        for (const about::Sponsor& s : sponsors) {
            names << QString::fromUtf8(s.name);
            const QUrl url(QString::fromUtf8(s.url));
            QVERIFY2(url.isValid() && url.scheme() == QStringLiteral("https") && !url.host().isEmpty(), s.url);
        }
        QCOMPARE(names, (QStringList{"Qt", "libjpeg-turbo", "DejaVu", "Debian"}));
        RecordedLinks links;
        // Index 3 is the fourth name in the order checked above, and opening it through
        // kit::OpenLink must hand the opener exactly that URL.
        kit::OpenLink(links.Opener(), nullptr, QUrl(QString::fromUtf8(sponsors[3].url)), {});
        QCOMPARE(links.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.debian.org/"))});
    }
};

int main(int argc, char** argv) {
    // One QApplication serves both test classes, since widgets need it and only one can exist at a
    // time.
    QApplication app(argc, argv);
    int status = 0;
    {
        AboutWindowTest t;
        // Each class's test object lives in its own scope and is destroyed before the next class
        // runs; OR-ing the results makes any failure give a nonzero exit status.
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        Links t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "test_about.moc"

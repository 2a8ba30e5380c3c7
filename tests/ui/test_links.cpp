// The links as the player meets them where the desktop cannot open them: a real click of the
// mouse, through the X server, on a sponsor label of the main window and on the About window's
// links, with the desktop's opener replaced by one that ends with a failure, and with the real
// xdg-open on a desktop that has no program for web or mail addresses. A box in the window's
// language says so, and a game does not fall behind it.
#include <QtTest>

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include "../kit/recordedlinks.h"
#include "about/aboutwindow.h"
#include "about/links.h"
#include "gamewindow.h"
#include "kit/linklabel.h"
#include "testwindow.h"
#include "ui/mainwindow.h"

using ui::MainWindow;

namespace {

enum { T = 2, Z = 3 };
enum { Blue = 0, Red = 4 };

// A click of the player's mouse on the middle of `widget`, made by the X server. A click just
// beside it comes first, so that two clicks at one place in quick succession (the last test's
// and this one) are never taken for a double click.
void RealClick(QWidget* widget) {
    const qreal scale = widget->devicePixelRatioF();
    auto at = [scale](QPoint p) {
        return QStringList{QString::number(qRound(p.x() * scale)), QString::number(qRound(p.y() * scale))};
    };
    const QPoint middle = widget->mapToGlobal(widget->rect().center());
    const QPoint beside = middle + QPoint(widget->width() / 2 + 30, 0);
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), QStringList{"mousemove"} + at(beside) +
                                                 QStringList{"click", "1", "mousemove"} + at(middle) +
                                                 QStringList{"click", "1"});
    QVERIFY2(xdotool.waitForFinished(10000) && xdotool.exitCode() == 0, "xdotool could not click");
}

// Where MORVANE_SHOTS names a folder, the screen as the player sees it is kept there.
void KeepShot(const QString& name) {
    const QString folder = qEnvironmentVariable("MORVANE_SHOTS");
    if (folder.isEmpty() || !QGuiApplication::primaryScreen()) return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A desktop on which xdg-open finds no program for a web or mail address: no desktop
// environment it knows, no session bus, and no handler in the user's or the system's lists.
class DesktopWithoutPrograms {
public:
    DesktopWithoutPrograms() {
        for (const char* name : {"BROWSER", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "DBUS_SESSION_BUS_ADDRESS"})
            Set(name, {});
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"}) {
            const QString folder = dir_.filePath(QString::fromLatin1(name));
            QDir().mkpath(folder);
            Set(name, QFile::encodeName(folder));
        }
    }
    ~DesktopWithoutPrograms() {
        for (const auto& [name, value] : saved_) {
            if (value.isNull()) {
                qunsetenv(name.constData());
            } else {
                qputenv(name.constData(), value);
            }
        }
    }
    // A program that xdg-open would try for any address on such a desktop, where one is installed.
    static QString BrowserOnThisMachine() {
        for (const char* name :
             {"x-www-browser", "firefox", "iceweasel", "seamonkey", "mozilla", "epiphany", "konqueror", "chromium",
              "chromium-browser", "google-chrome", "www-browser", "links2", "elinks", "links", "lynx", "w3m"})
            if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty()) return QString::fromLatin1(name);
        return {};
    }

private:
    void Set(const char* name, const QByteArray& value) {
        saved_.append({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    QTemporaryDir dir_;
    QList<std::pair<QByteArray, QByteArray>> saved_;
};

}  // namespace

class LinksThroughTheDesktop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(kit::DesktopOpener)).isEmpty(),
                 "xdg-open is missing: ./build.sh test installs xdg-utils");
    }

    void aLinkTheDesktopCannotOpen_data() {
        QTest::addColumn<QString>("link");    // "sponsor", "mail" or "home page"
        QTest::addColumn<QString>("opener");  // "exits 3", or "xdg-open": the desktop's own
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("address");  // as the box shows it
        const QString sponsor = QString::fromUtf8(about::Sponsors()[1].url);
        QTest::newRow("a sponsor, an opener that exits 3, in English") << "sponsor"
                                                                       << "exits 3" << false << sponsor;
        QTest::newRow("a sponsor, xdg-open with no program for it, in Russian") << "sponsor"
                                                                                << "xdg-open" << true << sponsor;
        QTest::newRow("the author's mail address, an opener that exits 3, in Russian")
            << "mail"
            << "exits 3" << true << about::AuthorMail();
        QTest::newRow("the author's mail address, xdg-open with no program for it, in English")
            << "mail"
            << "xdg-open" << false << about::AuthorMail();
        QTest::newRow("the home page, xdg-open with no program for it, in Russian")
            << "home page"
            << "xdg-open" << true << about::HomePage();
    }
    void aLinkTheDesktopCannotOpen() {
        QFETCH(QString, link);
        QFETCH(QString, opener);
        QFETCH(bool, russian);
        QFETCH(QString, address);
        const QString words = russian ? QStringLiteral("Не удалось открыть этот адрес")
                                      : QStringLiteral("This address could not be opened");
        DesktopWithoutPrograms desktop;
        std::unique_ptr<OpenerOnPath> failing;
        if (opener == "exits 3") {
            failing = std::make_unique<OpenerOnPath>("exit 3");
        } else if (const QString browser = DesktopWithoutPrograms::BrowserOnThisMachine(); !browser.isEmpty()) {
            QSKIP(qPrintable(browser + " is installed: xdg-open would start it"));
        }

        QTemporaryDir dir;
        QStringList boxes;
        // The window's own opener, as the player's game has it: the desktop's.
        GameDriver w;
        w.mainWindow = std::make_unique<MainWindow>(
            FolderEnv(dir.path(), [&](const QString& text, ui::MessageKind) { boxes << text; }));
        MainWindow& mainWindow = *w.mainWindow;
        play::DriveTimersByHand(mainWindow.Game());
        if (russian) Child<QAction>(mainWindow, "russianAction")->trigger();
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        w.Start({T, Red, Z, Blue});
        const QString shotName = QStringLiteral("link-box-%1-%2-%3")
                                     .arg(link, opener, russian ? QStringLiteral("ru") : QStringLiteral("en"))
                                     .replace(QLatin1Char(' '), QLatin1Char('-'));

        LinkBox seen;
        bool gravityWhileOpen = true, pauseDownWhileOpen = false;
        auto whileOpen = [&](QMessageBox* box) {
            gravityWhileOpen = play::Inside(mainWindow.Game()).GravityTimer().Enabled();
            pauseDownWhileOpen = Child<QToolButton>(mainWindow, "pauseButton")->isChecked();
            QVERIFY(QTest::qWaitForWindowExposed(box));
            KeepShot(shotName);
        };
        if (link == "sponsor") {
            seen =
                LinkBoxAfter([&] { RealClick(Child<kit::LinkLabel>(mainWindow, "sponsorLink2")); }, 20000, whileOpen);
            QCOMPARE(seen.owner, static_cast<QWidget*>(&mainWindow));
            // The game was held while the player read the box, and runs again.
            QVERIFY(!gravityWhileOpen);
            QVERIFY(pauseDownWhileOpen);
            QVERIFY(play::Inside(mainWindow.Game()).GravityTimer().Enabled());
            QVERIFY(!Child<QToolButton>(mainWindow, "pauseButton")->isChecked());
        } else {
            about::AboutWindow* about = mainWindow.About();
            WhenShown when(about, [&] {
                seen = LinkBoxAfter(
                    [&] {
                        RealClick(link == "mail" ? Child<kit::LinkLabel>(about, "mailLink")
                                                 : Child<kit::LinkLabel>(about, "homePageLink"));
                    },
                    20000, whileOpen);
                QVERIFY(about->isVisible());  // the About window stays open after the box
            });
            Child<QAction>(mainWindow, "aboutAction")->trigger();
            QVERIFY(when.ran);
            QCOMPARE(seen.owner, static_cast<QWidget*>(about));
        }
        QVERIFY2(seen.shown, "no box said that the address could not be opened");
        QVERIFY2(seen.text.startsWith(words), qPrintable(seen.text));
        QVERIFY2(seen.text.endsWith("\n" + address), qPrintable(seen.text));
        QVERIFY(seen.selectable);
        QVERIFY(boxes.isEmpty());
        QVERIFY(mainWindow.Game().InGame());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LinksThroughTheDesktop t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_links.moc"

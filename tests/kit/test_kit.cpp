// The controls every window shares: the link label's click and colour, the bevelled panel
// and the program's icon.
#include <QtTest>

#include <QApplication>
#include <QProcess>
#include <QToolButton>
#include <cmath>

#include "contrast.h"
#include "kit/appicon.h"
#include "kit/bevel.h"
#include "kit/linklabel.h"
#include "kit/linkopener.h"
#include "kit/screenplace.h"
#include "kit/speedbutton.h"
#include "recordedlinks.h"

namespace {

QColor Shown(QColor c) { return QColor(c.rgb()); }

// Counts the events of one kind a widget gets.
class EventCounter : public QObject {
public:
    EventCounter(QEvent::Type type, int& count) : type_(type), count_(count) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count_;
        return false;
    }

private:
    QEvent::Type type_;
    int& count_;
};

}  // namespace

class WindowKit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clickNeedsPressAndReleaseOnTheLabelWithTheLeftButton() {
        RecordedLinks links;
        kit::LinkLabel label(QStringLiteral("Debian"), QUrl(QStringLiteral("https://www.debian.org/")));
        label.SetOpener(links.Opener());
        label.resize(60, 13);
        label.show();
        QTest::mouseClick(&label, Qt::RightButton);
        // Pressed on the label, let go off it: cancelled, as with a button.
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(200, 5));
        QVERIFY(links.opened.isEmpty());
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(links.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.debian.org/"))});
        // The text is only what is shown: changing it does not change where a click goes.
        label.setText(QStringLiteral("https://elsewhere.example/"));
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(links.opened.last(), QUrl(QStringLiteral("https://www.debian.org/")));
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    }

    // A window's frame opens at its laid-out place when it fits there on the screen's available
    // area; otherwise it moves the least distance that puts it inside, and a frame larger than
    // the area keeps its top and left edges (title bar, window menu) on it.
    void framePlaceOnTheScreen_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("fits at its place") << QRect(207, 102, 738, 551) << screen << QPoint(207, 102);
        QTest::newRow("fits exactly to the far edges") << QRect(286, 217, 738, 551) << screen << QPoint(286, 217);
        QTest::newRow("a pixel over the right edge") << QRect(287, 102, 738, 551) << screen << QPoint(286, 102);
        QTest::newRow("1.5x on 1280 x 1024: over the right edge only")
            << QRect(207, 102, 738, 543) << QRect(0, 0, 853, 683) << QPoint(115, 102);
        QTest::newRow("over the bottom and the right") << QRect(500, 400, 738, 551) << screen << QPoint(286, 217);
        QTest::newRow("above and left of the area")
            << QRect(-30, -5, 300, 200) << QRect(0, 24, 1024, 744) << QPoint(0, 24);
        QTest::newRow("a panel on top: below it")
            << QRect(207, 10, 738, 551) << QRect(0, 30, 1024, 738) << QPoint(207, 30);
        QTest::newRow("2x on 1280 x 1024: larger than the area both ways")
            << QRect(207, 102, 738, 541) << QRect(0, 0, 640, 512) << QPoint(0, 0);
        QTest::newRow("wider only: the left edge on the area, the height where it fits")
            << QRect(207, 102, 900, 300) << QRect(10, 0, 800, 600) << QPoint(10, 102);
        QTest::newRow("2x on 1366 x 768: larger than the area both ways, the top-left corner on it")
            << QRect(207, 102, 738, 547) << QRect(0, 0, 683, 384) << QPoint(0, 0);
        QTest::newRow("larger both ways under a panel along the top: the title bar just below it")
            << QRect(207, 102, 738, 547) << QRect(0, 27, 683, 357) << QPoint(0, 27);
        QTest::newRow("larger both ways beside a panel on the left: the left edge just right of it")
            << QRect(207, 102, 738, 547) << QRect(48, 0, 635, 384) << QPoint(48, 0);
        QTest::newRow("taller only: the top edge on the area, the width where it fits")
            << QRect(207, 102, 300, 547) << QRect(0, 0, 683, 384) << QPoint(207, 0);
        QTest::newRow("larger both ways on a screen right of another: that screen's corner")
            << QRect(1573, 102, 738, 547) << QRect(1366, 0, 683, 384) << QPoint(1366, 0);
    }
    void framePlaceOnTheScreen() {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        QCOMPARE(kit::FramePlace(frame, available), place);
    }

    // Where the desktop reports that it could not open the address, the label says so to its
    // window; an address the desktop took raises nothing.
    void anAddressTheDesktopCannotOpenIsReported() {
        RecordedLinks links;
        kit::LinkLabel label(QStringLiteral("Debian"), QUrl(QStringLiteral("https://www.debian.org/")));
        label.SetOpener(links.Opener());
        label.resize(60, 13);
        label.show();
        QSignalSpy notOpened(&label, &kit::LinkLabel::NotOpened);
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(notOpened.size(), 0);
        links.opens = false;
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(notOpened.size(), 1);
        QCOMPARE(notOpened[0][0].toUrl(), QUrl(QStringLiteral("https://www.debian.org/")));
        QCOMPARE(links.opened.size(), 2);
        QCOMPARE(kit::ShownAddress(QUrl(QStringLiteral("mailto:author@example.org"))),
                 QStringLiteral("author@example.org"));
    }

    // A double-click is one click and then a second press: the address goes to the desktop
    // once, not once per press.
    void doubleClickOpensTheAddressOnce() {
        RecordedLinks links;
        kit::LinkLabel label(QStringLiteral("Qt"), QUrl(QStringLiteral("https://www.qt.io/")));
        label.SetOpener(links.Opener());
        label.resize(60, 13);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QTest::mouseDClick(label.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(links.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.qt.io/"))});
        // The next single click opens it again.
        QTest::mouseClick(label.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(links.opened.size(), 2);
    }

    // With no opener of its own the label starts the desktop's, with the address as its one
    // argument and no shell in between, and never waits on it: the click is over while the
    // opener runs. An opener that ends with a failure, or that cannot be started, is reported
    // once it has ended.
    void theDesktopsOpenerIsWatched_data() {
        QTest::addColumn<QByteArray>("ending");  // how the opener ends, in shell; null: no opener at all
        QTest::addColumn<bool>("reported");
        QTest::newRow("an opener that opens the address") << QByteArray("exit 0") << false;
        QTest::newRow("an opener with no program for the address") << QByteArray("exit 3") << true;
        QTest::newRow("an opener that is killed") << QByteArray("kill -9 $$") << true;
        QTest::newRow("no opener at all") << QByteArray() << true;
    }
    void theDesktopsOpenerIsWatched() {
        QFETCH(QByteArray, ending);
        QFETCH(bool, reported);
        // The opener writes down its arguments and waits for the test to let it end.
        const QByteArray script =
            "here=$(dirname \"$0\")\n"
            "printf '%s\\n' \"$#\" \"$1\" > \"$here/arguments\"\n"
            "while [ ! -e \"$here/go\" ]; do sleep 0.02; done\n" +
            ending;
        OpenerOnPath opener(ending.isNull() ? QByteArray() : script);
        // An address with what a shell would take for its own.
        const QUrl url(QStringLiteral("https://example.org/a b;$(true)'\"&c=1|x"));
        kit::LinkLabel label(QStringLiteral("Example"), url);
        label.resize(60, 13);
        label.show();
        QSignalSpy notOpened(&label, &kit::LinkLabel::NotOpened);
        QTest::mouseClick(&label, Qt::LeftButton);
        if (!ending.isNull()) {
            QCOMPARE(notOpened.size(), 0);
            const QString arguments = opener.Folder() + "/arguments";
            QTRY_VERIFY(QFile::exists(arguments));
            QFile file(arguments);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(file.readAll()), QString("1\n%1\n").arg(url.toString(QUrl::FullyEncoded)));
            QCOMPARE(notOpened.size(), 0);  // still running
            QFile go(opener.Folder() + "/go");
            QVERIFY(go.open(QIODevice::WriteOnly));
        }
        // The opener has ended, and the label has let it go.
        QTRY_VERIFY(!label.findChild<QProcess*>());
        QCOMPARE(notOpened.size(), reported ? 1 : 0);
        if (reported) QCOMPARE(notOpened[0][0].toUrl(), url);
    }

    // A button that shows a state: down while it holds, with a face toward the highlight under
    // text that reads; a click runs its command and leaves the state to the program.
    void stateButtonDownFace_data() {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("highlight");
        QTest::addColumn<bool>("tinted");
        QTest::newRow("light scheme") << QColor(0xEF, 0xEF, 0xEF) << QColor(Qt::black) << QColor(0x30, 0x8C, 0xC6)
                                      << true;
        QTest::newRow("dark scheme") << QColor(0x35, 0x35, 0x35) << QColor(0xF0, 0xF0, 0xF0) << QColor(0x2A, 0x82, 0xDA)
                                     << true;
        QTest::newRow("text that barely reads, a highlight as dark as the text: the face stays")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::black) << QColor(Qt::black) << false;
    }
    void stateButtonDownFace() {
        QFETCH(QColor, face);
        QFETCH(QColor, text);
        QFETCH(QColor, highlight);
        QFETCH(bool, tinted);
        QPalette palette;
        palette.setColor(QPalette::Button, face);
        palette.setColor(QPalette::ButtonText, text);
        palette.setColor(QPalette::Highlight, highlight);
        const QColor down = kit::DownFace(palette);
        QVERIFY2(Contrast(text, down) >= 4.5, qPrintable(down.name()));
        QCOMPARE(down != face, tinted);

        QWidget window;
        QToolButton* button = kit::StateButton(&window, QRect(0, 0, 80, 25));
        int clicks = 0;
        connect(button, &QToolButton::clicked, this, [&] { ++clicks; });
        window.show();
        QVERIFY(button->isCheckable());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QVERIFY(!button->isChecked());
        button->setChecked(true);
        QTest::mouseClick(button, Qt::LeftButton);
        button->click();
        QCOMPARE(clicks, 3);
        QVERIFY(button->isChecked());
    }

    // Blue as laid out wherever blue reads on the window colour; the scheme's link colour
    // where it does not; and where neither reads, the scheme's colour taken as much lighter
    // (on a dark window) or darker (on a light one) as it needs.
    void linkColourReadsOnAnyWindow_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("schemeLink");
        QTest::addColumn<char>("expected");  // 'b' blue, 's' the scheme's, '+' lighter, '-' darker
        QTest::newRow("light grey window") << QColor(0xEF, 0xEF, 0xEF) << QColor(0x2A, 0x82, 0xDA) << 'b';
        QTest::newRow("white window") << QColor(Qt::white) << QColor(0x00, 0x00, 0xFF) << 'b';
        QTest::newRow("pale yellow window, barely enough for blue")
            << QColor(0xFF, 0xFF, 0x66) << QColor(Qt::blue) << 'b';
        QTest::newRow("dark window, light scheme link") << QColor(0x35, 0x35, 0x35) << QColor(0x8A, 0xB4, 0xF8) << 's';
        QTest::newRow("dark window, dark scheme link") << QColor(0x35, 0x35, 0x35) << QColor(0x2A, 0x82, 0xDA) << '+';
        QTest::newRow("black window, blue scheme link") << QColor(Qt::black) << QColor(Qt::blue) << '+';
        QTest::newRow("navy window, navy scheme link") << QColor(0, 0, 0x80) << QColor(0, 0, 0x80) << '+';
        // White reads at 4.48:1 on this grey, black at 4.68:1: darker it is.
        QTest::newRow("mid grey window, blue scheme link") << QColor(0x77, 0x77, 0x77) << QColor(Qt::blue) << '-';
        QTest::newRow("light blue window, pale scheme link")
            << QColor(0x80, 0xA0, 0xFF) << QColor(0xC0, 0xD0, 0xFF) << '-';
    }
    void linkColourReadsOnAnyWindow() {
        QFETCH(QColor, window);
        QFETCH(QColor, schemeLink);
        QFETCH(char, expected);
        const QColor ink = kit::LinkColor(window, schemeLink);
        QVERIFY2(Contrast(ink, window) >= 4.5,
                 qPrintable(QString("%1 on %2: %3:1").arg(ink.name(), window.name()).arg(Contrast(ink, window))));
        switch (expected) {
        case 'b': QCOMPARE(ink, QColor(Qt::blue)); break;
        case 's': QCOMPARE(ink, schemeLink); break;
        case '+': QVERIFY2(ink.lightness() > schemeLink.lightness(), qPrintable(ink.name())); break;
        case '-': QVERIFY2(ink.lightness() < schemeLink.lightness(), qPrintable(ink.name())); break;
        }
    }

    // A label shown in a window changes its colour with the desktop's scheme, both ways.
    void linkLabelFollowsTheScheme() {
        const QPalette desktop = QApplication::palette();
        QWidget window;
        kit::LinkLabel label(QStringLiteral("Debian"), QUrl(QStringLiteral("https://www.debian.org/")), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Blue does not read on this window; the scheme's link colour does.
        QPalette dark = desktop;
        dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
        dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::Link, QColor(0x78, 0xAE, 0xED));
        // The application hands a new palette on to its windows as posted events.
        QApplication::setPalette(dark);
        QApplication::processEvents();
        const QColor onDark = label.palette().color(QPalette::WindowText);
        QApplication::setPalette(desktop);
        QApplication::processEvents();
        const QColor onLight = label.palette().color(QPalette::WindowText);
        QCOMPARE(onDark, QColor(0x78, 0xAE, 0xED));
        QCOMPARE(onLight, QColor(Qt::blue));
    }

    // The panel's edges from the outside in: the About window's panel has a lowered outer and
    // a raised inner bevel; the cover has a single line around both. One pixel each, also at
    // double density, where each is two whole device pixels.
    // A bevel over an area that is drawn on (the well) shows its edge, and a change inside the
    // area does not paint the bevel again; one that reaches its edge does.
    void bevelRepaintsOnlyForItsEdge() {
        QWidget window;
        window.resize(60, 40);
        kit::Bevel bevel(&window);
        bevel.setGeometry(10, 10, 40, 20);
        int paints = 0;
        EventCounter counter(QEvent::Paint, paints);
        bevel.installEventFilter(&counter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(paints > 0);

        QImage image(window.size(), QImage::Format_RGB32);
        window.render(&image);
        const QPalette pal = bevel.palette();
        QCOMPARE(QColor(image.pixel(10, 20)), Shown(pal.color(QPalette::Dark)));
        QCOMPARE(QColor(image.pixel(30, 29)), Shown(pal.color(QPalette::Light)));
        QCOMPARE(QColor(image.pixel(11, 20)), Shown(pal.color(QPalette::Window)));

        paints = 0;
        window.update(QRect(11, 11, 38, 18));
        QApplication::processEvents();
        QCOMPARE(paints, 0);
        window.update(QRect(45, 25, 10, 10));
        QTRY_COMPARE(paints, 1);
    }

    void bevelPanelEdges_data() {
        QTest::addColumn<bool>("singleLine");
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("bevels alone") << false << 1.0;
        QTest::newRow("bevels alone, double density") << false << 2.0;
        QTest::newRow("single line around the bevels") << true << 1.0;
        QTest::newRow("single line around the bevels, double density") << true << 2.0;
    }
    void bevelPanelEdges() {
        QFETCH(bool, singleLine);
        QFETCH(qreal, dpr);
        QWidget window;
        window.resize(60, 40);
        kit::BevelPanel panel(&window,
                              singleLine ? kit::BevelPanel::Border::SingleLine : kit::BevelPanel::Border::None);
        panel.setGeometry(10, 10, 40, 20);
        QImage image(window.size() * dpr, QImage::Format_RGB32);
        image.setDevicePixelRatio(dpr);
        window.render(&image);
        const QPalette pal = panel.palette();
        const QColor line = Shown(pal.color(QPalette::Shadow)), dark = Shown(pal.color(QPalette::Dark));
        const QColor light = Shown(pal.color(QPalette::Light)), face = Shown(pal.color(QPalette::Window));
        QList<QColor> leftTop = {face, dark, light, face}, rightBottom = {face, light, dark, face};
        if (singleLine) {
            leftTop.insert(1, line);
            rightBottom.insert(1, line);
        }
        // Logical pixels from the window's face outside the panel inwards, on each side, read
        // at each of their device pixels: every edge is whole device pixels.
        const int d = int(dpr);
        auto walk = [&](QPoint from, QPoint step, int part) {
            // The first device pixel of `from` met when walking in the direction of `step`.
            const QPoint start = from * d + QPoint(step.x() < 0 ? d - 1 : 0, step.y() < 0 ? d - 1 : 0);
            QList<QColor> seen;
            for (int k = 0; k < leftTop.size(); ++k) seen << QColor(image.pixel(start + (k * d + part) * step));
            return seen;
        };
        for (int part = 0; part < d; ++part) {
            QCOMPARE(walk(QPoint(9, 20), QPoint(1, 0), part), leftTop);
            QCOMPARE(walk(QPoint(30, 9), QPoint(0, 1), part), leftTop);
            QCOMPARE(walk(QPoint(50, 20), QPoint(-1, 0), part), rightBottom);
            QCOMPARE(walk(QPoint(30, 30), QPoint(0, -1), part), rightBottom);
        }
    }

    void appIconComesInTheTitleBarSizes() {
        const QIcon icon = kit::AppIcon();
        // Drawn at each size, not scaled down from a larger one.
        const QList<QSize> available = icon.availableSizes();
        for (int size : {16, 24, 32, 48, 64}) {
            QVERIFY2(available.contains(QSize(size, size)), qPrintable(QString::number(size)));
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            // Drawn, not blank: a quarter of the way in lies inside the first block.
            QVERIFY(qAlpha(image.pixel(size / 4, size / 4)) == 255);
        }
    }
};

QTEST_MAIN(WindowKit)
#include "test_kit.moc"

// The controls every window shares: the link label's click and the program's icon.
#include <QtTest>

#include "kit/appicon.h"
#include "kit/linklabel.h"
#include "kit/linkopener.h"
#include "recordedlinks.h"

class WindowKit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clickNeedsPressAndReleaseOnTheLabelWithTheLeftButton() {
        RecordedLinks links;
        kit::LinkLabel label(QStringLiteral("Debian"), QUrl(QStringLiteral("https://www.debian.org/")));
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

    // A double-click is one click and then a second press: the address goes to the desktop
    // once, not once per press.
    void doubleClickOpensTheAddressOnce() {
        RecordedLinks links;
        kit::LinkLabel label(QStringLiteral("Qt"), QUrl(QStringLiteral("https://www.qt.io/")));
        label.resize(60, 13);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QTest::mouseDClick(label.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(links.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.qt.io/"))});
        // The next single click opens it again.
        QTest::mouseClick(label.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(links.opened.size(), 2);
    }

    void appIconComesInTheTitleBarSizes() {
        const QIcon icon = kit::AppIcon();
        for (int size : {16, 24, 32, 48, 64}) {
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            // Drawn, not blank: a quarter of the way in lies inside the first block.
            QVERIFY(qAlpha(image.pixel(size / 4, size / 4)) == 255);
        }
    }
};

QTEST_MAIN(WindowKit)
#include "test_kit.moc"

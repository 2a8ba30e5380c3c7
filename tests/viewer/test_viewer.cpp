// The pictures viewer as the player uses it: the counter and the arrows as pictures are
// stepped through with the keys and the buttons, closing and reopening, the language's
// separator, and the picture's place when the window is enlarged.
#include <QtTest>

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "pictures/picturestore.h"
#include "rewards/pictureswindow.h"
#include "rewards/pictureview.h"
#include "rewards/placement.h"

using rewards::PicturesWindow;

namespace {

// The viewer with the highest level reached under the test's control.
struct Viewer {
    int maxLevel = 2;
    PicturesWindow form{[this] { return maxLevel; }};

    bool Open() {
        form.show();
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form.windowHandle(), key, modifiers);
    }
};

// What the player sees at one moment: counter, which arrows work, and the picture.
struct Seen {
    QString counter;
    bool prev;
    bool next;
    int picture;
};

QString Describe(const Seen& s) {
    return QStringLiteral("'%1' prev=%2 next=%3 picture %4").arg(s.counter).arg(s.prev).arg(s.next).arg(s.picture);
}

// Checks the viewer against what the player should see, picture pixels included.
bool Shows(const PicturesWindow& form, const Seen& expected, QString* why) {
    const Seen actual{form.LabNum->text(), form.SpBPrev->isEnabled(), form.SpBNext->isEnabled(), form.PicIndex()};
    const bool same = actual.counter == expected.counter && actual.prev == expected.prev &&
                      actual.next == expected.next && actual.picture == expected.picture &&
                      form.Image1->Picture() == pictures::LoadRewardPicture(expected.picture);
    *why = QStringLiteral("expected %1, got %2").arg(Describe(expected), Describe(actual));
    return same;
}

#define QVERIFY_SHOWS(form, ...)                                         \
    do {                                                                 \
        QString why;                                                     \
        QVERIFY2(Shows(form, Seen{__VA_ARGS__}, &why), qPrintable(why)); \
    } while (false)

}  // namespace

class PicturesViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheFirstPictureOfTheCompletedLevels_data() {
        QTest::addColumn<int>("maxLevel");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<int>("picCount");
        QTest::addColumn<bool>("next");
        QTest::newRow("one level completed") << 2 << "1 of 1" << 1 << false;
        QTest::newRow("three levels completed") << 4 << "1 of 3" << 3 << true;
        QTest::newRow("all fifteen completed") << 16 << "1 of 15" << 15 << true;
        QTest::newRow("past the last level: only the fifteen pictures") << 40 << "1 of 15" << 15 << true;
        // A progress file holding 1 (never written by the game) leaves the menu item on;
        // there is no completed level, and Next must not walk into missing pictures.
        QTest::newRow("no level completed") << 1 << "1 of 0" << 0 << false;
    }
    void opensOnTheFirstPictureOfTheCompletedLevels() {
        QFETCH(int, maxLevel);
        QFETCH(QString, counter);
        QFETCH(int, picCount);
        QFETCH(bool, next);
        Viewer v;
        v.maxLevel = maxLevel;
        QVERIFY(v.Open());
        QCOMPARE(v.form.PicCount(), picCount);
        QVERIFY_SHOWS(v.form, counter, false, next, 1);
    }

    void oneLevelArrowKeysDoNothingAndEscapeCloses() {
        Viewer v;
        QVERIFY(v.Open());
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
            v.Key(key);
            QVERIFY_SHOWS(v.form, "1 of 1", false, false, 1);
        }
        QVERIFY(v.form.isVisible());
        v.Key(Qt::Key_Escape);
        QVERIFY(!v.form.isVisible());
        QCOMPARE(v.form.result(), int(QDialog::Rejected));
    }

    void stepsThroughThreePicturesWithTheArrowKeys() {
        Viewer v;
        v.maxLevel = 4;
        QVERIFY(v.Open());
        QVERIFY_SHOWS(v.form, "1 of 3", false, true, 1);
        v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.form, "2 of 3", true, true, 2);
        // Modifiers make no difference.
        v.Key(Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY_SHOWS(v.form, "3 of 3", true, false, 3);
        v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.form, "3 of 3", true, false, 3);
        v.Key(Qt::Key_Left, Qt::ControlModifier);
        QVERIFY_SHOWS(v.form, "2 of 3", true, true, 2);
        v.Key(Qt::Key_Left);
        QVERIFY_SHOWS(v.form, "1 of 3", false, true, 1);
        v.Key(Qt::Key_Left);
        QVERIFY_SHOWS(v.form, "1 of 3", false, true, 1);
    }

    void buttonsStepAndCloseWithTheMouse() {
        Viewer v;
        v.maxLevel = 4;
        QVERIFY(v.Open());
        QTest::mouseClick(v.form.SpBNext, Qt::LeftButton);
        QTest::mouseClick(v.form.SpBNext, Qt::LeftButton);
        QVERIFY_SHOWS(v.form, "3 of 3", true, false, 3);
        // A disabled button ignores the click.
        QTest::mouseClick(v.form.SpBNext, Qt::LeftButton);
        QVERIFY_SHOWS(v.form, "3 of 3", true, false, 3);
        QTest::mouseClick(v.form.SpBPrev, Qt::LeftButton);
        QVERIFY_SHOWS(v.form, "2 of 3", true, true, 2);
        QTest::mouseClick(v.form.SpBClose, Qt::LeftButton);
        QVERIFY(!v.form.isVisible());
    }

    void modalShowingEndsWhenTheViewerCloses() {
        // The main window shows the viewer with exec(); the player acts inside its loop.
        Viewer v;
        v.maxLevel = 4;
        bool active = false;
        QTimer::singleShot(0, &v.form, [&] {
            active = QTest::qWaitForWindowActive(&v.form);
            v.Key(Qt::Key_Right);
            v.Key(Qt::Key_Right);
            v.Key(Qt::Key_Escape);
        });
        QCOMPARE(v.form.exec(), int(QDialog::Rejected));
        QVERIFY(active);
        QVERIFY(!v.form.isVisible());
        QCOMPARE(v.form.PicIndex(), 3);
    }

    void otherKeysDoNothing() {
        Viewer v;
        v.maxLevel = 4;
        QVERIFY(v.Open());
        v.Key(Qt::Key_Right);
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab,
                            Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_S})
            v.Key(key);
        QVERIFY(v.form.isVisible());
        QVERIFY_SHOWS(v.form, "2 of 3", true, true, 2);
        // No control takes the keyboard from the window.
        for (QToolButton* b : {v.form.SpBPrev, v.form.SpBNext, v.form.SpBClose})
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }

    void reopeningStartsAgainAtTheFirstPicture() {
        Viewer v;
        v.maxLevel = 4;
        QVERIFY(v.Open());
        v.Key(Qt::Key_Right);
        v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.form, "3 of 3", true, false, 3);
        // Closed by the title bar's button this time.
        QVERIFY(v.form.close());
        QVERIFY(!v.form.isVisible());
        QVERIFY(v.Open());
        QVERIFY_SHOWS(v.form, "1 of 3", false, true, 1);
    }

    void nextOpeningCountsALevelCompletedMeanwhile() {
        Viewer v;
        v.maxLevel = 3;
        QVERIFY(v.Open());
        v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.form, "2 of 2", true, false, 2);
        v.Key(Qt::Key_Escape);
        v.maxLevel = 4;
        QVERIFY(v.Open());
        QVERIFY_SHOWS(v.form, "1 of 3", false, true, 1);
    }

    void languageSwitchChangesTheSeparatorAtTheNextOpening() {
        Viewer v;
        v.maxLevel = 4;
        QVERIFY(v.Open());
        v.Key(Qt::Key_Escape);
        const rewards::ViewerWords russian{QStringLiteral("Открытые девочки"),    QStringLiteral(" из "),
                                           QStringLiteral("Предыдущая картинка"), QStringLiteral("Следующая картинка"),
                                           QStringLiteral("Закрыть просмотр"),    QStringLiteral("Номер картинки")};
        v.form.SetLanguage(russian);
        QVERIFY(v.Open());
        QVERIFY_SHOWS(v.form, "1 из 3", false, true, 1);
        v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.form, "2 из 3", true, true, 2);
        // A screen reader reads the counter as it stands.
        QAccessibleInterface* counter = QAccessible::queryAccessibleInterface(v.form.LabNum);
        QVERIFY(counter);
        QCOMPARE(counter->text(QAccessible::Name), QStringLiteral("2 из 3"));
        QCOMPARE(v.form.SpBPrev->accessibleName(), QStringLiteral("Предыдущая картинка"));
        QCOMPARE(v.form.SpBNext->accessibleName(), QStringLiteral("Следующая картинка"));
        QCOMPARE(v.form.SpBClose->accessibleName(), QStringLiteral("Закрыть просмотр"));
        QCOMPARE(v.form.windowTitle(), QStringLiteral("Открытые девочки"));
    }

    void counterGrowsFromAFixedLeftEdge() {
        Viewer v;
        v.maxLevel = 16;
        QVERIFY(v.Open());
        const int narrow = v.form.LabNum->width();
        for (int i = 1; i < 15; ++i) v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.form, "15 of 15", true, false, 15);
        QCOMPARE(v.form.LabNum->x(), 144);
        QVERIFY(v.form.LabNum->width() > narrow);
        QVERIFY(v.form.LabNum->width() >= v.form.LabNum->sizeHint().width());
        QCOMPARE(v.form.LabNum->font().pixelSize(), 13);  // 10 points at 96 dpi
    }

    void pictureKeepsItsSizeCentredAndTheBarStaysBelow_data() {
        QTest::addColumn<bool>("maximise");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("picture");
        QTest::newRow("designed size, picture 1 one column wider") << false << QSize(345, 530) << 1;
        QTest::newRow("designed size, picture 4 narrower") << false << QSize(345, 530) << 4;
        QTest::newRow("enlarged") << false << QSize(700, 830) << 2;
        QTest::newRow("maximised") << true << QSize() << 3;
    }
    void pictureKeepsItsSizeCentredAndTheBarStaysBelow() {
        QFETCH(bool, maximise);
        QFETCH(QSize, size);
        QFETCH(int, picture);
        Viewer v;
        v.maxLevel = 16;
        QVERIFY(v.Open());
        for (int i = 1; i < picture; ++i) v.Key(Qt::Key_Right);
        if (maximise) {
            v.form.showMaximized();
            QTRY_VERIFY(v.form.windowState() & Qt::WindowMaximized);
            QTRY_VERIFY2(v.form.width() > 345 && v.form.height() > 530,
                         qPrintable(QStringLiteral("%1x%2").arg(v.form.width()).arg(v.form.height())));
            size = v.form.size();
        } else {
            v.form.resize(size);
        }
        QCOMPARE(v.form.size(), size);

        const QSize area(size.width(), size.height() - 30);
        QCOMPARE(v.form.Image1->geometry(), QRect(QPoint(0, 0), area));
        QCOMPARE(v.form.Panel1->geometry(), QRect(0, area.height(), size.width(), 30));
        QCOMPARE(v.form.SpBPrev->geometry(), QRect(88, 4, 39, 22));
        QCOMPARE(v.form.SpBNext->geometry(), QRect(208, 4, 39, 22));
        QCOMPARE(v.form.SpBClose->geometry(), QRect(315, 4, 23, 22));
        QCOMPARE(v.form.LabNum->pos(), QPoint(144, 8));

        // The picture's pixels sit at the placement offset, unscaled; around a picture
        // smaller than the area, the window's background shows.
        const QImage expected = pictures::LoadRewardPicture(picture);
        const QImage shown = v.form.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), area);
        const QPoint at = rewards::PlacementOffset(area, expected.size());
        const QRect visible = QRect(at, expected.size()).intersected(QRect(QPoint(0, 0), area));
        for (const QPoint& p : {visible.topLeft(), visible.bottomRight(), visible.center(),
                                QPoint(visible.left(), visible.bottom()), QPoint(visible.right(), visible.top())})
            QCOMPARE(shown.pixel(p), expected.pixel(p - at) | 0xFF000000u);
        const QRgb background = v.form.palette().color(QPalette::Window).rgb();
        if (visible.left() > 0) QCOMPARE(shown.pixel(visible.left() - 1, visible.center().y()), background);
        if (visible.top() > 0) QCOMPARE(shown.pixel(visible.center().x(), visible.top() - 1), background);
        if (visible.right() < area.width() - 1)
            QCOMPARE(shown.pixel(visible.right() + 1, visible.center().y()), background);
    }
};

QTEST_MAIN(PicturesViewer)
#include "test_viewer.moc"

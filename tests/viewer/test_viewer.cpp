// The pictures viewer as the player uses it: the counter and the arrows as pictures are
// stepped through with the keys and the buttons, closing and reopening, the language's
// separator, and the picture's place when the window is enlarged.
#include <QtTest>

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "controls.h"
#include "language/language.h"
#include "pictures/picturestore.h"
#include "rewards/pictureswindow.h"
#include "rewards/pictureview.h"
#include "rewards/placement.h"
#include "screenreader.h"

using rewards::PicturesWindow;

namespace {

// The viewer with the highest level reached under the test's control.
struct Viewer {
    // Read through the window's first callback, so changing it between openings changes what the
    // next opening counts; tests use 2 (one picture) unless they set it.
    int maxLevel = 2;
    // The second callback appends the exception's text here, or an empty entry when it is handed a
    // null pointer.
    QStringList errors;  // what the error box was given
    // Both lambdas capture this, so the window must not outlive the Viewer; it is declared after
    // maxLevel and errors so that they are built before it.
    PicturesWindow window{
        [this] { return maxLevel; },
        [this](const std::exception* e) { errors << (e ? QString::fromUtf8(e->what()) : QString()); }};

    // Returns false when the window does not become active in time; each test wraps it in QVERIFY
    // so key clicks are not sent to an inactive window.
    bool Open() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // Sends the click to the window's native handle rather than to a child widget, which is how
    // the tests show that no control keeps the keys.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
};

// What the player sees at one moment: counter, which arrows work, and the picture.
struct Seen {
    // Exact text of the counter label, for example "2 of 3" or "2 из 3".
    QString counter;
    // Whether the previous arrow is enabled.
    bool prev;
    // Whether the next arrow is enabled.
    bool next;
    // Index of the picture, counted from 1, matched against PictureIndex() and the image loaded
    // for that level.
    int picture;
};

// Builds one readable line for both the expected and the actual state in a failure message.
QString Describe(const Seen& s) {
    return QStringLiteral("'%1' prev=%2 next=%3 picture %4").arg(s.counter).arg(s.prev).arg(s.next).arg(s.picture);
}

// Checks the viewer against what the player should see, picture pixels included.
bool Shows(const PicturesWindow& window, const Seen& expected, QString* why) {
    // Collects the actual state from the widgets named counter, previousButton and nextButton and
    // from the window's own index.
    const Seen actual{Child<QLabel>(window, "counter")->text(),
                      Child<QToolButton>(window, "previousButton")->isEnabled(),
                      Child<QToolButton>(window, "nextButton")->isEnabled(), window.PictureIndex()};
    // The picture check compares the whole image in the view with a fresh load of the expected
    // picture, so an index that is right but an image left stale still fails.
    const bool same =
        actual.counter == expected.counter && actual.prev == expected.prev && actual.next == expected.next &&
        actual.picture == expected.picture &&
        Child<rewards::PictureView>(window, "pictureView")->Picture() == pictures::LoadRewardPicture(expected.picture);
    *why = QStringLiteral("expected %1, got %2").arg(Describe(expected), Describe(actual));
    // The message in why is filled even on success; only QVERIFY_SHOWS decides whether it is
    // printed.
    return same;
}

// The do/while wrapper lets the macro stand as one statement after an if; the arguments go into
// Seen in the order counter, prev, next, picture.
#define QVERIFY_SHOWS(window, ...)                                         \
    do {                                                                   \
        QString why;                                                       \
        QVERIFY2(Shows(window, Seen{__VA_ARGS__}, &why), qPrintable(why)); \
    } while (false)

}  // namespace

// Every slot builds its own Viewer, so no window state carries over between tests; only the
// language is global, and cleanup resets it.
class PicturesViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts, and leaves the next one, in English.
    void cleanup() { language::Use(language::Language::English); }

    // The count is maxLevel - 1, capped at 15: 2 gives 1, 4 gives 3, 16 and 40 give 15, and 1
    // gives 0, where the counter still reads "1 of 0".
    void opensOnTheFirstPictureOfTheCompletedLevels_data() {
        QTest::addColumn<int>("maxLevel");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<int>("pictureCount");
        QTest::addColumn<bool>("next");
        QTest::newRow("one level completed") << 2 << "1 of 1" << 1 << false;
        QTest::newRow("three levels completed") << 4 << "1 of 3" << 3 << true;
        QTest::newRow("all fifteen completed") << 16 << "1 of 15" << 15 << true;
        QTest::newRow("past the last level: only the fifteen pictures") << 40 << "1 of 15" << 15 << true;
        // A progress file holding 1 (never written by the game) leaves the menu item on;
        // there is no completed level, and Next must not walk into missing pictures.
        QTest::newRow("no level completed") << 1 << "1 of 0" << 0 << false;
    }
    // On every row the viewer opens on picture 1 with the previous arrow off; only the next arrow
    // depends on the count.
    void opensOnTheFirstPictureOfTheCompletedLevels() {
        QFETCH(int, maxLevel);
        QFETCH(QString, counter);
        QFETCH(int, pictureCount);
        QFETCH(bool, next);
        Viewer v;
        v.maxLevel = maxLevel;
        QVERIFY(v.Open());
        QCOMPARE(v.window.PictureCount(), pictureCount);
        QVERIFY_SHOWS(v.window, counter, false, next, 1);
    }

    // With one picture both arrows stay disabled, so Left and Right leave the state unchanged;
    // Escape hides the window and sets the dialog result to Rejected.
    void oneLevelArrowKeysDoNothingAndEscapeCloses() {
        Viewer v;
        QVERIFY(v.Open());
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
            v.Key(key);
            QVERIFY_SHOWS(v.window, "1 of 1", false, false, 1);
        }
        QVERIFY(v.window.isVisible());
        v.Key(Qt::Key_Escape);
        QVERIFY(!v.window.isVisible());
        QCOMPARE(v.window.result(), int(QDialog::Rejected));
    }

    // Walks from the first picture to the last and back; a key pressed at either end leaves the
    // index, counter and arrows unchanged.
    void stepsThroughThreePicturesWithTheArrowKeys() {
        Viewer v;
        v.maxLevel = 4;
        QVERIFY(v.Open());
        QVERIFY_SHOWS(v.window, "1 of 3", false, true, 1);
        v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.window, "2 of 3", true, true, 2);
        // Modifiers make no difference.
        v.Key(Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY_SHOWS(v.window, "3 of 3", true, false, 3);
        v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.window, "3 of 3", true, false, 3);
        v.Key(Qt::Key_Left, Qt::ControlModifier);
        QVERIFY_SHOWS(v.window, "2 of 3", true, true, 2);
        v.Key(Qt::Key_Left);
        QVERIFY_SHOWS(v.window, "1 of 3", false, true, 1);
        v.Key(Qt::Key_Left);
        QVERIFY_SHOWS(v.window, "1 of 3", false, true, 1);
    }

    // The third click lands on the disabled next button; then Previous steps back and Close hides
    // the window.
    void buttonsStepAndCloseWithTheMouse() {
        Viewer v;
        v.maxLevel = 4;
        QVERIFY(v.Open());
        QTest::mouseClick(Child<QToolButton>(v.window, "nextButton"), Qt::LeftButton);
        QTest::mouseClick(Child<QToolButton>(v.window, "nextButton"), Qt::LeftButton);
        QVERIFY_SHOWS(v.window, "3 of 3", true, false, 3);
        // A disabled button ignores the click.
        QTest::mouseClick(Child<QToolButton>(v.window, "nextButton"), Qt::LeftButton);
        QVERIFY_SHOWS(v.window, "3 of 3", true, false, 3);
        QTest::mouseClick(Child<QToolButton>(v.window, "previousButton"), Qt::LeftButton);
        QVERIFY_SHOWS(v.window, "2 of 3", true, true, 2);
        QTest::mouseClick(Child<QToolButton>(v.window, "closeButton"), Qt::LeftButton);
        QVERIFY(!v.window.isVisible());
    }

    void modalShowingEndsWhenTheViewerCloses() {
        // The main window shows the viewer with exec(); the player acts inside its loop.
        Viewer v;
        v.maxLevel = 4;
        bool active = false;
        QTimer::singleShot(0, &v.window, [&] {
            active = QTest::qWaitForWindowActive(&v.window);
            v.Key(Qt::Key_Right);
            v.Key(Qt::Key_Right);
            v.Key(Qt::Key_Escape);
        });
        // exec() runs its own event loop; the zero-delay timer fires inside it, and Escape ends
        // the loop with Rejected.
        QCOMPARE(v.window.exec(), int(QDialog::Rejected));
        QVERIFY(active);
        QVERIFY(!v.window.isVisible());
        // Closing does not reset the index; it stays at 3 until the next opening.
        QCOMPARE(v.window.PictureIndex(), 3);
    }

    // The first Right moves to picture 2 so that Home, End or Up would show up as a change of
    // index if they were handled.
    void otherKeysDoNothing() {
        Viewer v;
        v.maxLevel = 4;
        QVERIFY(v.Open());
        v.Key(Qt::Key_Right);
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab,
                            Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_S})
            v.Key(key);
        QVERIFY(v.window.isVisible());
        QVERIFY_SHOWS(v.window, "2 of 3", true, true, 2);
        // No control takes the keyboard from the window.
        for (QToolButton* b : {Child<QToolButton>(v.window, "previousButton"),
                               Child<QToolButton>(v.window, "nextButton"), Child<QToolButton>(v.window, "closeButton")})
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }

    // close() returns true only when the close is accepted; the next Open() starts again at
    // picture 1 and not at the index left behind.
    void reopeningStartsAgainAtTheFirstPicture() {
        Viewer v;
        v.maxLevel = 4;
        QVERIFY(v.Open());
        v.Key(Qt::Key_Right);
        v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.window, "3 of 3", true, false, 3);
        // Closed by the title bar's button this time.
        QVERIFY(v.window.close());
        QVERIFY(!v.window.isVisible());
        QVERIFY(v.Open());
        QVERIFY_SHOWS(v.window, "1 of 3", false, true, 1);
    }

    // With maxLevel 3 there are two pictures; raising it to 4 while the window is hidden gives
    // three at the next opening.
    void nextOpeningCountsALevelCompletedMeanwhile() {
        Viewer v;
        v.maxLevel = 3;
        QVERIFY(v.Open());
        v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.window, "2 of 2", true, false, 2);
        v.Key(Qt::Key_Escape);
        v.maxLevel = 4;
        QVERIFY(v.Open());
        QVERIFY_SHOWS(v.window, "1 of 3", false, true, 1);
    }

    void languageSwitchChangesTheSeparatorAtTheNextOpening() {
        Viewer v;
        v.maxLevel = 4;
        QVERIFY(v.Open());
        v.Key(Qt::Key_Escape);
        // Switched while the viewer is hidden, so the counter keeps its English text until Open()
        // rebuilds it.
        language::Use(language::Language::Russian);
        // Taken while closed, the caption and the names change at once, the counter at the
        // next opening.
        QCOMPARE(v.window.windowTitle(), QStringLiteral("Открытые девочки"));
        QCOMPARE(Child<QLabel>(v.window, "counter")->text(), QStringLiteral("1 of 3"));
        QVERIFY(v.Open());
        QVERIFY_SHOWS(v.window, "1 из 3", false, true, 1);
        v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.window, "2 из 3", true, true, 2);
        // A screen reader reads the counter as it stands.
        QAccessibleInterface* counter = QAccessible::queryAccessibleInterface(Child<QLabel>(v.window, "counter"));
        // A null interface would mean no accessibility plugin for QLabel; the name read next must
        // match the label's text.
        QVERIFY(counter);
        QCOMPARE(counter->text(QAccessible::Name), QStringLiteral("2 из 3"));
        QCOMPARE(Child<QToolButton>(v.window, "previousButton")->accessibleName(),
                 QStringLiteral("Предыдущая картинка"));
        QCOMPARE(Child<QToolButton>(v.window, "nextButton")->accessibleName(), QStringLiteral("Следующая картинка"));
        QCOMPARE(Child<QToolButton>(v.window, "closeButton")->accessibleName(), QStringLiteral("Закрыть просмотр"));
        QCOMPARE(v.window.windowTitle(), QStringLiteral("Открытые девочки"));
        // Switching back while the window is open updates the caption at once.
        language::Use(language::Language::English);
        QCOMPARE(v.window.windowTitle(), QStringLiteral("Opened girls"));
    }

    // The picture is named for its level, in the language of the moment; a screen reader hears the
    // new name at each step and the new title at a switch.
    void thePictureSaysWhichLevelItIs() {
        // Skips the test when the helper returns a reason, which means no screen reader can be
        // attached.
        if (*testing_support::NoScreenReaderWhy()) QSKIP(testing_support::NoScreenReaderWhy());
        Viewer v;
        v.maxLevel = 4;
        QWidget* picture = Child<QWidget>(v.window, "pictureView");
        ScreenReader reader;
        QVERIFY(v.Open());
        QCOMPARE(Reading(picture), QStringLiteral("Client 'Picture of level 1'"));
        v.Key(Qt::Key_Right);
        v.Key(Qt::Key_Right);
        QCOMPARE(Reading(picture), QStringLiteral("Client 'Picture of level 3'"));
        v.Key(Qt::Key_Right);  // no fourth picture: nothing changes
        // Three name changes: the opening and two steps; the Right at the last picture adds none.
        QCOMPARE(reader.Count(picture, QAccessible::NameChanged), 3);
        language::Use(language::Language::Russian);
        QCOMPARE(Reading(picture), QStringLiteral("Client 'Картинка уровня 3'"));
        // The switch to Russian renames the picture once more, giving 4, and the window's title
        // changes once.
        QCOMPARE(reader.Count(picture, QAccessible::NameChanged), 4);
        QCOMPARE(reader.Count(&v.window, QAccessible::NameChanged), 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(&v.window)->text(QAccessible::Name),
                 QStringLiteral("Открытые девочки"));
    }

    // With 15 pictures the counter grows from "1 of 15" to "15 of 15", the widest text it can
    // show.
    void counterGrowsFromAFixedLeftEdge() {
        Viewer v;
        v.maxLevel = 16;
        QVERIFY(v.Open());
        const int narrow = Child<QLabel>(v.window, "counter")->width();
        for (int i = 1; i < 15; ++i) v.Key(Qt::Key_Right);
        QVERIFY_SHOWS(v.window, "15 of 15", true, false, 15);
        // The left edge stays at 144, so the counter grows to the right while the arrows stay
        // where they are.
        QCOMPARE(Child<QLabel>(v.window, "counter")->x(), 144);
        QVERIFY(Child<QLabel>(v.window, "counter")->width() > narrow);
        QVERIFY(Child<QLabel>(v.window, "counter")->width() >= Child<QLabel>(v.window, "counter")->sizeHint().width());
        // 10 points at 96 dpi is 10 * 96 / 72 = 13.3, truncated to 13 pixels.
        QCOMPARE(Child<QLabel>(v.window, "counter")->font().pixelSize(), 13);  // 10 points at 96 dpi
    }

    // Rows cover the designed 345 x 530 size with two different pictures, a larger window and a
    // maximised one whose size is read once it is reached.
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
            v.window.showMaximized();
            QTRY_VERIFY(v.window.windowState() & Qt::WindowMaximized);
            // Maximising is asynchronous, so QTRY polls until the window is larger than its
            // designed size.
            QTRY_VERIFY2(v.window.width() > 345 && v.window.height() > 530,
                         qPrintable(QStringLiteral("%1x%2").arg(v.window.width()).arg(v.window.height())));
            size = v.window.size();
        } else {
            v.window.resize(size);
        }
        QCOMPARE(v.window.size(), size);

        // The button bar is 30 pixels high at the bottom, and the picture view takes the rest: 700
        // x 830 gives a 700 x 800 area and a bar at y = 800.
        const QSize area(size.width(), size.height() - 30);
        QCOMPARE(Child<rewards::PictureView>(v.window, "pictureView")->geometry(), QRect(QPoint(0, 0), area));
        QCOMPARE(Child<QFrame>(v.window, "buttonBar")->geometry(), QRect(0, area.height(), size.width(), 30));
        // The buttons and the counter keep the same positions inside the bar at every window size.
        QCOMPARE(Child<QToolButton>(v.window, "previousButton")->geometry(), QRect(88, 4, 39, 22));
        QCOMPARE(Child<QToolButton>(v.window, "nextButton")->geometry(), QRect(208, 4, 39, 22));
        QCOMPARE(Child<QToolButton>(v.window, "closeButton")->geometry(), QRect(315, 4, 23, 22));
        QCOMPARE(Child<QLabel>(v.window, "counter")->pos(), QPoint(144, 8));

        // The picture's pixels sit at the placement offset, unscaled; around a picture
        // smaller than the area, the window's background shows.
        const QImage expected = pictures::LoadRewardPicture(picture);
        // Grabbed as RGB32 so that pixels can be compared with the source image once alpha is
        // forced to opaque.
        const QImage shown = Child<rewards::PictureView>(v.window, "pictureView")
                                 ->grab()
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), area);
        // A negative offset from PlacementOffset means the picture is larger than the area;
        // intersecting with the area keeps only the part actually shown.
        const QPoint at = rewards::PlacementOffset(area, expected.size());
        const QRect visible = QRect(at, expected.size()).intersected(QRect(QPoint(0, 0), area));
        // The four corners and the centre of the visible part must match the source pixel at the
        // same point relative to the offset, which proves the picture is not scaled.
        for (const QPoint& p : {visible.topLeft(), visible.bottomRight(), visible.center(),
                                QPoint(visible.left(), visible.bottom()), QPoint(visible.right(), visible.top())})
            QCOMPARE(shown.pixel(p), expected.pixel(p - at) | 0xFF000000u);
        // Where a gap is left on the left, top or right, the pixel just outside the picture must
        // be the window's background colour; the bottom edge is not checked.
        const QRgb background = v.window.palette().color(QPalette::Window).rgb();
        if (visible.left() > 0) QCOMPARE(shown.pixel(visible.left() - 1, visible.center().y()), background);
        if (visible.top() > 0) QCOMPARE(shown.pixel(visible.center().x(), visible.top() - 1), background);
        if (visible.right() < area.width() - 1)
            QCOMPARE(shown.pixel(visible.right() + 1, visible.center().y()), background);
    }
};

// QTEST_MAIN creates the application object that the windows need and then runs every private slot
// in turn.
QTEST_MAIN(PicturesViewer)
#include "test_viewer.moc"

// Keys reach the game after the player has used the menu bar: a lone Alt, a menu opened by the
// mouse or the keyboard, the About window and the pictures viewer, another window taking the
// activation. Then the same windows under a window manager (openbox): the viewer minimised and
// restored with its owner, its size when it reopens, and where the windows open on the screen.
// The window runs in a real X server with its real menus and dialogs, because what matters here
// is where the window system leaves the keyboard focus and what the window manager does.
#include <QtTest>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>
#include <cmath>
#include <vector>

#include "about/aboutwindow.h"
#include "gamewindow.h"
#include "rewards/pictureswindow.h"
#include "testwindow.h"
#include "ui/mainwindow.h"

using ui::MainWindow;

namespace {

enum { T = 2, Z = 3 };
enum { Blue = 0, Red = 4 };

// Closes every modal window as soon as it has the keyboard, with the key a player would use:
// Enter presses OK in the About window, Escape closes the viewer.
class DialogCloser : public QObject {
public:
    QStringList closed;
    bool enabled = true;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!enabled || event->type() != QEvent::WindowActivate || !object->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(object);
        if (!window->isWindow() || !window->isModal()) return false;
        const bool about = qobject_cast<about::AboutWindow*>(window) != nullptr;
        const bool viewer = qobject_cast<rewards::PicturesWindow*>(window) != nullptr;
        if (!about && !viewer) return false;
        closed << (about ? QStringLiteral("about") : QStringLiteral("viewer"));
        QPointer<QWidget> guard(window);
        QTimer::singleShot(0, window, [guard, about] {
            if (guard) QTest::keyClick(guard->windowHandle(), about ? Qt::Key_Return : Qt::Key_Escape);
        });
        return false;
    }
};

// The main window with its own files; message boxes are recorded instead of shown.
struct Window : GameDriver {
    QTemporaryDir dir;
    QStringList boxes;
    DialogCloser closer;
    QWidget other;  // a window of another program, as far as the main window can tell

    explicit Window(qint32 maxLevel) {
        QVERIFY(WriteProgressFile(dir.filePath("tumbrix.sav"), maxLevel));
        mainWindow = std::make_unique<MainWindow>(
            FolderEnv(dir.path(), [this](const QString& text, ui::MessageKind) { boxes << text; }));
        qApp->installEventFilter(&closer);
        mainWindow->show();
        GiveKeyboard();
    }
    ~Window() { qApp->removeEventFilter(&closer); }

    int X() { return game().CurrentPiece().column; }
    QMenuBar* Bar() { return mainWindow->menuBar(); }

    void Click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    QAction* BarItem(const QString& name) {
        if (name == "File") return Child<QMenu>(mainWindow, "gameMenu")->menuAction();
        if (name == "Language") return Child<QMenu>(mainWindow, "languageMenu")->menuAction();
        if (name == "About") return Child<QAction>(mainWindow, "aboutAction");
        return nullptr;
    }

    // One step of what the player does, in words.
    void Do(const QString& step) {
        static const QHash<QString, Qt::Key> keys = {{"Escape", Qt::Key_Escape}, {"Left", Qt::Key_Left},
                                                     {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
                                                     {"Down", Qt::Key_Down},     {"Return", Qt::Key_Return}};
        if (keys.contains(step)) {
            Key(keys[step]);
        } else if (step == "Alt") {
            Key(Qt::Key_Alt, Qt::AltModifier);
        } else if (step == "Alt+A") {
            Key(Qt::Key_A, Qt::AltModifier);
        } else if (step == "Ctrl+S") {
            Key(Qt::Key_S, Qt::ControlModifier);
        } else if (step.startsWith("click ") && BarItem(step.mid(6))) {
            QAction* item = BarItem(step.mid(6));
            QTest::mouseClick(Bar(), Qt::LeftButton, {}, Bar()->actionGeometry(item).center());
        } else if (step == "click Show pictures") {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(menu, "no menu is open");
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(Child<QAction>(mainWindow, "showPicturesAction")).center());
        } else if (step.startsWith("highlight ")) {
            // The bar is in its keyboard mode with this item lit, on the screen too, and no
            // menu open.
            QAction* item = BarItem(step.mid(10));
            QCOMPARE(Bar()->activeAction(), item);
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(Bar()->hasFocus());
            QVERIFY2(Lit(item), qPrintable(step.mid(10) + " is not drawn lit"));
        } else if (step == "another window") {
            other.resize(200, 100);
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else if (step == "back") {
            other.hide();
            GiveKeyboard();
        } else if (step.startsWith("open ")) {
            QCOMPARE(QApplication::activePopupWidget(), BarItem(step.mid(5))->menu());
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }

    // Whether the bar's title is drawn in the selection colour, as a title is while its menu is
    // open: at least a third of the title's box, the rest being its text and outline.
    bool Lit(QAction* item) {
        const QRect box = Bar()->actionGeometry(item);
        const QImage image = Bar()->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb highlight = Bar()->palette().color(QPalette::Active, QPalette::Highlight).rgb() | 0xFF000000u;
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) | 0xFF000000u) == highlight) ++lit;
        return lit * 3 >= image.width() * image.height();
    }

    // Left and Right move the falling piece, Space pauses and resumes the game.
    void KeysReachTheGame() {
        const int x = X();
        Key(Qt::Key_Left);
        QCOMPARE(X(), x - 1);
        QVERIFY(play::Inside(game()).GravityTimer().Enabled());  // an arrow resumes a halted game
        Key(Qt::Key_Right);
        QCOMPARE(X(), x);
        Key(Qt::Key_Space);
        QVERIFY(!play::Inside(game()).GravityTimer().Enabled());
        Key(Qt::Key_Space);
        QVERIFY(play::Inside(game()).GravityTimer().Enabled());
    }
};

}  // namespace

class MenuBarAndKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysReachTheGameAfterTheMenuBar_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("dialogs");
        const QStringList none;
        QTest::newRow("a lone Alt, then Escape") << QStringList{"Alt", "highlight File", "Escape"} << none;
        QTest::newRow("a lone Alt pressed twice") << QStringList{"Alt", "Alt"} << none;
        QTest::newRow("Alt, Right lights Language, Escape")
            << QStringList{"Alt", "Right", "highlight Language", "Escape"} << none;
        QTest::newRow("Alt, Down opens File, Escape back to the bar, Escape")
            << QStringList{"Alt", "Down", "open File", "Escape", "highlight File", "Escape"} << none;
        QTest::newRow("File opened by the mouse, Escape") << QStringList{"click File", "open File", "Escape"} << none;
        QTest::newRow("File opened by the mouse, Right opens Language, Escape")
            << QStringList{"click File", "Right", "open Language", "Escape"} << none;
        QTest::newRow("About chosen by the mouse, closed with Enter")
            << QStringList{"click About"} << QStringList{"about"};
        QTest::newRow("About chosen with Alt+A") << QStringList{"Alt+A"} << QStringList{"about"};
        QTest::newRow("About chosen with Alt, Left, Enter")
            << QStringList{"Alt", "Left", "highlight About", "Return"} << QStringList{"about"};
        QTest::newRow("viewer from File opened by the mouse, closed with Escape")
            << QStringList{"click File", "click Show pictures"} << QStringList{"viewer"};
        QTest::newRow("viewer from File opened with Alt and Down")
            << QStringList{"Alt", "Down", "Down", "Return"} << QStringList{"viewer"};
        QTest::newRow("viewer opened with Ctrl+S") << QStringList{"Ctrl+S"} << QStringList{"viewer"};
        QTest::newRow("a lone Alt, then another window and back")
            << QStringList{"Alt", "highlight File", "another window", "back"} << none;
        QTest::newRow("Alt, Right lights Language, then another window and back")
            << QStringList{"Alt", "Right", "highlight Language", "another window", "back"} << none;
    }
    void keysReachTheGameAfterTheMenuBar() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, dialogs);
        Window w(3);
        w.Start({T, Red, Z, Blue});
        w.KeysReachTheGame();
        if (QTest::currentTestFailed()) return;
        const int x = w.X();
        for (const QString& step : steps) {
            w.Do(step);
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(w.closer.closed, dialogs);
        if (!dialogs.isEmpty()) w.GiveKeyboard();
        // Nothing the menus took moved the piece; every key is the game's again, in this game
        // and in the next, and the bar has given up the keyboard.
        QCOMPARE(w.X(), x);
        QVERIFY(!QApplication::activePopupWidget());
        w.KeysReachTheGame();
        if (QTest::currentTestFailed()) return;
        QVERIFY(!w.Bar()->hasFocus());
        for (const char* title : {"File", "Language", "About"}) QVERIFY2(!w.Lit(w.BarItem(title)), title);
        w.Click(Child<QToolButton>(w.mainWindow, "endButton"));
        w.Start({T, Red, Z, Blue});
        w.KeysReachTheGame();
        QVERIFY(w.boxes.isEmpty());
    }

    void theSliderKeepsItsKeysAroundTheMenuBar() {
        // Between games the slider takes the arrows once it has the focus, also after the menu
        // bar had the keyboard for a while.
        Window w(5);
        w.Key(Qt::Key_Tab);
        QVERIFY(Child<QSlider>(w.mainWindow, "levelSlider")->hasFocus());
        w.Key(Qt::Key_Right);
        QCOMPARE(Child<QSlider>(w.mainWindow, "levelSlider")->value(), 2);
        for (const char* step : {"Alt", "Right", "highlight Language", "Escape"}) w.Do(step);
        QVERIFY(Child<QSlider>(w.mainWindow, "levelSlider")->hasFocus());
        w.Key(Qt::Key_Right);
        QCOMPARE(Child<QSlider>(w.mainWindow, "levelSlider")->value(), 3);
        QCOMPARE(Child<QLabel>(w.mainWindow, "chosenLevel")->text(), QString("3"));
        // A game takes the slider's focus away; the arrows then steer the piece.
        w.Start({T, Red, Z, Blue});
        w.KeysReachTheGame();
        QCOMPARE(Child<QSlider>(w.mainWindow, "levelSlider")->value(), 3);
    }
};

namespace {

// One property of a window as the X server holds it, in xprop's words.
QString XProperty(const QWidget* window, const char* property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QString::fromLatin1(property)});
    if (!xprop.waitForFinished(5000)) return QStringLiteral("<xprop did not answer>");
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).simplified();
}

// Real input and requests to the window manager, as the player's mouse and task list make them.
void Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    QVERIFY2(xdotool.waitForFinished(10000) && xdotool.exitCode() == 0, qPrintable(arguments.join(' ')));
}

bool Iconic(QWidget* window) { return XProperty(window, "WM_STATE").contains(QStringLiteral("Iconic")); }

// Runs `steps` while the viewer, opened with Ctrl+S as the player opens it, is shown modally.
void WithViewerOpen(Window& w, const std::function<void(rewards::PicturesWindow*)>& steps) {
    rewards::PicturesWindow* viewer = w.mainWindow->Viewer();
    WhenShown when(viewer, [&] { steps(viewer); });
    w.GiveKeyboard();
    w.Key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(when.ran);
    QVERIFY(!viewer->isVisible());
}

// The edges the window manager declares it drew around `window`, its _NET_FRAME_EXTENTS (left,
// right, top, bottom), in the X server's pixels; none before it has framed the window.
QMargins DeclaredEdges(const QWidget* window) {
    static const QRegularExpression extents(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)$"));
    const QRegularExpressionMatch edges = extents.match(XProperty(window, "_NET_FRAME_EXTENTS"));
    if (!edges.hasMatch()) return {};
    return QMargins(edges.captured(1).toInt(), edges.captured(3).toInt(), edges.captured(2).toInt(),
                    edges.captured(4).toInt());
}

// Where the X server has `window`'s client area on the screen, in its pixels; none when it
// does not answer.
QRect ClientArea(const QWidget* window) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    if (!xwininfo.waitForFinished(5000) || xwininfo.exitCode() != 0) return {};
    const QString info = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    auto field = [&info](const char* name) {
        const QRegularExpression line(QStringLiteral("^ *%1: *(-?\\d+)$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        return line.match(info).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

// The logical pixels an area of the X server's pixels covers. An area off the screen by one
// device pixel is off it here too; one that stops short of a logical pixel's edge is not taken
// for misplaced, as the program places windows in whole logical pixels and the window manager's
// edges need not be whole logical pixels (one device pixel at 2x).
QRect Logical(const QRect& native, const QWidget* window) {
    const qreal scale = window->devicePixelRatioF();
    return QRectF(native.x() / scale, native.y() / scale, native.width() / scale, native.height() / scale)
        .toAlignedRect();
}
// Edges in the X server's pixels as logical ones, rounded as Qt rounds them.
QMargins Logical(const QMargins& native, const QWidget* window) { return native / window->devicePixelRatioF(); }

// A window's frame as the window manager drew it around the window: the client area where the
// X server has it, grown by the edges the window manager declares. Neither comes from the
// program, so a wrong edge or a wrong place in it shows here.
QRect Frame(const QWidget* window) { return Logical(ClientArea(window).marginsAdded(DeclaredEdges(window)), window); }

// Whether a frame opened where it should on `available`: at the laid-out place on each axis
// where it fits there, else moved only as far as the area's far edge. At a fractional scale the
// window system's whole device pixels may round a logical pixel either way.
QString PlaceError(const QRect& frame, QPoint laidOut, const QRect& available, qreal scale) {
    const int slack = scale == std::floor(scale) ? 0 : 1;
    auto axis = [slack](int at, int length, int wanted, int low, int high) {
        if (wanted + length <= high) return std::abs(at - wanted) <= slack;
        if (length >= high - low) return std::abs(at - low) <= slack;
        return std::abs(at + length - high) <= slack;
    };
    const bool ok =
        axis(frame.x(), frame.width(), laidOut.x(), available.left(), available.left() + available.width()) &&
        axis(frame.y(), frame.height(), laidOut.y(), available.top(), available.top() + available.height());
    if (ok) return {};
    return QStringLiteral("frame %1,%2 %3x%4 for the place %5,%6 on %7,%8 %9x%10")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(laidOut.x())
        .arg(laidOut.y())
        .arg(available.x())
        .arg(available.y())
        .arg(available.width())
        .arg(available.height());
}

}  // namespace

// The windows under a window manager: openbox, which in_x_server.sh --window-manager starts in
// the test's X server before this program.
class UnderAWindowManager : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // A window it frames shows that it manages the screen.
        QWidget probe;
        probe.resize(100, 50);
        probe.show();
        QTRY_VERIFY2_WITH_TIMEOUT(!DeclaredEdges(&probe).isNull(),
                                  "no window manager frames the windows (in_x_server.sh --window-manager starts one)",
                                  20000);
    }

    // The viewer is a window of the main window's: minimised, it takes its owner along, and
    // the two come back together.
    void theViewerIsMinimisedAndRestoredWithItsOwner() {
        Window w(3);
        w.closer.enabled = false;
        MainWindow* mainWindow = w.mainWindow.get();
        WithViewerOpen(w, [&](rewards::PicturesWindow* viewer) {
            QCOMPARE(XProperty(viewer, "WM_TRANSIENT_FOR"),
                     QStringLiteral("WM_TRANSIENT_FOR(WINDOW): window id # 0x%1").arg(mainWindow->winId(), 0, 16));
            viewer->showMinimized();
            QTRY_VERIFY2(Iconic(mainWindow), qPrintable(XProperty(mainWindow, "WM_STATE")));
            QVERIFY(Iconic(viewer));
            // The player brings the game back from the task list.
            Xdotool({"windowactivate", QString::number(mainWindow->winId())});
            QTRY_VERIFY(!Iconic(viewer) && !Iconic(mainWindow));
            QVERIFY(XProperty(viewer, "WM_STATE").contains(QStringLiteral("Normal")));
        });
    }

    // Closed while maximised, the viewer opens again as a normal window at its last normal
    // size and place; its restore button then really restores it.
    void theViewerReopensAtItsNormalSize() {
        using rewards::PicturesWindow;
        Window w(3);
        w.closer.enabled = false;
        const QRect available = w.mainWindow->screen()->availableGeometry();
        auto normalAtItsPlace = [](PicturesWindow* viewer, QSize size, QPoint place) {
            QVERIFY(!(viewer->windowState() & Qt::WindowMaximized));
            QVERIFY(!XProperty(viewer, "_NET_WM_STATE").contains(QStringLiteral("MAXIMIZED")));
            QCOMPARE(viewer->size(), size);
            QTRY_VERIFY2(Frame(viewer).topLeft() == place,
                         qPrintable(QString("frame at %1,%2; the window manager says %3, %4")
                                        .arg(Frame(viewer).x())
                                        .arg(Frame(viewer).y())
                                        .arg(XProperty(viewer, "_NET_FRAME_EXTENTS"), XProperty(viewer, "WM_STATE"))));
        };
        auto maximise = [&](PicturesWindow* viewer) {
            // As the player does it: a double click on the title bar.
            const QRect frame = Frame(viewer);
            const QPoint title =
                frame.topLeft() + QPoint(frame.width() / 3, Logical(DeclaredEdges(viewer), viewer).top() / 2);
            Xdotool({"mousemove", QString::number(title.x()), QString::number(title.y()), "click", "--repeat", "2",
                     "--delay", "80", "1"});
            QTRY_VERIFY(viewer->width() > PicturesWindow::LaidOutSize.width() + 100);
            QVERIFY(viewer->windowState() & Qt::WindowMaximized);
        };
        WithViewerOpen(w, [&](PicturesWindow* viewer) {
            normalAtItsPlace(viewer, PicturesWindow::LaidOutSize, PicturesWindow::LaidOutPlace);
            maximise(viewer);
        });
        const QSize bigger(420, 600);
        const QPoint elsewhere = available.topLeft() + QPoint(40, 30);
        WithViewerOpen(w, [&](PicturesWindow* viewer) {
            normalAtItsPlace(viewer, PicturesWindow::LaidOutSize, PicturesWindow::LaidOutPlace);
            // The player makes it bigger, moves it, maximises it and closes it. The client area is
            // placed by the frame's edges as the window manager declares them: Qt's own idea of
            // the frame may still be unsettled this soon after a showing.
            const QMargins edges = Logical(DeclaredEdges(viewer), viewer);
            viewer->setGeometry(QRect(elsewhere + QPoint(edges.left(), edges.top()), bigger));
            QTRY_COMPARE(Frame(viewer).topLeft(), elsewhere);
            QTRY_COMPARE(viewer->size(), bigger);
            maximise(viewer);
        });
        WithViewerOpen(w, [&](PicturesWindow* viewer) {
            normalAtItsPlace(viewer, bigger, elsewhere);
            maximise(viewer);
            viewer->showNormal();
            QTRY_COMPARE(viewer->size(), bigger);
        });
    }

    // Every window opens with its whole frame on the screen: at its laid-out place where the
    // frame fits there, else moved as little as it takes. The test runs at 1x on 1024 x 768,
    // and again at 1.5x and 2x on 1280 x 1024, where the main window does not fit at its place.
    void windowsOpenOnTheScreen() {
        Window w(3);
        w.closer.enabled = false;
        MainWindow* mainWindow = w.mainWindow.get();
        const QRect available = mainWindow->screen()->availableGeometry();
        const qreal scale = mainWindow->devicePixelRatioF();
        qInfo("screen %dx%d logical pixels at %g", available.width(), available.height(), scale);
        QVERIFY(!DeclaredEdges(mainWindow).isNull());  // the window manager framed it
        QTRY_VERIFY2(PlaceError(Frame(mainWindow), MainWindow::LaidOutPlace, available, scale).isEmpty(),
                     qPrintable(PlaceError(Frame(mainWindow), MainWindow::LaidOutPlace, available, scale)));
        WithViewerOpen(w, [&](rewards::PicturesWindow* viewer) {
            QTRY_VERIFY(!DeclaredEdges(viewer).isNull());
            QTRY_VERIFY2(PlaceError(Frame(viewer), viewer->LaidOutPlace, available, scale).isEmpty(),
                         qPrintable(PlaceError(Frame(viewer), viewer->LaidOutPlace, available, scale)));
        });
        // The About window opens in the middle of the screen.
        about::AboutWindow* box = mainWindow->About();
        WhenShown when(box, [&] {
            QTRY_VERIFY(!DeclaredEdges(box).isNull());
            QRect centred(QPoint(), Frame(box).size());
            centred.moveCenter(available.center());
            QTRY_VERIFY2(PlaceError(Frame(box), centred.topLeft(), available, scale).isEmpty(),
                         qPrintable(PlaceError(Frame(box), centred.topLeft(), available, scale)));
        });
        Child<QAction>(mainWindow, "aboutAction")->trigger();
        QVERIFY(when.ran);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // With a class name first, only that class runs, so its functions can be picked by name.
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    std::vector<char*> rest{argv[0]};
    const bool named = only == "MenuBarAndKeys" || only == "UnderAWindowManager";
    rest.insert(rest.end(), argv + (named ? 2 : 1), argv + argc);
    int failed = 0;
    if (!named || only == "MenuBarAndKeys") {
        MenuBarAndKeys t;
        failed += QTest::qExec(&t, int(rest.size()), rest.data());
    }
    if (!named || only == "UnderAWindowManager") {
        UnderAWindowManager t;
        failed += QTest::qExec(&t, int(rest.size()), rest.data());
    }
    return failed;
}

#include "test_keys.moc"

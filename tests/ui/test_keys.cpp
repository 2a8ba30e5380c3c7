// Keys reach the game after the player has used the menu bar: a lone Alt, a menu opened by the
// mouse or the keyboard, the About window and the pictures viewer. The window runs in a real X
// server with its real menus and dialogs, because what matters here is where the window system
// leaves the keyboard focus.
#include <QtTest>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>

#include "about/aboutbox.h"
#include "rewards/pictureform.h"
#include "gameinside.h"
#include "testwindow.h"
#include "ui/mainform.h"

using ui::TMainForm;

namespace {

enum { T = 2, Z = 3 };
enum { Blue = 0, Red = 4 };

// Closes every modal window as soon as it has the keyboard, with the key a player would use:
// Enter presses OK in the About window, Escape closes the viewer.
class DialogCloser : public QObject {
public:
    QStringList closed;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate || !object->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(object);
        if (!window->isWindow() || !window->isModal()) return false;
        const bool about = qobject_cast<about::TAboutBox*>(window) != nullptr;
        const bool viewer = qobject_cast<rewards::TPicturesForm*>(window) != nullptr;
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
struct Window {
    QTemporaryDir dir;
    QStringList boxes;
    DialogCloser closer;
    std::unique_ptr<TMainForm> form;

    explicit Window(qint32 maxLevel) {
        QVERIFY(WriteProgressFile(dir.filePath("tumbrix.sav"), maxLevel));
        form = std::make_unique<TMainForm>(
            FolderEnv(dir.path(), [this](const QString& text, ui::MessageKind) { boxes << text; }));
        qApp->installEventFilter(&closer);
        form->show();
        GiveKeyboard();
    }
    ~Window() { qApp->removeEventFilter(&closer); }

    // With no window manager in the test's X server, nobody activates the main window when it
    // appears or when a dialog over it closes; a window manager would, so do its part.
    void GiveKeyboard() {
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        if (form->isActiveWindow()) return;
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    play::GameController& game() { return form->Game(); }
    int X() { return game().CurFigure().X; }
    QMenuBar* Bar() { return form->menuBar(); }

    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(form->windowHandle(), key, mods);
    }
    void Click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void Start(std::initializer_list<int> draws) {
        play::Inside(game()).Random().Feed(draws);
        Click(form->SpButStart);
    }

    QAction* BarItem(const QString& name) {
        if (name == "File") return form->File1->menuAction();
        if (name == "Language") return form->Language1->menuAction();
        if (name == "About") return form->About1;
        return nullptr;
    }

    // One step of what the player does, in words.
    void Do(const QString& step) {
        static const QHash<QString, Qt::Key> keys = {
            {"Escape", Qt::Key_Escape}, {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
            {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down}, {"Return", Qt::Key_Return}};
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
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form->Showpictures1).center());
        } else if (step.startsWith("highlight ")) {
            // The bar is in its keyboard mode with this item lit and no menu open.
            QCOMPARE(Bar()->activeAction(), BarItem(step.mid(10)));
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(Bar()->hasFocus());
        } else if (step.startsWith("open ")) {
            QCOMPARE(QApplication::activePopupWidget(), BarItem(step.mid(5))->menu());
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }

    // Left and Right move the falling piece, Space pauses and resumes the game.
    void KeysReachTheGame() {
        const int x = X();
        Key(Qt::Key_Left);
        QCOMPARE(X(), x - 1);
        QVERIFY(play::Inside(game()).Timer1().Enabled());  // an arrow resumes a halted game
        Key(Qt::Key_Right);
        QCOMPARE(X(), x);
        Key(Qt::Key_Space);
        QVERIFY(!play::Inside(game()).Timer1().Enabled());
        Key(Qt::Key_Space);
        QVERIFY(play::Inside(game()).Timer1().Enabled());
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
        w.Click(w.form->SpButEnd);
        w.Start({T, Red, Z, Blue});
        w.KeysReachTheGame();
        QVERIFY(w.boxes.isEmpty());
    }

    void theSliderKeepsItsKeysAroundTheMenuBar() {
        // Between games the slider takes the arrows once it has the focus, also after the menu
        // bar had the keyboard for a while.
        Window w(5);
        w.Key(Qt::Key_Tab);
        QVERIFY(w.form->TrackBar1->hasFocus());
        w.Key(Qt::Key_Right);
        QCOMPARE(w.form->TrackBar1->value(), 2);
        for (const char* step : {"Alt", "Right", "highlight Language", "Escape"}) w.Do(step);
        QVERIFY(w.form->TrackBar1->hasFocus());
        w.Key(Qt::Key_Right);
        QCOMPARE(w.form->TrackBar1->value(), 3);
        QCOMPARE(w.form->LabLevNum->text(), QString("3"));
        // A game takes the slider's focus away; the arrows then steer the piece.
        w.Start({T, Red, Z, Blue});
        w.KeysReachTheGame();
        QCOMPARE(w.form->TrackBar1->value(), 3);
    }
};

QTEST_MAIN(MenuBarAndKeys)
#include "test_keys.moc"

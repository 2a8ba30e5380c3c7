// The windows as a client of a Wayland compositor that leaves the frames to its clients, as
// Weston and GNOME do; run by in_weston.sh. There Qt frames the windows itself, and its frame
// offers minimise, maximise and close to every window.
#include <QtTest>

#include <QApplication>
#include <QMap>
#include <QMenuBar>
#include <QTemporaryDir>

#include "about/aboutbox.h"
#include "kit/titlebar.h"
#include "rewards/pictureform.h"
#include "testwindow.h"
#include "ui/canvas.h"
#include "ui/mainform.h"

namespace {

// What a window showed while it was open.
struct Look {
    QMargins qtFrame;     // the edges of the frame Qt drew around the window
    QStringList buttons;  // the buttons of the window's own title bar, left to right; empty: no bar
    QRect bar;
    QSize window;
    bool closedByItsBar = false;
};

QStringList BarButtons(const kit::TitleBar* bar) {
    QList<kit::FrameButton*> buttons = bar->findChildren<kit::FrameButton*>();
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList names;
    for (const kit::FrameButton* button : buttons) names << button->accessibleName();
    return names;
}

Look LookAt(QWidget* window) {
    Look look;
    look.qtFrame = window->windowHandle()->frameMargins();
    look.window = window->size();
    if (const auto* bar = window->findChild<kit::TitleBar*>()) {
        look.buttons = BarButtons(bar);
        look.bar = bar->geometry();
    }
    return look;
}

}  // namespace

class OnWayland : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
        QStandardPaths::setTestModeEnabled(true);
    }

    // The main window and the About window, of fixed size, carry a title bar of their own with
    // just the buttons their hints ask for, and no frame of Qt's around them; the viewer, which
    // can be maximised, keeps Qt's frame. The bar's close button closes its window.
    void fixedSizeWindowsOfferNoMaximise() {
        QVERIFY(kit::QtFramesWindows());
        QTemporaryDir dir;
        QVERIFY(WriteProgressFile(dir.filePath("tumbrix.sav"), 3));  // pictures to show
        ui::MainFormEnv env = FolderEnv(dir.path(), [](const QString&, ui::MessageKind) {});
        QMap<const QWidget*, Look> looks;
        env.showModal = [&](QWidget* window) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window)) return;
            Look look = LookAt(window);
            if (auto* bar = window->findChild<kit::TitleBar*>()) {
                QTest::mouseClick(bar->CloseButton(), Qt::LeftButton);
                look.closedByItsBar = !window->isVisible();
            }
            window->hide();
            looks[window] = look;
        };
        ui::TMainForm form(env);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const Look main = LookAt(&form);
        QCOMPARE(main.qtFrame, QMargins());
        QCOMPARE(main.buttons, (QStringList{"Minimise", "Close"}));
        QCOMPARE(main.bar, QRect(0, 0, form.width(), kit::TitleBar::BarHeight));
        // Below the bar, the menu bar and the client area at their usual sizes.
        QCOMPARE(form.Client()->mapTo(&form, QPoint()).y(), kit::TitleBar::BarHeight + form.menuBar()->height());
        QCOMPARE(form.height(), kit::TitleBar::BarHeight + form.menuBar()->height() + form.Client()->height());

        form.About1->trigger();
        QVERIFY(looks.contains(form.AboutBox()));
        const Look about = looks[form.AboutBox()];
        QCOMPARE(about.qtFrame, QMargins());
        QCOMPARE(about.buttons, QStringList{"Close"});
        QCOMPARE(about.window, QSize(298, 213 + kit::TitleBar::BarHeight));
        QVERIFY(about.closedByItsBar);

        form.Showpictures1->trigger();
        QVERIFY(looks.contains(form.PicturesForm()));
        const Look viewer = looks[form.PicturesForm()];
        QVERIFY2(viewer.qtFrame.top() > 0, "the viewer has no frame of Qt's, with its maximise button");
        QVERIFY(viewer.buttons.isEmpty());
    }
};

QTEST_MAIN(OnWayland)
#include "test_wayland.moc"

// Makes the screenshot that the AppStream data shows: a game under way at level 4, its
// picture half uncovered, drawn offscreen by the real main window.
//   morvane_screenshot OUT.png [SCALE] [en|ru]
// The game speaks the language the settings file names, English when none is given.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include "controls.h"
#include "gameinside.h"
#include "testwindow.h"
#include "ui/mainwindow.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2) qputenv("QT_SCALE_FACTOR", argv[2]);
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QTemporaryDir dir;
    if (!WriteProgressFile(dir.filePath(QStringLiteral("tumbrix.sav")), 5)) return 1;
    if (argc > 3) {
        const QByteArray language(argv[3]);
        if (language != "en" && language != "ru") return 2;
        QFile settingsFile(dir.filePath(QStringLiteral("Morvane.INI")));
        const QByteArray written = "[Options]\nLanguage=" + language + "\nSimple=0\n";
        if (!settingsFile.open(QIODevice::WriteOnly) || settingsFile.write(written) != written.size()) return 1;
    }
    ui::MainWindow mainWindow(FolderEnv(dir.path(), [](const QString&, ui::MessageKind) {}));
    mainWindow.show();
    Child<QSlider>(mainWindow, "levelSlider")->setValue(4);
    play::Inside(mainWindow.Game()).Random().Seed(4);
    Child<QToolButton>(mainWindow, "startButton")->click();
    // A few pieces dropped by the keys, as a player would.
    const Qt::Key moves[] = {Qt::Key_Left,  Qt::Key_Left,  Qt::Key_Left,  Qt::Key_Left, Qt::Key_Right,
                             Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up,   Qt::Key_Left};
    for (int k = 0; k < 10; ++k) {
        QKeyEvent press(QEvent::KeyPress, moves[k], Qt::NoModifier);
        for (int step = 0; step <= k % 5; ++step) QApplication::sendEvent(&mainWindow, &press);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&mainWindow, &down);
        mainWindow.Game().OnGravityTick();
    }
    for (int k = 0; k < 6; ++k) mainWindow.Game().OnGravityTick();
    play::Inside(mainWindow.Game()).SetScore(230);
    play::Inside(mainWindow.Game()).SetCover(234, 270);
    QApplication::processEvents();
    return mainWindow.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

// Morvane: a falling-block puzzle with a reward picture per level.
#include <QApplication>

#include "ui/mainwindow.h"
#include "ui/signalclose.h"

int main(int argc, char* argv[]) {
    // A logout or a kill ends the game as closing its window does, settings and all, from the
    // start: while the window is being made too.
    ui::CloseOnSignals session;
    QApplication app(argc, argv);
    session.Listen();
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.morvane.Morvane"));
    ui::MainWindowEnv env;
    env.sessionEnding = [&session] { return session.Ending(); };
    ui::MainWindow window(env);
    session.Watch(window);
    if (session.Ending()) return 0;
    window.show();
    return QApplication::exec();
}

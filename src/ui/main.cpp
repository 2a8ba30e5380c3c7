// Morvane: a falling-block puzzle with a reward picture per level.
#include <QApplication>

#include <csignal>

#include "ui/mainwindow.h"
#include "ui/signalclose.h"

namespace {

extern "C" void OnFileSizeLimit(int) {}

// A file-size limit (ulimit -f) reached by a save would end the process with SIGXFSZ, before the
// save could report anything or clean up its temporary file. Caught, the signal makes the write
// fail with EFBIG, which the save reports as "file too large". Caught rather than ignored: a
// program the game starts (the desktop's opener) gets the signal's usual effect back at exec.
void ReportFileSizeLimitAsAnError() {
    struct sigaction action {};
    action.sa_handler = OnFileSizeLimit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace

int main(int argc, char* argv[]) {
    ReportFileSizeLimitAsAnError();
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

// Morvane: a falling-block puzzle with a reward picture per level.
#include <QApplication>

#include "ui/mainform.h"
#include "ui/signalclose.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setDesktopFileName(QStringLiteral("org.morvane.Morvane"));
    ui::TMainForm mainForm;
    // A logout or a kill ends the game as closing its window does, settings and all.
    ui::CloseOnSignals closeOnSignals(mainForm);
    mainForm.show();
    return QApplication::exec();
}

// Morvane: a falling-block puzzle with a reward picture per level.
#include <QApplication>

#include "ui/mainform.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setDesktopFileName(QStringLiteral("org.morvane.Morvane"));
    ui::TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}

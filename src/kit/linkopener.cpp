#include "kit/linkopener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace kit {

bool OpenLink(const LinkOpener& opener, const QUrl& url) {
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

QString ShownAddress(const QUrl& url) { return url.scheme() == QLatin1String("mailto") ? url.path() : url.toString(); }

void ShowLinkNotOpened(QWidget* owner, const QString& message, const QUrl& url) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                    message + QStringLiteral("\n\n") + ShownAddress(url), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("LinkNotOpened"));
    // Plain text, so that nothing in an address is taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

}  // namespace kit

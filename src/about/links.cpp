#include "links.h"

#include <QDesktopServices>

namespace about {

namespace {

LinkOpener& CurrentOpener() {
    static LinkOpener opener;
    return opener;
}

}  // namespace

void SetLinkOpener(LinkOpener opener) { CurrentOpener() = std::move(opener); }

void OpenLink(const QUrl& url) {
    if (const LinkOpener& opener = CurrentOpener())
        opener(url);
    else
        QDesktopServices::openUrl(url);
}

const std::array<Sponsor, 4>& Sponsors() {
    // The libraries and the system the game stands on.
    static const std::array<Sponsor, 4> sponsors{{
        {"Qt", "https://www.qt.io/"},
        {"libjpeg-turbo", "https://libjpeg-turbo.org/"},
        {"SimpleIni", "https://github.com/brofield/simpleini"},
        {"Debian", "https://www.debian.org/"},
    }};
    return sponsors;
}

// Both addresses are compiled in, so nothing outside the program can change what a
// click opens.
QString AuthorMail() { return QStringLiteral(MORVANE_AUTHOR_MAIL); }

QUrl AuthorMailUrl() { return QUrl(QStringLiteral("mailto:") + AuthorMail()); }

QString HomePage() { return QStringLiteral(MORVANE_HOME_PAGE); }

QIcon AppIcon() {
    QIcon icon;
    // The sizes a window's title bar and task switcher use, up to double density; the large
    // ones are for the desktop's menus, which take them from the installed icon theme. Every
    // size given here is decoded when the window is shown, so fewer keep the start quick.
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/morvane-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace about

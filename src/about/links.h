// The program's web and mail links: the fixed addresses, and handing one to the desktop,
// which opens it with the user's browser or mail program.
#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

#include <array>
#include <functional>

namespace about {

using LinkOpener = std::function<void(const QUrl&)>;

// Replaces the way addresses reach the desktop (tests record them instead of opening a
// browser); an empty opener restores the desktop's own, QDesktopServices::openUrl.
void SetLinkOpener(LinkOpener opener);

// Hands the address to the desktop and returns at once; what the desktop makes of it
// (no browser, no network) is its affair, so no result is examined.
void OpenLink(const QUrl& url);

struct Sponsor {
    const char* name;
    const char* url;
};

// The four sponsors of the main window's link column, in their order.
const std::array<Sponsor, 4>& Sponsors();

// The author's mail address as shown, and the "mailto:" address a click opens.
QString AuthorMail();
QUrl AuthorMailUrl();

// The program's home page as shown; a click opens the same address.
QString HomePage();

// The program's icon at the sizes a window's title bar and task switcher use.
QIcon AppIcon();

}  // namespace about

// The program's fixed web and mail addresses: the author's mail, the home page and the four
// sponsors; kit::OpenLink hands them to the desktop.
#pragma once

#include <QString>
#include <QUrl>

#include <array>

namespace about {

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

}  // namespace about

#include "links.h"

namespace about {

const std::array<Sponsor, 4>& Sponsors() {
    // The libraries and the system the game stands on.
    static const std::array<Sponsor, 4> sponsors{{
        {"Qt", "https://www.qt.io/"},
        {"libjpeg-turbo", "https://libjpeg-turbo.org/"},
        {"DejaVu", "https://dejavu-fonts.github.io/"},
        {"Debian", "https://www.debian.org/"},
    }};
    return sponsors;
}

// Both addresses are compiled in, so nothing outside the program can change what a
// click opens.
QString AuthorMail() { return QStringLiteral(MORVANE_AUTHOR_MAIL); }

QUrl AuthorMailUrl() { return QUrl(QStringLiteral("mailto:") + AuthorMail()); }

QString HomePage() { return QStringLiteral(MORVANE_HOME_PAGE); }

}  // namespace about

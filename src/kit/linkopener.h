// Handing a web or mail address to the desktop, which opens it with the user's browser or
// mail program. Tests put a recorder in its place.
#pragma once

#include <QUrl>

#include <functional>

namespace kit {

using LinkOpener = std::function<void(const QUrl&)>;

// Replaces the way addresses reach the desktop (tests record them instead of opening a
// browser); an empty opener restores the desktop's own, QDesktopServices::openUrl.
void SetLinkOpener(LinkOpener opener);

// Hands the address to the desktop and returns at once; what the desktop makes of it
// (no browser, no network) is its affair, so no result is examined.
void OpenLink(const QUrl& url);

}  // namespace kit

// Handing a web or mail address to the desktop, which opens it with the user's browser or
// mail program, and the box that says so when the desktop could not. Each window is given its
// opener; tests give one that records instead of starting a browser.
#pragma once

#include <QUrl>

#include <functional>

class QWidget;

namespace kit {

// Hands the address over; answers whether the desktop took it.
using LinkOpener = std::function<bool(const QUrl&)>;

// Hands the address to opener, or where that is empty to the desktop's own
// (QDesktopServices::openUrl), and returns at once, answering whether it was taken (false: no
// program for it). What happens later (no network) is the browser's affair.
bool OpenLink(const LinkOpener& opener, const QUrl& url);

// The address as the player would type or paste it: a mail address without its "mailto:".
QString ShownAddress(const QUrl& url);

// A modal box over `owner` with `message` (in the window's language) and the address under it,
// both selectable, so the player can copy the address.
void ShowLinkNotOpened(QWidget* owner, const QString& message, const QUrl& url);

}  // namespace kit

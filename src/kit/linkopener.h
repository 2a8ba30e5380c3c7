// Handing a web or mail address to the desktop, which opens it with the user's browser or
// mail program, and the box that says so when the desktop could not. Tests put a recorder in
// the desktop's place.
#pragma once

#include <QUrl>

#include <functional>

class QWidget;

namespace kit {

// Hands the address over; answers whether the desktop took it.
using LinkOpener = std::function<bool(const QUrl&)>;

// Replaces the way addresses reach the desktop (tests record them instead of opening a
// browser); an empty opener restores the desktop's own, QDesktopServices::openUrl.
void SetLinkOpener(LinkOpener opener);

// Hands the address to the desktop and returns at once, answering whether the desktop took it
// (false: no program for it). What happens later (no network) is the browser's affair.
bool OpenLink(const QUrl& url);

// The address as the player would type or paste it: a mail address without its "mailto:".
QString ShownAddress(const QUrl& url);

// A modal box over `owner` with `message` (in the window's language) and the address under it,
// both selectable, so the player can copy the address.
void ShowLinkNotOpened(QWidget* owner, const QString& message, const QUrl& url);

}  // namespace kit

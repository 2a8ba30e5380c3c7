// Handing a web or mail address to the desktop, which opens it with the user's browser or
// mail program, and the box that says so when the desktop could not. Each window is given its
// opener; tests give one that records instead of starting a browser.
#pragma once

#include <QUrl>

#include <functional>

class QObject;
class QWidget;

namespace kit {

// Hands the address over; answers whether it was taken. Tests give one that records.
using LinkOpener = std::function<bool(const QUrl&)>;

// The desktop's own opener, a program of its own that finds the user's browser or mail program
// for an address and ends with a failure when there is none.
inline constexpr char DesktopOpener[] = "xdg-open";

// Hands the address to `opener`, and where that is empty starts the desktop's opener with the
// address as its one argument (no shell in between). Returns at once: the game never waits on
// the opener. `notOpened` runs when the address was not taken: at once when `opener` answers
// false, or later, on this thread, when the desktop's opener cannot be started or ends with a
// failure. The running opener belongs to `owner`: nothing is reported once `owner` is gone.
void OpenLink(const LinkOpener& opener, QObject* owner, const QUrl& url, std::function<void()> notOpened);

// The address as the player would type or paste it: a mail address without its "mailto:".
QString ShownAddress(const QUrl& url);

// A modal box over `owner` saying in the language of the moment that the address could not be
// opened, with the address under it, both selectable, so the player can copy the address.
void ShowLinkNotOpened(QWidget* owner, const QUrl& url);

}  // namespace kit

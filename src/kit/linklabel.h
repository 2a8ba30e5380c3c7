// A label that looks like a link (blue, hand cursor) and opens one fixed address when
// clicked; it takes no keyboard focus, so the window keeps every key. On a desktop colour
// scheme where blue cannot be read, it takes the scheme's link colour.
#pragma once

#include <QLabel>
#include <QUrl>

#include "kit/colour.h"
#include "kit/linkopener.h"

namespace kit {

// Blue where blue reads on `window`; otherwise the scheme's link colour, taken lighter or
// darker as far as it needs to read.
QColor LinkColor(QColor window, QColor schemeLink);

class LinkLabel : public QLabel {
    Q_OBJECT

public:
    // `text` is what the label shows, `target` what a click opens; the two are kept apart so
    // that changing the text can never change where the click goes.
    LinkLabel(const QString& text, const QUrl& target, QWidget* parent = nullptr);

    QUrl Target() const { return target; }
    // Where a click hands the address; empty (the start): the desktop's opener.
    void SetOpener(LinkOpener open) { opener = std::move(open); }

Q_SIGNALS:
    // The desktop could not open the address (no program for it, or no opener at all): at once
    // or, from the desktop's opener, once it has ended. The window says so in its language.
    void NotOpened(const QUrl& target);

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void FollowPalette();

    QUrl target;
    LinkOpener opener;
    bool pressed = false;
};

}  // namespace kit

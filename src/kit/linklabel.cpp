#include "kit/linklabel.h"

#include <QMouseEvent>

#include "kit/colour.h"
#include "kit/linkopener.h"

namespace kit {

QColor LinkColor(QColor window, QColor schemeLink) {
    const QColor blue(Qt::blue);
    if (ContrastRatio(blue, window) >= ReadableContrast) return blue;
    if (ContrastRatio(schemeLink, window) >= ReadableContrast) return schemeLink;
    // Towards white on a dark window, towards black on a light one. One of the two always
    // reads, so the walk ends there at the latest.
    const QColor end =
        ContrastRatio(Qt::white, window) >= ContrastRatio(Qt::black, window) ? QColor(Qt::white) : QColor(Qt::black);
    constexpr int Steps = 20;
    for (int k = 1; k < Steps; ++k) {
        const QColor mixed = Mix(schemeLink, end, double(k) / Steps);
        if (ContrastRatio(mixed, window) >= ReadableContrast) return mixed;
    }
    return end;
}

LinkLabel::LinkLabel(const QString& text, const QUrl& url, QWidget* parent) : QLabel(text, parent), target(url) {
    FollowPalette();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
}

// The window colour comes from the parent and the desktop; the link colour follows it,
// also when the desktop's colour scheme changes while the label is shown.
void LinkLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) FollowPalette();
}

void LinkLabel::FollowPalette() {
    const QPalette current = palette();
    const QColor ink = LinkColor(current.color(QPalette::Window), current.color(QPalette::Link));
    // Setting the colour raises another palette change, which then finds nothing to do.
    if (current.color(QPalette::WindowText) == ink && current.isBrushSet(QPalette::Active, QPalette::WindowText))
        return;
    QPalette pal = current;
    pal.setColor(QPalette::WindowText, ink);
    setPalette(pal);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click is a press and a release of the left button over the label, as with a button:
// sliding off before letting go cancels it.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) {
        // The opener's answer may come later; the label, owning the opener, is there to pass it on.
        OpenLink(opener, this, target, [this, url = target] { Q_EMIT NotOpened(url); });
    }
}

// The second press of a double-click belongs to the click already made: the address was
// handed over once, and its release hands over nothing more.
void LinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed = false;
    event->accept();
}

}  // namespace kit

#include "kit/linklabel.h"

#include <QMouseEvent>

#include "kit/linkopener.h"

namespace kit {

LinkLabel::LinkLabel(const QString& text, const QUrl& url, QWidget* parent)
    : QLabel(text, parent), target(url) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click is a press and a release of the left button over the label, as with a button:
// sliding off before letting go cancels it.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) {
        OpenLink(target);
        Q_EMIT Clicked();
    }
}

// The second press of a double-click belongs to the click already made: the address was
// handed over once, and its release hands over nothing more.
void LinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed = false;
    event->accept();
}

}  // namespace kit

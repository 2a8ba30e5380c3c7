#include "kit/screenplace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kit {

namespace {

// One axis: the start that keeps [start, start + length) inside [low, high), moved as little
// as it can be; a length larger than the room starts at `low`.
int Fit(int start, int length, int low, int high) {
    if (length >= high - low) return low;
    return std::clamp(start, low, high - length);
}

// Puts `window`'s frame, of the given edges, at `place` or as near as its screen's available
// area allows. Both are in the window system's logical pixels, so this holds at any scale.
void PlaceOnScreen(QWidget* window, QPoint place, const QMargins& edges) {
    const QRect frame(place, window->size().grownBy(edges));
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = window->screen();
    if (!screen) return;
    const QPoint corner = FramePlace(frame, screen->availableGeometry());
    // setGeometry places the client area, so the frame lands where it was measured, also while
    // the window system has yet to frame the window.
    window->setGeometry(QRect(corner + QPoint(edges.left(), edges.top()), window->size()));
}

}  // namespace

QPoint FramePlace(const QRect& frame, const QRect& available) {
    return QPoint(Fit(frame.x(), frame.width(), available.x(), available.x() + available.width()),
                  Fit(frame.y(), frame.height(), available.y(), available.y() + available.height()));
}

QMargins FrameEdges(const QWidget* window) {
    // QWindow's edges are the ones the window system declares (on X11 the window manager's
    // _NET_FRAME_EXTENTS, read anew whenever it changes); QWidget's copy is renewed later.
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

void OpeningPlace::Showing(QWidget* window, QPoint place) {
    window_ = window;
    place_ = place;
    if (known_) {
        assumed_ = *known_;
    } else if (const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        assumed_ = FrameEdges(owner);
    } else {
        assumed_ = QMargins();
    }
    PlaceOnScreen(window, place, assumed_);
    if (known_) return;
    // The window's first appearance is the first moment its own frame is known.
    awaiting_ = true;
    QWindow* handle = window->windowHandle();
    if (handle && handle != watched_) {
        if (watched_) watched_->removeEventFilter(this);
        watched_ = handle;
        watched_->installEventFilter(this);
    }
}

bool OpeningPlace::eventFilter(QObject* watched, QEvent* event) {
    if (awaiting_ && watched == watched_ && event->type() == QEvent::Expose && watched_->isExposed()) {
        awaiting_ = false;
        known_ = watched_->frameMargins();
        // Placed by edges other than its own, the frame may stand off the screen or off its place.
        if (*known_ != assumed_ && window_->windowState() == Qt::WindowNoState) PlaceOnScreen(window_, place_, *known_);
    }
    return QObject::eventFilter(watched, event);
}

QPoint OpeningPlace::FrameCorner(const QWidget* window) const {
    const QMargins edges = known_.value_or(assumed_);
    return window->geometry().topLeft() - QPoint(edges.left(), edges.top());
}

bool OpeningPlace::FillsScreen(const QWidget* window) const {
    const QScreen* screen = window->screen();
    if (!screen) return false;
    const QSize room = screen->availableGeometry().size().shrunkBy(known_.value_or(assumed_));
    return window->width() >= room.width() && window->height() >= room.height();
}

}  // namespace kit

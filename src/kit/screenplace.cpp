#include "kit/screenplace.h"

#include <QtGui/qguiapplication_platform.h>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <xcb/xcb.h>

namespace kit {

namespace {

// One axis: the start that keeps [start, start + length) inside [low, high), moved as little
// as it can be; a length larger than the room starts at `low`.
int Fit(int start, int length, int low, int high) {
    if (length >= high - low) return low;
    return std::clamp(start, low, high - length);
}

// The frame's edges as an X11 window manager declares them on the window
// (_NET_FRAME_EXTENTS: left, right, top, bottom, in the screen's pixels). Qt keeps its own copy
// of them, and that copy is at times not renewed after the window manager has set them.
std::optional<QMargins> DeclaredEdges(const QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->windowHandle()) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return std::nullopt;
    static const xcb_atom_t extents = [connection] {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }();
    if (extents == XCB_ATOM_NONE) return std::nullopt;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(window->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> edges;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const quint32*>(xcb_get_property_value(reply));
        const qreal scale = window->devicePixelRatioF();
        auto logical = [scale](quint32 pixels) { return int(std::lround(pixels / scale)); };
        edges = QMargins(logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3]));
    }
    std::free(reply);
    return edges;
}

}  // namespace

QPoint FramePlace(const QRect& frame, const QRect& available) {
    return QPoint(Fit(frame.x(), frame.width(), available.x(), available.x() + available.width()),
                  Fit(frame.y(), frame.height(), available.y(), available.y() + available.height()));
}

QMargins FrameEdges(const QWidget* window) {
    if (const std::optional<QMargins> declared = DeclaredEdges(window)) return *declared;
    const QRect frame = window->frameGeometry(), client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

void PlaceOnScreen(QWidget* window, QPoint place, const QMargins& edges) {
    const QRect frame(place, window->size().grownBy(edges));
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = window->screen();
    if (!screen) return;
    const QPoint corner = FramePlace(frame, screen->availableGeometry());
    // setGeometry places the client area, so the frame lands where it was measured, also
    // before the window system has told its edges.
    window->setGeometry(QRect(corner + QPoint(edges.left(), edges.top()), window->size()));
}

void OpeningPlace::Showing(QWidget* window, QPoint place) {
    place_ = place;
    // A frame once seen is the frame the window manager gives this window every time: a
    // hidden window's own report may still be the one it had maximised.
    pending_ = !known_;
    QMargins edges;
    if (known_) {
        edges = *known_;
    } else if (window->parentWidget()) {
        edges = FrameEdges(window->parentWidget()->window());
    }
    PlaceOnScreen(window, place, edges);
    if (!pending_) return;
    // No event says that the frame has become known: the window's own events are watched
    // (Seen), and it is looked for a few times a second for a while.
    if (!polling_) {
        polling_ = true;
        poll_.setInterval(50);
        QObject::connect(&poll_, &QTimer::timeout, window, [this, window] {
            // With no window manager there is no frame to wait for.
            if (!TakeFrame(window) && ++looks_ >= 60) {
                poll_.stop();
                pending_ = false;
            }
        });
    }
    looks_ = 0;
    poll_.start();
}

void OpeningPlace::Seen(QWidget* window, const QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ActivationChange:
    case QEvent::UpdateRequest: TakeFrame(window); break;
    default: break;
    }
}

bool OpeningPlace::TakeFrame(QWidget* window) {
    if (!pending_) return true;
    if (!window->isVisible() || window->windowState() != Qt::WindowNoState) return false;
    // Until the window manager has reported the frame, Qt may answer with none, or with a
    // frame smaller than the window.
    const QMargins edges = FrameEdges(window);
    if (edges.isNull() || edges.left() < 0 || edges.top() < 0 || edges.right() < 0 || edges.bottom() < 0) return false;
    pending_ = false;
    poll_.stop();
    known_ = edges;
    PlaceOnScreen(window, place_, edges);
    return true;
}

QPoint OpeningPlace::FrameCorner(const QWidget* window) const {
    if (!known_) return window->frameGeometry().topLeft();
    return window->geometry().topLeft() - QPoint(known_->left(), known_->top());
}

bool OpeningPlace::FillsScreen(const QWidget* window) const {
    const QScreen* screen = window->screen();
    if (!screen) return false;
    const QSize room = screen->availableGeometry().size().shrunkBy(known_.value_or(QMargins()));
    return window->width() >= room.width() && window->height() >= room.height();
}

}  // namespace kit

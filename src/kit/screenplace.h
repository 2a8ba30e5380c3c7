// Where a top-level window opens: its frame at the place the layout gives it when the whole
// frame fits on the screen there, and otherwise as near to that place as the screen allows.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <optional>

class QEvent;
class QWidget;

namespace kit {

// The top-left corner for `frame` (a window's frame at the place the layout gives it): that
// place when the whole frame lies inside `available`, else the nearest place that puts it
// inside. A frame larger than the area keeps its top and left edges on it, where the title bar
// and the window's menu are.
QPoint FramePlace(const QRect& frame, const QRect& available);

// The edges the window system put around a shown window (title bar, borders); none before.
QMargins FrameEdges(const QWidget* window);

// Puts `window`'s frame at `place` or as near as its screen's available area allows. Both are
// in the window system's logical pixels, so this holds at any scale. `edges` are the frame's
// edges as far as they are known.
void PlaceOnScreen(QWidget* window, QPoint place, const QMargins& edges);

// A window's opening place. A window system with a window manager frames a window only after
// it has been shown the first time, so the frame's edges are guessed then (from the owner's,
// which the window manager drew alike) and the place is taken again as soon as they are known;
// later showings use the edges seen then.
class OpeningPlace {
public:
    // From the window's showEvent, before the window appears: the frame goes to `place`.
    void Showing(QWidget* window, QPoint place);
    // From the window's event(): the first event after a showing that finds the frame known
    // puts the window where the real frame fits.
    void Seen(QWidget* window, const QEvent* event);
    // Where `window`'s frame stands, by the edges seen, which hold while Qt's own report of a
    // frame is still settling after a showing or a change of state.
    QPoint FrameCorner(const QWidget* window) const;
    // Whether `window` fills its screen's available area, as it does maximised, even before Qt
    // has heard of the new state.
    bool FillsScreen(const QWidget* window) const;

private:
    bool TakeFrame(QWidget* window);

    QPoint place_;
    std::optional<QMargins> known_;
    bool pending_ = false;
    QTimer poll_;
    bool polling_ = false;
    int looks_ = 0;
};

}  // namespace kit

// Where a top-level window opens: its frame at the place the layout gives it when the whole
// frame fits on the screen there, and otherwise as near to that place as the screen allows.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <optional>

class QEvent;
class QWidget;
class QWindow;

namespace kit {

// The top-left corner for `frame` (a window's frame at the place the layout gives it): that
// place when the whole frame lies inside `available`, else the nearest place that puts it
// inside. A frame larger than the area keeps its top and left edges on it, where the title bar
// and the window's menu are.
QPoint FramePlace(const QRect& frame, const QRect& available);

// The edges the window system put around a shown window (title bar, borders), as Qt has them
// from it; none before the window has been framed.
QMargins FrameEdges(const QWidget* window);

// A window's opening place. A window system frames a window only once it has been shown, so
// the first showing takes the frame to be as its owner's (which the window system drew alike),
// or none for a window without one, and places the window again, once, when it appears with a
// frame of other edges; later showings use the edges seen then.
class OpeningPlace : public QObject {
public:
    // From the window's showEvent, before the window appears: the frame goes to `place`, or as
    // near as the screen's available area allows.
    void Showing(QWidget* window, QPoint place);
    // Where `window`'s frame stands by the edges seen (or, before the window has appeared, by
    // those it was placed by), which hold while Qt's own record of the frame may still be
    // renewing itself after a showing or a change of state.
    QPoint FrameCorner(const QWidget* window) const;
    // Whether `window` fills its screen's available area, as it does maximised, even before Qt
    // has heard of the new state.
    bool FillsScreen(const QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_ = nullptr;
    QWindow* watched_ = nullptr;
    QPoint place_;
    QMargins assumed_;  // the edges the window was placed by
    std::optional<QMargins> known_;
    bool awaiting_ = false;  // placed by assumed edges, until the window appears
};

}  // namespace kit

// A title bar drawn by the program itself, for the fixed-size windows on a Wayland desktop whose
// compositor leaves the frames to the programs. There Qt draws its own frame, and that frame
// offers minimise, maximise and close to every window, whatever its size and its window hints say.
// This bar offers just what the window's hints ask for, as a window manager does on X11: a close
// button, and a minimise button where the window has the minimise hint; never maximise.
#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace kit {

// Whether Qt frames the windows itself: a Wayland session whose compositor draws no frames
// for its clients, where the player has neither chosen a frame of Qt's
// (QT_WAYLAND_DECORATION) nor turned frames off (QT_WAYLAND_DISABLE_WINDOWDECORATION).
// Asked once; the answer holds for the whole run.
bool QtFramesWindows();

// One button of the title bar.
class FrameButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Minimise, Close };
    FrameButton(Kind kind, QWidget* parent);
    Kind kind() const { return kind_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
};

class TitleBar : public QWidget {
    Q_OBJECT
public:
    // The bar lies along the top of `window`, which it follows in width, title and activation.
    explicit TitleBar(QWidget* window);

    // Null where the window's hints ask for no minimise button.
    FrameButton* MinimiseButton() const { return minimise_; }
    FrameButton* CloseButton() const { return close_; }

    static constexpr int BarHeight = 30;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButtons();

    QWidget* window_;
    FrameButton* minimise_ = nullptr;
    FrameButton* close_ = nullptr;
};

// Gives `window` (a top-level window of fixed size, not yet shown) a title bar of its own and no
// frame from Qt: everything in it moves down by the bar's height and the window grows by as
// much. Returns the bar.
TitleBar* AddTitleBar(QWidget* window);

// The same where Qt would frame the window itself (see QtFramesWindows); elsewhere the window
// keeps the frame of the window system and this returns null.
TitleBar* TitleBarWhereQtFrames(QWidget* window);

}  // namespace kit

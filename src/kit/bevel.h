// Bevels: the one-pixel lowered box that frames an area, and the panel set into a window
// with a bevel on each side of its edge.
#pragma once

#include <QFrame>
#include <QWidget>

namespace kit {

// A one-pixel lowered box drawn over whatever lies under it; it takes no mouse or keys. Only its
// edge is its own (a mask), so drawing inside the box never repaints it.
class Bevel : public QWidget {
public:
    explicit Bevel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// A panel with a lowered outer and a raised inner bevel: a raised plate set into the window.
// With a single-line border, a one-pixel line in the frame colour runs around both bevels.
class BevelPanel : public QFrame {
public:
    enum class Border { None, SingleLine };

    explicit BevelPanel(QWidget* parent, Border border = Border::None);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Border border_;
};

}  // namespace kit

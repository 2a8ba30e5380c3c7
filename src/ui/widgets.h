// Small controls of the main window: the lowered bevel and the canvas that shows the
// drawing surface.
#pragma once

#include <QWidget>

#include "play/surface.h"

namespace ui {

// A one-pixel lowered box drawn over whatever lies under it.
class Bevel : public QWidget {
public:
    explicit Bevel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The client area: shows the surface and updates only the rectangles drawn on it.
class Canvas : public QWidget {
public:
    Canvas(QWidget* parent, play::Surface& surface);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    play::Surface& surface_;
};

}  // namespace ui

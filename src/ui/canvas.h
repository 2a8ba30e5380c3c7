// The main window's client area: the canvas that shows the drawing surface the game draws on.
#pragma once

#include <QWidget>

#include "play/surface.h"

namespace ui {

// Shows the surface and updates only the rectangles drawn on it.
class Canvas : public QWidget {
public:
    Canvas(QWidget* parent, play::Surface& surface);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    play::Surface& surface_;
};

}  // namespace ui

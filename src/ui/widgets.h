// Small controls of the main window: the lowered bevel, the sunken read-out, the
// clickable link label, the cover panel and the canvas that shows the drawing surface.
#pragma once

#include <QFrame>
#include <QLabel>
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

// A label that answers a mouse click, in blue with the hand cursor.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent);
Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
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

#include "rewards/pictureview.h"

#include "rewards/placement.h"

#include <QPaintEvent>
#include <QPainter>

namespace rewards {

namespace {
// The main window's picture area; the view's natural size before it holds a picture.
constexpr QSize DefaultArea(345, 500);
}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // Only the picture is painted: where it is smaller than the area, whatever lies under
    // the view shows (the window's background, or the bevel that frames the area).
}

void PictureView::SetPicture(const QImage& image) {
    picture = image;
    update();
}

const QImage& PictureView::Picture() const { return picture; }

QSize PictureView::sizeHint() const { return picture.isNull() ? DefaultArea : picture.size(); }

void PictureView::paintEvent(QPaintEvent*) {
    if (picture.isNull()) return;
    QPainter painter(this);
    // The painter clips to the widget, which cuts off whatever overhangs the area. The image
    // is drawn at its own logical size; at a device pixel ratio above 1 each pixel becomes a
    // block of device pixels, without smoothing, so edges stay crisp.
    painter.drawImage(PlacementOffset(size(), picture.size()), picture);
}

}  // namespace rewards

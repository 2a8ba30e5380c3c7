// Where a reward picture sits in the area that shows it: centred at its own size, never
// scaled, so a picture a pixel or two larger than its area loses its edges.
#pragma once

#include <QPoint>
#include <QSize>

namespace rewards {

// Offset of a w x h picture in a W x H area: ((W - w) / 2, (H - h) / 2), halving toward zero.
QPoint PlacementOffset(QSize area, QSize picture);

}  // namespace rewards

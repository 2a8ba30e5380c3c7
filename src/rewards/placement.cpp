#include "rewards/placement.h"

namespace rewards {

QPoint PlacementOffset(QSize area, QSize picture) {
    // C++ integer division truncates toward zero, which is the rule we want: a picture one
    // pixel taller than its area keeps its top row and loses its bottom one.
    return QPoint((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2);
}

}  // namespace rewards

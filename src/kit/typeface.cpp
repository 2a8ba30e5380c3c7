#include "kit/typeface.h"

#include <QStringList>

namespace kit {

QFont Typeface(int pixelHeight, bool bold) {
    // A condensed sans face keeps the layout's narrow columns; plain DejaVu Sans otherwise.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace kit

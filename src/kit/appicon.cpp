#include "kit/appicon.h"

namespace kit {

QIcon AppIcon() {
    QIcon icon;
    // The sizes a window's title bar and task switcher use, up to double density; the large
    // ones are for the desktop's menus, which take them from the installed icon theme. Every
    // size given here is decoded when the window is shown, so fewer keep the start quick.
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/morvane-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace kit

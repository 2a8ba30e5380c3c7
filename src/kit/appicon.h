// The program's icon, carried inside the program, for the title bars of its windows.
#pragma once

#include <QIcon>

namespace kit {

// The program's icon at the sizes a window's title bar and task switcher use.
QIcon AppIcon();

}  // namespace kit

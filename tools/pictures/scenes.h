// The fifteen reward scenes, one per level, each painted from its own fixed seed so the
// same picture comes out on every run.
#pragma once

#include <QImage>
#include <QSize>

namespace scenes {

constexpr int Count = 15;

// The exact size of picture n (1..Count) as the program expects it.
QSize PictureSize(int n);

// Paints scene n at PictureSize(n), opaque.
QImage Paint(int n);

}  // namespace scenes

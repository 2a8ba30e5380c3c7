# The program's icons and the About picture travel inside the program as resources
# ":/icons/morvane-N.png" and ":/about/program.png"; tools/icons makes them.
set(about_icon_files)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND about_icon_files ${PROJECT_SOURCE_DIR}/assets/icons/morvane-${size}.png)
endforeach()
qt_add_resources(morvane_about about_icons
  PREFIX /icons
  BASE ${PROJECT_SOURCE_DIR}/assets/icons
  FILES ${about_icon_files}
  OPTIONS --no-compress)
qt_add_resources(morvane_about about_picture
  PREFIX /about
  BASE ${PROJECT_SOURCE_DIR}/assets/about
  FILES ${PROJECT_SOURCE_DIR}/assets/about/program.png
  OPTIONS --no-compress)

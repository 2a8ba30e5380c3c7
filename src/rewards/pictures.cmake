# The fifteen reward pictures travel inside the program as resources ":/pictures/N.jpg".
# They are made by tools/pictures and committed; the build only packs them.
set(reward_picture_dir ${PROJECT_SOURCE_DIR}/assets/pictures)
set(reward_pictures)
foreach(n RANGE 1 15)
  list(APPEND reward_pictures ${reward_picture_dir}/${n}.jpg)
endforeach()
# JPEG data does not shrink any further, so rcc is told not to try.
qt_add_resources(morvane_rewards reward_pictures
  PREFIX /pictures
  BASE ${reward_picture_dir}
  FILES ${reward_pictures}
  OPTIONS --no-compress)

# The fuzz checks as a library, shared by the libFuzzer build in this folder and by the replay
# test of the ordinary build. Expects the targets morvane_settings and morvane_rewards.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FUZZ_TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
add_library(morvane_fuzz_checks STATIC ${CMAKE_CURRENT_LIST_DIR}/checks.cpp ${CMAKE_CURRENT_LIST_DIR}/checks.h)
target_include_directories(morvane_fuzz_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(morvane_fuzz_checks
  PUBLIC morvane_settings morvane_rewards Qt6::Core Qt6::Gui
  PRIVATE PkgConfig::FUZZ_TURBOJPEG)

# The language level, build type, output folder and warnings every Morvane build shares
# (the program's and the fuzzers'). Qt must be found before this is included.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

qt_standard_project_setup()
# That setup also gives every installed program a RUNPATH of $ORIGIN and $ORIGIN/../lib/<arch>,
# for shared libraries installed beside it. The game links its own libraries statically and
# finds Qt where the system keeps it, so the installed program carries none (a search path of
# its own would let a library beside it take the place of the system's). An install RUNPATH
# given on the command line is kept.
unset(CMAKE_INSTALL_RPATH)
# Warnings are errors where the build is configured with -DCMAKE_COMPILE_WARNING_AS_ERROR=ON,
# as CI does.
add_compile_options(-Wall -Wextra -Wshadow)
add_compile_definitions(QT_NO_KEYWORDS)

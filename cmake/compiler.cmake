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
# Warnings are errors where the build is configured with -DCMAKE_COMPILE_WARNING_AS_ERROR=ON,
# as CI does.
add_compile_options(-Wall -Wextra -Wshadow)
add_compile_definitions(QT_NO_KEYWORDS)

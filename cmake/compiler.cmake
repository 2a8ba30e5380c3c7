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
add_compile_options(-Wall -Wextra -Wshadow)
# Warnings are errors in CI (CI=true). -DMORVANE_WERROR=ON or OFF decides instead: debian/rules
# turns it off, since a distribution's compiler may be newer than ours and warn of more.
if(DEFINED MORVANE_WERROR)
  set(morvane_werror ${MORVANE_WERROR})
elseif("$ENV{CI}" STREQUAL "true")
  set(morvane_werror ON)
else()
  set(morvane_werror OFF)
endif()
if(morvane_werror)
  add_compile_options(-Werror)
endif()
add_compile_definitions(QT_NO_KEYWORDS)

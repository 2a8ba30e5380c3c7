# The fuzz checks as a library, shared by the libFuzzer build in this folder and by the replay
# test of the ordinary build. Expects the targets morvane_files and morvane_pictures.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FUZZ_TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
add_library(morvane_fuzz_checks STATIC ${CMAKE_CURRENT_LIST_DIR}/checks.cpp ${CMAKE_CURRENT_LIST_DIR}/checks.h)
target_include_directories(morvane_fuzz_checks PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(morvane_fuzz_checks
  PUBLIC morvane_files morvane_pictures Qt6::Core Qt6::Gui
  PRIVATE PkgConfig::FUZZ_TURBOJPEG)

# morvane_check_fuzz_links(TARGET): stops the configuration when TARGET links, itself or through
# any library it links, a widget or display library (Qt Widgets, xcb, X11, Wayland) or a module of
# the game's windows. Reading files and decoding pictures needs none of them; Qt Gui's images and
# libjpeg-turbo are all the decoder takes.
function(morvane_check_fuzz_links target)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    # Generator expressions that only wrap a name, as Qt's and CMake's own targets use them.
    string(REGEX REPLACE "^\\$<(LINK_ONLY|TARGET_NAME_IF_EXISTS):(.*)>$" "\\2" item "${item}")
    # CMake's marks of the directory a link was named in are no libraries.
    if(item STREQUAL "" OR item MATCHES "^::@" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${item}")
    if(TARGET "${item}")
      get_target_property(aliased "${item}" ALIASED_TARGET)
      if(aliased)
        list(APPEND queue "${aliased}")
      endif()
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(links "${item}" ${property})
        if(links)
          list(APPEND queue ${links})
        endif()
      endforeach()
    endif()
  endwhile()
  set(forbidden "")
  foreach(item IN LISTS seen)
    if(item MATCHES "Widgets|xcb|X11|wayland|^morvane_(kit|rewards|play|about|ui)$")
      list(APPEND forbidden "${item}")
    endif()
  endforeach()
  if(forbidden)
    message(FATAL_ERROR "${target} links what no fuzzer needs: ${forbidden}")
  endif()
  list(REMOVE_ITEM seen "${target}")
  list(FILTER seen EXCLUDE REGEX "^\\$<")
  list(JOIN seen " " links)
  message(STATUS "${target} links no widget or display library: ${links}")
endfunction()

# The sanitizer build (-DMORVANE_SANITIZE=ON): AddressSanitizer and UndefinedBehaviorSanitizer
# in everything compiled, LeakSanitizer at every exit, and libraries loaded at run time kept
# loaded until then (cmake/keeploaded.cpp says why).
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

add_library(morvane_keep_libraries_loaded OBJECT ${CMAKE_CURRENT_LIST_DIR}/keeploaded.cpp)

# morvane_keep_libraries_loaded_in_programs(DIRECTORY): links the above into every program made
# in DIRECTORY and the directories below it. Run once every program has been made.
function(morvane_keep_libraries_loaded_in_programs directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE morvane_keep_libraries_loaded)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    morvane_keep_libraries_loaded_in_programs(${subdirectory})
  endforeach()
endfunction()

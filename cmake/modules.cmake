# morvane_module_headers(TARGET): the headers of the module in the current folder are reached as
# "<folder>/<name>.h", by the module itself and by whatever links it, and through it no other
# folder of src/ is reachable: a module includes only the modules it links, which lie below it.
function(morvane_module_headers target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/modules/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# cmake -DLUPDATE=... -DLRELEASE=... -DSOURCES=<src folder> -DTS_FILE=<committed .ts>
#       -DSCRATCH=<folder> -DOPTIONS=<lupdate options> -P check_translations.cmake
# Fails when lupdate would change the committed translation file, or when lrelease finds a text
# in it unfinished or untranslated.
foreach(name LUPDATE LRELEASE SOURCES TS_FILE SCRATCH)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "${name} is not given")
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
get_filename_component(ts_name "${TS_FILE}" NAME)
set(scratch_ts "${SCRATCH}/${ts_name}")
file(COPY_FILE "${TS_FILE}" "${scratch_ts}")

execute_process(COMMAND "${LUPDATE}" ${OPTIONS} "${SOURCES}" -ts "${scratch_ts}"
  RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result}):\n${said}")
endif()
file(READ "${TS_FILE}" committed)
file(READ "${scratch_ts}" updated)
if(NOT committed STREQUAL updated)
  message("lupdate said:\n${said}")
  # What lupdate would change in the file, as it is.
  execute_process(COMMAND diff -u "${TS_FILE}" "${scratch_ts}")
  message(FATAL_ERROR "${ts_name} does not match the texts of the program: translate what lupdate "
    "added (cmake --build <build> --target update_translations brings the file up to date)")
endif()

execute_process(COMMAND "${LRELEASE}" "${scratch_ts}" -qm "${SCRATCH}/check.qm"
  RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lrelease failed (${result}):\n${said}")
endif()
if(NOT said MATCHES "Generated ([0-9]+) translation\\(s\\) \\(([0-9]+) finished and 0 unfinished\\)"
   OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2 OR CMAKE_MATCH_1 EQUAL 0 OR said MATCHES "untranslated")
  message(FATAL_ERROR "${ts_name} has texts without their translation:\n${said}")
endif()
# lrelease takes an empty translation that is not marked unfinished for a finished one.
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation[^>/]*(/>|>[ \t\r\n]*</translation>)"
  empty "${updated}")
if(empty)
  string(REPLACE ";" "\n" empty "${empty}")
  message(FATAL_ERROR "${ts_name} has empty translations:\n${empty}")
endif()
message(STATUS "${ts_name} is up to date, every text translated:\n${said}")

# cmake -DLUPDATE=... -DLRELEASE=... -DSOURCES=<src folder> -DTS_FILE=<committed .ts>
#       -DSCRATCH=<folder> -DOPTIONS=<lupdate options> -P check_translations.cmake
# Fails when lupdate would change the committed translation file's texts, contexts or translator
# comments (not where the texts stand in the sources), or when lrelease finds a text in it
# unfinished or untranslated; and when a text has no place in the sources recorded, where Qt
# Linguist shows a translator the code around it.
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
# Where a text stands in the sources moves with every edit above it; the texts, their contexts
# and their translator comments are what must match. update_translations brings the places up
# to date with the rest.
string(REGEX REPLACE "[ \t]*<location [^>]*/>\r?\n" "" committed_texts "${committed}")
string(REGEX REPLACE "[ \t]*<location [^>]*/>\r?\n" "" updated_texts "${updated}")
if(NOT committed_texts STREQUAL updated_texts)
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
string(REGEX MATCHALL "<message[ >]" messages "${committed}")
string(REGEX MATCHALL "<message[ >][ \t\r\n]*<location " placed "${committed}")
list(LENGTH messages message_count)
list(LENGTH placed placed_count)
if(NOT message_count EQUAL placed_count)
  message(FATAL_ERROR "${ts_name}: ${placed_count} of ${message_count} texts say where they are in the sources; "
    "cmake --build <build> --target update_translations records the places")
endif()
message(STATUS "${ts_name} is up to date, every text translated and placed:\n${said}")

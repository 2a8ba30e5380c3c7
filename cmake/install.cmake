# Installation: the game and its desktop launcher, menu entry, AppStream data, icons, manual pages
# and Debian's copyright and changelog files. The Debian package (debian/, dpkg-buildpackage)
# installs through these same rules.
include(GNUInstallDirs)

set(MORVANE_APP_ID org.morvane.Morvane)
set(MORVANE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(MORVANE_PACKAGING_BINARY_DIR ${PROJECT_BINARY_DIR}/packaging)
set(MORVANE_DEBIAN_CHANGELOG ${PROJECT_SOURCE_DIR}/debian/changelog)
# Debian keeps games in /usr/games; GNUInstallDirs has no folder for them.
set(MORVANE_INSTALL_GAMESDIR games CACHE STRING
  "Folder of the game and its launcher: relative to the install prefix, or absolute")

if(TARGET morvane)
  install(TARGETS morvane RUNTIME DESTINATION ${MORVANE_INSTALL_GAMESDIR})
endif()
# The menu entry starts the game through the launcher, which gives it a fixed folder for
# its progress file; the launcher finds the game beside itself.
install(PROGRAMS ${MORVANE_PACKAGING_DIR}/morvane-launcher DESTINATION ${MORVANE_INSTALL_GAMESDIR})

# The menu entry names the launcher by its full path, and that is known only when installing:
# `cmake --install --prefix DIR` and the package (under /usr) each choose their own prefix.
set(desktop_entry ${MORVANE_PACKAGING_BINARY_DIR}/install/${MORVANE_APP_ID}.desktop)
install(CODE "
  set(games_dir [[${MORVANE_INSTALL_GAMESDIR}]])
  if(NOT IS_ABSOLUTE \"\${games_dir}\")
    set(games_dir \"\${CMAKE_INSTALL_PREFIX}/\${games_dir}\")
  endif()
  set(MORVANE_LAUNCHER \"\${games_dir}/morvane-launcher\")
  configure_file([[${MORVANE_PACKAGING_DIR}/${MORVANE_APP_ID}.desktop.in]] [[${desktop_entry}]] @ONLY)
")
install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The metainfo names the home page, which the build may set.
configure_file(${MORVANE_PACKAGING_DIR}/${MORVANE_APP_ID}.metainfo.xml.in
  ${MORVANE_PACKAGING_BINARY_DIR}/${MORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${MORVANE_PACKAGING_BINARY_DIR}/${MORVANE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/morvane-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${MORVANE_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/morvane.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${MORVANE_APP_ID}.svg)

# Manual pages and the changelog, compressed as Debian expects (best compression, no name or
# time stamp in the header, so that the same text gives the same file). They are made when the
# build is configured, and again whenever their sources change.
find_program(MORVANE_GZIP gzip REQUIRED)
function(morvane_gzip input output)
  execute_process(COMMAND ${MORVANE_GZIP} -9nc ${input} OUTPUT_FILE ${output} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${input}")
  endif()
endfunction()

foreach(page morvane morvane-launcher)
  set(page_file ${MORVANE_PACKAGING_BINARY_DIR}/man/${page}.6)
  configure_file(${MORVANE_PACKAGING_DIR}/man/${page}.6.in ${page_file} @ONLY)
  morvane_gzip(${page_file} ${page_file}.gz)
  install(FILES ${page_file}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

# The copyright file and the changelog are the Debian package's own, kept in debian/, so that
# the package and `cmake --install` never disagree. Debian's documentation folder is named after
# the package, in lower case.
set(MORVANE_INSTALL_DEBDOCDIR ${CMAKE_INSTALL_DATADIR}/doc/morvane)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MORVANE_DEBIAN_CHANGELOG})
morvane_gzip(${MORVANE_DEBIAN_CHANGELOG} ${MORVANE_PACKAGING_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${MORVANE_PACKAGING_BINARY_DIR}/changelog.gz
  DESTINATION ${MORVANE_INSTALL_DEBDOCDIR})

# Installation: the game, its desktop launcher, menu entry, AppStream data and icons,
# and the Debian package made from them with `cpack -G DEB`.
include(GNUInstallDirs)

set(MORVANE_APP_ID org.morvane.Morvane)
set(MORVANE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

if(TARGET morvane)
  install(TARGETS morvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The menu entry starts the game through the launcher, which gives it a fixed folder for
# its progress file; the launcher finds the game beside itself.
install(PROGRAMS ${MORVANE_PACKAGING_DIR}/morvane-launcher DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MORVANE_PACKAGING_DIR}/${MORVANE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The metainfo names the home page, which the build may set.
configure_file(${MORVANE_PACKAGING_DIR}/${MORVANE_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${MORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${MORVANE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/morvane-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${MORVANE_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/morvane.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${MORVANE_APP_ID}.svg)

include(${MORVANE_PACKAGING_DIR}/cpack.cmake)

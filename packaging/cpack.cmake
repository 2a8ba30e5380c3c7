# The Debian package: `cpack -G DEB` in a build folder makes morvane_VERSION_ARCH.deb, a native
# package (its version has no Debian revision). scripts/package-check.sh builds it and checks it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "The Morvane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle with a reward picture per level")
set(CPACK_PACKAGE_HOMEPAGE_URL ${MORVANE_HOME_PAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Morvane developers <${MORVANE_AUTHOR_MAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The summary above is the synopsis line; CPack indents this text beneath it.
set(CPACK_PACKAGE_DESCRIPTION
"Seven pieces of four blocks fall into a well fourteen blocks wide; every
full row is removed for points. Beside the well each level has a picture
under a cover that every point shrinks; an uncovered picture completes the
level and the pieces fall faster. Fifteen levels, a viewer for the pictures
won, and an English and a Russian interface.")
# dpkg-shlibdeps (package dpkg-dev) reads the libraries the game links and declares them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt chooses its Wayland platform in a Wayland session when the plugin is there; without it
# the game falls back to XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)

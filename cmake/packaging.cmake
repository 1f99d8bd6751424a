# Desktop integration and the Debian package: `cmake --install build` puts the game, its
# content, the menu entry and the icon under the prefix; `cpack -G DEB` (in the build
# folder) packs the same into a .deb for /usr.

include(GNUInstallDirs)
install(FILES "${CMAKE_SOURCE_DIR}/app/desktop/truckgame.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/app/desktop/truckgame.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

set(CPACK_PACKAGE_NAME truckgame)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Truck driving game: hook up trailers, haul them, deliver them")
set(CPACK_PACKAGE_CONTACT "Truck Game developers <truckgame@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links come from dpkg-shlibdeps; the UI font is read by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)

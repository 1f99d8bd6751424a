# Installation and the Debian package: `cmake --install build` puts the game, its content, the
# menu entry, the icons, the AppStream metainfo and the manual page under the prefix; `cpack -G
# DEB` (in the build folder) packs the same into a .deb for /usr, laid out as Debian lays out
# its games: the executable in /usr/games, its private window module in /usr/lib/games/truckgame
# (outside the linker's search path, so the package needs no ldconfig), its data in
# /usr/share/truckgame.

include(GNUInstallDirs)

set(TRUCK_INSTALL_BINDIR games CACHE STRING "Folder below the prefix that the executable installs to")
set(TRUCK_PACKAGE_MAINTAINER "Truck Game developers <truckgame@example.org>" CACHE STRING
    "Maintainer of the Debian package: a name and a mail address")
# The AppStream metainfo links the screenshots below this address (docs/images/ of the tree).
set(TRUCK_HOMEPAGE "https://truckgame.example.org" CACHE STRING "The game's web page")
set(TRUCK_SCREENSHOT_URL "${TRUCK_HOMEPAGE}/images" CACHE STRING
    "Web folder holding the README's screenshots (docs/images/), linked from the metainfo")
# The date of the release the metainfo names, as the changelog's latest entry has it.
set(TRUCK_RELEASE_DATE 2027-01-03)

set(truck_pkg_src "${CMAKE_SOURCE_DIR}/cmake/debian")
set(truck_pkg_out "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${truck_pkg_out}")

# The menu entry starts the installed executable by its full path (the games folder is on
# the search path of users' shells, not of every desktop session). The prefix is the one of
# the install that runs, so a user install under ~/.local and the package (/usr) both point
# at their own executable.
set(truck_desktop_dir "${CMAKE_INSTALL_DATADIR}/applications")
install(CODE "
    set(dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${truck_desktop_dir}/truckgame.desktop\")
    message(STATUS \"Installing: \${dest}\")
    file(READ \"${CMAKE_SOURCE_DIR}/app/desktop/truckgame.desktop\" entry)
    string(REGEX REPLACE \"\\nExec=[^\\n]*\" \"\\nExec=\${CMAKE_INSTALL_PREFIX}/${TRUCK_INSTALL_BINDIR}/truckgame\" entry \"\${entry}\")
    file(WRITE \"\${dest}\" \"\${entry}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${dest}\")
")

# Icons: the SVG for scalable themes and PNGs rendered from it at the sizes menus and
# software centres ask for.
find_program(TRUCK_RSVG_CONVERT rsvg-convert)
if(NOT TRUCK_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert (package librsvg2-bin, installed by scripts/setup) renders the game's icons")
endif()
set(truck_icon_svg "${CMAKE_SOURCE_DIR}/app/desktop/truckgame.svg")
set(truck_icon_pngs "")
foreach(size 48 64 128 256)
    set(png "${truck_pkg_out}/icons/${size}x${size}/truckgame.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${truck_pkg_out}/icons/${size}x${size}"
        COMMAND "${TRUCK_RSVG_CONVERT}" --width ${size} --height ${size} --output "${png}" "${truck_icon_svg}"
        DEPENDS "${truck_icon_svg}"
        COMMENT "Rendering the ${size} pixel icon" VERBATIM)
    list(APPEND truck_icon_pngs "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${truck_icon_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# Manual page and changelog, compressed as Debian ships them: maximum compression, no name or
# time stamp inside, so the same source gives the same bytes.
function(truck_gzip src out)
    add_custom_command(OUTPUT "${out}"
        COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh "${src}" "${out}"
        DEPENDS "${src}" VERBATIM)
endfunction()
truck_gzip("${CMAKE_SOURCE_DIR}/docs/truckgame.6" "${truck_pkg_out}/truckgame.6.gz")
truck_gzip("${truck_pkg_src}/changelog" "${truck_pkg_out}/changelog.gz")
install(FILES "${truck_pkg_out}/truckgame.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${truck_pkg_out}/changelog.gz" "${truck_pkg_src}/copyright"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

configure_file("${CMAKE_SOURCE_DIR}/app/desktop/truckgame.metainfo.xml.in"
               "${truck_pkg_out}/org.example.truckgame.metainfo.xml" @ONLY)
install(FILES "${truck_pkg_out}/org.example.truckgame.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

add_custom_target(truckgame_package_files ALL DEPENDS ${truck_icon_pngs} "${truck_pkg_out}/truckgame.6.gz"
                  "${truck_pkg_out}/changelog.gz")
# Building the game alone (--target truckgame) also makes what its install needs.
add_dependencies(truckgame truckgame_package_files)

# The game, its window module and its content. The executable finds both relative to its own
# folder (app/cli/game_app.cpp, app/desktop/window_module_loader.cpp).
install(TARGETS truckgame RUNTIME DESTINATION "${TRUCK_INSTALL_BINDIR}")
if(TARGET truckgame_window)
    install(TARGETS truckgame_window LIBRARY DESTINATION lib/games/truckgame)
endif()
# The notes for level authors stay in the source tree.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION share/truckgame/content PATTERN README.md EXCLUDE)

set(CPACK_PACKAGE_NAME truckgame)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "truck driving game: hook up trailers, haul them, deliver them")
# The extended description; CPack puts the summary above it.
set(CPACK_PACKAGE_DESCRIPTION "Take a heavy truck through short levels against the clock: drive to a
parking bay to hook up a trailer or a tanker, haul it along a course with
traffic, weather, hazards and water, and deliver it at the drop point.
.
Two modes, outdoor and indoor, of fifteen levels each; a delivery pays coins
and opens the next level, and coins buy three more trucks in the showroom.
The game plays with the keyboard, a game controller or the mouse.")
set(CPACK_PACKAGE_CONTACT "${TRUCK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TRUCK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TRUCK_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package is installed with the prefix /usr into a staging folder (DESTDIR), so what the
# install writes of the prefix (the menu entry's Exec) names /usr, not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX "${CPACK_PACKAGING_INSTALL_PREFIX}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Control files with the permissions dpkg expects (0644 and 0755), whatever the umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the binary links come from dpkg-shlibdeps; the UI font is read by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)

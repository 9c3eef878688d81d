# Install rules and the Debian package. `cmake --install build --prefix P` gives:
#   P/bin/crayon-corner
#   P/share/crayon-corner/...                      every asset (found from bin/ at run time)
#   P/share/applications/<id>.desktop              the desktop entry
#   P/share/metainfo/<id>.metainfo.xml             AppStream metadata for app centres
#   P/share/icons/hicolor/<size>/apps/<id>.png|svg the icon, 16 to 512 px and scalable
#   P/share/doc/crayon-corner/                     copyright, changelog and the fonts' licence
#   P/share/man/man6/crayon-corner.6.gz            the manual page

set(CC_DESKTOP_DIR "${CMAKE_SOURCE_DIR}/app/desktop")
# Where app centres fetch the screenshots the AppStream file lists (docs/screenshots/ as published).
set(CC_HOMEPAGE "https://crayoncorner.org" CACHE STRING "The game's home page")
set(CC_SCREENSHOTS_URL "${CC_HOMEPAGE}/screenshots" CACHE STRING "Where docs/screenshots/ is published")
set(CC_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/crayon-corner")

install(TARGETS crayon-corner RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The hand-drawn sources the pictures are made from stay in the source tree.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${CC_DATA_DIR}"
        PATTERN "src" EXCLUDE)

configure_file("${CC_DESKTOP_DIR}/crayon-corner.desktop.in" "${CMAKE_BINARY_DIR}/${CC_APP_ID}.desktop" @ONLY)
configure_file("${CC_DESKTOP_DIR}/crayon-corner.metainfo.xml.in" "${CMAKE_BINARY_DIR}/${CC_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/${CC_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/${CC_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

foreach(size 16 32 48 64 128 256 512)
  install(FILES "${CC_DESKTOP_DIR}/icons/${CC_APP_ID}-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${CC_APP_ID}.png")
endforeach()
install(FILES "${CC_DESKTOP_DIR}/icons/${CC_APP_ID}.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The manual page, compressed as Debian's policy and man-db expect.
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/crayon-corner.6.gz"
                   COMMAND sh -c "gzip -9 -n -c \"$1\" >\"$2\"" sh "${CC_DESKTOP_DIR}/crayon-corner.6"
                           "${CMAKE_BINARY_DIR}/crayon-corner.6.gz"
                   DEPENDS "${CC_DESKTOP_DIR}/crayon-corner.6" VERBATIM)
add_custom_target(manpage DEPENDS "${CMAKE_BINARY_DIR}/crayon-corner.6.gz")
add_dependencies(crayon-corner manpage)  # so building the game alone is enough to install it
install(FILES "${CMAKE_BINARY_DIR}/crayon-corner.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The changelog, in Debian's format and compressed, where a native package keeps it.
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/changelog.gz"
                   COMMAND sh -c "gzip -9 -n -c \"$1\" >\"$2\"" sh "${CC_DESKTOP_DIR}/changelog"
                           "${CMAKE_BINARY_DIR}/changelog.gz"
                   DEPENDS "${CC_DESKTOP_DIR}/changelog" VERBATIM)
add_custom_target(changelog DEPENDS "${CMAKE_BINARY_DIR}/changelog.gz")
add_dependencies(crayon-corner changelog)
install(FILES "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION "${CC_DOC_DIR}")

install(FILES "${CC_DESKTOP_DIR}/copyright" "${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-Andika.txt"
        DESTINATION "${CC_DOC_DIR}")

# `make package` (cpack -G DEB in the build folder): the install above under /usr.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "crayon-corner")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Crayon Corner developers")
# A maintainer is a name and an address.
set(CC_MAINTAINER "The Crayon Corner developers <developers@crayoncorner.org>" CACHE STRING
    "The package's maintainer, as Name <address>")
set(CPACK_PACKAGE_CONTACT "${CC_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CC_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learning game for young children: tracing, painting, matching")
# Lines of the long description stay under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "A touch-screen learning game for children of two to six. From one menu
a child traces letters and digits with a finger in fourteen pencil colours,
colours one of 52 line pictures or an empty page, and plays a memory game of
picture pairs in three sizes. Every tracing and painting is kept for the next
visit. Nothing to read, nothing to fail, and no advertising.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CC_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A learning program whose binary is in /usr/bin, where `make install` puts it too (and
# where ~/.local/bin is on a family's PATH): Debian's section for it is education,
# since games keep their binaries in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
# The dependencies come from the shared libraries the game links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

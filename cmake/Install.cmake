# Install rules and the Debian package. `cmake --install build --prefix P` gives:
#   P/bin/crayon-corner
#   P/share/crayon-corner/...                      every asset (found from bin/ at run time)
#   P/share/applications/<id>.desktop              the desktop entry
#   P/share/metainfo/<id>.metainfo.xml             AppStream metadata for app centres
#   P/share/icons/hicolor/<size>/apps/<id>.png|svg the icon
#   P/share/doc/crayon-corner/                     copyright and the fonts' licence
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

foreach(size 64 128 256 512)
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

install(FILES "${CC_DESKTOP_DIR}/copyright" "${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-Andika.txt"
        DESTINATION "${CC_DOC_DIR}")

# `make package` (cpack -G DEB in the build folder): the install above under /usr.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "crayon-corner")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Crayon Corner developers")
set(CPACK_PACKAGE_CONTACT "The Crayon Corner developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learning game for young children: tracing, painting, matching")
set(CPACK_PACKAGE_DESCRIPTION "A touch-screen learning game for children of two to six: trace letters and digits, colour line pictures and play a memory game of picture pairs.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# The dependencies come from the shared libraries the game links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

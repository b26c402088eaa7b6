# Installing the game: `cmake --install build --prefix P` gives P/bin/orbivane,
# its read-only tree in P/share/orbivane (found by the program as
# ../share/orbivane), the desktop entry, icons, AppStream metadata and the
# manual page. `cpack -G DEB` (in the build folder) packs the same tree.
include(GNUInstallDirs)

set(ORBIVANE_APP_ID org.orbivane.Orbivane)
set(ORBIVANE_DIST ${PROJECT_SOURCE_DIR}/dist/linux)

install(TARGETS orbivane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The tree the game reads: assets (without the desktop icons) and the asset
# XML with the default settings, never a checkout's own settings or profiles.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/orbivane
        PATTERN icons EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/config/assets.xml ${PROJECT_SOURCE_DIR}/config/settings.default.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/orbivane/config)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/config/resources DESTINATION ${CMAKE_INSTALL_DATADIR}/orbivane/config)

install(FILES ${ORBIVANE_DIST}/${ORBIVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORBIVANE_DIST}/${ORBIVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ORBIVANE_DIST}/orbivane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/orbivane_${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${ORBIVANE_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME orbivane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orbivane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time strategy game in space")
set(CPACK_PACKAGE_DESCRIPTION
    "Planets grow ships; send them to take neutral and enemy worlds and outgrow up to five computer rivals.")
set(CPACK_PACKAGE_CONTACT "The Orbivane developers <orbivane@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The runtime libraries the program links, found by dpkg-shlibdeps (never the -dev packages).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens the OpenGL library itself when it makes the window, so dpkg-shlibdeps
# cannot see it: the package names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)

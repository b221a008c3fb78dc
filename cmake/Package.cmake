# What an installed game carries, laid out as a Linux desktop expects it, and the Debian package
# made from the same install (`cpack -G DEB` in a build folder).
set(OD_APP_ID org.overdrivegame.Overdrive)

install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/overdrive/assets)
install(FILES scripts/demo.scn DESTINATION ${CMAKE_INSTALL_DATADIR}/overdrive)
install(FILES data/${OD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${OD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/overdrive.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/icons/overdrive.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${OD_APP_ID}.svg)
foreach(size 48 64 128 256)
  install(FILES assets/icons/overdrive-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${OD_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME overdrive)
set(CPACK_PACKAGE_VENDOR "The Overdrive developers")
set(CPACK_PACKAGE_CONTACT "The Overdrive developers <developers@overdrivegame.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "landscape driving game: checkpoint races, free roam, six cars")
set(CPACK_PACKAGE_DESCRIPTION
    "Overdrive is a single-player driving game in a small landscape of town blocks, a harbour,\n"
    "a quarry, fields and a hill road: ten checkpoint levels against the clock, free roam, six\n"
    "cars bought with coins, nitro, props to knock over, dents and traffic.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://overdrivegame.org/)
# The shared libraries come from dpkg-shlibdeps; what is opened by path or at run time is listed:
# the interface font, and the GL driver that libepoxy loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1, libgl1-mesa-dri")
include(CPack)

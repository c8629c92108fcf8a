# Installing and packaging. `cmake --install` lays out the program, its data set and
# what the desktop needs under the prefix; `cpack -G DEB` (in the build folder) builds
# the Debian package from the same rules. tests/install/ checks the result.
#
#   <prefix>/bin/gemrake3                          the program
#   <prefix>/share/gemrake3/                       the data set (the program finds it as
#                                                  ../share/gemrake3 beside itself)
#   <prefix>/share/applications/<id>.desktop       the desktop entry
#   <prefix>/share/metainfo/<id>.metainfo.xml      AppStream metadata for software centres
#   <prefix>/share/icons/hicolor/NxN/apps/<id>.png the icon at every size
#   <prefix>/share/man/man6/gemrake3.6             the manual page
#   <prefix>/bin/levelc, share/man/man1/levelc.1   the level pack compiler and its page
#   <prefix>/share/doc/gemrake3/                   README, its screenshot, the licence
include(GNUInstallDirs)
set(GEMRAKE_APP_ID com.korrivale.Gemrake3)
set(GEMRAKE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/gemrake3)

install(TARGETS gemrake3 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET levelc)
  install(TARGETS levelc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${GEMRAKE_DESKTOP_DIR}/levelc.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
if(GEMRAKE_DATA)
  install(DIRECTORY ${GEMRAKE_GAMEDATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gemrake3)
  install(DIRECTORY ${GEMRAKE_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
install(FILES ${GEMRAKE_DESKTOP_DIR}/${GEMRAKE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GEMRAKE_DESKTOP_DIR}/${GEMRAKE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GEMRAKE_DESKTOP_DIR}/gemrake3.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${GEMRAKE_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshot.png DESTINATION ${GEMRAKE_DOC_DIR}/docs)
# Debian keeps each package's licence as "copyright" in its documentation folder.
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION ${GEMRAKE_DOC_DIR} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gemrake3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Korrivale)
set(CPACK_PACKAGE_CONTACT "Gemrake 3 developers <gemrake3@korrivale.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade platform game: dig, trap the monsters, take every gem")
set(CPACK_PACKAGE_DESCRIPTION "Pellow: Gemrake 3 is a 2D arcade platform game. Guide the \
hero through single-screen levels of blocks, ladders and hand bars, dig holes to trap the \
monsters that chase him and collect every gem to open the exit. Three worlds, each with its \
own monsters, graphics and music; items and devices add to the puzzle.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# xz: the pictures' 32-bit parts and the texts pack far tighter than with gzip.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links are worked out by dpkg-shlibdeps from the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What SDL and libepoxy load at run time, which no linked library names: the OpenGL
# library (needed) and a driver and the font of the frame-rate text (wanted).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl1, fonts-dejavu-core")
include(CPack)

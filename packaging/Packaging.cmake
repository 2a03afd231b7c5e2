# Installation (cmake --install, make install) and the Debian package
# (cpack -G DEB, make deb).
include(GNUInstallDirs)

set(ZORBELLE_APPSTREAM_ID example.kestrune.Zorbelle)
set(ZORBELLE_MAINTAINER "Kestrune Learning <hello@kestrune.example>" CACHE STRING
    "The Debian package's maintainer")
set(pkg ${CMAKE_CURRENT_LIST_DIR})
set(gen ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS zorbelle zorbelle-reg zorbelle-media zorbelle-listen zorbelle-progress RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${pkg}/zorbelle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/zorbelle.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${ZORBELLE_APPSTREAM_ID}.metainfo.xml)

# The icon is drawn by the media tool, from the mascot's own drawing code.
set(generated)
foreach(size 48 64 128 256)
  set(icon ${gen}/icons/${size}x${size}/zorbelle.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/icons/${size}x${size}
    # A sanitizer build would report Qt's process-lifetime allocations.
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:zorbelle-media> icon ${size} ${icon}
    DEPENDS zorbelle-media VERBATIM)
  list(APPEND generated ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages and the changelog, compressed as Debian keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${pkg}/debian/changelog.in ${gen}/changelog @ONLY)
foreach(page zorbelle zorbelle-reg zorbelle-media zorbelle-listen zorbelle-progress)
  set(out ${gen}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/man
    COMMAND sh -c "${GZIP_PROGRAM} -9n < \"$1\" > \"$2\"" sh ${pkg}/man/${page}.1 ${out}
    DEPENDS ${pkg}/man/${page}.1 VERBATIM)
  list(APPEND generated ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_command(OUTPUT ${gen}/changelog.gz
  COMMAND sh -c "${GZIP_PROGRAM} -9n < \"$1\" > \"$2\"" sh ${gen}/changelog ${gen}/changelog.gz
  DEPENDS ${gen}/changelog VERBATIM)
list(APPEND generated ${gen}/changelog.gz)
add_custom_target(zorbelle-install-files ALL DEPENDS ${generated})
install(FILES ${pkg}/debian/copyright ${gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb: library dependencies from dpkg-shlibdeps, plus the data the
# program reads at run time (recognition model, soundfont, fonts). The
# voices are built into libflite1, found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorbelle)
set(CPACK_PACKAGE_VENDOR Kestrune)
set(CPACK_PACKAGE_CONTACT "${ZORBELLE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn the letters of the alphabet with a talking mascot")
file(READ ${pkg}/debian/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZORBELLE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kestrune.example/zorbelle)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "pocketsphinx-en-us, timgm6mb-soundfont | fluid-soundfont-gm, fonts-liberation, fonts-lobstertwo, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${pkg}/debian/postinst ${pkg}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

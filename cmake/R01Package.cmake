# cpack -G DEB: the Debian package r01. Its dependencies are those dpkg-shlibdeps finds in
# the binaries, plus what they load at run time: Qt's SQLite and PostgreSQL drivers, Qt's
# Brazilian Portuguese translations and the report's fonts. The settings file in /etc is a
# configuration file that upgrades keep.
set(CPACK_PACKAGE_NAME r01)
set(CPACK_PACKAGE_VENDOR "R01 team")
set(CPACK_PACKAGE_CONTACT "R01 team <r01@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "daily pen-stage monitoring report of a slaughterhouse suite")
set(CPACK_PACKAGE_DESCRIPTION "R01 derives the day's lots, transit guides and animals of a production\n\
line from the suite's database (SQLite or PostgreSQL) and produces an\n\
A4-landscape report to preview, print or save as PDF. The package holds the\n\
report plug-in that the suite's host program loads, the host r01-host, and\n\
the command line r01, which writes the report's rows, a workbook or a PDF,\n\
and prints it on a CUPS queue without a window.")
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR ON) # the settings and the units go to /etc and /lib, outside the prefix
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "adduser, libqt6sql6-sqlite, libqt6sql6-psql, qt6-translations-l10n, fonts-liberation, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
# The maintainer scripts make the group and user r01, give the settings file to that
# group, keep the units disabled, and on purge remove what they made.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/conffiles ${PROJECT_SOURCE_DIR}/dist/debian/postinst
    ${PROJECT_SOURCE_DIR}/dist/debian/prerm ${PROJECT_SOURCE_DIR}/dist/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
file(WRITE ${CMAKE_BINARY_DIR}/debian/conffiles "/etc/r01/r01plugin.conf\n")
include(CPack)

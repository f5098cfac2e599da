# Where an installation puts each part (GNUInstallDirs, under CMAKE_INSTALL_PREFIX, /usr
# for the package):
#   bin/r01, bin/r01-host                     the programs
#   lib/<arch>/r01/libr01plugin.so            the plug-in, where r01-host looks for it
#   /etc/r01/r01plugin.conf                   the installation's settings (0640, the group
#                                             r01 that the package makes; kept across
#                                             upgrades); PREFIX/etc/r01 for another prefix
#   /lib/systemd/system/r01-manha.*           the morning job's units (disabled);
#                                             PREFIX/lib/systemd/system for another prefix
#   share/r01/r01-demo.conf, r01-demo.sqlite  the demo installation's settings and database
#   share/man/man1/r01.1.gz, r01-host.1.gz    the manual pages
#   share/doc/r01/                            README, copyright, changelog, examples
#   libexec/r01/r01-manha                     the morning job of the examples
# The programs and the plug-in find the other parts from where they themselves lie, so an
# installation under DESTDIR works as one under its prefix.
# (R01_INSTALL_*DIR: cmake/R01InstallPaths.cmake)

install(TARGETS r01 r01-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS r01plugin LIBRARY DESTINATION ${R01_INSTALL_PLUGINDIR})
# The settings and the units go by the prefix given when installing (cmake --install
# --prefix P), so they are placed when installing: the prefix /usr keeps them in /etc and
# /lib, as Debian has them, any other prefix P in P/etc/r01 and P/lib/systemd/system. The
# programs look for the settings by the same rule (data/installedfolder.h).
install(CODE "
  get_filename_component(r01_prefix_name \"\${CMAKE_INSTALL_PREFIX}\" NAME)
  set(r01_root \"\${CMAKE_INSTALL_PREFIX}\")
  if(r01_prefix_name STREQUAL \"usr\")
    get_filename_component(r01_root \"\${CMAKE_INSTALL_PREFIX}\" DIRECTORY)
  endif()
  string(REGEX REPLACE \"/+$\" \"\" r01_root \"\${r01_root}\")
  file(INSTALL DESTINATION \"\${r01_root}/etc/r01\" TYPE FILE PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
       FILES \"${PROJECT_SOURCE_DIR}/config/r01plugin.conf\")
  file(INSTALL DESTINATION \"\${r01_root}/lib/systemd/system\" TYPE FILE PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
       FILES \"${PROJECT_SOURCE_DIR}/dist/systemd/r01-manha.service\" \"${PROJECT_SOURCE_DIR}/dist/systemd/r01-manha.timer\")
")
install(FILES config/r01-demo.conf ${CMAKE_BINARY_DIR}/share/r01-demo.sqlite DESTINATION ${R01_INSTALL_DATADIR})
install(PROGRAMS dist/r01-manha DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/r01)
install(FILES dist/systemd/r01-manha.env DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES README.md dist/debian/copyright ${CMAKE_BINARY_DIR}/share/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages and the changelog compressed as Debian wants them (no name or time inside,
# so the same sources give the same bytes).
set(r01_compressed)
foreach(page r01.1 r01-host.1)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/share/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/doc/man/${page} > ${CMAKE_BINARY_DIR}/share/${page}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/man/${page} VERBATIM)
  list(APPEND r01_compressed ${CMAKE_BINARY_DIR}/share/${page}.gz)
  install(FILES ${CMAKE_BINARY_DIR}/share/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/share/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/dist/debian/changelog > ${CMAKE_BINARY_DIR}/share/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/dist/debian/changelog VERBATIM)
list(APPEND r01_compressed ${CMAKE_BINARY_DIR}/share/changelog.gz)

# The demo database that an installation carries: built by r01 itself, with the demo
# settings' role password.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/share/r01-demo.sqlite
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share
  COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/share/r01-demo.sqlite
  COMMAND $<TARGET_FILE:r01> demo-db --server ${CMAKE_BINARY_DIR}/share/r01-demo.sqlite > ${CMAKE_BINARY_DIR}/share/r01-demo.log
  DEPENDS r01 VERBATIM)
add_custom_target(r01_installed_files ALL DEPENDS ${r01_compressed} ${CMAKE_BINARY_DIR}/share/r01-demo.sqlite)

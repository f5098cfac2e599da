# Where an installed part finds the others, relative to its own folder (see
# data/installedfolder.h): each path runs from the folder the part is installed in to the
# folder of what it looks for, so an installation under DESTDIR works as under its prefix.
# The settings folder depends on the prefix given when installing (cmake --install
# --prefix), so the programs reckon it at run time (data/installedfolder.h).
#   R01_PLUGIN_FROM_PROGRAM     bin -> lib/<arch>/r01 (r01-host's default plug-in)
#   R01_DEMO_FROM_PROGRAM       bin -> share/r01 (r01 demo-db's demo settings)
set(R01_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/r01)
set(R01_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/r01)
file(RELATIVE_PATH R01_PLUGIN_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/r01)
file(RELATIVE_PATH R01_DEMO_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/r01)

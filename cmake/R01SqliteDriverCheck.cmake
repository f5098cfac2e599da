# Qt's SQLite driver opens the SQLite sessions, and our code calls SQLite's C functions on
# the handles it hands over (scripts, user functions, the authorizer). Both sides must use
# one and the same SQLite library: a driver that carries its own copy of SQLite, or that
# loads another libsqlite3 than the one we link, would mix two libraries' structures in one
# session. The check reads the driver's dynamic section and asks the dynamic loader which
# file it resolves; configuration stops when they differ.

function(r01_check_qt_sqlite_driver)
  set(driver "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/sqldrivers/libqsqlite.so")
  if(NOT EXISTS "${driver}")
    message(FATAL_ERROR "Qt's SQLite driver is missing: ${driver} (Debian package libqt6sql6-sqlite).")
  endif()
  get_target_property(ours SQLite::SQLite3 IMPORTED_LOCATION)
  if(NOT ours)
    set(ours "${SQLite3_LIBRARY}")
  endif()
  file(REAL_PATH "${ours}" ours_file)

  find_program(R01_READELF NAMES readelf REQUIRED)
  execute_process(COMMAND "${R01_READELF}" -d --wide "${ours_file}"
                  OUTPUT_VARIABLE ours_dynamic ERROR_VARIABLE error RESULT_VARIABLE failed)
  if(failed OR NOT ours_dynamic MATCHES "\\(SONAME\\)[^\n]*\\[([^]\n]+)\\]")
    message(FATAL_ERROR "Cannot read the SONAME of ${ours_file}: ${error}")
  endif()
  set(soname "${CMAKE_MATCH_1}")
  execute_process(COMMAND "${R01_READELF}" -d --wide "${driver}"
                  OUTPUT_VARIABLE driver_dynamic ERROR_VARIABLE error RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot read the dynamic section of ${driver}: ${error}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[libsqlite[^]\n]*\\]" needed "${driver_dynamic}")
  list(TRANSFORM needed REPLACE ".*\\[([^]]+)\\]$" "\\1")
  if(NOT needed)
    message(FATAL_ERROR "Qt's SQLite driver ${driver} needs no shared SQLite library: it carries its own copy of "
                        "SQLite, not ${ours_file} that this project links. Build against a Qt whose SQLite driver "
                        "uses the system's SQLite (Debian's libqt6sql6-sqlite does).")
  endif()
  if(NOT needed STREQUAL soname)
    message(FATAL_ERROR "Qt's SQLite driver ${driver} needs ${needed}, but this project links ${ours_file} (${soname}).")
  endif()

  # Where the dynamic loader finds that library for the driver.
  find_program(R01_LDD NAMES ldd REQUIRED)
  execute_process(COMMAND "${R01_LDD}" "${driver}"
                  OUTPUT_VARIABLE resolved ERROR_VARIABLE error RESULT_VARIABLE failed)
  string(REGEX MATCH "${soname} => ([^ \n]+)" line "${resolved}")
  if(failed OR NOT line)
    message(FATAL_ERROR "The dynamic loader finds no ${soname} for Qt's SQLite driver ${driver}: ${resolved}${error}")
  endif()
  file(REAL_PATH "${CMAKE_MATCH_1}" driver_file)
  if(NOT driver_file STREQUAL ours_file)
    message(FATAL_ERROR "Qt's SQLite driver ${driver} loads ${driver_file}, but this project links ${ours_file}: "
                        "both must use one SQLite library.")
  endif()
  message(STATUS "Qt's SQLite driver uses the SQLite library this project links: ${ours_file}")
endfunction()

r01_check_qt_sqlite_driver()

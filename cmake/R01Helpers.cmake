# Each library sees the headers of its own folder and of the libraries it links, and no
# other part of src/. Headers are included by their path below src/ ("data/query.h",
# "reports/r01/r01data.h"), so every library gets a tree of its own in the build folder
# that holds one link, named after that path, to its source folder; the tree is a PUBLIC
# include directory and reaches other targets only through target_link_libraries. So an
# include that runs up a layer (the engine reaching for "outputs/pdfexport.h") does not
# compile: the layers of src/CMakeLists.txt hold by construction.

# r01_expose_headers(TARGET [FOLDER]): the include tree of TARGET, which holds src/FOLDER
# (by default the calling folder). An INTERFACE library gets it as an INTERFACE directory.
function(r01_expose_headers target)
  if(ARGC GREATER 1)
    set(folder ${ARGV1})
  else()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC RESULT failed)
  if(failed)
    message(FATAL_ERROR "Cannot link ${root}/${folder} to src/${folder}: ${failed}")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# r01_subsystem(NAME SOURCES files... LIBS libraries...): a static library of the calling
# folder's sources (one file a line, by name), its include tree, and the libraries below it.
function(r01_subsystem name)
  cmake_parse_arguments(S "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${S_SOURCES})
  r01_expose_headers(${name})
  target_link_libraries(${name} PUBLIC ${S_LIBS})
endfunction()

# The environment every test runs in: the offscreen platform, the folders, and in a
# sanitizer build the sanitizers' settings (the first finding ends the program with a
# report; leaks are reported too, less those listed in cmake/lsan.supp).
# Qt Test ends a test function after five minutes of its own accord: a limit on speed,
# not a fault of the program, so it is moved out to where only a hang reaches it.
set(R01_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "QTEST_FUNCTION_TIMEOUT=3000000"
    "R01_BUILD_DIR=${CMAKE_BINARY_DIR}"
    "R01_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    # No test reaches the machine's print server or reads its printing settings: the
    # server named here does not exist, and a test that prints starts one of its own
    # (tests/support/cupsserver.h) or prints to a file.
    "CUPS_SERVER=${CMAKE_BINARY_DIR}/tests/no-print-server/cups.sock"
    "CUPS_SERVERROOT=${CMAKE_BINARY_DIR}/tests/no-print-server")
# Nor does a default printer come from the environment ctest runs in.
set(R01_TEST_ENVIRONMENT_MODIFICATION "PRINTER=unset:" "LPDEST=unset:")
if(R01_SANITIZE)
  list(APPEND R01_TEST_ENVIRONMENT
       "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1"
       "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
       "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
endif()

# How long ctest lets one test program run: a bound for a hang, an hour, far above what
# the slowest program takes on a busy two-core machine under the sanitizers.
set(R01_TEST_TIMEOUT 3600)

# r01_test(NAME SOURCES... LIBS ...): one Qt Test program, run by ctest on the offscreen platform.
function(r01_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  # File by file: a test program is one file or a few, whose test class holds the file's
  # own (anonymous-namespace) fixtures, which a unity batch would see as a header's.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests UNITY_BUILD OFF)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${R01_TEST_ENVIRONMENT}" ENVIRONMENT_MODIFICATION "${R01_TEST_ENVIRONMENT_MODIFICATION}"
                       TIMEOUT ${R01_TEST_TIMEOUT})
endfunction()

# r01_fuzz(NAME SOURCES... LIBS ... RUNS "NAME ARGS..."...): a fuzz driver. Each RUNS entry
# is one ctest test: its name, then the driver's arguments (a bounded number of inputs).
# By hand the driver runs longer: NAME --iterations N [--seed S].
function(r01_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;RUNS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE r01_fuzzgenerator ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests UNITY_BUILD OFF) # as r01_test
  foreach(run IN LISTS F_RUNS)
    separate_arguments(words UNIX_COMMAND "${run}")
    list(POP_FRONT words test)
    add_test(NAME ${test} COMMAND ${name} ${words})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${R01_TEST_ENVIRONMENT}" TIMEOUT ${R01_TEST_TIMEOUT} SKIP_RETURN_CODE 77)
  endforeach()
endfunction()

# r01_bench(NAME SOURCES... LIBS ...): a benchmark program; prints figures, is never a test.
function(r01_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench UNITY_BUILD OFF) # as r01_test
endfunction()

# r01_subsystem(NAME LIBS...): a static library from every source of the calling folder.
function(r01_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# The environment every test runs in: the offscreen platform, the folders, and in a
# sanitizer build the sanitizers' settings (the first finding ends the program with a
# report; leaks are reported too, less those listed in cmake/lsan.supp).
set(R01_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "R01_BUILD_DIR=${CMAKE_BINARY_DIR}"
    "R01_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
if(R01_SANITIZE)
  list(APPEND R01_TEST_ENVIRONMENT
       "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1"
       "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
       "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
endif()

# r01_test(NAME SOURCES... LIBS ...): one Qt Test program, run by ctest on the offscreen platform.
function(r01_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${R01_TEST_ENVIRONMENT}" TIMEOUT 600)
endfunction()

# r01_fuzz(NAME SOURCES... LIBS ... RUNS "NAME ARGS..."...): a fuzz driver. Each RUNS entry
# is one ctest test: its name, then the driver's arguments (a bounded number of inputs).
# By hand the driver runs longer: NAME --iterations N [--seed S].
function(r01_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;RUNS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE r01_fuzzgenerator ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  foreach(run IN LISTS F_RUNS)
    separate_arguments(words UNIX_COMMAND "${run}")
    list(POP_FRONT words test)
    add_test(NAME ${test} COMMAND ${name} ${words})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${R01_TEST_ENVIRONMENT}" TIMEOUT 600 SKIP_RETURN_CODE 77)
  endforeach()
endfunction()

# r01_bench(NAME SOURCES... LIBS ...): a benchmark program; prints figures, is never a test.
function(r01_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

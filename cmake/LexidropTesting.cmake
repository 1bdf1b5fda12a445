# Test helpers shared by every folder of tests/.
#
#   lexidrop_add_native_test(NAME SOURCES ... LIBS ...)
#       a GoogleTest program of the native build; each TEST is one CTest test.
#   lexidrop_add_win32_test(NAME SOURCES ... LIBS ...)
#       a GoogleTest program of the Win32 build, run under Wine inside the
#       test session (private prefix, wineserver and Xvfb) of this build.

if(WIN32)
  # GoogleTest from Debian's sources, compiled with MinGW.
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  # Everything Wine needs for one build folder: its prefix, its display.
  set(LEXIDROP_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
  configure_file(${CMAKE_SOURCE_DIR}/tools/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
else()
  find_package(GTest REQUIRED)
endif()

include(GoogleTest)

function(lexidrop_add_native_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main lexidrop_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

function(lexidrop_add_win32_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main lexidrop_warnings)
  # Tests are read from the sources, so listing them needs no Wine at build
  # time; each runs as its own process under the session's wineserver.
  gtest_add_tests(TARGET ${name} SOURCES ${T_SOURCES} TEST_LIST found)
  set_tests_properties(${found} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 60)
endfunction()

# clang-tidy with the checks of .clang-tidy over the program's own code, as
# each build compiles it: the portable code in the native build, the Win32
# edge (with the programs' main files and the resident stand-in) in the
# MinGW build, which clang parses for the MinGW target with the MinGW
# compiler's own C++ headers. A finding is an error, as a compiler warning
# is; what is looked at again is what the build compiles again, and a
# change of .clang-tidy compiles everything looked at.
#
#   lexidrop_tidy(TARGET)   TARGET's C++ sources are looked at as they compile
#
# The sanitizer and fuzz builds compile the same code again: they are not
# looked at.

set(LEXIDROP_TIDY_COMMAND "")
function(lexidrop_tidy target)
  if(NOT LEXIDROP_TIDY_COMMAND)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY CXX_CLANG_TIDY ${LEXIDROP_TIDY_COMMAND})
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/.clang-tidy)
endfunction()

if(LEXIDROP_SANITIZE OR LEXIDROP_FUZZ)
  return()
endif()
find_program(LEXIDROP_CLANG_TIDY clang-tidy)
if(NOT LEXIDROP_CLANG_TIDY)
  message(FATAL_ERROR "no clang-tidy (tools/install-deps.sh installs it)")
endif()

# Findings only in our own headers: the system's and the libraries' are
# not ours to mend.
string(REGEX REPLACE "([][+.*()^$?|\\\\{}])" "\\\\\\1" root "${CMAKE_SOURCE_DIR}")
set(LEXIDROP_TIDY_COMMAND ${LEXIDROP_CLANG_TIDY} --quiet --warnings-as-errors=*
    "--header-filter=^${root}/(settings|window|shaped|controls|app|tools)/")

if(WIN32)
  # clang-tidy reads the compile command, but not a response file in it,
  # which CMake gives MinGW for the include folders.
  set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
  # Clang does not find Debian's layout of the MinGW C++ headers: it is
  # given the folders the MinGW compiler itself searches.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -xc++ -E -v - INPUT_FILE /dev/null
                  OUTPUT_QUIET ERROR_VARIABLE search RESULT_VARIABLE result)
  string(REGEX MATCH "search starts here:\n(.*)\nEnd of search list" search "${search}")
  string(REGEX MATCHALL "[^\n ]*/c\\+\\+[^\n]*" folders "${CMAKE_MATCH_1}")
  if(NOT result EQUAL 0 OR NOT folders)
    message(FATAL_ERROR "no C++ header folders from ${CMAKE_CXX_COMPILER} -E -v")
  endif()
  list(APPEND LEXIDROP_TIDY_COMMAND --extra-arg=--target=i686-w64-mingw32
       --extra-arg=-nostdinc++)
  foreach(folder ${folders})
    get_filename_component(folder "${folder}" ABSOLUTE)
    list(APPEND LEXIDROP_TIDY_COMMAND --extra-arg=-isystem${folder})
  endforeach()
endif()

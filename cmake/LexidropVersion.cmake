# lexidrop_version_fields(VERSION OUT_DOTTED OUT_COMMAS)
#   the four numeric fields that Windows reads from a version resource, an
#   application manifest and the installer's version information, from any
#   version CMake accepts (1 to 4 parts): the parts missing become 0, so
#   "1.1" gives 1.1.0.0 and 1,1,0,0. A part beyond 65535 fits in no such
#   field and stops the configuration, rather than giving a program that
#   Windows refuses to start.
function(lexidrop_version_fields version out_dotted out_commas)
  string(REPLACE "." ";" parts "${version}")
  list(LENGTH parts count)
  if(count LESS 1 OR count GREATER 4)
    message(FATAL_ERROR "version \"${version}\": Windows takes 1 to 4 numbers")
  endif()
  set(fields "")
  foreach(part IN LISTS parts)
    # Leading zeros go ("01" is 1); more than five digits cannot be <= 65535.
    string(REGEX REPLACE "^0+([0-9])" "\\1" number "${part}")
    string(LENGTH "${number}" digits)
    if(NOT number MATCHES "^[0-9]+$" OR digits GREATER 5 OR number GREATER 65535)
      message(FATAL_ERROR "version \"${version}\": each part must be a number from 0 to "
                          "65535, as Windows keeps it in 16 bits; \"${part}\" is not")
    endif()
    list(APPEND fields ${number})
  endforeach()
  while(count LESS 4)
    list(APPEND fields 0)
    math(EXPR count "${count} + 1")
  endwhile()
  string(REPLACE ";" "." dotted "${fields}")
  string(REPLACE ";" "," commas "${fields}")
  set(${out_dotted} ${dotted} PARENT_SCOPE)
  set(${out_commas} ${commas} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DVERSION=... -P LexidropVersion.cmake: prints the fields, for
  # the test of this function.
  lexidrop_version_fields("${VERSION}" dotted commas)
  message("${dotted} ${commas}")
  return()
endif()

# The project's own, for every program and the installer.
lexidrop_version_fields("${PROJECT_VERSION}" LEXIDROP_VERSION_DOTTED LEXIDROP_VERSION_COMMAS)

# lexidrop_version_info(TARGET DESCRIPTION)
#   gives a program of the Win32 build its version resource: product
#   "Lexidrop", company "Vintrel", the project version as file and product
#   version, DESCRIPTION (ASCII, with octal escapes of Windows-1252 for
#   letters beyond it) and the program's file name.
function(lexidrop_version_info target description)
  set(vi_name ${target})
  set(vi_file ${target}.exe)
  set(vi_description "${description}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

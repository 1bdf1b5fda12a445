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

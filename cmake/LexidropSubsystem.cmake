# lexidrop_subsystem(NAME [DEPENDS libs...] [WIN32_LIBS system libs...])
#
# A subsystem folder holds portable sources at its top (library
# lexidrop_NAME, built natively and for Win32) and its Win32 edge in win32/
# (library lexidrop_NAME_win32, Win32 build only). Sources are picked up as
# they are added.
function(lexidrop_subsystem name)
  cmake_parse_arguments(S "" "" "DEPENDS;WIN32_LIBS" ${ARGN})
  file(GLOB portable CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(portable)
    add_library(lexidrop_${name} STATIC ${portable})
    set(scope PUBLIC)
  else()
    add_library(lexidrop_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(lexidrop_${name} ${scope} ${CMAKE_SOURCE_DIR})
  if(S_DEPENDS)
    target_link_libraries(lexidrop_${name} ${scope} ${S_DEPENDS})
  endif()
  if(portable)
    target_link_libraries(lexidrop_${name} PRIVATE lexidrop_warnings)
    set_property(GLOBAL APPEND PROPERTY LEXIDROP_PORTABLE_LIBS lexidrop_${name})
  endif()

  if(WIN32)
    file(GLOB edge CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win32/*.cpp)
    if(edge)
      add_library(lexidrop_${name}_win32 STATIC ${edge})
      set(edge_deps)
      foreach(dep ${S_DEPENDS})
        if(TARGET ${dep}_win32)
          list(APPEND edge_deps ${dep}_win32)
        endif()
      endforeach()
      target_link_libraries(lexidrop_${name}_win32
        PUBLIC lexidrop_${name} ${edge_deps} ${S_WIN32_LIBS}
        PRIVATE lexidrop_warnings)
    endif()
  endif()
endfunction()

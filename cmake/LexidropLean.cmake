# The programs a user gets, built small (Win32 build only).
#
#   LEXIDROP_LEAN_OPTIONS        compile options of every library and source
#                                that goes into those programs
#   lexidrop_lean_program(TARGET)
#       links TARGET as one of them: the end of the C++ runtime of
#       window/win32/runtime/LeanRuntime.cpp (abort() included), and no
#       unwind tables
#
# No code of ours throws or catches: failures are return codes. So it is
# compiled without exceptions (a try or throw is a compile error), and any
# exception the C++ library throws (std::bad_alloc) ends the program, as it
# did before, when nothing could catch it either. What is left then is
# weight: the unwind tables of the static C++ library and of the threads
# library under it. The default linker script keeps every table it is given,
# and each table holds on to the function it describes, so --gc-sections
# cannot drop one unused function of the library (all of std::string's 197
# come along with the first). This script is the default one, except that the
# tables and the exception handlers' data stay only where something refers to
# them (the start-up code registers its own), and the end marker of the
# tables stays. The test programs are linked as usual and keep exceptions.

set(LEXIDROP_LEAN_OPTIONS -fno-exceptions)

execute_process(COMMAND ${CMAKE_LINKER} --verbose
                OUTPUT_VARIABLE ld_verbose RESULT_VARIABLE ld_result)
set(rule "==================================================")
string(FIND "${ld_verbose}" "${rule}" script_begin)
string(FIND "${ld_verbose}" "${rule}" script_end REVERSE)
if(NOT ld_result EQUAL 0 OR script_begin EQUAL -1 OR script_end LESS_EQUAL script_begin)
  message(FATAL_ERROR "no default linker script from ${CMAKE_LINKER} --verbose")
endif()
string(LENGTH "${rule}" rule_length)
math(EXPR script_begin "${script_begin} + ${rule_length}")
math(EXPR script_length "${script_end} - ${script_begin}")
string(SUBSTRING "${ld_verbose}" ${script_begin} ${script_length} script)

set(lean_script "${script}")
foreach(edit
    "KEEP(*(.eh_frame*))|*(EXCLUDE_FILE(*crtend.o) .eh_frame*) KEEP(*crtend.o(.eh_frame*))"
    "KEEP (*(.gcc_except_table))|*(.gcc_except_table)")
  string(REPLACE "|" ";" edit "${edit}")
  list(GET edit 0 from)
  list(GET edit 1 to)
  string(FIND "${lean_script}" "${from}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the default linker script has no ${from}: look at cmake/LexidropLean.cmake")
  endif()
  string(REPLACE "${from}" "${to}" lean_script "${lean_script}")
endforeach()

set(LEXIDROP_LEAN_SCRIPT ${CMAKE_BINARY_DIR}/lean-program.x)
# Copied only when it changes, so that configuring again relinks nothing.
file(WRITE ${CMAKE_BINARY_DIR}/lean-program.x.new "${lean_script}")
configure_file(${CMAKE_BINARY_DIR}/lean-program.x.new ${LEXIDROP_LEAN_SCRIPT} COPYONLY)

add_library(lexidrop_lean_runtime OBJECT ${CMAKE_SOURCE_DIR}/window/win32/runtime/LeanRuntime.cpp)
target_compile_options(lexidrop_lean_runtime PRIVATE ${LEXIDROP_LEAN_OPTIONS})
target_link_libraries(lexidrop_lean_runtime PRIVATE lexidrop_warnings)

function(lexidrop_lean_program target)
  target_compile_options(${target} PRIVATE ${LEXIDROP_LEAN_OPTIONS})
  target_link_libraries(${target} PRIVATE lexidrop_lean_runtime)
  # abort() of the static code is the runtime's quiet end (LeanRuntime.cpp).
  target_link_options(${target} PRIVATE -Wl,-T,${LEXIDROP_LEAN_SCRIPT} -Wl,--wrap=abort)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${LEXIDROP_LEAN_SCRIPT})
endfunction()

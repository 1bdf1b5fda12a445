# The programs a user gets, built small (Win32 build only).
#
#   LEXIDROP_LEAN_OPTIONS        compile options of every library and source
#                                that goes into those programs
#   lexidrop_lean_program(TARGET)
#       links TARGET as one of them: the end of the C++ runtime of
#       app/win32/main/LeanRuntime.cpp (abort() included), and no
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

# The script is ld's own, edited as text, so a binutils that words it
# otherwise must stop the configuration: silently keeping the tables would
# only show as programs grown by half (lexidrop-start.exe: 449 KB, not 284).
function(lean_script_fails why)
  execute_process(COMMAND ${CMAKE_LINKER} --version OUTPUT_VARIABLE ld_version)
  string(REGEX REPLACE "\n.*" "" ld_version "${ld_version}")
  string(REGEX MATCHALL "[^\n]*(eh_frame|gcc_except_table)[^\n]*" lines "${script}")
  list(JOIN lines "\n" lines)
  message(FATAL_ERROR
    "cmake/LexidropLean.cmake cannot make the lean programs' linker script: ${why}.\n"
    "The linker is ${CMAKE_LINKER} (${ld_version}). Its default script "
    "(${CMAKE_LINKER} --verbose) names the unwind tables so:\n${lines}\n"
    "The edits in cmake/LexidropLean.cmake expect the wording of binutils 2.40: make "
    "them match the lines above, so that .eh_frame and .gcc_except_table are no "
    "longer kept whole, and the end marker of crtend.o still is.")
endfunction()

execute_process(COMMAND ${CMAKE_LINKER} --verbose
                OUTPUT_VARIABLE ld_verbose RESULT_VARIABLE ld_result)
set(rule "==================================================")
string(FIND "${ld_verbose}" "${rule}" script_begin)
string(FIND "${ld_verbose}" "${rule}" script_end REVERSE)
set(script "")
if(NOT ld_result EQUAL 0 OR script_begin EQUAL -1 OR script_end LESS_EQUAL script_begin)
  lean_script_fails("${CMAKE_LINKER} --verbose shows no default script between lines of '='")
endif()
string(LENGTH "${rule}" rule_length)
math(EXPR script_begin "${script_begin} + ${rule_length}")
math(EXPR script_length "${script_end} - ${script_begin}")
string(SUBSTRING "${ld_verbose}" ${script_begin} ${script_length} script)

# Each edit: what the default script says, exactly once, and what the lean
# one says instead.
set(lean_script "${script}")
foreach(edit
    "KEEP(*(.eh_frame*))|*(EXCLUDE_FILE(*crtend.o) .eh_frame*) KEEP(*crtend.o(.eh_frame*))"
    "KEEP (*(.gcc_except_table))|*(.gcc_except_table)")
  string(REPLACE "|" ";" edit "${edit}")
  list(GET edit 0 from)
  list(GET edit 1 to)
  string(REPLACE "${from}" "" without "${lean_script}")
  string(LENGTH "${lean_script}" before)
  string(LENGTH "${without}" after)
  string(LENGTH "${from}" length)
  math(EXPR times "(${before} - ${after}) / ${length}")
  if(NOT times EQUAL 1)
    lean_script_fails("it says '${from}' ${times} times, not once")
  endif()
  string(REPLACE "${from}" "${to}" lean_script "${lean_script}")
endforeach()
# Whatever else still keeps a table whole keeps every function with it.
string(REGEX MATCHALL "KEEP *\\([^)]*(\\.eh_frame|\\.gcc_except_table)[^)]*\\)\\)" kept
       "${lean_script}")
list(REMOVE_ITEM kept "KEEP(*crtend.o(.eh_frame*))")
if(kept)
  lean_script_fails("after the edits it still says '${kept}'")
endif()

set(LEXIDROP_LEAN_SCRIPT ${CMAKE_BINARY_DIR}/lean-program.x)
# Copied only when it changes, so that configuring again relinks nothing.
file(WRITE ${CMAKE_BINARY_DIR}/lean-program.x.new "${lean_script}")
configure_file(${CMAKE_BINARY_DIR}/lean-program.x.new ${LEXIDROP_LEAN_SCRIPT} COPYONLY)

add_library(lexidrop_lean_runtime OBJECT ${CMAKE_SOURCE_DIR}/app/win32/main/LeanRuntime.cpp)
target_compile_options(lexidrop_lean_runtime PRIVATE ${LEXIDROP_LEAN_OPTIONS})
target_link_libraries(lexidrop_lean_runtime PRIVATE lexidrop_warnings)
lexidrop_tidy(lexidrop_lean_runtime)

function(lexidrop_lean_program target)
  target_compile_options(${target} PRIVATE ${LEXIDROP_LEAN_OPTIONS})
  target_link_libraries(${target} PRIVATE lexidrop_lean_runtime)
  # abort() of the static code is the runtime's quiet end (LeanRuntime.cpp).
  target_link_options(${target} PRIVATE -Wl,-T,${LEXIDROP_LEAN_SCRIPT} -Wl,--wrap=abort)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${LEXIDROP_LEAN_SCRIPT})
endfunction()

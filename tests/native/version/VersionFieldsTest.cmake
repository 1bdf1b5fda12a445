# Each version either gives four fields Windows accepts or stops the
# configuration with a message naming the part at fault.
set(cases
  "1=1.0.0.0 1,0,0,0"
  "1.1=1.1.0.0 1,1,0,0"
  "2.0.7=2.0.7.0 2,0,7,0"
  "01.2.3.65535=1.2.3.65535 1,2,3,65535"
  "1.65536=ERROR \"65536\" is not"
  "3.99999999999999999999=ERROR \"99999999999999999999\" is not")
set(failures "")
foreach(case IN LISTS cases)
  string(REGEX MATCH "^([^=]*)=(.*)$" _ "${case}")
  set(version "${CMAKE_MATCH_1}")
  set(expected "${CMAKE_MATCH_2}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DVERSION=${version} -P ${MODULE}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  string(STRIP "${err}" err)
  if(expected MATCHES "^ERROR (.*)$")
    string(FIND "${err}" "${CMAKE_MATCH_1}" at)
    if(result EQUAL 0 OR at EQUAL -1)
      list(APPEND failures "${version}: not refused as expected (${result}: ${err})")
    endif()
  elseif(NOT result EQUAL 0 OR NOT err STREQUAL expected)
    list(APPEND failures "${version}: gave \"${err}\" (${result}), not \"${expected}\"")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()

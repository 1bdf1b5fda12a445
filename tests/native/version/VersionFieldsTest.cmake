# Each version gives four fields Windows accepts, or stops the configuration
# naming the part at fault.
foreach(case "1=1.0.0.0 1,0,0,0" "1.1=1.1.0.0 1,1,0,0" "01.2.3.65535=1.2.3.65535 1,2,3,65535"
             "1.65536=!\"65536\" is not" "3.99999999999999999999=!\"99999999999999999999\" is")
  string(REGEX MATCH "^([^=]*)=(!?)(.*)$" _ "${case}")
  set(version "${CMAKE_MATCH_1}")
  set(refused "${CMAKE_MATCH_2}")
  set(expected "${CMAKE_MATCH_3}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DVERSION=${version} -P ${MODULE}
                  RESULT_VARIABLE result ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  string(STRIP "${said}" said)
  string(FIND "${said}" "${expected}" at)
  if((refused AND (result EQUAL 0 OR at EQUAL -1)) OR
     (NOT refused AND (NOT result EQUAL 0 OR NOT said STREQUAL expected)))
    message(SEND_ERROR "${version}: ${result}, \"${said}\", not ${refused}\"${expected}\"")
  endif()
endforeach()

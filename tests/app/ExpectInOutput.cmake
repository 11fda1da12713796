# Runs the game once and requires every one of the expressions in its output, in any order.
#
#   cmake -DGAME=quorvix -DARGS="a|b|c" -DEXPECT="regex one|regex two" -P ExpectInOutput.cmake
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" expectations "${EXPECT}")
execute_process(COMMAND "${GAME}" ${args} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(output "${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game exited with ${result}:\n${output}")
endif()
foreach(expected IN LISTS expectations)
  if(NOT output MATCHES "${expected}")
    message(FATAL_ERROR "not in the output: ${expected}\n${output}")
  endif()
endforeach()

# Runs a source check on a planted tree and passes only when it fails with
# every expected message, so a check that stops seeing a fault fails too, and
# with none of the unexpected ones (what the tree plants as sound).
# Run as: cmake -DCHECK=<script> -DSOURCE_DIR=<tree> [-DLAYERS=<file>] -DEXPECT=<a;b;...>
#         [-DUNEXPECTED=<a;b;...>] -P ExpectFaults.cmake
set(args -DSOURCE_DIR=${SOURCE_DIR})
if(DEFINED LAYERS)
  list(APPEND args -DLAYERS=${LAYERS})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} ${args} -P ${CHECK} RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
if(result EQUAL 0)
  message(FATAL_ERROR "${CHECK} passed on the planted tree ${SOURCE_DIR}:\n${out}")
endif()
foreach(expected ${EXPECT})
  string(FIND "${flat}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${CHECK} did not report \"${expected}\":\n${out}")
  endif()
endforeach()
foreach(unexpected ${UNEXPECTED})
  string(FIND "${flat}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${CHECK} reported \"${unexpected}\", planted as sound:\n${out}")
  endif()
endforeach()
message(STATUS "${CHECK} reported every planted fault")

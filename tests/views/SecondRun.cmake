# Two programs started together on one storage folder: one runs, the other
# refuses to start at once and says why.
#   cmake -DPROGRAM=... -DPACKAGE=... -DDIR=... -P SecondRun.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(run "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
        "${PROGRAM}" --headless --frames 150 --storage "${DIR}" --package "${PACKAGE}")
execute_process(COMMAND ${run} COMMAND ${run} RESULTS_VARIABLE results ERROR_VARIABLE errors)
list(SORT results)
if(NOT results STREQUAL "0;3")
  message(FATAL_ERROR "the two runs ended with ${results}, not one 0 and one 3: ${errors}")
endif()
string(FIND "${errors}" "another orvessa is running on the storage folder" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the refused run did not say why: ${errors}")
endif()

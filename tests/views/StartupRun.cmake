# Runs the program headless long enough for the login screen to time the
# device and the model to open both databases in a fresh storage folder, then
# checks both files and their tables.
#   cmake -DPROGRAM=... -DPACKAGE=... -DDIR=... -P StartupRun.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        "${PROGRAM}" --headless --frames 150 --storage "${DIR}" --package "${PACKAGE}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program ended with ${rc}")
endif()
function(expect_tables file)
  if(NOT EXISTS "${DIR}/${file}")
    message(FATAL_ERROR "${file} was not created in the storage folder")
  endif()
  file(STRINGS "${DIR}/${file}" schema REGEX "CREATE TABLE")
  foreach(table ${ARGN})
    string(REGEX MATCH "CREATE TABLE ${table} \\(" found "${schema}")
    if(NOT found)
      message(FATAL_ERROR "${file} has no table ${table}")
    endif()
  endforeach()
endfunction()
expect_tables(qv_PC.db deviceusers student parent lssngrade quizgrade keyvaluestorage ebook sketches sketchesQ
              subscriptions log answers views)
expect_tables(downloads.db lesson quiz ebookpages wallpaper sticker content congrats)

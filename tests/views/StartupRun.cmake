# Runs the program headless long enough for the login screen to time the
# device and the model to open both databases in a fresh storage folder, then
# checks both files and their tables. It starts under the usual umask 022,
# which the program must not pass on: what it writes is for this account.
# The cache folder named by XDG_CACHE_HOME is missing, so the program makes
# it and the folders above it; no later pass makes those private, only the
# program's own umask does.
#   cmake -DPROGRAM=... -DPACKAGE=... -DDIR=... -P StartupRun.cmake
set(XDG "${DIR}-xdg")
file(REMOVE_RECURSE "${DIR}" "${XDG}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        "XDG_CACHE_HOME=${XDG}/cache"
                        sh -c "umask 022 && exec \"$0\" \"$@\""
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
foreach(file "" qv_PC.db downloads.db)
  execute_process(COMMAND stat -c %a "${DIR}/${file}" OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(wanted 600)
  if(file STREQUAL "")
    set(wanted 700)
  endif()
  if(NOT mode STREQUAL wanted)
    message(FATAL_ERROR "${DIR}/${file} is ${mode}, not ${wanted}, under an inherited umask 022")
  endif()
endforeach()
foreach(folder "${XDG}" "${XDG}/cache" "${XDG}/cache/orvessa")
  execute_process(COMMAND stat -c %a "${folder}" OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT mode STREQUAL "700")
    message(FATAL_ERROR "the cache folder ${folder} is ${mode}, not 700, under an inherited umask 022")
  endif()
endforeach()

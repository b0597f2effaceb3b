# The lines of the system's sources (.h and .cpp below SOURCE_DIR) that match
# PATTERN, as "path: line" in OUT; files named in EXEMPT (paths relative to
# SOURCE_DIR) are skipped. Shared by the source checks.
function(qv_scan_sources SOURCE_DIR PATTERN EXEMPT OUT)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
  set(found "")
  foreach(path ${sources})
    if(path IN_LIST EXEMPT)
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${path} lines REGEX "${PATTERN}")
    foreach(line ${lines})
      string(STRIP "${line}" line)
      string(REPLACE ";" "" line "${line}")
      list(APPEND found "${path}: ${line}")
    endforeach()
  endforeach()
  set(${OUT} "${found}" PARENT_SCOPE)
endfunction()

# Fails with MESSAGE and the lines of FOUND ("path: line") outside the
# platform layer, which keeps its own rules; passes when none is left.
function(qv_fail_outside_platform FOUND MESSAGE)
  set(outside "")
  foreach(entry ${FOUND})
    if(NOT entry MATCHES "^platform/")
      list(APPEND outside "${entry}")
    endif()
  endforeach()
  if(outside)
    list(JOIN outside "\n  " text)
    message(FATAL_ERROR "${MESSAGE}:\n  ${text}")
  endif()
endfunction()

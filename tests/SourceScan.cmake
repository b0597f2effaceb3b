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

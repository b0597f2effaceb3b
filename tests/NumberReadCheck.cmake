# Fails when the system's code reads a number of JSON with Json::value and an
# integer default, or with get<int>() and its like: both throw on a value of
# another type and wrap a number beyond the type. Outside numbers go through
# JsonNumber, which gives none for those.
# Run as: cmake -DSOURCE_DIR=<src> -P NumberReadCheck.cmake
cmake_minimum_required(VERSION 3.16)

# Files that read only Json the program made itself, each as
# "path relative to src|why its numbers are always in range".
set(allowed "")

set(numeric_value "value\\( *\"[^\"]*\" *, *[-+]?(0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]* *\\)")
set(narrow_get "get<(int|unsigned|unsigned int|short|long|(std::)?u?int(8|16|32)_t)>\\(")

set(exempt "")
foreach(entry ${allowed})
  string(FIND "${entry}" "|" bar)
  if(bar LESS 1)
    message(FATAL_ERROR "an allowed file needs its reason after a '|': ${entry}")
  endif()
  string(SUBSTRING "${entry}" 0 ${bar} path)
  list(APPEND exempt "${path}")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/SourceScan.cmake)
qv_scan_sources(${SOURCE_DIR} "${numeric_value}|${narrow_get}" "${exempt}" found)
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "a JSON number read unchecked; use JsonNumber::inRange or JsonNumber::member with the field's bounds:\n  ${text}")
endif()

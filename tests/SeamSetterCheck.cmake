# Fails on a static setter that installs behaviour outside the platform layer:
# `static void set...(` taking a std::function, a name the tree gives one
# (`using Done = std::function<...>`, a typedef), or an interface (I + a
# capitalised word, by pointer, reference or smart pointer). Behaviour from
# above goes through a Seam<I> (src/utils/Seam.h) filled by its folder's
# module, and a test fills the seam.
# Run as: cmake -DSOURCE_DIR=<src> -P SeamSetterCheck.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/SourceScan.cmake)

# The names the tree gives std::function types, wherever they are declared.
qv_scan_sources(${SOURCE_DIR}
  "using +[A-Za-z_][A-Za-z0-9_]* *= *(std::)?function<|typedef +(std::)?function<.*> *[A-Za-z_][A-Za-z0-9_]* *;" ""
  declarations)
set(aliases "")
foreach(entry ${declarations})
  if(entry MATCHES "using +([A-Za-z_][A-Za-z0-9_]*) *=")
    list(APPEND aliases "${CMAKE_MATCH_1}")
  elseif(entry MATCHES "> *([A-Za-z_][A-Za-z0-9_]*) *$")
    list(APPEND aliases "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES aliases)
list(JOIN aliases "|" aliasNames)

set(behaviour "(^|[^A-Za-z0-9_])(std::)?function<")
string(APPEND behaviour "|(^|[^A-Za-z0-9_:])([A-Za-z_][A-Za-z0-9_]*::)*I[A-Z][a-z][A-Za-z0-9_]* *(\\*|&|>)")
if(aliasNames)
  string(APPEND behaviour "|(^|[^A-Za-z0-9_:])([A-Za-z_][A-Za-z0-9_]*::)*(${aliasNames})([^A-Za-z0-9_]|$)")
endif()

qv_scan_sources(${SOURCE_DIR} "static +void +set[A-Za-z0-9_]* *\\(" "" setters)
set(all "")
foreach(entry ${setters})
  # The parameters written on the setter's line.
  string(REGEX REPLACE "^.*static +void +set[A-Za-z0-9_]* *\\(" "" parameters "${entry}")
  if(parameters MATCHES "${behaviour}")
    list(APPEND all "${entry}")
  endif()
endforeach()
qv_fail_outside_platform("${all}" "static setters of behaviour found; declare a Seam<I> and fill it in the module")

# Fails when a seam (Seam<I>, src/utils/Seam.h) is filled outside its
# folder's module, or when a module registers from anywhere but the
# application object:
#  - `.fill(` or `.lend(` with anything but nullptr, and `->fill(` or
#    `->lend(` on a seam (a name the tree declares as a Seam<I>, by value,
#    pointer or reference, or a pointer the file takes from one), in a file
#    of src/ that is not a module: a module is <Name>Module.cpp whose
#    <Name>Module::registerWith the application object calls (AppMobile.cpp),
#    not any file so named. Emptying stays with whoever goes last (a loader
#    registry as its factory ends, the model's services cleared): it answers
#    nothing, so it may sit anywhere. A literal argument (`values.fill(-1)`)
#    is a container's fill, not a seam's; the platform layer has no seams.
#    A stand-in (fillStandIn) is the neutral answer the seam's own layer
#    starts it with, not an implementation from above: not checked.
#  - `<Folder>Module::registerWith(` called in src/ outside AppMobile.cpp
#    (the modules' own definitions aside). Tests fill and register freely.
# Run as: cmake -DSOURCE_DIR=<src> -P SeamFillCheck.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/SourceScan.cmake)

# The modules: those the application object registers.
set(modules "")
if(EXISTS ${SOURCE_DIR}/AppMobile.cpp)
  file(STRINGS ${SOURCE_DIR}/AppMobile.cpp registrations REGEX "[A-Za-z0-9_]+Module::registerWith\\(")
  foreach(line ${registrations})
    string(REGEX MATCHALL "[A-Za-z0-9_]+Module::registerWith\\(" calls "${line}")
    foreach(call ${calls})
      string(REGEX REPLACE "::registerWith\\($" "" module "${call}")
      list(APPEND modules "${module}")
    endforeach()
  endforeach()
endif()

# The names of the seams: `Seam<I> name`, `Seam<I>& name()`, `Seam<I>* name`,
# `std::shared_ptr<Seam<I>> name`, `Seam<I>& Owner::name()`.
qv_scan_sources(${SOURCE_DIR} "Seam<[A-Za-z0-9_:<>, ]*>[ \t]*[&*]*[ \t]*[A-Za-z_]" "" declarations)
set(seams "")
foreach(entry ${declarations})
  string(REGEX REPLACE "^[^:]+: " "" line "${entry}")
  string(REGEX MATCHALL "Seam<[A-Za-z0-9_:<>, ]*>[ \t]*[&*]*[ \t]*[A-Za-z_][A-Za-z0-9_:]*" named "${line}")
  foreach(one ${named})
    string(REGEX REPLACE "^.*[&*> \t:]([A-Za-z_][A-Za-z0-9_]*)$" "\\1" name "${one}")
    if(NOT name MATCHES "^(const|std|qv|Seam)$")
      list(APPEND seams "${name}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES seams)
list(JOIN seams "|" seamNames)

qv_scan_sources(${SOURCE_DIR} "(\\.|->)(fill|lend)\\(" "" fills)
set(found "")
foreach(entry ${fills})
  string(REGEX MATCH "^[^:]+" path "${entry}")
  string(REGEX REPLACE "^[^:]+: " "" line "${entry}")
  get_filename_component(stem "${path}" NAME_WE)
  if(path MATCHES "^platform/" OR (path MATCHES "Module\\.cpp$" AND stem IN_LIST modules))
    continue()
  endif()
  if(line MATCHES "^//")
    continue()
  endif()
  # Each fill on the line must empty or take a literal.
  string(REGEX REPLACE "(\\.|->)(fill|lend)\\( *(nullptr|-?[0-9]|'|\"|true|false)" "" rest "${line}")
  if(rest MATCHES "\\.(fill|lend)\\(")
    list(APPEND found "${entry}")
    continue()
  endif()
  if(NOT rest MATCHES "->(fill|lend)\\(" OR NOT seamNames)
    continue()
  endif()
  # Through a pointer: a seam's own name, a pointer the file takes from a seam
  # (`auto* s = &X::seam();`), or a bracketed expression that names one.
  set(names "${seamNames}")
  file(STRINGS ${SOURCE_DIR}/${path} takes REGEX "[A-Za-z_][A-Za-z0-9_]* *= *[^=;]*[^A-Za-z0-9_](${seamNames})[^A-Za-z0-9_]")
  foreach(take ${takes})
    if(take MATCHES "([A-Za-z_][A-Za-z0-9_]*) *= *[^=;]*[^A-Za-z0-9_](${seamNames})[^A-Za-z0-9_]")
      string(APPEND names "|${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(rest MATCHES "(^|[^A-Za-z0-9_])(${names}) *(\\(\\))? *->(fill|lend)\\("
     OR rest MATCHES "[^A-Za-z0-9_](${seamNames})[^A-Za-z0-9_].*\\) *->(fill|lend)\\(")
    list(APPEND found "${entry}")
  endif()
endforeach()

qv_scan_sources(${SOURCE_DIR} "[A-Za-z0-9_]+Module::registerWith\\(" "AppMobile.cpp" calls)
foreach(entry ${calls})
  string(REGEX REPLACE "^[^:]+: " "" line "${entry}")
  # The definition itself: `void XModule::registerWith(...)`.
  if(line MATCHES "^//" OR line MATCHES "^void +([A-Za-z0-9_]+::)*[A-Za-z0-9_]+Module::registerWith\\(")
    continue()
  endif()
  list(APPEND found "${entry}")
endforeach()

if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "seams filled outside their folder's module, or a module registered outside "
                      "AppMobile::registerServices; fill it in <Folder>Module::registerWith, called from "
                      "AppMobile::registerServices:\n  ${text}")
endif()

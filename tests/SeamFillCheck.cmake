# Fails when a seam (Seam<I>, src/utils/Seam.h) is filled outside its
# folder's module, or when a module registers from anywhere but the
# application object:
#  - `.fill(` or `.lend(` with anything but nullptr, in a file of src/ not
#    named *Module.cpp. Emptying stays with whoever goes last (a loader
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

qv_scan_sources(${SOURCE_DIR} "\\.(fill|lend)\\(" "" fills)
set(found "")
foreach(entry ${fills})
  string(REGEX MATCH "^[^:]+" path "${entry}")
  string(REGEX REPLACE "^[^:]+: " "" line "${entry}")
  if(path MATCHES "^platform/" OR path MATCHES "(^|/)[A-Za-z0-9_]+Module\\.cpp$")
    continue()
  endif()
  if(line MATCHES "^//")
    continue()
  endif()
  # Each fill on the line must empty or take a literal.
  string(REGEX REPLACE "\\.(fill|lend)\\( *(nullptr|-?[0-9]|'|\"|true|false)" "" rest "${line}")
  if(rest MATCHES "\\.(fill|lend)\\(")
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

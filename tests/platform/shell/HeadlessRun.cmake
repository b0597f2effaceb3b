# Runs the program headless and checks the screenshot it writes: a PNG of the
# 960 by 550 design stage, with no display needed.
# Its databases go to a fresh folder of the build, never to the home folder of
# whoever runs the tests.
#   cmake -DPROGRAM=... -DOUT=... -DSTORAGE=... -DPACKAGE=... -P HeadlessRun.cmake
file(REMOVE "${OUT}")
file(REMOVE_RECURSE "${STORAGE}")
file(MAKE_DIRECTORY "${STORAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        "${PROGRAM}" --headless --frames 30 --screenshot "${OUT}"
                        --storage "${STORAGE}" --package "${PACKAGE}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program ended with ${rc}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "no screenshot was written")
endif()
# Signature (8 bytes), IHDR length and type (8), then width and height (4 each).
file(READ "${OUT}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the screenshot is not a PNG")
endif()
if(NOT size STREQUAL "000003c000000226")
  message(FATAL_ERROR "the screenshot is not 960 by 550 (IHDR size ${size})")
endif()

target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationShellTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessHostTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutGroupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramOptionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenNavigatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHostTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlKeyMapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StageFitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlOpenerTest.cpp)

# The program itself, headless.
add_test(NAME orvessa.headlessScreenshotIsTheDesignStage
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:orvessa> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/headless-run.png
          -DSTORAGE=${CMAKE_CURRENT_BINARY_DIR}/headless-run-storage -DPACKAGE=${CMAKE_SOURCE_DIR}/package
          -P ${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake)
set_tests_properties(orvessa.headlessScreenshotIsTheDesignStage PROPERTIES ENVIRONMENT "${QV_TEST_ENV}" TIMEOUT 60)

# Signals end the program cleanly in every mode, the endless headless run too.
# The leak check at exit takes most of a second under the sanitizers; other
# runs of the program check leaks, this one its time.
set(QV_STOP_SIGNAL_ENV ${QV_TEST_ENV})
list(TRANSFORM QV_STOP_SIGNAL_ENV REPLACE "^ASAN_OPTIONS=.*" "ASAN_OPTIONS=detect_leaks=0")
foreach(signal TERM INT)
  add_test(NAME orvessa.headlessRunEndsCleanlyOnSig${signal}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/StopSignal.sh $<TARGET_FILE:orvessa> ${CMAKE_SOURCE_DIR}/package
            ${CMAKE_CURRENT_BINARY_DIR}/stop-signal-${signal} ${signal})
  set_tests_properties(orvessa.headlessRunEndsCleanlyOnSig${signal} PROPERTIES ENVIRONMENT "${QV_STOP_SIGNAL_ENV}"
                       TIMEOUT 60)
endforeach()
add_test(NAME orvessa.helpPrintsTheOptions
  COMMAND bash -c "set -o pipefail; \"$0\" --help | grep -- '--api-key KEY' >/dev/null" $<TARGET_FILE:orvessa>)

# sources of the general helpers
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Compress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstallFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonNumber.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Later.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LaterTimers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LTIUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVLTI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Seam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SFX.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlicedTask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoftKeyboardSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeStamp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerLock.cpp)
# screen framework helpers: the screens' layout group and the start-up rendering test
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVScreenGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FPSMonitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StressTest.cpp)
# caret scrolling of masked faux inputs
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/InputOverflow.cpp)
# the lesson's picture puzzle, spoken feedback and text sort
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PSPuzzle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnnouncerFeedback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SortUtils.cpp)
# the folder's start-up registration
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/UtilsModule.cpp)

# sources of views/screens/components/lesson: the lesson screen's chrome and its registration
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LessonModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/LessonUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI/Notepad.cpp)
# the problem grid
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LessonProblemNavigation.cpp)
# the input-panel clip map
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DLCAssetManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DLCAssetMapPC.cpp)
# the control panel
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ControlPanel.cpp)
# the lesson session, its problem navigator and its answer card
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LessonSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProblemNavi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuController.cpp)
# what the proof hook asks of the running lesson
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProofLessonHost.cpp)

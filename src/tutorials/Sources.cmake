# sources of tutorials: the guided tours, their configuration and frames
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TutorialFrameConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialsConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialHighlights.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialParentHomeHighlights.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialStudentHomeHighlights.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialArrowFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialRoundedBoxArrowFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialMovieArrowFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialHighlightsMovieArrowFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialPlainTextFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialHoledBack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialsModule.cpp)

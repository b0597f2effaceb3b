# lesson movie players: timeline adapters, playback bar, base and lesson players
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TimeLineMovie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NestedTimelineMovie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlaybackControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseMoviePlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LecturePlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolutionPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PSPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CongratsPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CourseCongratsPlayer.cpp)

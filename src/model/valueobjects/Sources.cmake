# sources of model/valueobjects
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OfflineLessonsWorkVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserPreference.cpp)
# grade synchronisation lists
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LssnGradeSyncInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizGradeSyncInfo.cpp)

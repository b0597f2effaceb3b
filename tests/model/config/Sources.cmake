# tests of the course configuration: records, store and lesson problems
list(APPEND QV_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ConfigRecordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CourseConfigDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonConfigDataTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FirstTimeDownloadTest.cpp)

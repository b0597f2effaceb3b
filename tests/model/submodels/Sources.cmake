# tests of model/submodels: list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/GradeDataTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SecondChanceSyncTest.cpp)
# the accounts submodel, the course configuration store and lesson problems
list(APPEND QV_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StudentSubscriptionDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CourseConfigDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonConfigDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstTimeDownloadTest.cpp)

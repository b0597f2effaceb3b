# tests of model/data
list(APPEND QV_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DataContainerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableRowTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GradeTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ProblemDataCollectionTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ReportCardTest.cpp)
# course configuration records
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConfigRecordsTest.cpp)

# tests of model/sqlite/tables
list(APPEND QV_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AccountTablesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigTablesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradeTablesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueueTablesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableSchemaTest.cpp)

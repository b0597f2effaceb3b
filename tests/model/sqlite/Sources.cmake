# tests of model/sqlite: list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DatabaseTest.cpp)
# tests of the SQL text builder
list(APPEND QV_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SQLiteTableTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SQLiteValueTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocalDatabaseTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocalDatabaseRecordsTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocalDatabaseAccountTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/StudentPasswordTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DownloadsDatabaseTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DatabaseUpgraderTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DownloadStatusUpdaterTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DatabaseRunTest.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DamagedFileRescueTest.cpp)
# the kill test starts this program and kills it while it saves answers
add_executable(answer_save_helper ${CMAKE_CURRENT_LIST_DIR}/AnswerSaveHelper.cpp)
target_link_libraries(answer_save_helper PRIVATE qv_model PkgConfig::QVDEPS)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnswerSaveKillTest.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/AnswerSaveKillTest.cpp PROPERTIES
  COMPILE_DEFINITIONS "QV_ANSWER_SAVE_HELPER=\"$<TARGET_FILE:answer_save_helper>\"")

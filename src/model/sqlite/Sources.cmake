# sources of model/sqlite
# statement queue, course and download-status databases
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseUpgrader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadsDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadStatusUpdater.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueriesDL.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentPassword.cpp)
# SQL text builder
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SQLiteClause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SQLiteColumn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SQLiteIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SQLiteStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SQLiteTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SQLiteValue.cpp)

# sources of the storage area
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DamagedDatabaseRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileIoThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Storage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageFolders.cpp)

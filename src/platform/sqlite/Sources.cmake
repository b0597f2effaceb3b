# sources of the sqlite area
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SqlError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteConnection.cpp)

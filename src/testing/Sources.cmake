# sources of the debug log
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommTrace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Debug.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KBDDebug.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TraceObject.cpp)

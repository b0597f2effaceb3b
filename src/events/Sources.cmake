# sources of the shared event classes
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EventExtended.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WifiToggleEvent.cpp)

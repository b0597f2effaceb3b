# the on-screen keyboards and their keys
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeyMapEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVFullKeyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVSmallKeyPad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoftKeyboardPopups.cpp)

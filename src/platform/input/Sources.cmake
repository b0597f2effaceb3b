target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputRouter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoftKeyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBoxInput.cpp)

# sources of the text area
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CharRestriction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HtmlText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyledText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf8.cpp)

# tests of the text area
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CharRestrictionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HtmlTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyledTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBoxTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf8Test.cpp)

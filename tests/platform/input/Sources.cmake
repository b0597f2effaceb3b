target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClipboardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputRouterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBoxInputTest.cpp)

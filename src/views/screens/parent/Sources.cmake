# sources of views/screens/parent: the parent area's screen and its panels
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ParentView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentLoginPasswordForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentHomeScreen.cpp)

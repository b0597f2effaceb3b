# sources of skins: target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Skin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageButtonSkin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinnedButton.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AlwaysVisibleParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlwaysVisibleVScrollBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlwaysVisibleHScrollBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlwaysVisibleScrollerSkin.cpp)

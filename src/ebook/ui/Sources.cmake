# sources of ebook/ui: the reader's and the answer key's widgets
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HoledBack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageStrip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Book.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoBubble.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BookHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BottomPanelShort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnswersHome.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabItemAbstract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainTabItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumTabItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabsMenuAbstract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainTabsMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumTabsMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BottomPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorPicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HighlightSign.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Highlights.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableOfContent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Indices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IndexItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PagesItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoomPanel.cpp)
# the reader's help overlays
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TutorialSticker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticTutorial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MultipageTutorial.cpp)

# sources of ebook/vo: the reader's and the answer key's settings and records
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HighlightEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoBubbleConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BottomPanelConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomBookConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BookConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialsConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabsConfig.cpp)

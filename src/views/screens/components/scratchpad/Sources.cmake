# sources of the scratchpad layer and its tool bar and drawer
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DrawShape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SketchText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AsyncSketchConverter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScratchpadUndoBuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Eraser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorPickerDot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PencilOptionsUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PapersTab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScratchpadDrawer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scratchpad.cpp)

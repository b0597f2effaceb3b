# sources of components: target_sources(qvapp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
# toolkit foundation: items, events, value types, component base
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/UIAbstract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/UIBasic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/UIEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/DataEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Border.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Gauge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/RelativePoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/GridSize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/display/StageSpriteComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base/BaseComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base/BaseComponentController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base/BaseComponentView.cpp)
# labelled buttons
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/ButtonPointerHandlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/LabelledButtonParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/DynamicButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/DynamicButton2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/UIbutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/UIButtonRightArrow.cpp)
# state toggle buttons, tabs, switches and option buttons
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/state/StateComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/button/ToggleButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/button/ToggleLessButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/button/ToggleButtonContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/button/ToggleButtonGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnOffToggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RadioButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToggleButtonColor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowPasswordButton.cpp)
# buttons factory and its button kinds
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/EBookUIButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Toggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/MovieButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/factories/ButtonsFactory.cpp)
# page headers and layered titles
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OnlineIndicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RuledPaperOnFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionUpdateNotification.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textLayerMagic/TextLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textLayerMagic/GlowingText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textLayerMagic/TextLayerMagic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textLayerMagic/ButtonTitleMagic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageHeader/PageHeaderUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageHeader/StudentPageHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageHeader/ParentPageHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageHeader/ParentGradebookHeader.cpp)

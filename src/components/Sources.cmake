# sources of components: target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
# toolkit foundation: items, events, value types, component base
target_sources(${QV_TARGET} PRIVATE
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
  ${CMAKE_CURRENT_LIST_DIR}/base/BaseComponentView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/ModelEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/ModuleSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/ViewBase.cpp)
# labelled buttons
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/ButtonPointerHandlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/LabelledButtonParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/DynamicButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/DynamicButton2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/UIbutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamicButton/UIButtonRightArrow.cpp)
# state toggle buttons, tabs, switches and option buttons
target_sources(${QV_TARGET} PRIVATE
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
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/EBookUIButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Toggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/MovieButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/factories/ButtonsFactory.cpp)
# the folder's start-up registration
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ComponentsModule.cpp)
# page headers and layered titles
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OnlineIndicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RuledPaperOnFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionUpdateNotification.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textLayerMagic/TextLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textLayerMagic/GlowingText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textLayerMagic/TextLayerMagic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textLayerMagic/ButtonTitleMagic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageHeader/PageHeaderUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageHeader/PageHeaderText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageHeader/StudentPageHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageHeader/ParentPageHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageHeader/ParentGradebookHeader.cpp)
# scroll pane, pan-and-zoom engine, scroll bars and thumbs, sliders, list search and sort
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/SettingsValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/BinaryListSearcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/AsyncQuickSorter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/EBookUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ScrollBarConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ContentScrollerConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ScrollerConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/SliderConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/DataFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/UIFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ThumbAbstract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ScrollBarThumb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ZoomerThumb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ScrollBarAbstract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/VScrollBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/HScrollBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/SliderAbstract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ZoomSlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/UnmaskedBounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ContentScroller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Scroller.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/sliders/Sources.cmake)
# faux text inputs
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FauxTextInputs.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/softKeyboard/Sources.cmake)
# data loader, animated GIF clip, paged and waterfall grid, name-tag pickers
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui/DataLoaderConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/DataLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loaders/AnimGIFLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/GridConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unscroller/ItemData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unscroller/UnscrollerItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unscroller/Unscroller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unscroller/Unscroller4.cpp)

target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AwardCertificate.cpp)

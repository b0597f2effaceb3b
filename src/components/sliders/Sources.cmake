# grip sliders over art clips and the window scroller
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SliderUI_Grip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SliderUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowScroller.cpp)

# grip sliders over art clips and the window scroller
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SliderUI_Grip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SliderUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowScroller.cpp)

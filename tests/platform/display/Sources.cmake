# tests of the display area
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContainerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplayItemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitTestTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CulledRenderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PixelBufferTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorMatrixFilterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateButtonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BitmapCacheTest.cpp)
# a flat item among the layers
target_sources(platform_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FlatItemRenderTest.cpp)
# a picture drawn in perspective
target_sources(platform_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProjectedBitmapTest.cpp)

# sources of the display area
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DisplayItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Container.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Stage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Timeline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Projection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProjectedBitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PixelBuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilterOps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BlurFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorMatrixFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropShadowFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlowFilter.cpp)

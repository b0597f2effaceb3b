# sources of views/base, the screen base: what every part of a screen may use
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVScreenView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PDFUtil.cpp)

# sources of views/screens/components/stickerBook: the sticker book, the
# thumbnail grids of both reward books
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ThumbsGridConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThumbsGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickersGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerThumb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickersBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerSort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardBookPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WallpapersGrid.cpp)

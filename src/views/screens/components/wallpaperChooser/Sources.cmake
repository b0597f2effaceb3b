# sources of views/screens/components/wallpaperChooser: the wallpaper book and its previews
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WallpaperPreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WallpaperBook.cpp)

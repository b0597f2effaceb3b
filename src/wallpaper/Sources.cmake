# sources of wallpaper: the wallpaper controller and the buddy engines
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BuddyLabels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReactionWP.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WallpaperReactions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WPController.cpp)

# sources of the app-wide tables
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ColorData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefaultTextFieldOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontProvider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Score.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIMessages.cpp)
# the embedded asset catalogue
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EmbedAssets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmbeddedAsset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmbeddedMovie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmbeddedSound.cpp)

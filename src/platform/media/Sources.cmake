# sources of the media area
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SoundData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundChannel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoPlayer.cpp)

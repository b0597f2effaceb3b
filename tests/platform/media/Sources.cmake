# tests of the media area
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MediaFixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoPlayerTest.cpp)

# The media module exports its entry alone: a library it brings in that the
# loader keeps for good (libopenmpt) binds to any other symbol it exports and
# keeps FFmpeg mapped after the decoding. This process links FFmpeg itself,
# so the unloading tests cannot see that; the module's symbol table can.
add_test(NAME media.moduleExportsOnlyItsEntry
  COMMAND sh -c "out=$(nm -D --defined-only \"$1\" | awk '{print $3}'); echo \"$out\"; [ \"$out\" = qv_media_codecs ]"
          check $<TARGET_FILE:orvessa-media>)

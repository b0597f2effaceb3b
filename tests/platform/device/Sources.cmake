# tests of the device area
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DeviceInfoTest.cpp)

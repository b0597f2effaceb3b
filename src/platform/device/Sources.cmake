# sources of the device area
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DeviceInfo.cpp)

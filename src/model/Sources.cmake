# The storage layer, the model facade and the course data; each subfolder lists its sources.
foreach(sub sqlite sqlite/tables data valueobjects submodels)
  include(${CMAKE_CURRENT_LIST_DIR}/${sub}/Sources.cmake)
endforeach()
# The server gateway, connectivity watching, log records and the run flags.
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Communications.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceConnectivity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalLogStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineWatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PerformanceModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVServicesMonitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVUrlMonitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLoader.cpp)
# The model facade and the folder's start-up registration.
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ModelModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVModel.cpp)

# sources of the net area
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpHeaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlMonitor.cpp)

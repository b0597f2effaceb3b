# tests of the net area
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HttpClientTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpErrorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpRequestTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkLoopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlMonitorTest.cpp)
# The test server; Debian builds cpp-httplib as a library.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(platform_tests PRIVATE PkgConfig::HTTPLIB)

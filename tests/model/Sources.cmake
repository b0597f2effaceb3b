# tests of the server gateway, connectivity watching, log records and run flags
list(APPEND QV_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CommandCatalogueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommunicationsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConnectivityTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogRecorderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerSettingsTest.cpp)
# tests of the model facade
list(APPEND QV_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ModelAccountTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelDatabaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelKeyValueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelLessonQueriesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelStartupTest.cpp)

# The course server runs inside the test process as the gateway's peer; the
# executable exists only at the end of this folder's list.
function(qv_link_gateway_peer)
  if(TARGET model_tests)
    target_link_libraries(model_tests PRIVATE course_server_core)
  endif()
endfunction()
cmake_language(DEFER CALL qv_link_gateway_peer)

# tests of the model facade, the accounts submodel and the student preferences
list(APPEND QV_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ModelAccountTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelDatabaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelKeyValueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelLessonQueriesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelStartupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentSubscriptionDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserPreferenceTest.cpp)

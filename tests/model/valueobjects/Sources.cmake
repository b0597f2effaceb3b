# tests of model/valueobjects: list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/UserPreferenceTest.cpp)

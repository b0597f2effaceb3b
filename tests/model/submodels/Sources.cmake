# tests of model/submodels: list(APPEND QV_MODEL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/X.cpp)

# tests of views: list(APPEND QV_VIEWS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/XTest.cpp)
list(APPEND QV_VIEWS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/QVBaseClassTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVScreenViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenUtilsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeaderAndBodyScreenTest.cpp)
list(APPEND QV_VIEWS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SplashScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CountdownPopupTest.cpp)
list(APPEND QV_VIEWS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/QVViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginViewTest.cpp)
# the select menu and the check boxes of views/screens/components
list(APPEND QV_VIEWS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SelectMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckBoxTest.cpp)
list(APPEND QV_VIEWS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SetupFormsTest.cpp)
# the student selector, password form, home panel and hint settings
list(APPEND QV_VIEWS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/StudentScreensTest.cpp)
# The view manager's relay list is derived from the controller's tables.
list(APPEND QV_VIEWS_TEST_LIBS qvapp)
# the parent home page's tiles
list(APPEND QV_VIEWS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ParentHomeScreenTest.cpp)
# the Bonus Round's rules
list(APPEND QV_VIEWS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/BonusRoundRulesTest.cpp)
list(APPEND QV_VIEWS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/BonusRoundFormTest.cpp)
list(APPEND QV_VIEWS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/BonusRoundSoundsTest.cpp)
# the guided tours
list(APPEND QV_VIEWS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tutorials/TutorialsTest.cpp)
# the home pages' design clips and their tile pictures
list(APPEND QV_VIEWS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/HomeTileClipsTest.cpp)

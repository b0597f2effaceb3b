# sources of views/screens: target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HeaderAndBodyScreen.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/components/Sources.cmake)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LogoPattern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Preloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MobileBackground.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingWithProgressView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CountdownPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppDownloader.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoginView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstTimeLogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentLoginSelectorScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentLoginPasswordForm.cpp)
# the set-up wizard's screen and forms
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SubscriptionsView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SubscriptionStudentSelectForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AddNewStudentForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AddBirthdayForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AddPasswordForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentAddedForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfirmationForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppSetupForm.cpp)
# the student home's panel and the hint settings panel
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StudentHomeMainMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsMainMenu.cpp)
# the set-up wizard's pages for a student the account has
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SetupStudentSelect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetupStudentInfo.cpp)
# the sticker book's and the wallpaper chooser's panels with their unlock rules
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StickerMainMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WallpaperMainMenu.cpp)
# the change-password screen's list and its form (the screen is the parent area's)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChangePasswordListScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChangePasswordForm.cpp)

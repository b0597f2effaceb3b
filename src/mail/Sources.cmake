# sources of mail: the student's mailbox module
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main/MailConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/DemoMails.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/MessageEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/MessagesSorter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/MessagesEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/factories/DataFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/MailsModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/MailsSoundsModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controller/MailsController.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main/Mail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/MailModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/factories/UIFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/MailItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/MailsList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/SortingEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/SortingsEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/NoMails.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/LoadScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/FoldingMovie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/FlipMovie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/MailPopupBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/MailPopupRegular.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/MailPopupImages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/CardPictureLocation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/ViewAbstract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/ViewCompositeAbstract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/Content.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/Messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/MailDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/Sounds.cpp)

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

#pragma once

#include <memory>
#include <string>

#include "mail/main/MailConfig.h"
#include "mail/vo/ListSelectVO.h"
#include "platform/codec/Json.h"

namespace qv::mail {

class IMessagesEntity;
class MessageEntity;

// The single maker of the messages module's records.
class DataFactory {
public:
    static DataFactory& getInstance();
    DataFactory(const DataFactory&) = delete;
    DataFactory& operator=(const DataFactory&) = delete;

    MailConfig getMailConfig(const Json& settings, MailHandlers handlers = {}) const;
    std::shared_ptr<IMessagesEntity> getMessagesEntity(const Json& data, const std::string& inboxSorting,
                                                       const std::string& archiveSorting,
                                                       bool headquarters = false) const;
    std::shared_ptr<MessageEntity> getMessageEntity(const Json& raw, bool headquarters = false) const;
    ListSelectVO getListSelectVO(int32_t mailID, int listIndex) const { return {mailID, listIndex}; }

private:
    DataFactory() = default;
};

} // namespace qv::mail

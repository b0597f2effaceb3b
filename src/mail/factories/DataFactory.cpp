#include "mail/factories/DataFactory.h"

#include "mail/vo/MessageEntity.h"
#include "mail/vo/MessagesEntity.h"

namespace qv::mail {

DataFactory& DataFactory::getInstance()
{
    static DataFactory instance;
    return instance;
}

MailConfig DataFactory::getMailConfig(const Json& settings, MailHandlers handlers) const
{
    return MailConfig(settings, std::move(handlers));
}

std::shared_ptr<IMessagesEntity> DataFactory::getMessagesEntity(const Json& data, const std::string& inboxSorting,
                                                                const std::string& archiveSorting,
                                                                bool headquarters) const
{
    return std::make_shared<MessagesEntity>(data, inboxSorting, archiveSorting, headquarters);
}

std::shared_ptr<MessageEntity> DataFactory::getMessageEntity(const Json& raw, bool headquarters) const
{
    return std::make_shared<MessageEntity>(raw, headquarters);
}

} // namespace qv::mail

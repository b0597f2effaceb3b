#include "mail/factories/DataFactory.h"

#include "components/ui/ScrollerConfig.h"
#include "mail/ui/SortingEntity.h"
#include "mail/ui/SortingsEntity.h"
#include "platform/display/Clip.h"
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

std::shared_ptr<SortingEntity> DataFactory::getSortingEntity(std::shared_ptr<platform::DisplayItem> hit,
                                                             std::shared_ptr<platform::Clip> arrow,
                                                             std::string descend, std::string ascend,
                                                             const std::string& current, std::string first) const
{
    return std::make_shared<SortingEntity>(std::move(hit), std::move(arrow), std::move(descend), std::move(ascend),
                                           current, std::move(first));
}

std::shared_ptr<SortingsEntity> DataFactory::getSortingsEntity(std::vector<std::shared_ptr<SortingEntity>> headers) const
{
    return std::make_shared<SortingsEntity>(std::move(headers));
}

ScrollerConfig DataFactory::getScrollerConfig(const Json& settings) const { return ScrollerConfig(settings); }

} // namespace qv::mail

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mail/main/MailConfig.h"
#include "mail/ui/MailsList.h"
#include "mail/vo/MessagesConfig.h"
#include "mail/vo/ListSelectVO.h"
#include "platform/codec/Json.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {
class ScrollerConfig;
}

namespace qv::mail {

class IMessagesData;
class IMessagesEntity;
class MailItem;
class MessageEntity;
class SortingEntity;
class SortingsEntity;

// The single maker of the messages module's records.
class DataFactory {
public:
    static DataFactory& getInstance();
    DataFactory(const DataFactory&) = delete;
    DataFactory& operator=(const DataFactory&) = delete;

    MailConfig getMailConfig(const Json& settings, MailHandlers handlers = {}) const;
    // One list's settings from {movies, getItem, area {x, y, width, height}, align,
    // gap, archive, async {perTick, fps}}; the store and the row maker are not
    // plain values, so they come beside it. Either missing: std::invalid_argument.
    MailsListConfig getMailsListConfig(const Json& settings, std::shared_ptr<IMessagesData> movies,
                                       std::function<std::shared_ptr<MailItem>()> getItem) const;
    // The Messages view's settings; a missing or unusable value takes its default.
    MessagesConfig getMessagesConfig(const Json& settings) const;
    std::shared_ptr<IMessagesEntity> getMessagesEntity(const Json& data, const std::string& inboxSorting,
                                                       const std::string& archiveSorting,
                                                       bool headquarters = false) const;
    std::shared_ptr<MessageEntity> getMessageEntity(const Json& raw, bool headquarters = false) const;
    // One sort header: its hit area and arrow, its two keys, the key it starts
    // with (none unless one of the two) and the key of its first tap.
    std::shared_ptr<SortingEntity> getSortingEntity(std::shared_ptr<platform::DisplayItem> hit,
                                                    std::shared_ptr<platform::Clip> arrow, std::string descend,
                                                    std::string ascend, const std::string& current,
                                                    std::string first) const;
    std::shared_ptr<SortingsEntity> getSortingsEntity(std::vector<std::shared_ptr<SortingEntity>> headers) const;
    ScrollerConfig getScrollerConfig(const Json& settings) const;
    ListSelectVO getListSelectVO(int32_t mailID, int listIndex) const { return {mailID, listIndex}; }

private:
    DataFactory() = default;
};

} // namespace qv::mail

#pragma once

#include <string_view>
#include <vector>

#include "downloading/BatchDownloadItem.h"
#include "platform/events/EventDispatcher.h"

namespace qv {

// What both batch queues offer: add items, start, stop, and read what was
// stored last, the share done and the failed items.
class IBatchDownloader : public platform::EventDispatcher {
public:
    static constexpr std::string_view EVENT_BATCH_COMPLETED = "EVENT_BATCH_COMPLETED";
    static constexpr std::string_view EVENT_ITEM_DOWNLOAD_START = "EVENT_ITEM_DOWNLOAD_START";
    static constexpr std::string_view EVENT_ITEM_DOWNLOAD_END = "EVENT_ITEM_DOWNLOAD_END";
    static constexpr std::string_view EVENT_ITEM_ERROR = "EVENT_ITEM_ERROR";

    virtual void addBatchItem(BatchItemPtr item) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual BatchItemPtr getCurrentItem() const = 0;
    virtual BatchItemPtr getEndedItem() const = 0;
    virtual double getLoadedItemsPercent() const = 0;
    virtual std::vector<BatchItemPtr> getFailedItems() const = 0;
    virtual void resetFailedItems() = 0;
};

} // namespace qv

/*
 * Turns a JSON list of page records into batch items, queues them and announces that downloading
 * may start. The queue has to exist before items are added, so makeQueue comes first. Anything but
 * an array queues nothing, yet the start event is still sent.
 */
#include "downloading/EbookBackgroundDownloader.h"

#include "platform/codec/Json.h"
#include "utils/JsonNumber.h"

namespace qv {

void EbookBackgroundDownloader::prepareDownload(const Json& entries, const std::filesystem::path& storageFolder)
{
    makeQueue(true, storageFolder);
    beginPrepare();
    if (entries.is_array())
        for (const auto& entry : entries) {
            if (!entry.is_object())
                continue;
            auto item = std::make_shared<BatchDownloadItem>();
            item->locationLocal = entry.value("locationLocal", std::string());
            item->locationOnline = entry.value("locationOnline", std::string());
            // A missing or unusable number becomes -1.
            item->itemCount = JsonNumber::member(entry, "itemCount").value_or(-1);
            item->itemIndex = JsonNumber::member(entry, "itemIndex").value_or(-1);
            batchDownloader->addBatchItem(std::move(item));
        }
    _completionAttached = true;
    dispatch(std::string(EVENT_START_DOWNLOADING));
}

} // namespace qv

/*
 * Relays one download queue's events as its own and reads progress and failures back from that
 * queue. The calls run makeQueue, beginPrepare, addListeners, start; completion then drops both
 * flags, so addListeners is needed again before the next batch. Before a queue exists, the queries
 * give 0, null or an empty array, and start and stop do nothing.
 */
#include "downloading/BaseDownloader.h"

#include "downloading/DualBatchDownloader.h"
#include "downloading/FileOperations.h"
#include "platform/codec/Json.h"

namespace qv {

BaseDownloader::BaseDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop)
    : _http(std::move(http)), _loop(loop)
{
}

void BaseDownloader::makeQueue(bool dual, const std::filesystem::path& storageFolder)
{
    // A later call keeps the first queue, whatever dual and storageFolder say, and so adds no
    // listener twice.
    if (batchDownloader)
        return;
    if (dual)
        batchDownloader = std::make_shared<DualBatchDownloader>(_http, _loop, storageFolder);
    else
        batchDownloader = std::make_shared<BatchDownloader>(_http, _loop, storageFolder);
    auto& q = *batchDownloader;
    q.addEventListener(std::string(IBatchDownloader::EVENT_BATCH_COMPLETED), [this](platform::Event&) {
        if (_completionAttached)
            eventDownloadCompleted();
    });
    q.addEventListener(std::string(IBatchDownloader::EVENT_ITEM_DOWNLOAD_START), [this](platform::Event&) {
        if (_itemStartAttached)
            eventBatchItemStartDownload();
    });
    q.addEventListener(std::string(IBatchDownloader::EVENT_ITEM_DOWNLOAD_END),
        [this](platform::Event&) { eventBatchItemDownloadEnd(); });
    q.addEventListener(std::string(IBatchDownloader::EVENT_ITEM_ERROR),
        [this](platform::Event&) { eventBatchItemError(); });
}

void BaseDownloader::beginPrepare()
{
    // Needs makeQueue to have run, as batchDownloader is dereferenced here.
    batchDownloader->resetFailedItems();
}

void BaseDownloader::addListeners()
{
    _completionAttached = true;
    _itemStartAttached = true;
}

void BaseDownloader::start()
{
    if (!batchDownloader)
        return;
    // Set before the queue starts: an empty BatchDownloader completes inside start(), and setting
    // it afterwards would undo the false from eventDownloadCompleted.
    _running = true;
    batchDownloader->start();
}

void BaseDownloader::stop()
{
    if (!batchDownloader)
        return;
    _running = false;
    batchDownloader->stop();
}

void BaseDownloader::eventDownloadCompleted()
{
    // The flags drop before the dispatch, so a listener can prepare and start the next batch
    // inside this event without having its flags wiped.
    _completionAttached = false;
    _itemStartAttached = false;
    _running = false;
    dispatch(std::string(EVENT_DOWNLOAD_COMPLETED));
}

// Goes out when the queue takes an item up, before its transfer begins.
void BaseDownloader::eventBatchItemStartDownload() { dispatch(std::string(EVENT_ITEM_DOWNLOADED)); }

void BaseDownloader::eventBatchItemDownloadEnd() { dispatch(std::string(IBatchDownloader::EVENT_ITEM_DOWNLOAD_END)); }

double BaseDownloader::getItemsDownloadedPercent() const
{
    return batchDownloader ? batchDownloader->getLoadedItemsPercent() : 0.0;
}

BatchItemPtr BaseDownloader::downloadedItem() const
{
    return batchDownloader ? batchDownloader->getEndedItem() : nullptr;
}

Json BaseDownloader::failedItems() const
{
    Json list = Json::array();
    if (!batchDownloader)
        return list;
    for (const auto& item : batchDownloader->getFailedItems()) {
        // A status of -1 marks an item that has no transfer.
        Json record = {{"locationOnline", item->locationOnline}, {"locationLocal", item->locationLocal},
            {"httpStatus", item->fileOperations ? item->fileOperations->httpStatus : -1}};
        if (item->fileOperations && item->fileOperations->deviceFull())
            record["deviceFull"] = true;
        list.push_back(std::move(record));
    }
    return list;
}

} // namespace qv

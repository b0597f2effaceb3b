/*
 * Deals batch items out in turn to two BatchDownloader queues and presents them as one. Items are
 * added first, then start listens to the queues that have work and runs them. The done flags let
 * queueDone report completion once, after both queues; the running flags silence completion and
 * start events of a stopped queue.
 */
#include "downloading/DualBatchDownloader.h"

namespace qv {

DualBatchDownloader::DualBatchDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop,
    std::filesystem::path storageFolder)
    : batchDownloaderEven(std::make_shared<BatchDownloader>(http, loop, storageFolder)),
      batchDownloaderOdd(std::make_shared<BatchDownloader>(http, loop, storageFolder))
{
}

void DualBatchDownloader::addBatchItem(BatchItemPtr item)
{
    ++itemsTotal;
    // After a reset to -1 the first item gets index 0 and goes to the even queue, so five items
    // split three to two.
    ++addIndex;
    if (addIndex % 2 == 0)
        batchDownloaderEven->addBatchItem(std::move(item));
    else
        batchDownloaderOdd->addBatchItem(std::move(item));
}

void DualBatchDownloader::attach(BatchDownloader& queue, bool& doneFlag, bool& attached)
{
    // The queues are reused from batch to batch; listening twice would count each item twice.
    if (attached)
        return;
    attached = true;
    bool* running = &queue == batchDownloaderEven.get() ? &_evenRunning : &_oddRunning;
    queue.addEventListener(std::string(EVENT_BATCH_COMPLETED), [this, &doneFlag, running](platform::Event&) {
        if (!*running)
            return;
        *running = false;
        queueDone(doneFlag);
    });
    queue.addEventListener(std::string(EVENT_ITEM_DOWNLOAD_START), [this, running](platform::Event&) {
        if (!*running)
            return;
        ++itemsLoaded;
        dispatch(std::string(EVENT_ITEM_DOWNLOAD_START));
    });
    queue.addEventListener(std::string(EVENT_ITEM_DOWNLOAD_END), [this, &queue](platform::Event&) {
        _endedItem = queue.getCurrentItem();
        dispatch(std::string(EVENT_ITEM_DOWNLOAD_END));
    });
    queue.addEventListener(std::string(EVENT_ITEM_ERROR),
        [this](platform::Event&) { dispatch(std::string(EVENT_ITEM_ERROR)); });
}

void DualBatchDownloader::start()
{
    evenBatchDone = batchDownloaderEven->itemCount() == 0;
    oddBatchDone = batchDownloaderOdd->itemCount() == 0;
    // An empty batch completes at once, inside this call.
    if (evenBatchDone && oddBatchDone) {
        queueDone(evenBatchDone);
        return;
    }
    // Both flags are decided before either queue runs, so that an empty one
    // cannot complete the batch while the other is still to start.
    bool startEven = !evenBatchDone;
    bool startOdd = !oddBatchDone;
    if (startEven) {
        attach(*batchDownloaderEven, evenBatchDone, _evenAttached);
        _evenRunning = true;
    }
    if (startOdd) {
        attach(*batchDownloaderOdd, oddBatchDone, _oddAttached);
        _oddRunning = true;
    }
    if (startEven)
        batchDownloaderEven->start();
    // Checked again because a listener may have called stop while the even queue was starting.
    if (startOdd && _oddRunning)
        batchDownloaderOdd->start();
}

void DualBatchDownloader::queueDone(bool& doneFlag)
{
    doneFlag = true;
    if (!evenBatchDone || !oddBatchDone)
        return;
    // Reset before the event, so that a listener can add items for the next batch and start it.
    evenBatchDone = false;
    oddBatchDone = false;
    itemsTotal = 0;
    addIndex = -1;
    dispatch(std::string(EVENT_BATCH_COMPLETED));
}

std::vector<BatchItemPtr> DualBatchDownloader::getFailedItems() const
{
    auto failed = batchDownloaderEven->getFailedItems();
    auto odd = batchDownloaderOdd->getFailedItems();
    failed.insert(failed.end(), odd.begin(), odd.end());
    return failed;
}

// Gives a fraction, not a percentage, and counts items from their start: 10 items with 6 started
// and 1 failed give 0.5.
double DualBatchDownloader::getLoadedItemsPercent() const
{
    if (itemsTotal == 0)
        return 0;
    return static_cast<double>(itemsLoaded - static_cast<int>(getFailedItems().size())) / itemsTotal;
}

void DualBatchDownloader::resetFailedItems()
{
    batchDownloaderEven->resetFailedItems();
    batchDownloaderOdd->resetFailedItems();
    itemsTotal = 0;
    itemsLoaded = 0;
}

void DualBatchDownloader::stop()
{
    // Cleared before the queues stop, so that a completion they report while stopping does not end
    // the batch.
    _evenRunning = false;
    _oddRunning = false;
    batchDownloaderEven->stop();
    batchDownloaderOdd->stop();
    evenBatchDone = false;
    oddBatchDone = false;
    addIndex = -1;
    resetFailedItems();
}

} // namespace qv

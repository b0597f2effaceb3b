/*
 * Works through a queue of items one transfer at a time. start() calls next(), which takes the
 * front item and begins its transfer; onSuccess or onFailure then calls next() again until the
 * queue is empty and the batch is reported complete. Since listeners run in between and may call
 * stop(), _running is tested after each item event.
 */
#include "downloading/BatchDownloader.h"

#include "downloading/FileOperations.h"

namespace qv {

BatchDownloader::BatchDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop,
    std::filesystem::path storageFolder)
    : _http(std::move(http)), _loop(loop), _storageFolder(std::move(storageFolder))
{
}

// The transfer's callbacks hold a plain this, so a transfer still under way is stopped before the
// object goes.
BatchDownloader::~BatchDownloader()
{
    if (_currentItem && _currentItem->fileOperations)
        _currentItem->fileOperations->stop();
}

void BatchDownloader::addBatchItem(BatchItemPtr item) { _queue.push_back(std::move(item)); }

void BatchDownloader::start()
{
    // The total is fixed here; items added later are fetched but not counted in it.
    _total = _queue.size();
    _running = true;
    _plainFolders = std::make_shared<ContentPaths::PlainFolders>();
    next();
}

void BatchDownloader::next()
{
    // Starting with an empty queue also ends here, so completion is then dispatched before start()
    // returns.
    if (_queue.empty()) {
        _running = false;
        dispatch(std::string(EVENT_BATCH_COMPLETED));
        return;
    }
    _currentItem = _queue.front();
    _queue.pop_front();
    dispatch(std::string(EVENT_ITEM_DOWNLOAD_START));
    // A listener may have stopped the batch.
    if (!_running)
        return;
    auto item = _currentItem;
    item->fileOperations = std::make_shared<FileOperations>(_http, _loop, _storageFolder, _plainFolders);
    // The transfer belongs to the item: its callbacks must not own the item.
    std::weak_ptr<BatchDownloadItem> weak = item;
    item->fileOperations->loadAndSave(item->locationOnline, item->locationLocal,
        [this, weak] {
            if (auto i = weak.lock())
                onSuccess(i);
        },
        [this, weak] {
            if (auto i = weak.lock())
                onFailure(i);
        });
}

void BatchDownloader::onSuccess(const BatchItemPtr& item)
{
    // Read before the event, so that listeners find the ETag on getEndedItem().
    item->extractETag();
    _endedItem = item;
    dispatch(std::string(EVENT_ITEM_DOWNLOAD_END));
    if (_running)
        next();
}

void BatchDownloader::onFailure(const BatchItemPtr& item)
{
    dispatch(std::string(EVENT_ITEM_ERROR));
    _failed.push_back(item);
    if (_running)
        next();
}

// Dispatches no completion event itself; waiting items and the failed list are dropped.
void BatchDownloader::stop()
{
    _queue.clear();
    if (_running && _currentItem && _currentItem->fileOperations)
        _currentItem->fileOperations->stop();
    _running = false;
    _failed.clear();
}

double BatchDownloader::getLoadedItemsPercent() const
{
    if (_total == 0)
        return 0;
    // The current item has left the queue and so counts as loaded already. With 4 items, 1 waiting
    // and 1 failed, the result is (4 - 2) / 4 = 0.5, a fraction and not a percentage.
    double waitingOrFailed = static_cast<double>(_queue.size() + _failed.size());
    return (static_cast<double>(_total) - waitingOrFailed) / static_cast<double>(_total);
}

} // namespace qv

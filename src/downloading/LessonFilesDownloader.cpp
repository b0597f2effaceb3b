/*
 * Follows a batch by comparing the files stored with the number queued when it began.
 */
#include "downloading/LessonFilesDownloader.h"

#include "downloading/BatchDownloader.h"

namespace qv {

void LessonFilesDownloader::startBatch()
{
    // Both numbers are set before start(), so progress begins from this batch alone.
    _stored = 0;
    auto* queue = dynamic_cast<BatchDownloader*>(batchDownloader.get());
    _total = queue ? static_cast<int>(queue->itemCount()) : 0;
    start();
}

double LessonFilesDownloader::getItemsDownloadedPercentStored() const
{
    return _total > 0 ? static_cast<double>(_stored) / _total : 0.0;
}

void LessonFilesDownloader::eventBatchItemDownloadEnd()
{
    // Raised before the event, so a listener reads a share that includes this file: the second of
    // 8 gives 0.25.
    ++_stored;
    BaseDownloader::eventBatchItemDownloadEnd();
    dispatch(std::string(EVENT_ITEM_DOWNLOADED));
}

} // namespace qv

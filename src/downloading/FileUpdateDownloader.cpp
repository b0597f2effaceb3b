/*
 * Makes one batch item from each record of a JSON array, queues them in list order on a freshly
 * made queue, then announces the start, even with nothing queued.
 */
#include "downloading/FileUpdateDownloader.h"

#include "platform/codec/Json.h"

namespace qv {

void FileUpdateDownloader::prepareDownload(const Json& entries, const std::filesystem::path& storageFolder)
{
    makeQueue(false, storageFolder);
    beginPrepare();
    if (entries.is_array())
        for (const auto& entry : entries)
            batchDownloader->addBatchItem(std::make_shared<BatchDownloadItem>(entry));
    _completionAttached = true;
    dispatch(std::string(EVENT_START_DOWNLOADING));
}

} // namespace qv

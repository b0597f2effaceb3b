/*
 * Turns name-and-extension records into batch items for the base class's queue. Folder, root and
 * file name are joined as they stand, so each folder and root must bring its own closing
 * separator.
 */
#include "downloading/NamedFileDownloader.h"

#include "platform/codec/Json.h"

namespace qv {

NamedFileDownloader::NamedFileDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop,
    std::string localFolder, std::string onlineFolder, std::string contentRoot, std::string fallbackRoot)
    : BaseDownloader(std::move(http), loop), _localFolder(std::move(localFolder)),
      _onlineFolder(std::move(onlineFolder)), _contentRoot(std::move(contentRoot)),
      _fallbackRoot(std::move(fallbackRoot))
{
}

void NamedFileDownloader::queueNamed(const Json& entries, const std::filesystem::path& storageFolder, bool fallback)
{
    makeQueue(true, storageFolder);
    beginPrepare();
    // The queue is already made and preparation begun, so a value that is no array leaves with
    // nothing added.
    if (!entries.is_array())
        return;
    for (const auto& entry : entries) {
        if (!entry.is_object())
            continue;
        std::string file = entry.value("name", std::string()) + "." + entry.value("ext", std::string());
        auto item = std::make_shared<BatchDownloadItem>();
        // A name that is no plain file name is refused by the transfer, which
        // checks every local path before it opens anything.
        item->locationLocal = _localFolder + file;
        // The flag swaps the root alone: folder and file name are the same on both hosts.
        item->locationOnline = (fallback ? _fallbackRoot : _contentRoot) + _onlineFolder + file;
        batchDownloader->addBatchItem(std::move(item));
    }
}

} // namespace qv

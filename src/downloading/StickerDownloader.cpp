/*
 * Sets up the sticker paths and announces a prepared batch; the transfer itself begins only when
 * the caller runs start().
 */
#include "downloading/StickerDownloader.h"

namespace qv {

StickerDownloader::StickerDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop,
    std::string contentRoot, std::string fallbackRoot)
    : NamedFileDownloader(std::move(http), loop, std::string(LOCAL_STICKER_DOWNLOADS),
          std::string(ONLINE_STICKER_DOWNLOADS), std::move(contentRoot), std::move(fallbackRoot))
{
}

void StickerDownloader::prepareDownload(const Json& entries, const std::filesystem::path& storageFolder, bool fallback)
{
    queueNamed(entries, storageFolder, fallback);
    addListeners();
    dispatch(std::string(EVENT_START_DOWNLOADING));
}

// Passes a batch's item error on as an event of this object, where V4Downloader listens for it.
void StickerDownloader::eventBatchItemError() { dispatch(std::string(IBatchDownloader::EVENT_ITEM_ERROR)); }

} // namespace qv

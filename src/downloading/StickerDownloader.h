#pragma once

#include "downloading/NamedFileDownloader.h"

namespace qv {

// Stickers over two queues; announces progress as each file starts and
// passes item errors on.
class StickerDownloader : public NamedFileDownloader {
public:
    static constexpr std::string_view LOCAL_STICKER_DOWNLOADS = "stickers/";
    static constexpr std::string_view ONLINE_STICKER_DOWNLOADS = "sticker/";

    StickerDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop, std::string contentRoot,
        std::string fallbackRoot);
    void prepareDownload(const Json& entries, const std::filesystem::path& storageFolder, bool fallback = false);

protected:
    void eventBatchItemError() override;
};

} // namespace qv

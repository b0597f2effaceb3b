#pragma once

#include "downloading/NamedFileDownloader.h"

namespace qv {

// Wallpapers and their thumbnails over two queues; ends each prepared batch
// with one EVENT_DONE.
class WallpaperDownloader : public NamedFileDownloader {
public:
    static constexpr std::string_view LOCAL_WALLPAPER_DOWNLOADS = "wallpaperimages/";
    static constexpr std::string_view ONLINE_WALLPAPER_DOWNLOADS = "wallpaper/";
    static constexpr std::string_view EVENT_DONE = "EVENT_DONE";

    WallpaperDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop, std::string contentRoot,
        std::string fallbackRoot);
    void prepareDownload(const Json& entries, const std::filesystem::path& storageFolder, bool fallback = false);

    bool completeDispatched = false;

protected:
    void eventDownloadCompleted() override;
};

} // namespace qv

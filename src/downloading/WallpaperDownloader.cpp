/*
 * Ends each prepared batch of wallpaper files with a single done event, guarded by a flag that
 * preparing clears and completion sets.
 */
#include "downloading/WallpaperDownloader.h"

namespace qv {

WallpaperDownloader::WallpaperDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop,
    std::string contentRoot, std::string fallbackRoot)
    : NamedFileDownloader(std::move(http), loop, std::string(LOCAL_WALLPAPER_DOWNLOADS),
          std::string(ONLINE_WALLPAPER_DOWNLOADS), std::move(contentRoot), std::move(fallbackRoot))
{
}

void WallpaperDownloader::prepareDownload(const Json& entries, const std::filesystem::path& storageFolder,
    bool fallback)
{
    completeDispatched = false;
    queueNamed(entries, storageFolder, fallback);
    _completionAttached = true;
}

void WallpaperDownloader::eventDownloadCompleted()
{
    _completionAttached = false;
    _running = false;
    // A repeated completion of the same batch stops here, after the running state has been cleared
    // again.
    if (completeDispatched)
        return;
    completeDispatched = true;
    dispatch(std::string(EVENT_DONE));
}

} // namespace qv

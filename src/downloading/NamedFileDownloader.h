#pragma once

#include <string>

#include "downloading/BaseDownloader.h"

namespace qv {

// Stickers and wallpapers arrive as name and extension; both locations are
// built here from the kind's two folders and the chosen host root.
class NamedFileDownloader : public BaseDownloader {
public:
    NamedFileDownloader(std::shared_ptr<platform::HttpClient> http, platform::RunLoop& loop, std::string localFolder,
        std::string onlineFolder, std::string contentRoot, std::string fallbackRoot);

protected:
    void queueNamed(const Json& entries, const std::filesystem::path& storageFolder, bool fallback);

    std::string _localFolder;
    std::string _onlineFolder;
    std::string _contentRoot;
    std::string _fallbackRoot;
};

} // namespace qv

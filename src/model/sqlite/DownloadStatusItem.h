#pragma once

#include <cstdint>
#include <string>

namespace qv {

// One queued download-status write. name is the row's identifier, name, file
// name or path, or empty for a change reported by ETag; intValue the
// downloaded flag (1 on the device, 0 not downloaded, -1 changed on the
// server). ext is a wallpaper's file extension, kept for the download list;
// no write uses it.
class DownloadStatusItem {
public:
    DownloadStatusItem() = default;
    DownloadStatusItem(std::string type, std::string name = "", std::int32_t intValue = -1, std::string etag = "",
        std::string ext = "")
        : type(std::move(type)), name(std::move(name)), intValue(intValue), etag(std::move(etag)), ext(std::move(ext))
    {
    }

    std::string type;
    std::string name;
    std::int32_t intValue = -1;
    std::string etag;
    std::string ext;
};

} // namespace qv

#pragma once

#include <string_view>

namespace qv {

// The status that every wallpaper row from the server carries.
class WallpaperStatus {
public:
    WallpaperStatus() = delete;
    static constexpr std::string_view LOCKED = "LOCKED";
};

} // namespace qv

#pragma once

#include <string_view>

namespace qv {

// The status that every sticker row from the server carries.
class StickerStatus {
public:
    StickerStatus() = delete;
    static constexpr std::string_view LOCKED = "LOCKED";
};

} // namespace qv

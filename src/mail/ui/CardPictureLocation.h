#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Where a card's picture named by a message may come from: an address on the
// content host (Config::CONTENT_HOST_ROOT), or a file under the package or the
// storage folder. Anything else is refused, so a message cannot make the
// program fetch from another host or read a file outside those folders.
class CardPictureLocation {
public:
    CardPictureLocation() = delete;
    // The location to load, or none when it is refused.
    static std::optional<std::string> allowed(std::string_view given);
    // The same against the content host given.
    static std::optional<std::string> allowed(std::string_view given, std::string_view contentHost);
};

} // namespace qv

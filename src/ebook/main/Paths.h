#pragma once

#include <string_view>

namespace qv::ebook {

// Where the textbook's files are by default; the three empty ones mean that the
// saved reader data comes with the settings and every save goes to the host.
struct Paths {
    static constexpr std::string_view USER_DATA = "";
    static constexpr std::string_view SAVE_USER_DATA = "";
    static constexpr std::string_view SAVE_HIGHLIGHTS = "";
    static constexpr std::string_view CONFIG = "./package/ebook/ebook.json";
    static constexpr std::string_view MOVIES = "./package/ebook/content/";
};

} // namespace qv::ebook

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Log markers and letter tables.
class Const {
public:
    Const() = delete;
    static constexpr std::string_view LOG_DEBUG = "DEBUG.MSG";
    static constexpr std::string_view LOG_SERVER_RESPONSE_TIME = "SERVER_RESPONSE_TIME";
    static constexpr std::string_view PRACTICE_LABELS = " ABCDEFG";
    // Practice problem n has the letter at index n - 1.
    static constexpr std::string_view PRACTICE_SET = "ABCDEF";

    // A fresh list of "A" to "Z" on every call, so a caller may change its copy.
    static std::vector<std::string> LETTERS()
    {
        std::vector<std::string> letters;
        letters.reserve(26);
        for (char c = 'A'; c <= 'Z'; ++c)
            letters.emplace_back(1, c);
        return letters;
    }
};

} // namespace qv

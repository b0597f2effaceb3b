/*
 * Maps a description's chapter-mode text to one of the mode constants, ignoring case.
 */
#include "ebook/constants/ChapModes.h"

#include <algorithm>
#include <cctype>

namespace qv::ebook {

std::string ChapModes::fromText(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A missing text and "NoChap" both give "no-chap"; the spelling accepted here has no hyphen,
    // unlike the constant.
    if (lower.empty() || lower == "nochap")
        return std::string(NO_CHAP);
    if (lower == "chapters")
        return std::string(CHAPTERS);
    if (lower == "byquiz")
        return std::string(BY_QUIZ);
    // "manual" and every unknown value, "no-chap" with its hyphen included.
    return std::string(MANUAL);
}

} // namespace qv::ebook

/*
 * Supplies the text keys that tell the write queue which download-status write an item asks for;
 * DownloadStatusUpdater builds its dispatch map from these constants, so an item's type must match
 * one exactly.
 */
#pragma once

#include <array>
#include <string_view>

namespace qv {

// The kinds of download-status writes; each names the write that applies it.
class DownloadStatusTypes {
public:
    DownloadStatusTypes() = delete;

    static constexpr std::string_view ADD_LESSON = "ADD_LESSON";
    static constexpr std::string_view ADD_QUIZ = "ADD_QUIZ";
    static constexpr std::string_view ADD_WALLPAPER = "ADD_WALLPAPER";
    static constexpr std::string_view ADD_STICKER = "ADD_STICKER";
    static constexpr std::string_view LESSON_OR_QUIZ = "LESSON_OR_QUIZ";
    static constexpr std::string_view CONTENT_FILE = "CONTENT_FILE";
    static constexpr std::string_view EBOOK = "EBOOK";
    static constexpr std::string_view STICKER = "STICKER";
    static constexpr std::string_view WALLPAPER = "WALLPAPER";
    static constexpr std::string_view CONGRATS = "CONGRATS";

    // Kept by hand: a new kind needs an entry and a larger size here.
    static constexpr std::array<std::string_view, 10> all = {ADD_LESSON, ADD_QUIZ, ADD_WALLPAPER, ADD_STICKER,
        LESSON_OR_QUIZ, CONTENT_FILE, EBOOK, STICKER, WALLPAPER, CONGRATS};
};

} // namespace qv

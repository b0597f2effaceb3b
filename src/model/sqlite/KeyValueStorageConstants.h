#pragma once

#include <string_view>

namespace qv {

// Keys and fixed values of the key-value store. Per-student keys are the
// student's user name, "@" and the key.
class KeyValueStorageConstants {
public:
    KeyValueStorageConstants() = delete;

    static constexpr std::string_view DATABASE_VERSION = "DATABASE_VERSION";
    static constexpr std::string_view DOWNLOADER_ANIMATION_INDEX = "DOWNLOADER_ANIMATION_INDEX";
    static constexpr std::string_view EMAIL_UPDATED = "EMAIL_UPDATED";
    static constexpr std::string_view KEY_CONFIGS_DOWNLOADED = "configtablesdownloaded";
    static constexpr std::string_view KEY_WIFI_ONLY_DOWNLOADS = "WIFI_ONLY_DOWNLOADS";
    static constexpr std::string_view LESSON_KEYPAD_STATE = "LESSON_KEYPAD_STATE";
    static constexpr std::string_view NO = "NO";
    static constexpr std::string_view NONE = "NONE";
    static constexpr std::string_view OFFLINE_LESSONS_STARTED = "offlinelessonsstarted";
    static constexpr std::string_view OPEN = "OPEN";
    static constexpr std::string_view PARENTKEY = "parentkey";
    static constexpr std::string_view YES = "YES";
};

} // namespace qv

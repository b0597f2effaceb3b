#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {
class Storage;
}

namespace qv {

// Application-wide configuration: the build's constants, the course identity
// set at start-up, server and content addresses, limits, switches and the four
// settings of the optional local file "config.cfg". Written only during
// start-up on the user-interface thread; read everywhere.
class Config {
public:
    Config() = delete;

    // Course identity; the application object overwrites the defaults on initialisation.
    static inline std::string COURSE_ID = "M3";
    static inline int COURSE_NUMBER = -1;
    static inline std::string PRODUCT_NAME = "Math 3";
    static inline std::string TITLE_BAR = "Orvessa Math 3";
    static inline bool DESKTOP_VERSION = false;

    // Build constants.
    static constexpr std::string_view VERSION_BUILD = "4.0.889";
    static constexpr bool USE_ONLINE_CONTENT = false;
    static constexpr std::string_view QUESTION_CHARACTER_RESTRICTION = "0123456789,.+-";
    static constexpr std::string_view LESSON_VIEW_ID = "com.qv.views::LessonView";
    static constexpr std::string_view QUIZ_TERM = "test";
    static constexpr std::string_view SWF = "swf";
    // The content movies' extension (our data-only movie format).
    static constexpr std::string_view MOVIE_EXT = SWF;
    static constexpr std::string_view MP3 = "mp3";
    static constexpr std::string_view XML = "xml";
    static constexpr int CONGRATS_COUNT = 3;
    static constexpr std::string_view SWF_PATH = "assets/";
    static constexpr std::string_view BUDDY_PATH = "package/wallpapers/";
    static constexpr std::string_view DEFAULT_WALLPAPER = "DN";
    static constexpr std::string_view WALLPAPER_EXT = "jpg";
    static constexpr bool SORT_WALLPAPERS = false;
    static constexpr bool CHECK_LOCAL_FILES = false;
    static constexpr uint32_t COLOR_EBOOK_GOLD = 0xF3C558;
    static constexpr uint32_t COLOR_EBOOK_GREEN = 0xBBD260;
    static constexpr uint32_t COLOR_EBOOK_PINK = 0xE9AFC7;
    static constexpr uint32_t COLOR_EBOOK_PURPLE = 0xC4BCDC;
#ifdef NDEBUG
    static constexpr bool DEVELOPER_BUILD = false;
#else
    // Developer builds honour the local file's switch that shows the developer panel.
    static constexpr bool DEVELOPER_BUILD = true;
#endif

    // Local folders and files, relative to the storage folder.
    static constexpr std::string_view LOCAL_CONFIG_FILE = "config.cfg";
    static constexpr std::string_view LOCAL_WALLPAPER_DOWNLOADS = "wallpaperimages/";
    static constexpr std::string_view LOCAL_EBOOK_DOWNLOADS = "ebook/";
    static constexpr std::string_view LOCAL_STICKER_DOWNLOADS = "stickers/";
    static constexpr std::string_view LOCAL_CONGRATS_DOWNLOADS = "congrats/";
    static std::string congratsFileName();
    static std::string congratsFilePath();

    // Host settings of the build (scheme and host, no "/" at the end).
    static inline std::string CORE_SERVER_ROOT = "https://core.orvessa.example";
    // Each course's data server is the lower-case course code under this domain.
    static inline std::string SERVER_DOMAIN = "orvessa.example";
    static inline std::string CONTENT_HOST_ROOT = "https://content.orvessa.example";
    static inline std::string FALLBACK_CONTENT_HOST_ROOT = "https://content-mirror.orvessa.example";
    static inline std::string ACCOUNT_SITE_ROOT = "https://www.orvessa.example";

    // Server and content addresses.
    static inline std::string SERVER_ROOT = CORE_SERVER_ROOT;
    static inline std::string SERVER_IP = CORE_SERVER_ROOT + "/App/Base";
    static std::string SERVER_ONLINE();
    static std::string SERVER_CONTENT_ONLINE();
    static std::string LINK_CHANGE_PARENT_PASSWORD();

    // Limits and timings.
    static constexpr int MAX_OFFLINE_LESSONS = 6;
    static constexpr int PRACTICE_PROBLEMS_PER_LESSON = 5;
    static constexpr int SKETCH_DATA_LIMIT = 4 * 1024 * 1024;
    static constexpr int SKETCH_DRAW_LIMIT = 1000;
    static constexpr double REGULAR_EFFECT_TIME = 0.5;
    static constexpr double QUICK_EFFECT_TIME = 0.1;
    // Seconds of screen effects; short in low-quality mode.
    static double EFFECT_TIME();
    static constexpr int SYNC_IDLE_TIMEOUT_SECONDS = 30;
    static constexpr int WAIT_MS_FOR_CONNECTION_DETECTION = 1500;

    // Filled by the model: whether the start-up rendering test chose low quality.
    static inline std::function<bool()> isLowQualityMode;

    // Log switches.
    static constexpr bool USE_LOGGING = false;
    static constexpr bool UPLOAD_LOGS = true;

    // Trace switches: diagnostics only.
    static constexpr bool TRACE_LESSON_PRIORITIES = false;
    static constexpr bool TRACE_FAUX_INPUT = false;
    static constexpr bool TRACE_STUDENT_SUB_LOCAL_SAVES = false;
    static constexpr bool TRACE_FILE_CHECKER = false;
    static constexpr bool TRACE_FILE_OPERATION = false;
    static constexpr bool TRACE_DB_CALLS = false;
    static constexpr bool TRACE_DB_ERROR_CALLS = true;
    static constexpr bool TRACE_COMM_DETAILS = false;
    static constexpr bool TRACE_DEVICE_SUBSCRIPTIONS = false;
    static constexpr bool TRACE_WALLPAPERS_RESULT = false;

    // Download sizes per course, in MB.
    struct DownloadSize {
        std::string_view course;
        int initial;
        int perLesson;
        int perQuiz;
    };
    static constexpr std::array<DownloadSize, 10> DOWNLOAD_SIZES = {{
        {"M3", 184, 16, 11},
        {"M4", 198, 23, 18},
        {"M5", 214, 25, 18},
        {"M6", 230, 25, 20},
        {"M7", 251, 35, 26},
        {"GE", 576, 65, 42},
        {"A1", 419, 37, 34},
        {"A2", 530, 63, 50},
        {"PA", 499, 38, 28},
        // What this course's own content takes, rounded up.
        {"PC", 2, 1, 1},
    }};
    static std::optional<DownloadSize> downloadSizesFor(std::string_view course);

    // Settings of the local configuration file.
    static inline bool KEEP_DOWNLOADS = false;
    static inline bool DOWNLOAD_ALL_LESSONS = false;
    static inline std::optional<std::string> SHOW_DEBUG_CONFIG;
    static inline std::optional<std::string> USE_S3_CONFIG;

    // Derives the data server from the course code.
    static void updateServerIP();

    // Content host (or the fallback host) root, then the course folder; always ends in "/".
    static std::string getContentPath(bool useFallbackHost = false, bool courseFolder = true);
    static std::string getEbookContentPath(bool useFallbackHost = false);
    static std::string getStickerContentPath(bool useFallbackHost = false);
    static std::string getWallpaperContentPath(bool useFallbackHost = false);
    static std::string getCongratsContentPath(bool useFallbackHost = false);

    // Parses the text of the local configuration file. A "show-debug=true" is
    // honoured only when allowDeveloperPanel is set (developer builds), so a
    // file dropped into the storage folder cannot open the developer panel of
    // a release build; "show-debug=false" is always honoured.
    static void setFileConfigObject(std::string_view text, bool allowDeveloperPanel = DEVELOPER_BUILD);

    // Reads LOCAL_CONFIG_FILE from the storage folder, parses it and then calls
    // done: at once when there is no file, after the read otherwise; a read
    // error leaves the settings as they are.
    static void readLocalConfigFile(platform::Storage& storage, std::function<void()> done);

private:
    static constexpr std::string_view FILE_CONFIG_KEEP_DOWNLOADS = "keep-downloads";
    static constexpr std::string_view FILE_CONFIG_DOWNLOAD_ALL_LESSONS = "download-all-lessons";
    static constexpr std::string_view FILE_CONFIG_SHOW_DEBUG = "show-debug";
    static constexpr std::string_view FILE_CONFIG_USE_S3 = "use-s3";
};

} // namespace qv

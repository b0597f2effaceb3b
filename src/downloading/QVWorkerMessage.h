/*
 * Fixes the texts that the two sides of the download channel exchange. A message is a JSON array
 * with its id first and the arguments after it; V4Downloader compares that first element with the
 * commands and puts a result id there in what it sends.
 */
#pragma once

#include <string_view>

namespace qv {

// The ids of the download worker's messages, the same on both sides of the
// channel. Receivers compare values; four differ from their names.
class QVWorkerMessage {
public:
    // No object is ever made; the class only gives the constants a scope.
    QVWorkerMessage() = delete;

    // Commands
    static constexpr std::string_view LESSON_PREPARE_DOWNLOAD = "LESSON_PREPARE_DOWNLOAD";
    // Needs LESSON_PREPARE_DOWNLOAD before it, as it carries no entries or folder of its own. The
    // other start commands prepare and start in one step.
    static constexpr std::string_view LESSON_START_DOWNLOAD = "LESSON_START_DOWNLOAD";
    static constexpr std::string_view WALLPAPERS_START_DOWNLOAD = "WALLPAPERS_START_DOWNLOAD";
    static constexpr std::string_view STICKERS_START_DOWNLOAD = "STICKERS_START_DOWNLOAD";
    static constexpr std::string_view LESSON_BACKGROUND_DOWNLOAD = "LESSON_BACKGROUND_DOWNLOAD";
    static constexpr std::string_view EBOOK_START_DOWNLOAD = "EBOOK_START_DOWNLOAD";
    static constexpr std::string_view LESSON_UPDATE_FILES = "LESSON_UPDATE_FILES";
    static constexpr std::string_view CONGRATS_START_DOWNLOAD = "CONGRATS_START_DOWNLOAD";
    static constexpr std::string_view STOP_DOWNLOADS = "STOP_DOWNLOADS";

    // Results
    static constexpr std::string_view WORKER_READY = "WORKER_READY";
    static constexpr std::string_view LESSON_DOWNLOAD_READY = "LESSON_DOWNLOAD_READY";
    // Carries a percentage, for lessons and initial stickers alike, so the receiver must know
    // which queue is running.
    static constexpr std::string_view DOWNLOAD_PROGRESS = "DOWNLOAD_PROGRESS";
    // Carries the local path and the etag. Foreground lessons, background lessons and file updates
    // all report under this id.
    static constexpr std::string_view LESSON_ITEM_DOWNLOADED = "LESSON_ITEM_DOWNLOADED";
    // The text has no STICKER_ in front, so only the constant shows which queue it belongs to.
    static constexpr std::string_view STICKER_ITEM_DOWNLOAD_COMPLETE = "ITEM_DOWNLOAD_COMPLETE";
    static constexpr std::string_view WALLPAPER_ITEM_DOWNLOAD_COMPLETE = "WALLPAPER_ITEM_DOWNLOAD_COMPLETE";
    static constexpr std::string_view EBOOK_ITEM_DOWNLOADED = "EBOOK_FILE_DOWNLOADED";
    static constexpr std::string_view CONGRATS_ITEM_DOWNLOADED = "CONGRATS_ITEM_DOWNLOADED";
    static constexpr std::string_view LESSON_DOWNLOAD_COMPLETE = "LESSON_DOWNLOAD_COMPLETE";
    static constexpr std::string_view LESSON_BACKGROUND_DOWNLOAD_READY = "BACKGROUND_DOWNLOAD_READY";
    static constexpr std::string_view WALLPAPERS_DOWNLOAD_COMPLETE = "WALLPAPERS_DOWNLOAD_COMPLETE";
    static constexpr std::string_view STICKER_DOWNLOAD_COMPLETE = "STICKER_DOWNLOAD_COMPLETE";
    static constexpr std::string_view EBOOK_DOWNLOAD_COMPLETE = "EBOOK_DOWNLOAD_COMPLETE";
    static constexpr std::string_view LESSON_UPDATE_DOWNLOAD_COMPLETE = "LESSON_UPDATE_DOWNLOAD_READY";
    // The congratulation video failed; without it the chain would wait for ever.
    static constexpr std::string_view CONGRATS_DOWNLOAD_FAILED = "CONGRATS_DOWNLOAD_FAILED";
    static constexpr std::string_view INITIAL_DOWNLOAD_ERROR = "INITIAL_DOWNLOAD_ERROR";
    // The arguments vary: a failed command sends five elements, a list of failed background files
    // three.
    static constexpr std::string_view WORKER_LOG = "WORKER_LOG";
    static constexpr std::string_view STOPPED_DOWNLOADS = "STOPPED_DOWNLOADS";
    // Several results in one message, in the order they were sent.
    static constexpr std::string_view RESULTS = "RESULTS";

    // Events under which the user-interface side re-announces results.
    static constexpr std::string_view BaseDownloader_EVENT_START_DOWNLOADING = "EVENT_START_DOWNLOADING";
    // BaseDownloader_ is part of the constant's name only, not of the event text.
    static constexpr std::string_view BaseDownloader_EVENT_ITEM_DOWNLOADED = "EVENT_ITEM_DOWNLOADED";
    static constexpr std::string_view BaseDownloader_EVENT_DOWNLOAD_COMPLETED = "EVENT_DOWNLOAD_COMPLETED";
};

} // namespace qv

#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/codec/Json.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class BackgroundWorker;
}

namespace qv {

class QVModel;
class V4Downloader;

// The user-interface end of the content downloader: one command message per
// operation, one event (and a value behind a getter) per result message.
// The downloader runs in a background worker; when the worker is not ready
// in time, or a command is due while it is not ready and running, the same
// downloader is built on this loop and fed by calls instead.
class DownloadThreadManager : public QVBaseClass {
public:
    static constexpr std::string_view EVENT_READY = "EVENT_READY";
    static constexpr std::string_view EVENT_UPDATE = "EVENT_UPDATE";
    static constexpr std::string_view EVENT_LESSON_BACKGROUND_DOWNLOAD_READY = "EVENT_BACKGROUND_DOWNLOAD_READY";
    static constexpr std::string_view EVENT_LESSON_FILES_UPDATE_COMPLETE = "EVENT_LESSON_FILES_UPDATE_COMPLETE";
    static constexpr std::string_view EVENT_LESSON_UPDATES_DONE = "EVENT_LESSON_UPDATES_DONE";
    static constexpr std::string_view EVENT_LESSON_FILE_DOWNLOADED = "EVENT_LESSON_FILE_DOWNLOADED";
    static constexpr std::string_view EVENT_WALLPAPERS_DONE = "EVENT_WALLPAPERS_DONE";
    static constexpr std::string_view EVENT_STICKERS_DONE = "EVENT_STICKERS_DONE";
    static constexpr std::string_view EVENT_EBOOK_DOWNLOADED = "EVENT_EBOOK_DOWNLOADED";
    static constexpr std::string_view EVENT_ITEM_DOWNLOADED = "EVENT_ITEM_DOWNLOADED";
    static constexpr std::string_view EVENT_INITIAL_DOWNLOAD_ERROR = "EVENT_INITIAL_DOWNLOAD_ERROR";
    static constexpr std::string_view EVENT_DOWNLOADS_STOPPED = "EVENT_DOWNLOADS_STOPPED";
    // The congratulation video failed (the worker says so, so the chain goes on).
    static constexpr std::string_view EVENT_CONGRATS_FAILED = "EVENT_CONGRATS_FAILED";

    // Names the queue controller sends; one table for every download class.
    static constexpr std::string_view EVENT_INITIAL_LESSONS_DOWNLOADED = "EVENT_INITIAL_LESSONS_DOWNLOADED";
    static constexpr std::string_view EVENT_LESSONS_DOWNLOADED = "EVENT_LESSONS_DOWNLOADED";
    static constexpr std::string_view EVENT_DOWNLOAD_ERROR = "EVENT_EBOOK_DOWNLOAD_ERROR";
    static constexpr std::string_view EVENT_CONGRATS_DOWNLOADED = "EVENT_CONGRATS_DOWNLOADED";
    static constexpr std::string_view EVENT_CONGRATS_DOWNLOAD_ERROR = "EVENT_CONGRATS_DOWNLOAD_ERROR";

    static inline int64_t WORKER_TIMEOUT_MS = 20000;

    enum class Mode { Worker, InThread };

    // Worker mode starts the background worker at once; InThread builds the
    // downloader on this loop at the first command (tests, and machines
    // without threads).
    explicit DownloadThreadManager(QVModel* model, Mode mode = Mode::Worker);
    ~DownloadThreadManager() override;

    void prepareDownload(const Json& items);
    void lessonStart();
    void downloadWallpapers(const Json& wallpapers);
    void downloadDefaultWallpaper();
    void downloadStickers(const Json& stickers, bool initial = false);
    void backgroundDownload(const Json& items, bool initial = false, bool fallback = false);
    void updateLessonFiles(const Json& items);
    void downloadEbook(const Json& items);
    void downloadCongrats(const Json& items, bool flag = false);
    void stop();
    void closeWorker();
    void resultProcess(const Json& message);

    bool isReady() const { return _isReady; }
    bool isRunning() const { return _isRunning; }
    bool usesLocalWorker() const { return _localWorker != nullptr; }
    double currentDownloadPercent() const { return _currentDownloadPercent; }
    const std::string& etag() const { return _etag; }
    const std::string& downloadedItem() const { return _downloadedItem; }
    const Json& failedLessonFiles() const { return _failedLessonFiles; }
    const Json& failedWallpaperFiles() const { return _failedWallpaperFiles; }
    const Json& failedStickerFiles() const { return _failedStickerFiles; }
    const Json& failedEbookFiles() const { return _failedEbookFiles; }
    const Json& failedCongratsFiles() const { return _failedCongratsFiles; }
    // The last list of failed files came from a full storage device.
    bool deviceFull() const { return _deviceFull; }

    // wallpaperimages/DN.T.jpg gives DN.T.
    static std::string itemName(const std::string& location);
    // Removes the pieces that transfers of an earlier run left when the
    // program was killed (".NAME.PID.N.part" below the folder); gives how many.
    static int removeStalePieces(const std::filesystem::path& folder);

private:
    void startWorker();
    void sendCommand(Json message);
    void createLocalWorker();
    void closeMultiThreadWorker();
    std::string storagePath() const;
    bool useFallback() const;

    QVModel* _model = nullptr;
    std::shared_ptr<platform::BackgroundWorker> _worker;
    platform::ListenerScope _workerListeners;
    std::unique_ptr<V4Downloader> _localWorker;
    int _workerTimeoutTimer = 0;
    bool _isRunning = false;
    bool _isReady = false;
    bool _closed = false;
    bool _deviceFull = false;
    double _currentDownloadPercent = std::numeric_limits<double>::quiet_NaN();
    std::string _etag;
    std::string _downloadedItem;
    Json _failedLessonFiles = Json::array();
    Json _failedWallpaperFiles = Json::array();
    Json _failedStickerFiles = Json::array();
    Json _failedEbookFiles = Json::array();
    Json _failedCongratsFiles = Json::array();
    std::string _contentRoot;
    std::string _fallbackRoot;
    LifeToken _life;
};

} // namespace qv

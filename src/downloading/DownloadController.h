#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/valueobjects/LessonInfo.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv {

class CourseConfigData;
class PriorityDownloadController;
class QVModel;

// The application controller's one entry to content downloading: the
// first-time set-up downloads, the on-demand download of a lesson, the
// background chain, the Wi-Fi-only rule with its pause and resumption, and
// the stop before a reset. Queues, lists, retries and hosts are the queue
// controller's; this class decides the order, the waiting and the giving up.
class DownloadController : public QVBaseClass {
public:
    static constexpr int STICKER_RETRY_COUNT = 16;
    static constexpr int WALLPAPER_RETRY_COUNT = 16;
    static constexpr std::string_view EVENT_LOCAL_FILES_DELETED = "EVENT_LOCAL_FILES_DELETED";

    // What the controller asks of the device's networks; NetworkUtil by default.
    struct Network {
        std::function<bool()> hasMobileData;
        std::function<bool()> wifi;
    };

    explicit DownloadController(QVModel* model, std::shared_ptr<PriorityDownloadController> queueController = nullptr);
    ~DownloadController() override;

    void updateWifiDownloadsOnlySetting();
    void startSetupDownload();
    void startDefaultWallpaperDownload();
    void downloadInitialStickers();
    void resumeInitialLessonDownloads();
    void retryInitialMobileDownloads();
    void prepareBackgroundDownloads();
    void updateLessonPriorities();
    void downloadLesson(const LessonInfo& lesson);
    void lessonStart();
    bool isLessonDownloadFailing(const LessonInfo& lesson) const;
    bool isLessonDownloadIncomplete() const;
    void resetLessonTries();
    double getItemsDownloadedPercent() const;
    // The last batch failed because the storage device is full.
    bool deviceFull() const;
    bool isOffline() const;
    bool isMobileConnectionUnavailable() const;
    void stopAndReset();
    void closeWorker();
    // The model's connection notice.
    void connectionChanged();

    bool isUserLessonDownloading = false;
    bool backgroundDownloadsPrepared() const { return _backgroundDownloadsPrepared; }
    bool waitingForConnection() const { return _waitingForConnection; }
    bool wifiDownloadOnly() const { return _wifiDownloadOnly; }
    bool hasPendingStep() const { return static_cast<bool>(_connectionCallback); }
    // 0 before the chain, 1 to 6 while a step runs, 7 once it ended.
    int chainStep() const { return _chainStep; }
    // A step of the chain waits for a connection that may be used.
    bool chainStepHeld() const { return _chainStepStopped; }
    PriorityDownloadController& queues();

    void setNetwork(Network network) { _network = std::move(network); }
    void setOnline(bool online) { _onlineOverride = online; }
    // Told when wallpapers, stickers or the textbook ("wallpapers", "stickers",
    // "ebook") became available, so that the screen on show can update.
    void setAvailabilityHook(std::function<void(std::string_view kind)> hook) { _availability = std::move(hook); }

private:
    bool modelOnline() const;
    // The model's course configuration; none without a model.
    std::shared_ptr<CourseConfigData> courseConfig() const;
    bool isInitialQueue() const;
    void pause();
    void clearPendingStep();
    void setPending(std::function<void()> step);
    void runPending();
    void passOn(platform::ListenerScope& scope, std::string_view name);
    void on(platform::ListenerScope& scope, std::string_view name, std::function<void()> handler);

    // Set-up
    void defaultWallpaperRetry();
    void stickerRetry();
    void initialLessons();
    void initialLessonsPartial();

    // Background chain
    void startChain();
    void runStep(int step);
    void stepDone(int step, bool gaveUp, platform::Event* e);
    void stepPartial(int step);
    void retryStep(int step);
    void startCall(int step);
    void available(std::string_view kind);
    void networkOptionsChanged(std::string_view name);

    QVModel* _model = nullptr;
    std::shared_ptr<PriorityDownloadController> _queues;
    platform::ListenerScope _modelListeners;
    platform::ListenerScope _passOn;
    platform::ListenerScope _setupStep;
    platform::ListenerScope _setupPriorities;
    platform::ListenerScope _resumeRetry;
    platform::ListenerScope _chain;
    platform::ListenerScope _ready;
    platform::ListenerScope _laterLessons;
    platform::ListenerScope _fileRecorder;
    platform::ListenerScope _verify;
    platform::ListenerScope _pauseListener;
    platform::ListenerScope _onDemand;
    platform::ListenerScope _deleteStep;
    Network _network;
    std::function<void(std::string_view)> _availability;
    std::optional<bool> _onlineOverride;

    bool _backgroundDownloadsPrepared = false;
    bool _waitingForConnection = false;
    bool _wifiDownloadOnly = false;
    bool _isOnline = false;
    std::function<void()> _connectionCallback;
    bool _pendingIsLessonResume = false;
    int _initialStickerRetries = 0;
    int _initialWallpaperRetries = 0;
    int _chainStep = 0;
    bool _chainStepStopped = false;
    bool _chainStepNotStarted = false;
    bool _updateEventHeard = false;
    bool _passOnAttached = false;
    LifeToken _life;
};

} // namespace qv

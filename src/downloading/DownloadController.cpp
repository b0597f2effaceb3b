/*
 * Steers the download queues through three flows: the set-up chain (default wallpaper, initial
 * stickers, initial lessons), a lesson asked for on demand, and a background chain of numbered
 * steps. Each flow attaches listeners to the queue controller before it starts a download, records
 * stored items in the course configuration and moves on when a finishing event arrives. Connection
 * changes cut across these flows: work that may not run now is kept as one pending callback or as
 * flags on the chain step, and is taken up again once the network allows it. The _chainStep field
 * is 0 before the background chain, 1 to 6 while it runs and 7 after it.
 */
#include "downloading/DownloadController.h"

#include <utility>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/PriorityDownloadController.h"
#include "model/ModelServices.h"
#include "model/QVModel.h"
#include "model/sqlite/KeyValueStorageConstants.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/events/Event.h"
#include "testing/Debug.h"

namespace qv {

using P = PriorityDownloadController;
using TM = DownloadThreadManager;

DownloadController::DownloadController(QVModel* model, std::shared_ptr<PriorityDownloadController> queueController)
    : _model(model), _queues(std::move(queueController))
{
    // A connectivity service that is not there counts as neither mobile data nor Wi-Fi, so the
    // Wi-Fi-only rule does not hold anything back then.
    _network.hasMobileData = [] {
        auto* connectivity = QVModel::services().connectivity.peek();
        return connectivity && connectivity->mobileData();
    };
    _network.wifi = [] {
        auto* connectivity = QVModel::services().connectivity.peek();
        return connectivity && connectivity->wifi();
    };
    if (_model)
        _modelListeners.listen(*_model, std::string(QVEvents::EVENT_MODEL_CONNECTION_DETECTED),
            [this](platform::Event&) { connectionChanged(); });
    connectionChanged();
    queues(); // builds the queue controller and its worker
}

// Expires the watch held by a settings query that may still be under way.
DownloadController::~DownloadController() { _life.end(); }

// Builds the queue controller on first use and attaches the two error events that are passed on
// for good. Methods that must not build it, such as the const queries, read _queues directly.
PriorityDownloadController& DownloadController::queues()
{
    if (!_queues)
        _queues = std::make_shared<PriorityDownloadController>(_model, nullptr);
    if (!_passOnAttached) {
        // Set before the loop because passOn() calls queues() again; with the flag still false
        // that would recurse without end.
        _passOnAttached = true;
        // Passed on for the controller's life.
        for (std::string_view name : {P::INITIAL_PRIORITIES_FAILED, TM::EVENT_INITIAL_DOWNLOAD_ERROR})
            passOn(_passOn, name);
    }
    return *_queues;
}

std::shared_ptr<CourseConfigData> DownloadController::courseConfig() const
{
    return _model ? _model->getCourseConfigData() : nullptr;
}

bool DownloadController::modelOnline() const
{
    // An override, when set, wins over the model. Without a model the answer is offline.
    if (_onlineOverride)
        return *_onlineOverride;
    return _model && _model->isOnline();
}

bool DownloadController::isMobileConnectionUnavailable() const
{
    // True when mobile data is present, the user allows Wi-Fi only and there is no Wi-Fi. A device
    // with neither network gives false here and is caught by _isOnline instead.
    return _network.hasMobileData() && _wifiDownloadOnly && !_network.wifi();
}

bool DownloadController::isOffline() const
{
    // A desktop build leaves the Wi-Fi-only setting out. Elsewhere "offline" also covers a device
    // that is online but may not use its connection, so _isOnline and isOffline() can both be
    // true.
    if (Config::DESKTOP_VERSION)
        return !_isOnline;
    return !_isOnline || isMobileConnectionUnavailable();
}

bool DownloadController::isInitialQueue() const
{
    // A query must not create the controller, so no controller simply means no initial queue.
    if (!_queues)
        return false;
    const auto& queue = _queues->downloadQueue();
    // A substring match, so each queue whose name contains the initial marker counts, whatever
    // else the name holds.
    return queue && queue->find(P::QUEUE_INITIAL) != std::string::npos;
}

void DownloadController::on(platform::ListenerScope& scope, std::string_view name, std::function<void()> handler)
{
    scope.listen(queues(), std::string(name), [handler](platform::Event&) { handler(); });
}

void DownloadController::passOn(platform::ListenerScope& scope, std::string_view name)
{
    scope.listen(queues(), std::string(name), [this](platform::Event& e) { eventReDispatch(e); });
}

// ---- Connection

void DownloadController::connectionChanged()
{
    // Compares the new state with the last one, then applies the Wi-Fi rule. The first part reacts
    // to a change between offline and online only; the rest runs on each notice, because Wi-Fi can
    // come or go while the device stays online.
    const bool online = modelOnline();
    if (online != _isOnline) {
        _isOnline = online;
        if (online) {
            // A background chain that was put off takes precedence over a pending step here.
            if (_waitingForConnection)
                networkOptionsChanged(QVEvents::EVENT_MODEL_CONNECTION_DETECTED);
            else if (_connectionCallback)
                runPending();
        }
    }
    // Worked out after the calls above, since they may have started a queue.
    const bool busy = isInitialQueue() || isUserLessonDownloading;
    // Online yet isOffline() means that the permitted network is missing. For example, mobile data
    // with Wi-Fi only set and chain step 2 running stops the queues. A step already marked as
    // stopped is not stopped a second time.
    if (_isOnline && isOffline() && (busy || (_chainStep > 0 && _chainStep < 7 && !_chainStepStopped))) {
        Debug::msg("Stopping downloads due Wifi unavailability");
        // One listener is enough however many notices arrive before the stop is confirmed. It is
        // attached before stop(), so a confirmation sent during that call is heard too.
        if (_pauseListener.empty())
            _pauseListener.listen(queues(), std::string(TM::EVENT_DOWNLOADS_STOPPED), [this](platform::Event&) { pause(); });
        queues().stop();
        return;
    }
    if (_isOnline && !isOffline()) {
        if (_connectionCallback && busy)
            runPending();
        // A chain that waits for Wi-Fi starts as soon as Wi-Fi is there, not
        // only after the device was offline.
        if (_waitingForConnection)
            networkOptionsChanged(QVEvents::EVENT_MODEL_CONNECTION_DETECTED);
        // The flag is cleared before the step runs, so the next notice does not start it twice.
        if (_chainStepStopped) {
            _chainStepStopped = false;
            // A step that runStep() held back gets its first call, and one that was interrupted
            // gets its retry. For step 3 that is the difference between downloadLessons() and
            // retryLessonDownloads().
            if (std::exchange(_chainStepNotStarted, false))
                startCall(_chainStep);
            else
                retryStep(_chainStep);
        }
    }
}

// Runs once the queues have stopped and stores what to do when the connection is back. The active
// queue's name decides which set-up step is stored; with no matching queue, a user's lesson is
// resumed if one was downloading.
void DownloadController::pause()
{
    _pauseListener.clear();
    // A background step the stop ended sends no end: it is started again
    // once the connection allows.
    if (_chainStep > 0 && _chainStep < 7)
        _chainStepStopped = true;
    const auto& queue = queues().downloadQueue();
    if (queue == P::QUEUE_WALLPAPERS_INITIAL)
        setPending([this] { startDefaultWallpaperDownload(); });
    else if (queue == P::QUEUE_STICKERS_INITIAL)
        setPending([this] { downloadInitialStickers(); });
    else if (queue == P::QUEUE_LESSONS_INITIAL)
        setPending([this] { initialLessons(); });
    else if (isUserLessonDownloading) {
        setPending([this] {
            clearPendingStep();
            queues().resumeLessonDownload();
        });
        // Must follow setPending(), which resets this flag. It lets resetLessonTries() tell a
        // lesson resume from other pending steps.
        _pendingIsLessonResume = true;
    }
    if (isInitialQueue() || isUserLessonDownloading)
        dispatch(std::string(TM::EVENT_DOWNLOADS_STOPPED));
}

// There is a single slot: a new step replaces the one that was waiting.
void DownloadController::setPending(std::function<void()> step)
{
    _connectionCallback = std::move(step);
    _pendingIsLessonResume = false;
}

void DownloadController::runPending()
{
    // Works on a copy, because the stored steps call clearPendingStep(), which empties
    // _connectionCallback while the step is still running. The slot is not emptied here, so each
    // stored step has to do that itself.
    if (auto step = _connectionCallback)
        step();
}

// Frees the slot and announces that the popup can go. With nothing pending it stays silent, so the
// set-up steps can call it on an ordinary start as well as on a resume.
void DownloadController::clearPendingStep()
{
    if (!_connectionCallback)
        return;
    _connectionCallback = nullptr;
    _pendingIsLessonResume = false;
    dispatch(std::string(P::QUEUE_REMOVE_POPUP));
}

void DownloadController::updateWifiDownloadsOnlySetting()
{
    Debug::msg("GETTING WIFI SETTING...");
    if (!_model)
        return;
    // The value arrives later, perhaps after this object is gone.
    LifeToken::Watch alive = _life.watch();
    _model->getKey(std::string(KeyValueStorageConstants::KEY_WIFI_ONLY_DOWNLOADS), [this, alive](const std::string& value) {
        if (alive.expired())
            return;
        Debug::msg("GOT WIFI ONLY SETTING: " + value);
        _wifiDownloadOnly = value == KeyValueStorageConstants::YES;
        // Lifting the restriction starts a background chain that was waiting for Wi-Fi, without a
        // change of connection being needed.
        if (!_wifiDownloadOnly && !_backgroundDownloadsPrepared && _waitingForConnection && _isOnline)
            networkOptionsChanged("no event");
    });
}

// ---- Set-up chain

void DownloadController::startSetupDownload()
{
    Debug::msg("GETTING LESSON PRIORITIES FOR DOWNLOAD");
    // Dropping the earlier listener keeps a repeated start from beginning the wallpaper step twice
    // on one priorities event.
    _setupPriorities.clear();
    on(_setupPriorities, P::PRIORITIES_UPDATED, [this] { startDefaultWallpaperDownload(); });
    queues().updateInitialLessonPriorities();
}

void DownloadController::startDefaultWallpaperDownload()
{
    clearPendingStep();
    // From here on a priorities update must not start the set-up again.
    _setupPriorities.clear();
    _setupStep.clear();
    Debug::msg("DOWNLOADING DEFAULT WALLPAPER");
    // The step's listeners are attached before the download call at the end, so an event sent
    // during that call is not missed.
    on(_setupStep, TM::EVENT_WALLPAPERS_DONE, [this] {
        _setupStep.clear();
        downloadInitialStickers();
    });
    on(_setupStep, TM::EVENT_ITEM_DOWNLOADED, [this] {
        const std::string& name = queues().downloadedItem();
        if (auto config = courseConfig(); config && !name.empty())
            config->updateWallpaperDownloaded(name, 1, queues().etag());
    });
    on(_setupStep, P::WALLPAPER_DOWNLOAD_PARTIALLY_FINISHED, [this] { defaultWallpaperRetry(); });
    queues().downloadDefaultWallpaper();
}

void DownloadController::defaultWallpaperRetry()
{
    Debug::msg("REDOWNLOADING DEFAULT WALLPAPER");
    // Counts from zero, so with a limit of N there are N retries after the first attempt, and the
    // next partial result reports the failure. Resetting the counter then gives a later start its
    // full number of retries.
    if (_initialWallpaperRetries == WALLPAPER_RETRY_COUNT) {
        _initialWallpaperRetries = 0;
        _setupStep.clear();
        dispatch(std::string(P::INITIAL_WALLPAPER_FAILED));
        return;
    }
    ++_initialWallpaperRetries;
    queues().downloadDefaultWallpaper();
}

void DownloadController::downloadInitialStickers()
{
    clearPendingStep();
    _setupStep.clear();
    // This flag is shared with downloadLesson(). A second pass-on listener would send each update
    // event twice.
    if (!_updateEventHeard) {
        _updateEventHeard = true;
        passOn(_passOn, TM::EVENT_UPDATE);
    }
    on(_setupStep, TM::EVENT_STICKERS_DONE, [this] { initialLessons(); });
    on(_setupStep, TM::EVENT_ITEM_DOWNLOADED, [this] {
        if (auto config = courseConfig(); config && !queues().downloadedItem().empty())
            config->setStickerDownloaded(queues().downloadedItem(), queues().etag());
    });
    on(_setupStep, P::STICKER_DOWNLOAD_PARTIALLY_FINISHED, [this] { stickerRetry(); });
    // The local pointer keeps the subscription data alive during the call; without a model the
    // queue controller is given null.
    auto accounts = _model ? _model->getStudentSubscriptionData() : nullptr;
    queues().downloadEssentialStickers(accounts.get());
    Debug::msg("DOWNLOADING INITIAL STICKERS");
}

void DownloadController::stickerRetry()
{
    Debug::msg("REDOWNLOADING INITIAL STICKERS");
    // Same counting as for the wallpaper: N retries, then the failure event and a fresh counter.
    if (_initialStickerRetries == STICKER_RETRY_COUNT) {
        _initialStickerRetries = 0;
        _setupStep.clear();
        dispatch(std::string(P::INITIAL_STICKERS_FAILED));
        return;
    }
    ++_initialStickerRetries;
    auto accounts = _model ? _model->getStudentSubscriptionData() : nullptr;
    queues().downloadEssentialStickers(accounts.get());
}

void DownloadController::initialLessons()
{
    Debug::msg("INITIAL STICKERS DOWNLOADED!");
    clearPendingStep();
    _setupStep.clear();
    on(_setupStep, TM::EVENT_ITEM_DOWNLOADED, [this] {
        const std::string& lti = queues().downloadedLesson();
        // An item event that names no lesson marks nothing and is not announced.
        if (lti.empty())
            return;
        if (auto config = courseConfig())
            config->updateLessonOrQuizDownloaded(lti, 1);
        dispatch(std::string(P::EVENT_LESSON_ITEM_DOWNLOADED));
    });
    on(_setupStep, TM::EVENT_INITIAL_LESSONS_DOWNLOADED, [this] {
        Debug::msg("INITIAL LESSONS DOWNLOADED!");
        // Also drops the listener of resumeInitialLessonDownloads(), so a later priorities update
        // does not start the initial lessons again.
        _resumeRetry.clear();
        _setupStep.clear();
        dispatch(std::string(TM::EVENT_INITIAL_LESSONS_DOWNLOADED));
    });
    // The recorder is shared by set-up, on-demand lessons and chain steps 3 and 6. Whichever comes
    // first attaches it, and the check keeps one stored file from being recorded more than once.
    if (_fileRecorder.empty())
        on(_fileRecorder, TM::EVENT_LESSON_FILE_DOWNLOADED, [this] {
            if (auto config = courseConfig())
                config->addOrUpdateLessonFileInfo(queues().downloadedItem(), queues().etag(), 1);
        });
    on(_setupStep, P::LESSON_DOWNLOAD_PARTIALLY_FINISHED, [this] { initialLessonsPartial(); });
    // A download error at this stage is reported to listeners under the name of the failed initial
    // priorities.
    on(_setupStep, TM::EVENT_DOWNLOAD_ERROR, [this] { dispatch(std::string(P::INITIAL_PRIORITIES_FAILED), true); });
    queues().startInitialLessonsDownload();
    Debug::msg("DOWNLOADING INITIAL LESSONS");
}

void DownloadController::initialLessonsPartial()
{
    Debug::msg("INITIAL LESSONS PARTIALLY DOWNLOADED");
    // The same step is either run now or stored. Clearing the pending step does nothing in the
    // first case and frees the slot in the second.
    auto retry = [this] {
        clearPendingStep();
        queues().retryLessonDownloads();
    };
    if (isMobileConnectionUnavailable() || isOffline())
        setPending(retry);
    else
        retry();
}

void DownloadController::resumeInitialLessonDownloads()
{
    queues().resetLessonAllLessonTries();
    // While the set-up still waits for its priorities, its own listener takes the update and
    // starts from the wallpaper. A second listener would start the lessons beside it.
    if (_setupPriorities.empty() && _resumeRetry.empty())
        on(_resumeRetry, P::PRIORITIES_UPDATED, [this] {
            Debug::msg("RETRY DOWNLOADING INITIAL LESSONS");
            queues().startInitialLessonsDownload();
        });
    queues().updateInitialLessonPriorities();
}

void DownloadController::retryInitialMobileDownloads()
{
    // Still no usable connection: pause() stores the step for the current queue again and repeats
    // the stopped event. Otherwise the pending step runs, if there is one.
    if (isOffline()) {
        pause();
        return;
    }
    runPending();
}

// ---- On-demand lesson

void DownloadController::downloadLesson(const LessonInfo& lesson)
{
    if (_fileRecorder.empty())
        on(_fileRecorder, TM::EVENT_LESSON_FILE_DOWNLOADED, [this] {
            if (auto config = courseConfig())
                config->addOrUpdateLessonFileInfo(queues().downloadedItem(), queues().etag(), 1);
        });
    // Attached once and left in place, so later lessons reuse these listeners.
    if (_onDemand.empty()) {
        passOn(_onDemand, "EVENT_DOWNLOAD_COMPLETED");
        passOn(_onDemand, "EVENT_START_DOWNLOADING");
    }
    if (!_updateEventHeard) {
        _updateEventHeard = true;
        passOn(_passOn, TM::EVENT_UPDATE);
    }
    queues().prepareLessonDownload(lesson);
}

void DownloadController::lessonStart() { queues().lessonStart(); }

bool DownloadController::isLessonDownloadIncomplete() const
{
    return _queues && _queues->isLessonDownloadIncomplete();
}

bool DownloadController::isLessonDownloadFailing(const LessonInfo& lesson) const
{
    return _queues && _queues->isLessonDownloadFailing(lesson);
}

void DownloadController::resetLessonTries()
{
    // A waiting lesson resume is dropped with the tries, but a pending set-up or chain step is
    // kept. The slot is emptied directly, so no popup event is sent.
    if (_pendingIsLessonResume) {
        _connectionCallback = nullptr;
        _pendingIsLessonResume = false;
    }
    queues().resetLessonTries();
}

double DownloadController::getItemsDownloadedPercent() const
{
    return _queues ? _queues->getItemsDownloadedPercent() : 0.0;
}

bool DownloadController::deviceFull() const
{
    return _queues && _queues->threadManager() && _queues->threadManager()->deviceFull();
}

// ---- Background chain

void DownloadController::prepareBackgroundDownloads()
{
    Debug::msg(std::string("PREPARING BACKGROUND DOWNLOADS ; wifi downloads only: ") +
               (_wifiDownloadOnly ? "true" : "false") + " wifi: " + (_network.wifi() ? "true" : "false") +
               " mobile: " + (_network.hasMobileData() ? "true" : "false") +
               " mobileUnavailable: " + (isMobileConnectionUnavailable() ? "true" : "false") +
               " offline: " + (isOffline() ? "true" : "false"));
    // Without a usable network the chain is put off and what is already stored is verified
    // instead, so complete wallpapers or stickers can still be announced as available.
    if (isMobileConnectionUnavailable() || isOffline()) {
        Debug::msg("NO BACKGROUND DOWNLOADS AT THIS TIME ");
        _waitingForConnection = true;
        _verify.clear();
        on(_verify, P::EVENT_WALLPAPERS_VERIFIED, [this] { available("wallpapers"); });
        on(_verify, P::EVENT_STICKERS_VERIFIED, [this] { available("stickers"); });
        queues().verifyWallpaperDownloads();
        queues().verifyStickerDownloads();
        return;
    }
    // Checked after the network test, so a call without a usable network still verifies, while a
    // second call with one does not start another chain.
    if (_backgroundDownloadsPrepared)
        return;
    _backgroundDownloadsPrepared = true;
    Debug::msg(std::string("STARTING BACKGROUND DOWNLOADS, multiThreading ready:") +
               (queues().isReady() ? "true" : "false"));
    // The chain needs a worker that is ready. If it is not, the start is left to the ready event.
    if (queues().isReady()) {
        startChain();
        return;
    }
    if (_ready.empty())
        on(_ready, TM::EVENT_READY, [this] {
            // A later ready notice (after a fallback) never starts a running chain again.
            if (_chainStep == 0 && _backgroundDownloadsPrepared)
                startChain();
        });
}

void DownloadController::startChain()
{
    // Step 0 is the only starting point. A running or finished chain starts again only after
    // stopAndReset() has set it back.
    if (_chainStep != 0)
        return;
    runStep(1);
}

// Replaces the listeners of the previous step with those of this one, then makes the step's
// download call. The order is wallpapers, stickers, lessons, ebook, congrats and changed lesson
// files. Attaching comes first, so that even a step held back by the Wi-Fi rule is ready to hear
// its events.
void DownloadController::runStep(int step)
{
    _chain.clear();
    _chainStep = step;
    auto config = [this] { return courseConfig(); };
    auto& q = queues();
    const std::string item(TM::EVENT_ITEM_DOWNLOADED);
    auto onEvent = [this](std::string_view name, std::function<void(platform::Event&)> fn) {
        _chain.listen(queues(), std::string(name), std::move(fn));
    };
    // The step number is bound into the handler, so stepDone() can ignore an event that belongs to
    // an earlier step. With gaveUp set, the event is passed on as an error and the chain still
    // continues.
    auto doneOn = [this, step, onEvent](std::string_view name, bool gaveUp) {
        onEvent(name, [this, step, gaveUp](platform::Event& e) { stepDone(step, gaveUp, &e); });
    };
    auto partialOn = [this, step, onEvent](std::string_view name) {
        onEvent(name, [this, step](platform::Event&) { stepPartial(step); });
    };
    switch (step) {
    case 1:
        onEvent(item, [this, config](platform::Event&) {
            const std::string& name = queues().downloadedItem();
            if (auto c = config(); c && !name.empty())
                c->updateWallpaperDownloaded(name, 1, queues().etag());
        });
        doneOn(TM::EVENT_WALLPAPERS_DONE, false);
        partialOn(P::WALLPAPER_DOWNLOAD_PARTIALLY_FINISHED);
        doneOn(TM::EVENT_DOWNLOAD_ERROR, true);
        break;
    case 2:
        onEvent(item, [this, config](platform::Event&) {
            if (auto c = config(); c && !queues().downloadedItem().empty())
                c->setStickerDownloaded(queues().downloadedItem(), queues().etag());
        });
        doneOn(TM::EVENT_STICKERS_DONE, false);
        partialOn(P::STICKER_DOWNLOAD_PARTIALLY_FINISHED);
        doneOn(TM::EVENT_DOWNLOAD_ERROR, true);
        break;
    case 3:
        onEvent(item, [this, config](platform::Event&) {
            const std::string& lti = queues().downloadedLesson();
            if (lti.empty())
                return;
            if (auto c = config())
                c->updateLessonOrQuizDownloaded(lti, 1);
            dispatch(std::string(P::EVENT_LESSON_ITEM_DOWNLOADED));
        });
        if (_fileRecorder.empty())
            on(_fileRecorder, TM::EVENT_LESSON_FILE_DOWNLOADED, [this] {
                if (auto c = courseConfig())
                    c->addOrUpdateLessonFileInfo(queues().downloadedItem(), queues().etag(), 1);
            });
        doneOn(TM::EVENT_LESSONS_DOWNLOADED, false);
        partialOn(P::LESSON_DOWNLOAD_PARTIALLY_FINISHED);
        doneOn(TM::EVENT_DOWNLOAD_ERROR, true);
        // Outlives step 3, since _chain is cleared at each step change. It acts only once the
        // chain has reached 7 and no queue is active.
        if (_laterLessons.empty())
            on(_laterLessons, P::PRIORITIES_UPDATED, [this] {
                // Lessons that later priorities bring are still marked and announced.
                if (_chainStep != 7 || queues().downloadQueue())
                    return;
                // An earlier priorities update has already attached the listener; another would
                // mark and announce each lesson twice.
                if (!_chain.empty())
                    return;
                _chain.listen(queues(), std::string(TM::EVENT_ITEM_DOWNLOADED), [this](platform::Event&) {
                    const std::string& lti = queues().downloadedLesson();
                    if (lti.empty())
                        return;
                    if (auto c = courseConfig())
                        c->updateLessonOrQuizDownloaded(lti, 1);
                    dispatch(std::string(P::EVENT_LESSON_ITEM_DOWNLOADED));
                });
            });
        break;
    case 4:
        onEvent(item, [this, config](platform::Event&) {
            if (auto c = config(); c && !queues().downloadedItem().empty())
                c->updateEbookPagesDownloadByFilename(queues().downloadedItem(), 1, queues().etag());
        });
        doneOn(TM::EVENT_EBOOK_DOWNLOADED, false);
        partialOn(P::EBOOK_DOWNLOAD_PARTIALLY_FINISHED);
        doneOn(TM::EVENT_DOWNLOAD_ERROR, true);
        break;
    case 5:
        onEvent(item, [this, config, step](platform::Event&) {
            if (auto c = config(); c && !queues().downloadedItem().empty())
                c->updateCongratsDownloaded(queues().downloadedItem(), 1, queues().etag());
            // One stored item completes this step. That moves _chainStep from 5 to 6, so a
            // finishing event for step 5 that follows has no effect.
            stepDone(step, false, nullptr);
        });
        doneOn(TM::EVENT_CONGRATS_DOWNLOADED, false);
        doneOn(TM::EVENT_CONGRATS_DOWNLOAD_ERROR, true);
        break;
    case 6:
        if (_fileRecorder.empty())
            on(_fileRecorder, TM::EVENT_LESSON_FILE_DOWNLOADED, [this] {
                if (auto c = courseConfig())
                    c->addOrUpdateLessonFileInfo(queues().downloadedItem(), queues().etag(), 1);
            });
        onEvent(TM::EVENT_LESSON_FILES_UPDATE_COMPLETE, [this](platform::Event&) {
            Debug::msg("LESSON FILES UPDATE COMPLETE!");
            // The listeners are cleared and the step set to 7 before the priorities are updated,
            // because the _laterLessons handler requires both when that update is announced. The
            // file recorder is attached again by the next flow that needs it.
            _chain.clear();
            _fileRecorder.clear();
            _chainStep = 7;
            queues().updateLessonPriorities();
        });
        break;
    default:
        break;
    }
    (void)q;
    // Mobile data may not be used: the step waits until it may.
    if (isMobileConnectionUnavailable()) {
        // The listeners stay attached while the call is held back. The second flag tells
        // connectionChanged() to make the first call rather than a retry.
        _chainStepStopped = true;
        _chainStepNotStarted = true;
        return;
    }
    startCall(step);
}

// Makes the first call of a step. runStep() uses it directly, and connectionChanged() uses it for
// a step that was held back.
void DownloadController::startCall(int step)
{
    static const char* logs[] = {"", "STARTED WALLPAPER DOWNLOADS", "STARTED STICKER DOWNLOADS",
        "STARTED LESSON DOWNLOADS", "STARTED EBOOK DOWNLOADS", "DOWNLOADING CONGRATS", ""};
    // An empty text means there is nothing to log, as for step 6.
    if (step >= 1 && step <= 6 && logs[step][0])
        Debug::msg(logs[step]);
    auto& q = queues();
    switch (step) {
    case 1:
        q.downloadWallpapers();
        break;
    case 2:
        q.downloadStickers();
        break;
    case 3:
        q.downloadLessons();
        break;
    case 4:
        q.downloadEbook();
        break;
    case 5:
        q.downloadCongrats();
        break;
    case 6:
        q.checkLessonFileUpdates();
        break;
    default:
        break;
    }
}

void DownloadController::stepDone(int step, bool gaveUp, platform::Event* e)
{
    // Ignores an event of a step that has already been left; otherwise the chain could go back or
    // run a step twice.
    if (_chainStep != step)
        return;
    _chain.clear();
    // Ends at step 5, because step 6 does not finish through this method but through its own
    // handler in runStep().
    static const char* logs[] = {"", "WALLPAPERS DOWNLOADED!", "ALL STICKERS DOWNLOADED!", "LESSONS DOWNLOADED!",
        "EBOOK DOWNLOADED!", "CONGRATS DOWNLOADED!"};
    if (gaveUp) {
        // The event is null when a stored congrats item ended the step, but that call does not
        // give up, so there is nothing to pass on.
        if (e)
            eventReDispatch(*e);
    } else {
        Debug::msg(logs[step]);
        if (step == 1)
            available("wallpapers");
        else if (step == 2)
            available("stickers");
        else if (step == 4)
            available("ebook");
    }
    // Success and giving up both lead on: an error in step 2 still starts step 3.
    runStep(step + 1);
}

// Handles a step that ended with items missing. It retries at once if the network allows, or
// stores the retry as the pending step. Steps 1 to 4 report partial results, which is why the log
// texts end at 4.
void DownloadController::stepPartial(int step)
{
    Debug::msg(std::string("partial download; mobileUnavailable: ") +
               (isMobileConnectionUnavailable() ? "true" : "false") + " offline: " + (isOffline() ? "true" : "false"));
    if (isMobileConnectionUnavailable() || isOffline()) {
        static const char* logs[] = {"", "DownloadController: Resuming wallpaper downloads",
            "DownloadController: Resuming sticker downloads", "DownloadController: Resuming lesson downloads",
            "DownloadController: Resuming ebook downloads"};
        setPending([this, step] {
            clearPendingStep();
            Debug::msg(logs[step]);
            retryStep(step);
        });
        return;
    }
    retryStep(step);
}

// Repeats a step that had already begun. Its listeners are still attached, so only the queue call
// is made again; lessons use their own retry call, the other steps the same call as at the start.
void DownloadController::retryStep(int step)
{
    auto& q = queues();
    switch (step) {
    case 1:
        q.downloadWallpapers();
        break;
    case 2:
        q.downloadStickers();
        break;
    case 3:
        q.retryLessonDownloads();
        break;
    case 4:
        q.downloadEbook();
        break;
    case 5:
        q.downloadCongrats();
        break;
    case 6:
        // The changed files still recorded as changed are listed again.
        q.checkLessonFileUpdates();
        break;
    default:
        break;
    }
}

void DownloadController::available(std::string_view kind)
{
    if (kind == "wallpapers") {
        _verify.clear();
        if (_model)
            _model->allWallPapersAvailable = true;
    } else if (kind == "stickers") {
        if (_model)
            _model->allStickersAvailable = true;
    } else if (kind == "ebook") {
        if (_model)
            _model->ebookAvailable = true;
    }
    // Told after the model flags are set, so a handler that reads them sees the new state.
    if (_availability)
        _availability(kind);
}

void DownloadController::updateLessonPriorities()
{
    // While a queue is active, its priorities are left as they are.
    if (!queues().downloadQueue())
        queues().updateLessonPriorities();
}

void DownloadController::networkOptionsChanged(std::string_view name)
{
    Debug::msg(" - networkOptionsChangedHandler " + std::string(name));
    // Offline, the waiting flag stays set, so the next change to online tries again.
    if (!_isOnline)
        return;
    // Cleared before the call, because prepareBackgroundDownloads() sets it again if the
    // connection still may not be used. The other order would lose that.
    _waitingForConnection = false;
    prepareBackgroundDownloads();
}

// ---- Stop, reset and exit

void DownloadController::stopAndReset()
{
    // The listeners go before the queues are stopped, so that events from the stop cannot move the
    // set-up or the chain on. The on-demand listeners and the lasting pass-on ones stay attached.
    _setupStep.clear();
    _setupPriorities.clear();
    _resumeRetry.clear();
    _chain.clear();
    _fileRecorder.clear();
    _verify.clear();
    _laterLessons.clear();
    // Together with step 0 this lets a later prepareBackgroundDownloads() start the chain from the
    // beginning.
    _backgroundDownloadsPrepared = false;
    _chainStep = 0;
    _chainStepStopped = false;
    _chainStepNotStarted = false;
    _deleteStep.clear();
    // The local files are deleted only after the queues report that they have stopped, so a
    // download still running does not write into what is being removed. The listener removes
    // itself, so an ordinary stop later deletes nothing.
    on(_deleteStep, TM::EVENT_DOWNLOADS_STOPPED, [this] {
        _deleteStep.clear();
        if (auto db = QVModel::getDB())
            db->deleteLocalFiles();
    });
    queues().stopAndReset();
}

void DownloadController::closeWorker()
{
    // Reads the pointer directly: going through queues() could build a controller and its worker
    // only to close them.
    if (_queues)
        _queues->closeWorker();
}

} // namespace qv

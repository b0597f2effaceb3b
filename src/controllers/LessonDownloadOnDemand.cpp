/*
 * Downloads the open lesson when the student needs it at once, and steers the lesson screen, the
 * progress animation and the error dialogs around that download. downloadLesson starts it; the
 * download controller's events then lead through the start animation, the percentage and the
 * completion. A stop or a failure ends in a dialog whose button closes the lesson. The flag
 * isUserLessonDownloading on the download controller marks the run as the student's own, and the
 * completion and stop handlers ignore events while it is false.
 */
#include "controllers/LessonDownloadOnDemand.h"

#include <cmath>

#include "constants/Config.h"
#include "constants/UIMessages.h"
#include "controllers/GuardedDialog.h"
#include "downloading/DownloadController.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/PriorityDownloadController.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "model/sqlite/KeyValueStorageConstants.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "popups/DialogBox.h"
#include "popups/IDialogMessages.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"

namespace qv {

using TM = DownloadThreadManager;

// The controller, the dialogs and the popups come in as functions that are called at each use, so
// they may be created or replaced after this object is built.
LessonDownloadOnDemand::LessonDownloadOnDemand(QVModel* model, std::function<DownloadController*()> downloads,
    LessonScreen screen, std::function<IDialogMessages*()> dialogs, std::function<std::shared_ptr<PopupManager>()> popups)
    : _model(model), _downloads(std::move(downloads)), _screen(std::move(screen)), _dialogs(std::move(dialogs)),
      _popups(std::move(popups))
{
}

// Ends the token, which turns a pending key lookup or a dialog button into a no-op once this
// object is gone.
LessonDownloadOnDemand::~LessonDownloadOnDemand() { _life.end(); }

std::shared_ptr<PopupManager> LessonDownloadOnDemand::popups() const { return _popups ? _popups() : nullptr; }

bool LessonDownloadOnDemand::downloading() const
{
    auto* dc = _downloads ? _downloads() : nullptr;
    return dc && dc->isUserLessonDownloading;
}

// Empty when nobody is logged in; the animation index is then read and stored under that empty
// name.
std::string LessonDownloadOnDemand::studentName() const
{
    auto accounts = _model ? _model->getStudentSubscriptionData() : nullptr;
    auto student = accounts ? accounts->loggedInStudent() : nullptr;
    return student ? student->userName() : std::string();
}

// Gives the next animation in turn, from 1 to ANIMATION_COUNT. A stored "1" gives 2 if there are
// that many, the last number wraps to 1, and NONE starts at 1.
int LessonDownloadOnDemand::getDownloadAnimationIndex(const std::string& stored)
{
    if (stored == KeyValueStorageConstants::NONE)
        return 1;
    int value = 0;
    try {
        size_t used = 0;
        value = std::stoi(stored, &used);
        // Trailing characters make the whole value invalid: "3abc" uses one of four characters, so
        // value becomes 0 and the result is 1. Text without a number, or one too large for int,
        // throws and ends the same way.
        if (used != stored.size())
            value = 0;
    } catch (const std::exception&) {
        value = 0;
    }
    int next = value + 1;
    return next > ANIMATION_COUNT || next < 1 ? 1 : next;
}

// Needs an existing download controller, which downloadLesson has checked. The listeners stay in
// place across downloads and are rebuilt only when the controller is a different object, so events
// of the earlier one no longer arrive.
void LessonDownloadOnDemand::listenOnce()
{
    auto* dc = _downloads();
    if (_listeningTo == dc)
        return;
    _steady.clear();
    _listeningTo = dc;
    _steady.listen(*dc, "EVENT_DOWNLOAD_COMPLETED", [this](platform::Event&) { eventLessonDownloaderCompleted(); });
    _steady.listen(*dc, "EVENT_START_DOWNLOADING", [this](platform::Event&) { eventReadyToStartDownloading(); });
    _steady.listen(*dc, std::string(TM::EVENT_UPDATE), [this](platform::Event&) { eventDownloaderUpdate(); });
}

void LessonDownloadOnDemand::downloadLesson()
{
    auto* dc = _downloads ? _downloads() : nullptr;
    if (_screen.hideForDownload)
        _screen.hideForDownload();
    auto lesson = _screen.activeLesson ? _screen.activeLesson() : std::nullopt;
    // The screen is already hidden at this point, so each early exit goes through the error popup,
    // whose handler closes the lesson.
    if (!dc || !lesson) {
        showLessonDownloadErrorPopup(UIMessages::ERROR_DOWNLOADS_FAILED);
        return;
    }
    const bool failing = dc->isLessonDownloadFailing(*lesson);
    if (dc->isOffline() || failing) {
        Debug::msg("NO FOREGROUND DOWNLOADS AT THIS TIME");
        // A lesson that keeps failing, or a desktop build, gets the general failure text; only an
        // offline mobile build whose lesson is not failing is told about Wi-Fi.
        if (failing || Config::DESKTOP_VERSION)
            showLessonDownloadErrorPopup(UIMessages::ERROR_DOWNLOADS_FAILED);
        else
            showLessonDownloadErrorPopup(std::string(UIMessages::ALERT_WIFI_NOT_CONNECTED));
        return;
    }
    // Set before the download starts, because the completion and stop handlers return at once
    // while the flag is false.
    dc->isUserLessonDownloading = true;
    listenOnce();
    _pause.clear();
    _pause.listen(*dc, std::string(TM::EVENT_DOWNLOADS_STOPPED), [this](platform::Event&) {
        eventMobileLessonDownloadStopped();
    });
    dc->downloadLesson(*lesson);
}

void LessonDownloadOnDemand::eventReadyToStartDownloading()
{
    if (!_model) {
        gotLessonDownloaderAnimationIndex(std::string(KeyValueStorageConstants::NONE));
        return;
    }
    LifeToken::Watch alive = _life.watch();
    // The stored index arrives through a callback, so the download itself starts only from
    // gotLessonDownloaderAnimationIndex.
    _model->getUserKey(studentName(), std::string(KeyValueStorageConstants::DOWNLOADER_ANIMATION_INDEX),
        [this, alive](const std::string& stored) {
            if (!alive.expired())
                gotLessonDownloaderAnimationIndex(stored);
        });
}

void LessonDownloadOnDemand::gotLessonDownloaderAnimationIndex(const std::string& stored)
{
    auto shown = popups();
    // With a loading display already up, the index is neither advanced nor stored, so a repeated
    // start event does not skip an animation.
    if (shown && !shown->showingLoading()) {
        int character = getDownloadAnimationIndex(stored);
        if (_model)
            _model->setUserKey(studentName(), std::string(KeyValueStorageConstants::DOWNLOADER_ANIMATION_INDEX),
                std::to_string(character));
        shown->showDownloadAnimation(true, character);
    }
    // Outside the popup check on purpose of order: the lesson starts even when no animation could
    // be shown.
    if (auto* dc = _downloads())
        dc->lessonStart();
}

void LessonDownloadOnDemand::eventDownloaderUpdate()
{
    auto* dc = _downloads();
    auto shown = popups();
    if (dc && shown)
        shown->updateDownloadAnimationPercent(dc->getItemsDownloadedPercent());
}

// Finishes the student's own download: mark the lesson, bring the screen back, take down the
// animation and popup, clear the flag, then reload the movie. The flag goes before the reload, so
// downloading() already answers false when the movie loads.
void LessonDownloadOnDemand::eventLessonDownloaderCompleted()
{
    auto* dc = _downloads();
    if (!dc || !dc->isUserLessonDownloading)
        return;
    // A download with failed files leaves the lesson unmarked.
    if (!dc->isLessonDownloadIncomplete())
        if (auto config = _model ? _model->getCourseConfigData() : nullptr; config && _screen.activeLti)
            config->updateLessonOrQuizDownloaded(_screen.activeLti(), 1);
    if (_screen.showAfterDownload)
        _screen.showAfterDownload();
    if (auto shown = popups()) {
        shown->showDownloadAnimation(false);
        shown->removePopup();
    }
    dc->isUserLessonDownloading = false;
    _pause.clear();
    if (_screen.reloadMovie)
        _screen.reloadMovie();
}

void LessonDownloadOnDemand::eventMobileLessonDownloadStopped()
{
    auto* dc = _downloads();
    if (!dc || !dc->isUserLessonDownloading)
        return;
    // Listening starts before the dialog is shown, and a listener left from an earlier stop is
    // replaced, so one queue event removes one popup at most.
    _removePopup.clear();
    _removePopup.listen(*dc, std::string(PriorityDownloadController::QUEUE_REMOVE_POPUP), [this](platform::Event&) {
        _removePopup.clear();
        if (auto shown = popups(); shown && shown->showingPopup())
            shown->removePopup();
    });
    showLessonDownloadErrorPopup(std::string(UIMessages::ALERT_WIFI_NOT_CONNECTED));
}

void LessonDownloadOnDemand::showLessonDownloadErrorPopup(const std::string& message)
{
    auto* dialogs = _dialogs ? _dialogs() : nullptr;
    // Without dialogs there is no button to press, so the lesson closes directly and the student
    // is not left on a hidden screen.
    if (!dialogs) {
        closeLessonHandler();
        return;
    }
    DialogMessage m;
    m.html = message;
    m.label1 = "OK";
    // The button may be pressed long after this call; the guard ties the callback to this object's
    // life token.
    m.callback1 = GuardedDialog(_life).guard([this] { closeLessonHandler(); });
    m.header = DialogBox::OOPS;
    dialogs->addDialogMessage(m);
    dialogs->setDialogErrorCode("a", 1);
}

// The common end of a download that did not succeed. Both temporary listeners go before the lesson
// closes, so a later stop or queue event cannot open or remove a popup over another screen.
void LessonDownloadOnDemand::closeLessonHandler()
{
    auto shown = popups();
    if (shown && shown->showingLoading())
        shown->showDownloadAnimation(false);
    _removePopup.clear();
    _pause.clear();
    if (auto* dc = _downloads()) {
        dc->resetLessonTries();
        // The lesson closes: a later resume must not report to it.
        dc->isUserLessonDownloading = false;
    }
    if (_screen.closeLesson)
        _screen.closeLesson();
}

// A lecture that loads resets the count of tries, as closing the lesson does, so earlier attempts
// do not count against the next download.
void LessonDownloadOnDemand::eventViewLecturePlayerLoadLecture()
{
    if (auto* dc = _downloads())
        dc->resetLessonTries();
}

} // namespace qv

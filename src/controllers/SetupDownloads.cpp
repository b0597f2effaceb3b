/*
 * Runs the first-run downloads from the start of the animation to the login screen. start()
 * attaches the listeners and starts the chain, whose completion calls done(). Meanwhile updates
 * move the meter, while failed steps, stopped downloads and a lost connection all reach failed(),
 * which shows the dialog with Try Again and Logout. _offlineShown and _stepFailed keep the
 * connection notice from opening a second dialog over one that already waits. done() and logout()
 * both drop the listeners and clear _downloading, which lets start() run again.
 */
#include "controllers/SetupDownloads.h"

#include <algorithm>
#include <utility>

#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/FirstTimeSetup.h"
#include "controllers/IDownloadController.h"
#include "controllers/QVController.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "downloading/DownloadController.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/PriorityDownloadController.h"
#include "model/QVModel.h"
#include "platform/events/Event.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/QVView.h"
#include "views/screens/AppSetupForm.h"
#include "views/screens/SubscriptionsView.h"

namespace qv {

using Q = QVEvents;

void SetupDownloads::setWifiOnly(bool flag)
{
    // The choice is stored as the text YES or NO. The download road is told to reread it only once
    // the write has succeeded; after a failed write it carries on with the setting it had.
    _setup._model->setKey(FirstTimeSetup::WIFI_ONLY_KEY, flag ? "YES" : "NO", _setup.guard([this](bool ok) {
        if (!ok)
            return;
        if (auto* downloads = _setup._roads.links().downloads)
            downloads->updateWifiDownloadsOnlySetting();
    }));
}

void SetupDownloads::checkWifi()
{
    const bool wifi = _setup.currentNetwork().wifi;
    Debug::msg(std::string("eventViewAppSetupCheckWifi ") + (wifi ? "true" : "false"));
    // The form may be gone by now; then the result is only logged.
    if (auto screen = _setup._view->getSubscriptionsView())
        if (auto form = screen->getAppSetupForm())
            form->tryAgainWithWifi(wifi);
}

void SetupDownloads::start()
{
    if (_downloading)
        return; // a second start would run the chain twice
    if (auto shown = _setup.popups())
        shown->showDownloadAnimation(true, QVController::FILES_DOWNLOAD_ANIMATION_INDEX);
    if (auto screen = _setup._view->getSubscriptionsView())
        screen->hideForDownload();
    // Listening comes before starting, so that an event sent while the chain starts is not missed.
    // A false return from startSetupDownload() means the callback is not to be waited for, so
    // done() is called here instead.
    auto* downloads = _setup._roads.links().downloads;
    auto* controller = downloads ? downloads->controller() : nullptr;
    if (controller)
        listenTo(*controller);
    // Without a download road the set-up ends here; the lessons come later.
    if (!downloads || !downloads->startSetupDownload(_setup.guard([this] { done(); })))
        done();
}

void SetupDownloads::listenTo(DownloadController& downloads)
{
    using P = PriorityDownloadController;
    using TM = DownloadThreadManager;
    // Listeners and flags of an earlier run are dropped first, or an old failure could silence
    // this run's offline notice and each event would be answered twice.
    _listeners.clear();
    _downloading = true;
    _interrupted = false;
    _offlineShown = false;
    _stepFailed = false;
    // The listeners and the Try Again steps keep this plain pointer, so the download controller
    // has to outlive them.
    DownloadController* dc = &downloads;
    auto on = [this, dc](std::string_view name, std::function<void()> fn) {
        _listeners.listen(*dc, std::string(name), [fn = std::move(fn)](platform::Event&) { fn(); });
    };
    // Wraps a step into the answer to its failure event: the dialog opens, and its Try Again runs
    // the step. _stepFailed is cleared before the step runs, so a connection lost during the new
    // attempt is reported again. deviceFull() is asked when the failure arrives, not when the
    // listener is set.
    auto retry = [this, dc](std::function<void()> step) {
        return _setup.guard([this, dc, step = std::move(step)] {
            // The step has given up: only its Try Again starts it again.
            _stepFailed = true;
            // A full device is said as such: no connection would help.
            failed(_setup.guard([this, step] {
                _stepFailed = false;
                _setup._model->forceOnlineCheck();
                removePopup();
                step();
            }), dc->deviceFull() ? UIMessages::ALERT_DEVICE_FULL : UIMessages::ALERT_INITIAL_PRIORITIES_FAILED);
        });
    };
    on(P::INITIAL_PRIORITIES_FAILED, retry([dc] { dc->resumeInitialLessonDownloads(); }));
    on(P::INITIAL_WALLPAPER_FAILED, retry([dc] { dc->startDefaultWallpaperDownload(); }));
    // The stickers' Try Again starts the chain again at the default wallpaper.
    on(P::INITIAL_STICKERS_FAILED, retry([dc] { dc->startDefaultWallpaperDownload(); }));
    on(TM::EVENT_DOWNLOADS_STOPPED, _setup.guard([this, dc] { stopped(*dc); }));
    // An error while online leaves the meter's rule as it is; only one met offline counts as an
    // interruption.
    on(TM::EVENT_INITIAL_DOWNLOAD_ERROR, _setup.guard([this] {
        if (!_setup._model->isOnline())
            _interrupted = true;
    }));
    on(TM::EVENT_UPDATE, _setup.guard([this, dc] { update(*dc); }));
    // Offline, the set-up's lessons wait for the connection; the parent is
    // told so and can leave, rather than watch a still animation.
    _listeners.listen(*_setup._model, std::string(Q::EVENT_MODEL_CONNECTION_DETECTED),
        [this, dc, alive = _setup._life.watch()](platform::Event&) {
            if (!alive.expired())
                offline(*dc);
        });
}

// The listeners go before the screens do, so a late download event cannot open a dialog over the
// login screen.
void SetupDownloads::done()
{
    _listeners.clear();
    _removePopupListener.clear();
    _downloading = false;
    removePopup();
    startApp();
}

void SetupDownloads::update(DownloadController& downloads)
{
    auto popups = _setup.popups();
    if (!popups)
        return;
    // Clamped because the meter is drawn from 0 to 100: a reported 103 is shown as 100.
    const double percent = std::clamp(downloads.getItemsDownloadedPercent(), 0.0, 100.0);
    // After an interruption the meter never jumps ahead of the download.
    if (_interrupted) {
        // With the meter at 40, a report of 55 is passed over, while one of 30 ends the
        // interruption and is drawn.
        if (percent > popups->getDownloadAnimationPercent())
            return;
        _interrupted = false;
    }
    popups->updateDownloadAnimationPercent(percent);
}

// Calls the set-up's removePopup(), not the one of this class: that one would also clear the queue
// listener and _offlineShown, which stopped() and offline() have set just before coming here.
void SetupDownloads::failed(std::function<void()> onTryAgain, std::string_view text)
{
    _setup._model->forceOnlineCheck();
    _setup.removePopup();
    _setup.showSetupTryAgain(std::move(onTryAgain), std::string(text), _setup.guard([this] { logout(); }));
}

// A resumed step takes the shown dialog away.
void SetupDownloads::listenForQueueRemovePopup(DownloadController& downloads)
{
    // Cleared first, so repeated stops leave one listener and not several.
    _removePopupListener.clear();
    _removePopupListener.listen(downloads, std::string(PriorityDownloadController::QUEUE_REMOVE_POPUP),
        [this, alive = _setup._life.watch()](platform::Event&) {
            if (!alive.expired())
                removePopup();
        });
}

void SetupDownloads::stopped(DownloadController& downloads)
{
    DownloadController* dc = &downloads;
    listenForQueueRemovePopup(downloads);
    failed(_setup.guard([this, dc] {
        _setup._model->forceOnlineCheck();
        removePopup();
        dc->retryInitialMobileDownloads();
    }), UIMessages::ALERT_WIFI_NOT_CONNECTED);
}

void SetupDownloads::offline(DownloadController& downloads)
{
    // Back online, a waiting step runs by itself and its notice takes the
    // dialog away; otherwise the dialog stays for Try Again or Logout.
    if (_setup._model->isOnline() || _offlineShown || _stepFailed)
        return;
    // Set before the dialog opens, so another connection event arriving meanwhile returns at the
    // check above.
    _offlineShown = true;
    DownloadController* dc = &downloads;
    listenForQueueRemovePopup(downloads);
    failed(_setup.guard([this, dc] {
        _setup._model->forceOnlineCheck();
        // removePopup() and the line after it reset _offlineShown. Without that, a Try Again
        // pressed while still offline would call offline(), return at its first check and leave
        // the parent with no dialog at all.
        removePopup();
        _offlineShown = false;
        if (_setup._model->isOnline())
            dc->retryInitialMobileDownloads();
        else
            offline(*dc);
    }), UIMessages::ALERT_INITIAL_PRIORITIES_FAILED);
}

void SetupDownloads::logout()
{
    _listeners.clear();
    _removePopupListener.clear();
    _downloading = false;
    if (auto shown = _setup.popups())
        shown->showDownloadAnimation(false);
    _setup.eventSetupLogout();
}

// Takes down the dialog together with the state tied to it, so the next connection loss may show a
// new one.
void SetupDownloads::removePopup()
{
    _removePopupListener.clear();
    _offlineShown = false;
    _setup.removePopup();
}

void SetupDownloads::startApp()
{
    if (auto shown = _setup.popups())
        shown->showDownloadAnimation(false);
    // Two views are taken off, one per call; the login view is added after the delay, once both
    // are gone.
    _setup._view->removeCurrentView();
    _setup._view->removeCurrentView();
    _setup.later(FirstTimeSetup::LEAVE_DELAY_MS, [this] { _setup._view->addLoginView(); });
}

} // namespace qv

/*
 * Shows the login wallpaper with one form holder over it, and holds back its "ready" events until
 * the device's speed is known. Creation either finishes at once, when the performance flags say
 * the test was done, or starts a timer that leads through the stress test to the same finish().
 * The forms share one slot: each is built on the current holder, and replacing or removing that
 * holder takes the old form off the screen. Timer and listener callbacks hold a bare pointer to
 * the screen, so removal and destruction both cancel the timers.
 */
#include "views/screens/LoginView.h"

#include <exception>

#include "constants/Config.h"
#include "constants/EmbedAssets.h"
#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/PerformanceModel.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/LayoutGroup.h"
#include "platform/shell/ScreenNavigator.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "testing/DebugPopup.h"
#include "utils/FPSMonitor.h"
#include "views/base/AssetContainer.h"
#include "views/base/IScreenHost.h"
#include "views/screens/FirstTimeLogin.h"
#include "views/screens/StudentLoginPasswordForm.h"
#include "views/screens/StudentLoginSelectorScreen.h"

namespace qv {

namespace {

// Where the form column stands on the design stage.
constexpr double FORM_COLUMN_X = 180;
constexpr double FORM_COLUMN_Y = 40;
constexpr int64_t LOW_QUALITY_POP_MS = 10;

std::string str(std::string_view v) { return std::string(v); }

} // namespace

LoginView::LoginView()
    : QVScreenView(TITLE), _loginWP(std::make_shared<platform::Container>()),
      _loginScreen(std::make_shared<platform::LayoutGroup>()),
      _loginVGroup(std::make_shared<platform::LayoutGroup>(platform::LayoutGroup::Direction::Vertical))
{
    setTitle(TITLE);
    setName(TITLE);
    _loginWP->setName("loginWP");
    _loginScreen->setName("loginScreen");
    _loginVGroup->setName("loginVGroup");
    // The wallpaper goes in first and the debug panel last, with the forms between them.
    addChild(_loginWP);
    addChild(_loginScreen);
    _debugPopup = std::make_shared<DebugPopup>();
    _debugPopup->moveTo(8, 8);
    // Right of the forms' online mark, which stands in the corner.
    _debugPopup->placeOpenButton(112, 0);
    addChild(_debugPopup);
    _loginScreen->addElement(_loginVGroup);
    _loginVGroup->moveTo(FORM_COLUMN_X, FORM_COLUMN_Y);
    std::string error;
    // A null result is allowed: the wallpaper content is tested wherever it is used, and the forms
    // don't depend on it.
    setWallpaperContent(platform::ClassLibrary::instance().create(WALLPAPER_CLASS, &error));
    if (!_wallpaperContent)
        Debug::msg("LoginView: no login wallpaper: " + error);
}

LoginView::~LoginView()
{
    clearTimers();
    // Here the stage may be going away with the screen: the test on it is
    // left to go with it.
    _monitorListeners.clear();
}

void LoginView::clearTimers()
{
    // The run loop may already be gone when the destructor gets here. Setting both ids to 0 makes
    // a second call, after onRemoving(), do nothing.
    auto* loop = platform::RunLoop::currentOrNull();
    if (loop && _stressTimer)
        loop->clearTimer(_stressTimer);
    if (loop && _splashTimer)
        loop->clearTimer(_splashTimer);
    _stressTimer = _splashTimer = 0;
}

void LoginView::setWallpaperContent(std::shared_ptr<platform::DisplayItem> content)
{
    if (_wallpaperContent)
        _loginWP->removeChild(_wallpaperContent.get());
    _wallpaperContent = std::move(content);
    if (_wallpaperContent)
        _loginWP->addChild(_wallpaperContent);
}

void LoginView::onCreationComplete()
{
    _debugPopup->hear(services().debug);
    if (_wallpaperContent)
        _wallpaperContent->setScale(1);
    // Without the performance flags every login screen runs the test.
    auto* performance = services().performance;
    const bool done = performance && performance->stressTestDone();
    // A true done implies that performance isn't null, so the right-hand side may use it. An
    // untested device is stilled for the measurement, a slow one for good.
    if (!done || performance->isLowQualityMode())
        stopAnimations();
    if (done) {
        // A later login screen of the same run comes this way: it sends its events at once,
        // without timer or monitor.
        finish(performance->isLowQualityMode());
        return;
    }
    _stressTimer = platform::RunLoop::current().setTimeout(STRESS_TEST_DELAY_MS, [this] {
        // The timer has fired, so its id is dropped before clearTimers() could try to clear it.
        _stressTimer = 0;
        startStressTest();
    });
}

// While its clips stand still the wallpaper is drawn from one picture, so the
// stress test (and a slow device for good) does not pay for its tree each frame.
void LoginView::stopAnimations()
{
    _loginWP->setCacheAsBitmap(true);
    auto root = std::dynamic_pointer_cast<platform::Container>(_wallpaperContent);
    if (!root)
        return;
    if (auto* clip = dynamic_cast<platform::Clip*>(root.get()))
        clip->stop();
    // Only the root and its direct children are stopped; clips nested deeper are not reached.
    for (const auto& child : root->children())
        if (auto* clip = dynamic_cast<platform::Clip*>(child.get()))
            clip->stop();
}

void LoginView::restartAnimations()
{
    _loginWP->setCacheAsBitmap(false);
    auto root = std::dynamic_pointer_cast<platform::Container>(_wallpaperContent);
    if (!root)
        return;
    for (const auto& child : root->children()) {
        auto* clip = dynamic_cast<platform::Clip*>(child.get());
        // Clips of one frame have nothing to play. The start message is left out because
        // showFirstTimeSplash() moves it to its second frame on its own timer.
        if (clip && clip->totalFrames() > 1 && clip->name() != START_MESSAGE)
            clip->gotoAndPlay(1);
    }
}

void LoginView::startStressTest()
{
    // Off the stage there is nothing to time; the screen goes on untested.
    if (!stage() || _removed) {
        Debug::msg("LoginView: the stress test could not run off the stage");
        stressTestFinished();
        return;
    }
    auto self = std::static_pointer_cast<platform::DisplayItem>(shared_from_this());
    _monitor = std::make_shared<FPSMonitor>(self);
    _monitorListeners.clear();
    // Both listeners are in place before the test starts, so a report sent early is not lost.
    _monitorListeners.listen(*_monitor, FPSMonitor::STRESS_TEST_FINISHED,
                             [this](platform::Event&) { stressTestFinished(); });
    _monitorListeners.listen(*_monitor, FPSMonitor::QUALITY_MODE_CHANGED,
                             [this](platform::Event&) { qualityModeChanged(); });
    _monitor->stressTest(1);
    // With no test under way the screen doesn't wait for a finished event; it ends the test itself
    // so that the login events still go out.
    if (!_monitor->currentTest()) {
        Debug::msg("LoginView: the stress test did not start");
        stressTestFinished();
    }
}

void LoginView::stressTestFinished()
{
    auto* performance = services().performance;
    // This is set even when the test could not run or start, so the next login screen doesn't try
    // again.
    if (performance)
        performance->setStressTestDone(true);
    bool slow = performance && performance->isLowQualityMode();
    if (auto monitor = _monitor) {
        // Either source is enough to call the device slow: the stored flag or this monitor's own
        // finding.
        slow = slow || monitor->isLowQualityMode();
        // The quality report, when it comes, follows this one from the same monitor.
        _monitor.reset();
        monitor->dispose();
        // On a slow device the listeners stay, because qualityModeChanged() has yet to store the
        // result; otherwise no more is expected from this monitor.
        if (!monitor->isLowQualityMode())
            _monitorListeners.clear();
    }
    finish(slow);
}

void LoginView::finish(bool slow)
{
    // A listener may drop the last outside reference to the screen during the sends below; this
    // one keeps it alive to the end of the method.
    auto keep = shared_from_this();
    if (!slow)
        restartAnimations();
    dispatch(str(QVEvents::EVENT_VIEW_LOGIN_STRESS_TEST_COMPLETE));
    dispatch(str(QVEvents::EVENT_VIEW_LOGIN_CREATION_COMPLETE));
    // A listener may also have removed the screen. onRemoving() has then done its clean-up, and
    // watching or listening again would undo it.
    if (_removed)
        return;
    // Built inside the send of the stress-test event, the model is here now.
    QVModel* model = services().model;
    try {
        services().watch(std::static_pointer_cast<platform::Container>(shared_from_this()));
    } catch (const std::exception& e) {
        // The screen works without its indicator.
        Debug::msg(std::string("LoginView: no online indicator: ") + e.what());
    }
    // The empty test keeps a second pass from hearing the same model twice.
    if (model && _modelListeners.empty())
        _modelListeners.listen(*model, str(QVEvents::EVENT_MODEL_SHOW_DEBUG_UPDATED),
                               [this](platform::Event&) { developerFlagUpdated(); });
}

void LoginView::qualityModeChanged()
{
    if (auto* performance = services().performance)
        performance->setIsLowQualityMode(true);
    if (auto* view = services().view) {
        // The transition is held by reference, so the short time applies to the navigator's
        // default pop and not just to this screen. A navigator without a transition keeps none.
        auto& pop = view->getViewNavigator().defaultPopTransition();
        if (!pop.isNone())
            pop.durationMs = LOW_QUALITY_POP_MS;
    }
}

void LoginView::developerFlagUpdated()
{
    // Only the first change is heard: the listener goes before the panel is refreshed.
    _modelListeners.clear();
    _debugPopup->revalidate();
}

void LoginView::showFirstTimeSplash(IScreenHost*)
{
    auto root = std::dynamic_pointer_cast<platform::Container>(_wallpaperContent);
    if (!root)
        return;
    auto& loop = platform::RunLoop::current();
    // A second call starts the wait again instead of leaving two timers running.
    if (_splashTimer)
        loop.clearTimer(_splashTimer);
    _splashTimer = 0;
    if (auto message = root->childAs<platform::Clip>(START_MESSAGE)) {
        // The wallpaper can be replaced while the timer runs; the weak pointer lets the old clip
        // go, and the callback then does nothing.
        std::weak_ptr<platform::Clip> weak = message;
        _splashTimer = loop.setTimeout(Config::WAIT_MS_FOR_CONNECTION_DETECTION, [this, weak] {
            _splashTimer = 0;
            if (auto clip = weak.lock())
                clip->gotoAndStop(2);
        });
    }
    // With its children deaf to the mouse, the whole wallpaper acts as one button.
    _loginWP->setMouseChildren(false);
    _loginWP->setButtonMode(true);
    _loginWP->setUseHandCursor(true);
    // Calling this again adds no second listener, so one click sends one event.
    if (_splashClick.empty())
        _splashClick.listen(*_loginWP, platform::InputEvents::CLICK, [this](platform::Event&) {
            dispatch(str(QVEvents::EVENT_VIEW_FIRST_TIME_SPLASH_START_CLICK));
        });
}

void LoginView::useWallpaper()
{
    setWallpaperContent(EmbedAssets::systemWallpaper.newDisplay());
}

std::shared_ptr<AssetContainer> LoginView::replaceHolder()
{
    // A form asked for again takes the place of the one shown.
    removeHolder();
    // The new holder is not in the form column yet; each caller adds it.
    _holder = std::make_shared<AssetContainer>();
    _holder->setName("holder");
    return _holder;
}

void LoginView::removeHolder()
{
    if (!_holder)
        return;
    // Emptying the scope also tells showStudentPasswordForm() that the next holder needs its
    // listeners.
    _holderListeners.clear();
    if (_holder->parent() == _loginVGroup.get())
        _loginVGroup->removeElement(_holder.get());
    _holder.reset();
}

void LoginView::showFirstTimeLogin()
{
    useWallpaper();
    // The old form leaves while its holder is still in place; replaceHolder() then takes that
    // away.
    if (_firstTimeLogin)
        _firstTimeLogin->exit();
    auto holder = replaceHolder();
    _firstTimeLogin = std::make_shared<FirstTimeLogin>(holder, sharedServices());
    _loginVGroup->moveTo(FORM_COLUMN_X, FORM_COLUMN_Y);
    _loginVGroup->addElement(holder);
    dispatch(str(QVEvents::EVENT_VIEW_FIRST_TIME_LOGIN));
}

void LoginView::exitFirstTimeScreen()
{
    if (_firstTimeLogin) {
        _firstTimeLogin->exit();
        // The holder may belong to another form by now. If the selector has replaced it, a late
        // call ends the first-time form and leaves the selector standing.
        if (_holder == _firstTimeLogin->holder())
            removeHolder();
    }
}

void LoginView::showStudentLoginScreen(std::vector<std::shared_ptr<StudentSubscription>> students,
                                       std::shared_ptr<StudentSubscriptionData> accounts, bool newEnrolment)
{
    if (_passwordForm)
        _passwordForm->exit();
    _passwordForm.reset();
    auto holder = replaceHolder();
    // The selector and the password form are page-wide, header and body; only
    // the first-time form keeps to the column beside the wallpaper's logo.
    _loginVGroup->moveTo(0, 0);
    _loginVGroup->addElement(holder);
    _selector = std::make_shared<StudentLoginSelectorScreen>(holder);
    _selector->useServices(sharedServices());
    _selector->setData(std::move(students), std::move(accounts), newEnrolment);
    _selector->layout();
}

void LoginView::showStudentPasswordForm(bool show)
{
    if (!show) {
        // The form is ended but its pointer is kept, so the getter still returns it. If the
        // selector was built on the same holder, it leaves the screen too.
        if (_passwordForm)
            _passwordForm->exit();
        removeHolder();
        return;
    }
    // After the selector its holder is used again, and the password form comes up in the same
    // place. A new holder is made only when there is none.
    if (!_holder)
        _loginVGroup->addElement(replaceHolder());
    if (_passwordForm)
        _passwordForm->exit();
    _passwordForm = std::make_shared<StudentLoginPasswordForm>(_holder, sharedServices());
    // Repeated calls on one holder build a new form but don't listen twice, so each cancel or
    // entry is passed on once.
    if (_holderListeners.empty()) {
        for (std::string_view name :
             {QVEvents::EVENT_VIEW_STUDENT_PASSWORD_CANCEL, QVEvents::EVENT_VIEW_STUDENT_PASSWORD_ENTERED})
            _holderListeners.listen(*_holder, str(name), [this](platform::Event& e) { eventReDispatch(e); });
    }
}

void LoginView::removeSoftKeyboardFull()
{
    if (auto popups = services().popups())
        popups->showFullKeyboard(false);
}

void LoginView::enable(bool flag)
{
    // The debug panel is not in this list, so it isn't greyed here. The on-screen keyboard follows
    // the same flag.
    greyParts({_loginWP.get(), _loginScreen.get(), _loginVGroup.get()}, flag);
    if (auto popups = services().popups())
        popups->enableKeyboardAppearance(flag);
}

void LoginView::onRemoving()
{
    // Set before anything else, so that a finish() still running stops after its events.
    _removed = true;
    clearTimers();
    // The move empties the member and the listeners go before dispose(), so a report sent while
    // the test is broken off can't reach stressTestFinished().
    if (auto monitor = std::move(_monitor)) {
        _monitorListeners.clear();
        monitor->dispose();
    }
    PopupManager::onRemovingView(this);
    services().unwatch(*this);
    _modelListeners.clear();
}

} // namespace qv

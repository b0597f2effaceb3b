/*
 * Pushes login screens through a navigator on a headless stage and moves the loop's clock by hand,
 * to check what the screen does at each moment of its start-up, its forms and its removal. Events
 * that reach the navigator are kept in order in a list, which the tests compare as a whole, so a
 * missing, doubled or swapped event fails. Whether a pushed screen runs its performance test
 * depends on a flag in a shared singleton, so a test sets that flag before the push. The same
 * singletons outlive a test, which is why the fixture resets them both when it is built and when
 * it is torn down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenKit.h"
#include "components/ComponentsFixtures.h"
#include "constants/QVEvents.h"
#include "components/ComponentsModule.h"
#include "model/OnlineWatcher.h"
#include "model/PerformanceModel.h"
#include "platform/display/Clip.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/shell/LayoutGroup.h"
#include "platform/shell/ScreenNavigator.h"
#include "popups/PopupManager.h"
#include "utils/FPSMonitor.h"
#include "views/base/AssetContainer.h"
#include "views/QVView.h"
#include "views/base/ScreenServices.h"
#include "views/screens/FirstTimeLogin.h"
#include "views/screens/LoginView.h"
#include "views/screens/StudentLoginPasswordForm.h"
#include "views/screens/StudentLoginSelectorScreen.h"

using namespace qv;
using namespace qv::platform;

namespace {

const std::string STRESS(QVEvents::EVENT_VIEW_LOGIN_STRESS_TEST_COMPLETE);
const std::string CREATION(QVEvents::EVENT_VIEW_LOGIN_CREATION_COMPLETE);
const std::string SPLASH(QVEvents::EVENT_VIEW_FIRST_TIME_SPLASH_START_CLICK);
const std::string FIRST_TIME(QVEvents::EVENT_VIEW_FIRST_TIME_LOGIN);
const std::string CANCEL(QVEvents::EVENT_VIEW_STUDENT_PASSWORD_CANCEL);
const std::string ENTERED(QVEvents::EVENT_VIEW_STUDENT_PASSWORD_ENTERED);

// Each test starts with the performance test still to be run and low quality off. Nothing is
// pushed by the constructor, so `login` stays null until `pushLogin`.
struct LoginScreen : screenkit::StageFixture {
    std::shared_ptr<ScreenNavigator> navigator = std::make_shared<ScreenNavigator>();
    std::shared_ptr<QVView> view;
    // Event types in order of arrival, repeats included. Tests clear it after the push when only
    // later events matter.
    std::vector<std::string> heard;
    // The screen pushed last. This reference keeps a popped screen alive, so a test can still ask
    // it for its monitor.
    std::shared_ptr<LoginView> login;

    LoginScreen()
    {
        for (const char* file : {"login.json", "headers.json"})
            EXPECT_EQ(qv::testing::loadPackageClips(file), "") << file;
        // Ties the stage to the loop: each frame that `advance` runs also ticks the stage.
        loop.addFrameListener([this] { stage->tick(); });
        PerformanceModel::getInstance().setStressTestDone(false);
        PerformanceModel::getInstance().setIsLowQualityMode(false);
        OnlineWatcher::getInstance().reset();
        ComponentsModule::registerWith();
        PopupManager::destroyInstance();
        // What the application hands its screens before the model exists.
        auto services = std::make_shared<ScreenServices>();
        services->online = &OnlineWatcher::getInstance();
        services->performance = &PerformanceModel::getInstance();
        view = std::make_shared<QVView>(nullptr, navigator, services);
        // The listeners stand before any screen is pushed, because a screen that skips the
        // performance test sends its two events within `pushLogin`.
        for (const auto& name : {STRESS, CREATION, SPLASH, FIRST_TIME, CANCEL, ENTERED})
            navigator->addEventListener(name, [this](Event& e) { heard.push_back(e.type()); });
    }
    ~LoginScreen() override
    {
        login.reset();
        navigator.reset();
        view.reset();
        // A flag left at true would make the next test's screen skip its performance test.
        PerformanceModel::getInstance().setStressTestDone(false);
        PerformanceModel::getInstance().setIsLowQualityMode(false);
        OnlineWatcher::getInstance().reset();
        PopupManager::destroyInstance();
    }

    // With `onStage` false the navigator gets no stage, and the screen is still pushed. A second
    // call pushes another screen and points `login` at it.
    void pushLogin(bool onStage = true)
    {
        if (onStage)
            stage->addChild(navigator);
        login = navigator->pushScreen<LoginView>();
        // Runs what is pending without using up the 100 ms before the performance test: the fast
        // device test still counts all of it after this call.
        loop.pump();
    }
    // Needs a pushed screen. Gives null when the wallpaper content is missing or is not a
    // container.
    std::shared_ptr<Clip> wallpaperClip(const std::string& name) const
    {
        auto root = std::dynamic_pointer_cast<Container>(login->wallpaperContent());
        return root ? root->childAs<Clip>(name) : nullptr;
    }
    // The animated children of the wallpaper, "startMessage" aside.
    std::vector<std::shared_ptr<Clip>> animations() const
    {
        std::vector<std::shared_ptr<Clip>> out;
        // A clip that is not found is left out, so a loop over the result could pass with nothing
        // checked. The wallpaper movie test guards against that by asking for exactly four.
        for (const char* name : {"sun", "cloud1", "cloud2", "balloon"})
            if (auto clip = wallpaperClip(name))
                out.push_back(clip);
        return out;
    }
};

} // namespace

TEST_F(LoginScreen, theWallpaperMovieHasItsAnimatedClipsAndTheStartMessage)
{
    pushLogin();
    ASSERT_NE(login->wallpaperContent(), nullptr);
    EXPECT_EQ(login->title(), "LoginView");
    EXPECT_EQ(animations().size(), 4u);
    // A clip of one frame could not show whether the animation runs, so the play checks in the
    // other tests rest on this.
    for (const auto& clip : animations())
        EXPECT_GT(clip->totalFrames(), 1) << clip->name();
    auto message = wallpaperClip(LoginView::START_MESSAGE);
    ASSERT_NE(message, nullptr);
    // Frame 1 is where the message waits and frame 2 is what the splash turns to.
    EXPECT_EQ(message->totalFrames(), 2);
}

TEST_F(LoginScreen, aFastDeviceRunsTheTestThenRestartsTheAnimationsAndSendsBothEventsInOrder)
{
    pushLogin();
    for (const auto& clip : animations())
        EXPECT_FALSE(clip->isPlaying()) << clip->name();
    EXPECT_TRUE(login->wallpaper().cacheAsBitmap());
    // Pins the wait to the millisecond: no monitor at 99 ms, one at 100 ms.
    loop.advance(99);
    EXPECT_EQ(login->monitor(), nullptr);
    loop.advance(1);
    ASSERT_NE(login->monitor(), nullptr);
    loop.advance(1000);
    // 1100 ms after the push the test is still under way, so neither event may have been sent.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(login->wallpaper().cacheAsBitmap()); // while the triangles run
    // Adds 1060 ms, which makes 2160 ms since the push; by then the result must be in.
    loop.advance(48 * 20 + 100);
    EXPECT_EQ(heard, (std::vector<std::string>{STRESS, CREATION}));
    EXPECT_EQ(login->monitor(), nullptr);
    EXPECT_TRUE(PerformanceModel::getInstance().stressTestDone());
    EXPECT_FALSE(PerformanceModel::getInstance().isLowQualityMode());
    for (const auto& clip : animations())
        EXPECT_TRUE(clip->isPlaying()) << clip->name();
    EXPECT_FALSE(login->wallpaper().cacheAsBitmap());
    auto message = wallpaperClip(LoginView::START_MESSAGE);
    // The start message is not restarted with the animations; it stays stopped until the splash
    // asks for it.
    EXPECT_EQ(message->currentFrame(), 1);
    EXPECT_FALSE(message->isPlaying());
    // The online indicator stands on the screen.
    EXPECT_NE(OnlineWatcher::getInstance().indicatorOf(*login), nullptr);
}

TEST_F(LoginScreen, aSlowDeviceKeepsTheAnimationsStoppedAndTurnsLowQualityOnAfterTheEvents)
{
    loop.setFrameRate(10); // 100 ms frames
    // Starts as true so that the check below also fails if the listener is never called.
    bool lowWhenSent = true;
    navigator->addEventListener(CREATION,
                                [&](Event&) { lowWhenSent = PerformanceModel::getInstance().isLowQualityMode(); });
    // A duration unlike the expected 10 ms, so the check below proves that low quality mode
    // replaced it.
    navigator->setDefaultPopTransition(ScreenTransition::slide(250));
    pushLogin();
    EXPECT_TRUE(login->wallpaper().cacheAsBitmap());
    // 3100 ms in all, which is 31 frames at this rate.
    loop.advance(100 + 1000 + 2000);
    EXPECT_EQ(heard, (std::vector<std::string>{STRESS, CREATION}));
    EXPECT_FALSE(lowWhenSent);
    EXPECT_TRUE(PerformanceModel::getInstance().isLowQualityMode());
    EXPECT_EQ(navigator->defaultPopTransition().durationMs, 10);
    for (const auto& clip : animations())
        EXPECT_FALSE(clip->isPlaying()) << clip->name();
    EXPECT_TRUE(login->wallpaper().cacheAsBitmap()); // for good
    loop.advance(3000);
    EXPECT_TRUE(login->wallpaper().cacheAsBitmap());
    EXPECT_EQ(login->monitor(), nullptr);
}

TEST_F(LoginScreen, aLaterLoginScreenSendsBothEventsAtCreationWithoutATest)
{
    // `lowQuality` is set before the push; `animated` is what the clips must then do, and the
    // bitmap cache must be the opposite.
    struct Case {
        bool lowQuality;
        bool animated;
    };
    // The second round pushes its screen above the first one, so the list is cleared and `login`
    // moves on to the new screen.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        PerformanceModel::getInstance().setStressTestDone(true);
        PerformanceModel::getInstance().setIsLowQualityMode(c.lowQuality);
        heard.clear();
        pushLogin();
        EXPECT_EQ(heard, (std::vector<std::string>{STRESS, CREATION}));
        EXPECT_EQ(login->monitor(), nullptr);
        for (const auto& clip : animations())
            EXPECT_EQ(clip->isPlaying(), c.animated) << clip->name();
        EXPECT_EQ(login->wallpaper().cacheAsBitmap(), !c.animated);
        // Well past the 100 ms at which a test would be armed; the count staying at two shows that
        // none was.
        loop.advance(3000);
        EXPECT_EQ(heard.size(), 2u);
    }
}

TEST_F(LoginScreen, aTestThatCannotRunOffTheStageFinishesWithoutIt)
{
    // The view still waits its 100 ms, then sends both events at once instead of measuring.
    pushLogin(false);
    loop.advance(100);
    EXPECT_EQ(heard, (std::vector<std::string>{STRESS, CREATION}));
    // The test counts as done although it never ran, so a later screen will not try again.
    EXPECT_TRUE(PerformanceModel::getInstance().stressTestDone());
    EXPECT_EQ(screenkit::logLinesWith("could not run off the stage"), 1);
}

TEST_F(LoginScreen, theSplashArmedTwiceKeepsOneClickAndShowsTheStartMessageAfterItsWait)
{
    PerformanceModel::getInstance().setStressTestDone(true);
    pushLogin();
    heard.clear();
    login->showFirstTimeSplash();
    loop.advance(1000);
    // If the first wait were still running, it would end 500 ms from here. The message still being
    // on frame 1 after 1499 ms shows that only the second wait counts.
    login->showFirstTimeSplash(); // a new wait begins
    auto message = wallpaperClip(LoginView::START_MESSAGE);
    loop.advance(1499);
    EXPECT_EQ(message->currentFrame(), 1);
    loop.advance(1);
    EXPECT_EQ(message->currentFrame(), 2);
    EXPECT_TRUE(login->splashArmed());
    input.tap({480, 275});
    // One tap gives one event, though the splash was armed twice; a second click listener would
    // add another.
    EXPECT_EQ(heard, std::vector<std::string>{SPLASH});
}

TEST_F(LoginScreen, askingForAFormAgainReplacesTheHolderInsteadOfPilingFormsUp)
{
    PerformanceModel::getInstance().setStressTestDone(true);
    pushLogin();
    heard.clear();
    login->showFirstTimeLogin();
    auto first = login->getFirstTimeScreen();
    login->showFirstTimeLogin();
    // Each request sends its event, even when it only replaces a form that is already shown.
    EXPECT_EQ(heard, (std::vector<std::string>{FIRST_TIME, FIRST_TIME}));
    EXPECT_EQ(login->loginVGroup().numElements(), 1);
    EXPECT_TRUE(first->exited());
    EXPECT_NE(login->getFirstTimeScreen(), first);

    login->exitFirstTimeScreen();
    EXPECT_EQ(login->loginVGroup().numElements(), 0);

    // The two calls differ in the last argument, so `newEnrolment` being false below proves that
    // the screen comes from the second call.
    login->showStudentLoginScreen({}, nullptr, true);
    login->showStudentLoginScreen({}, nullptr);
    ASSERT_EQ(login->loginVGroup().numElements(), 1);
    EXPECT_EQ(login->loginVGroup().elementAt(0), login->holder());
    EXPECT_TRUE(login->getStudentLoginScreen()->laidOut());
    EXPECT_FALSE(login->getStudentLoginScreen()->newEnrolment());
}

TEST_F(LoginScreen, thePasswordFormsEventsAreRelayedAndItsRemovalTakesTheSelectorAlong)
{
    PerformanceModel::getInstance().setStressTestDone(true);
    pushLogin();
    login->showStudentLoginScreen({}, nullptr);
    // Kept here because the test dispatches on this holder again after the form has been removed.
    auto holder = login->holder();
    login->showStudentPasswordForm(true);
    ASSERT_NE(login->getStudentLoginPasswordForm(), nullptr);
    EXPECT_EQ(login->getStudentLoginPasswordForm()->holder(), holder);

    heard.clear();
    // This event does not bubble, so it can reach the navigator only by being re-sent, and is
    // heard once.
    Event cancel(CANCEL, false, true);
    holder->dispatchEvent(cancel);
    EXPECT_EQ(heard, std::vector<std::string>{CANCEL});
    heard.clear();
    holder->dispatch(ENTERED); // bubbling: by itself and re-sent
    EXPECT_EQ(heard, (std::vector<std::string>{ENTERED, ENTERED}));

    login->showStudentPasswordForm(false);
    EXPECT_EQ(login->loginVGroup().numElements(), 0);
    EXPECT_TRUE(login->getStudentLoginPasswordForm()->exited());
    heard.clear();
    // The old holder still accepts events, but with the form gone nothing passes them on.
    holder->dispatchEvent(cancel);
    EXPECT_TRUE(heard.empty());
}

TEST_F(LoginScreen, enableGreysTheThreePartsAndRestoresThem)
{
    PerformanceModel::getInstance().setStressTestDone(true);
    pushLogin();
    // Gives null unless the item has exactly one filter, so a call to `enable` that added a filter
    // on top of the last one would fail.
    auto onlyMatrix = [](const DisplayItem& item) -> const ColorMatrixFilter* {
        if (item.filters().size() != 1)
            return nullptr;
        return dynamic_cast<const ColorMatrixFilter*>(item.filters()[0].get());
    };
    // Disabling comes first, so the second round has something to undo. Enabling leaves an
    // identity matrix in place, not an empty filter list.
    for (bool flag : {false, true}) {
        view->enable(flag);
        for (const DisplayItem* part : {static_cast<const DisplayItem*>(&login->wallpaper()),
                                        static_cast<const DisplayItem*>(&login->loginScreen()),
                                        static_cast<const DisplayItem*>(&login->loginVGroup())}) {
            auto* filter = onlyMatrix(*part);
            ASSERT_NE(filter, nullptr) << part->name();
            EXPECT_EQ(filter->matrix(), flag ? ColorMatrixFilter::identity()
                                             : ColorMatrixFilter::adjustment(0, 0, -100, 0))
                << part->name();
        }
    }
}

TEST_F(LoginScreen, leavingTheNavigatorUnregistersTheIndicatorAndStopsThePendingTest)
{
    // Before the test is armed, and while it waits to draw.
    for (int64_t leaveAt : {50, 500}) {
        // 50 ms falls before the test is armed at 100 ms, 500 ms falls 400 ms into it. The done
        // flag stays false in both rounds, so the second screen starts a test of its own.
        pushLogin();
        loop.advance(leaveAt);
        navigator->popScreen(ScreenTransition::none());
        loop.advance(5000);
        EXPECT_TRUE(heard.empty()) << leaveAt;
        EXPECT_EQ(login->monitor(), nullptr) << leaveAt;
        // The one child left is the navigator itself.
        EXPECT_EQ(stage->numChildren(), 1) << "no triangles are left on the stage";
    }

    // From here on the performance test is skipped, as only the indicator's registration matters.
    PerformanceModel::getInstance().setStressTestDone(true);
    pushLogin();
    EXPECT_NE(OnlineWatcher::getInstance().indicatorOf(*login), nullptr);
    navigator->popScreen(ScreenTransition::none());
    loop.pump();
    EXPECT_EQ(OnlineWatcher::getInstance().indicatorOf(*login), nullptr);
}

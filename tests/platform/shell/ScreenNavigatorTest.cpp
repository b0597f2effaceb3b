/*
 * Checks the order in which ScreenNavigator changes screens: what is on the display tree, which
 * screen is active and which notices go out before, during and after a transition. The screens
 * write their notices to one global log, and tests compare it with the expected sequence. The
 * navigator lives on a stage, and transitions move on only when the manual clock is advanced.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"
#include "platform/shell/ScreenNavigator.h"

using namespace qv::platform;

namespace {

// Global because pushScreen<T>() creates the screen itself, leaving no chance to pass it a log.
// Tests share it, so SetUp() clears it.
std::vector<std::string> g_log;

// A screen that writes its hooks and notices to the log.
class LogScreen : public Screen {
public:
    explicit LogScreen(std::string name) : Screen(name)
    {
        setName(name);
        // Listening from the constructor catches creationComplete, which is sent during the push.
        for (const char* type : {ScreenEvents::CREATION_COMPLETE, ScreenEvents::ACTIVATE, ScreenEvents::DEACTIVATE,
                                 ScreenEvents::REMOVING})
            addEventListener(type, [this](Event& e) { g_log.push_back(this->name() + ":" + e.type()); });
    }
};

// The typed push names only a type, so the screen needs a constructor without arguments.
class ScreenA : public LogScreen {
public:
    ScreenA() : LogScreen("A") {}
};

struct Navigator : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    // make() also puts the navigator on the stage, which then shares ownership; a test that wants
    // it destroyed must remove it there as well.
    std::shared_ptr<ScreenNavigator> nav = stage->make<ScreenNavigator>();

    void SetUp() override
    {
        g_log.clear();
        loop.setFrameRate(25); // a frame every 40 ms
    }
    bool onTree(const Screen& s) const { return s.stage() == stage.get(); }
};

TEST_F(Navigator, firstPushShowsAtOnceAndTypedPushBuildsTheScreen)
{
    auto a = nav->pushScreen<ScreenA>({.data = std::string("hello")});
    // No time has passed: with nothing to move away from, the first push runs no transition.
    EXPECT_EQ(nav->activeScreen(), a.get());
    EXPECT_TRUE(onTree(*a));
    EXPECT_EQ(std::any_cast<std::string>(a->data()), "hello");
    EXPECT_EQ(a->navigator(), nav.get());
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:creationComplete", "A:viewActivate"}));
}

TEST_F(Navigator, slidePushKeepsBothScreensOnTheTreeUntilItEnds)
{
    auto a = std::make_shared<LogScreen>("A");
    auto b = std::make_shared<LogScreen>("B");
    nav->pushScreen(a);
    g_log.clear();
    nav->pushScreen(b, {.transition = ScreenTransition::slide(250)});

    EXPECT_EQ(nav->length(), 2);
    EXPECT_TRUE(nav->isTransitioning());
    EXPECT_EQ(nav->activeScreen(), a.get()); // the new screen is active only after the transition
    EXPECT_TRUE(onTree(*a));
    EXPECT_TRUE(onTree(*b));
    EXPECT_EQ(b->x(), 960); // comes in from the right
    // The old screen is told before the new one is created, and the new one gets no activation
    // yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:viewDeactivate", "B:creationComplete"}));

    // Frames at 40, 80 and 120 ms have moved both screens part of the way left.
    loop.advance(120);
    EXPECT_GT(b->x(), 0);
    EXPECT_LT(b->x(), 960);
    EXPECT_LT(a->x(), 0);
    EXPECT_GT(a->x(), -960);
    EXPECT_EQ(nav->activeScreen(), a.get());

    // The total is now 250 ms. The last frame fell at 240 and the next is due at 280, so the end
    // does not wait for a frame.
    loop.advance(130);
    EXPECT_FALSE(nav->isTransitioning());
    EXPECT_EQ(nav->activeScreen(), b.get());
    EXPECT_FALSE(onTree(*a));
    EXPECT_EQ(b->x(), 0);
    // The screen that left gets its position back, so it shows in the right place when it returns.
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(g_log.back(), "B:viewActivate");
}

TEST_F(Navigator, popHandsBackTheValueToTheScreenBelow)
{
    auto a = std::make_shared<LogScreen>("A");
    auto b = std::make_shared<LogScreen>("B");
    nav->setDefaultPushTransition(ScreenTransition::none());
    nav->pushScreen(a);
    std::vector<std::string> order;
    nav->pushScreen(b, {.context = std::string("GRADEBOOK_CONTEXT"), .onReturn = [&](const ScreenReturn& r) {
                            order.push_back("returned " + std::to_string(std::any_cast<int>(r.object)));
                        }});
    // Records what the screen below can already see at the moment it becomes active.
    auto seeReturn = a->addEventListener(ScreenEvents::ACTIVATE, [&](Event&) {
        const auto& r = nav->poppedReturn();
        ASSERT_TRUE(r);
        order.push_back("A active, sees " + std::to_string(std::any_cast<int>(r->object)));
    });
    EXPECT_FALSE(nav->poppedReturn());
    EXPECT_EQ(nav->activeScreen(), b.get());

    // Set before the pop, as this is the value handed to onReturn and poppedReturn().
    b->setReturnValue(42);
    g_log.clear();
    EXPECT_TRUE(nav->popScreen(ScreenTransition::fade(100)));
    // Both notices go out as the pop begins, while the screen is still on the tree and counts as
    // active.
    EXPECT_EQ(g_log, (std::vector<std::string>{"B:viewDeactivate", "B:removing"}));
    EXPECT_TRUE(onTree(*a));
    EXPECT_TRUE(onTree(*b));
    EXPECT_LT(nav->childIndex(a.get()), 0); // screens sit in the navigator's own layer
    EXPECT_EQ(nav->activeScreen(), b.get());

    loop.advance(100);
    EXPECT_EQ(nav->activeScreen(), a.get());
    EXPECT_FALSE(onTree(*b));
    EXPECT_EQ(b->navigator(), nullptr);
    // The fade changed the alpha; it has to be back at 1 in case the screen is pushed again.
    EXPECT_EQ(b->alpha(), 1);
    // onReturn runs before the screen below is activated, so that screen finds the result in
    // place.
    EXPECT_EQ(order, (std::vector<std::string>{"returned 42", "A active, sees 42"}));
    ASSERT_TRUE(nav->poppedReturn());
    EXPECT_EQ(std::any_cast<std::string>(nav->poppedReturn()->context), "GRADEBOOK_CONTEXT");
    EXPECT_EQ(nav->poppedReturn()->screenType, "B");

    // A screen that hands nothing back leaves an empty value.
    a->removeEventListener(seeReturn);
    // The listener had to go first: its any_cast<int> would throw on the empty value this pop
    // leaves.
    auto c = std::make_shared<LogScreen>("C");
    nav->pushScreen(c);
    nav->popScreen(ScreenTransition::none());
    ASSERT_TRUE(nav->poppedReturn());
    EXPECT_FALSE(nav->poppedReturn()->object.has_value());
}

TEST_F(Navigator, popTransitionDurationIsSettableAndEndsWithoutFrames)
{
    // No frames run at this rate, so only a timer can end the transition.
    loop.setFrameRate(0);
    auto a = std::make_shared<LogScreen>("A");
    auto b = std::make_shared<LogScreen>("B");
    nav->pushScreen(a);
    nav->pushScreen(b, {.transition = ScreenTransition::none()});
    // The default is changed in place through the returned reference and applies to the next plain
    // popScreen().
    nav->defaultPopTransition().durationMs = 10;
    nav->popScreen();
    loop.advance(9);
    EXPECT_EQ(nav->activeScreen(), b.get());
    loop.advance(1);
    EXPECT_EQ(nav->activeScreen(), a.get());
    EXPECT_EQ(nav->length(), 1);
}

TEST_F(Navigator, changeAskedDuringATransitionFinishesItFirst)
{
    auto a = std::make_shared<LogScreen>("A");
    auto b = std::make_shared<LogScreen>("B");
    auto c = std::make_shared<LogScreen>("C");
    nav->pushScreen(a);
    nav->pushScreen(b);
    // One frame into the push of B, so that transition is still running.
    loop.advance(40);
    g_log.clear();
    nav->pushScreen(c);
    // The running push is completed on the spot, so B is activated and at once deactivated before
    // C is created. No screen misses a notice.
    EXPECT_EQ(g_log, (std::vector<std::string>{"B:viewActivate", "B:viewDeactivate", "C:creationComplete"}));
    EXPECT_FALSE(onTree(*a));
    EXPECT_EQ(a->x(), 0);
    loop.advance(250);
    EXPECT_EQ(nav->activeScreen(), c.get());
    EXPECT_EQ(nav->length(), 3);
}

TEST_F(Navigator, changeAskedFromInsideANoticeRunsAfterTheCurrentOne)
{
    nav->setDefaultPushTransition(ScreenTransition::none());
    auto a = std::make_shared<LogScreen>("A");
    auto b = std::make_shared<LogScreen>("B");
    // This push is asked for while A's own is still being carried out. It is held back until A has
    // been activated; otherwise B could become active before A.
    a->addEventListener(ScreenEvents::CREATION_COMPLETE, [&](Event&) { nav->pushScreen(b); });
    nav->pushScreen(a);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A:creationComplete", "A:viewActivate", "A:viewDeactivate",
                                               "B:creationComplete", "B:viewActivate"}));
    EXPECT_EQ(nav->activeScreen(), b.get());
    EXPECT_FALSE(onTree(*a));
}

TEST_F(Navigator, backKeyIsKeptByAScreenThatAsksElsePops)
{
    nav->setDefaultPushTransition(ScreenTransition::none());
    nav->setDefaultPopTransition(ScreenTransition::none());
    auto a = std::make_shared<LogScreen>("A");
    auto b = std::make_shared<LogScreen>("B");
    nav->pushScreen(a);
    nav->pushScreen(b);

    b->setWantsBackKey(true);
    // True means the key was used, whether the screen kept it or a pop followed. False leaves it
    // to the caller.
    EXPECT_TRUE(nav->backKeyPressed());
    EXPECT_EQ(nav->length(), 2);

    b->setWantsBackKey(false);
    // A listener can keep the key for a single press by preventing the default, without
    // setWantsBackKey().
    auto id = b->addEventListener(ScreenEvents::BACK_KEY, [](Event& e) {
        e.preventDefault();
        e.stopImmediatePropagation();
    });
    EXPECT_TRUE(nav->backKeyPressed());
    EXPECT_EQ(nav->activeScreen(), b.get());
    b->removeEventListener(id);

    EXPECT_TRUE(nav->backKeyPressed()); // not kept: back to the screen below
    EXPECT_EQ(nav->activeScreen(), a.get());
    EXPECT_FALSE(nav->backKeyPressed()); // nothing below the first screen
    EXPECT_EQ(nav->length(), 1);
}

TEST_F(Navigator, actionBarIsHiddenUntilShownAndScreensSitBelowIt)
{
    EXPECT_FALSE(nav->actionBarVisible());
    EXPECT_EQ(nav->contentArea(), (Rect{0, 0, 960, 550}));
    nav->setActionBarHeight(40);
    nav->setActionBarVisible(true);
    auto a = nav->pushScreen<ScreenA>();
    // The bar takes its 40 off the top: 550 - 40 = 510 remain for the screen.
    EXPECT_EQ(nav->contentArea(), (Rect{0, 40, 960, 510}));
    // The screen's own coordinates still start at 0, 0; the shift comes from what holds it.
    EXPECT_EQ(a->localToGlobal({0, 0}), (Point{0, 40}));
}

TEST_F(Navigator, navigatorReleasedDuringATransitionLeavesNothingBehind)
{
    auto a = std::make_shared<LogScreen>("A");
    auto b = std::make_shared<LogScreen>("B");
    nav->pushScreen(a);
    nav->pushScreen(b);
    // This first completes the running push, then starts the pop, which is still under way at the
    // release.
    nav->popScreen();
    stage->removeChild(nav.get());
    // The stage has let go of its share, so this drops the last one and destroys the navigator.
    nav.reset();
    loop.advance(500); // its frame listener and timer are gone with it
    EXPECT_EQ(a->navigator(), nullptr);
    EXPECT_EQ(b->navigator(), nullptr);
}

// After a pop the navigator gives the freed heap back a while later; released
// before then, it leaves no timer that reaches it.
TEST_F(Navigator, navigatorReleasedAfterAPopLeavesNothingBehind)
{
    auto a = std::make_shared<LogScreen>("A");
    nav->pushScreen(a);
    nav->pushScreen(std::make_shared<LogScreen>("B"));
    nav->popScreen();
    // Long enough to end the pop, but too short for the delayed trim, whose timer is still
    // pending.
    loop.advance(500);
    ASSERT_EQ(nav->activeScreen(), a.get());
    stage->removeChild(nav.get());
    nav.reset();
    // Goes past the moment the trim was due; a timer left behind would run on a destroyed
    // navigator.
    loop.advance(ScreenNavigator::TRIM_DELAY_MS + 500);
    EXPECT_EQ(a->navigator(), nullptr);
}

TEST_F(Navigator, popOnAnEmptyStackDoesNothing)
{
    // An empty stack is no error: the pop is refused, and the back key is left to the caller.
    EXPECT_FALSE(nav->popScreen());
    EXPECT_EQ(nav->activeScreen(), nullptr);
    EXPECT_FALSE(nav->backKeyPressed());
}

} // namespace

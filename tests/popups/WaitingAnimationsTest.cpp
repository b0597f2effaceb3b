/*
 * Checks the loading and the download animation: when each goes up and comes down, which container
 * holds it, and how the two share one busy flag and the enabled state of the screen. Several tests
 * keep a pointer to an animation from before it is hidden, because a null parent afterwards is how
 * they see that it has left the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "PopupsKit.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "popups/DownloadAnimation.h"
#include "popups/ParentAlert.h"

using namespace qv;
using platform::Clip;

namespace {

struct WaitingAnimationsTest : popupkit::PopupFixture {
    // Null when no download animation is up. Asked for afresh after every show, since a new show
    // replaces the object.
    DownloadAnimation* download() const { return dynamic_cast<DownloadAnimation*>(manager->downloadAnimation().get()); }
    int countOnScreen(const std::function<bool(platform::DisplayItem&)>& is) const
    {
        int n = 0;
        for (auto& child : screen->children())
            n += is(*child) ? 1 : 0;
        return n;
    }
};

TEST_F(WaitingAnimationsTest, theLoadingAnimationShowsOnceAndOneHideTakesItDown)
{
    manager->showLoadingAnimation(true);
    // Shows are not counted: the second one adds nothing, so the single hide below is enough to
    // take the animation down.
    manager->showLoadingAnimation(true);
    auto loading = manager->loadingAnimation();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(countOnScreen([](auto& c) { return dynamic_cast<ParentAlert*>(&c) != nullptr; }), 1);
    EXPECT_TRUE(manager->showingLoading());
    EXPECT_FALSE(view->isEnabled());
    // Only the icon shows, centred on the stage, over a white sheet.
    EXPECT_FALSE(loading->assets()->visible());
    EXPECT_TRUE(loading->loadingIcon()->visible());
    auto icon = loading->loadingIcon()->bounds(stage.get());
    // The middle of the 960 by 550 stage is 480, 275; one pixel of tolerance allows for rounding.
    EXPECT_NEAR(icon.x + icon.width / 2, 480, 1);
    EXPECT_NEAR(icon.y + icon.height / 2, 275, 1);

    manager->showLoadingAnimation(false);
    EXPECT_EQ(loading->parent(), nullptr);
    EXPECT_FALSE(manager->showingLoading());
    EXPECT_TRUE(view->isEnabled());
}

TEST_F(WaitingAnimationsTest, theSharedFlagIgnoresTheLoadingAnimationWhileADownloadShows)
{
    manager->showDownloadAnimation(true, 3);
    // The download has already set the shared flag, so this request is dropped and no loading
    // animation is made. The flag stays true on account of the download.
    manager->showLoadingAnimation(true);
    EXPECT_EQ(manager->loadingAnimation(), nullptr);
    EXPECT_TRUE(manager->showingLoading());
}

TEST_F(WaitingAnimationsTest, eachAnimationKeepsItsOwnContainer)
{
    manager->showLoadingAnimation(true);
    auto loading = manager->loadingAnimation();
    auto other = std::make_shared<platform::Container>();
    stage->addChild(other);
    // Put into another container than the loading animation. Hiding it must leave the loading
    // animation on the screen, and the later hide must still find that one's own parent.
    manager->showDownloadAnimation(true, 1, other);
    EXPECT_EQ(manager->downloadAnimation()->parent(), other.get());
    manager->showDownloadAnimation(false);
    EXPECT_EQ(loading->parent(), screen.get());
    manager->showLoadingAnimation(false);
    EXPECT_EQ(loading->parent(), nullptr);
    EXPECT_TRUE(view->isEnabled());
}

TEST_F(WaitingAnimationsTest, hidingWithNothingShownEnablesTheScreenAndClearsTheFlag)
{
    // Greyed by hand, so that the hide has something to undo although no animation is up.
    view->enable(false);
    manager->showLoadingAnimation(false);
    EXPECT_TRUE(view->isEnabled());
    EXPECT_FALSE(manager->showingLoading());
}

TEST_F(WaitingAnimationsTest, aSecondDownloadAnimationTakesTheFirstDown)
{
    manager->showDownloadAnimation(true, 2);
    auto first = manager->downloadAnimation();
    manager->showDownloadAnimation(true, 5);
    EXPECT_EQ(first->parent(), nullptr) << "nothing is left behind on the screen";
    EXPECT_EQ(countOnScreen([](auto& c) { return dynamic_cast<DownloadAnimation*>(&c) != nullptr; }), 1);
    manager->showDownloadAnimation(false);
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(WaitingAnimationsTest, charactersOutsideOneToSevenShowTheFirst)
{
    // Both 0 and -2 lie below the range and 8 just above it, so all three give character 1, while
    // 7 as the upper end is kept.
    for (auto [asked, shown] : {std::pair{0, 1}, {8, 1}, {-2, 1}, {3, 3}, {7, 7}}) {
        SCOPED_TRACE(asked);
        manager->showDownloadAnimation(true, asked);
        EXPECT_EQ(download()->characterIndex(), shown);
        EXPECT_EQ(download()->characterMC()->currentFrame(), shown);
    }
}

TEST_F(WaitingAnimationsTest, thePercentMeterTakesTheCeilingAndTheTextTheFloor)
{
    manager->showDownloadAnimation(true);
    auto text = [&] { return download()->popup()->childAs<platform::TextBox>("pctloadedtf")->text(); };
    struct Step {
        double percent;
        int frame;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The steps build on each other. 42.7 puts the meter on frame 43 and the text at "42%", and
    // 250 is cut to 100. The last three, 0, -3 and not-a-number, are ignored and so expect what
    // the step of 50 left behind.
    for (const auto& s : {Step{0.5, 1, "0%"}, Step{42.7, 43, "42%"}, Step{250, 100, "100%"}, Step{99.2, 100, "99%"},
                          Step{50, 50, "50%"}, Step{0, 50, "50%"}, Step{-3, 50, "50%"}, Step{nan, 50, "50%"}}) {
        SCOPED_TRACE(s.percent);
        manager->updateDownloadAnimationPercent(s.percent);
        EXPECT_EQ(manager->getDownloadAnimationPercent(), s.frame);
        EXPECT_EQ(text(), s.text);
    }
    manager->showDownloadAnimation(false);
    EXPECT_EQ(manager->getDownloadAnimationPercent(), 0);
    manager->updateDownloadAnimationPercent(30); // nothing to update
}

TEST_F(WaitingAnimationsTest, theCharacterDropsInAfterTenTicksWithATwoSecondBounce)
{
    manager->showDownloadAnimation(true, 4);
    auto character = download()->characterMC();
    // Read before any tick, since the drop moves the character away from this place and must bring
    // it back exactly.
    const double home = character->y();
    frames(10);
    EXPECT_EQ(character->y(), home);
    frame();
    // The eleventh tick lifts the character; the margin of 20 leaves room for a first bit of the
    // fall.
    EXPECT_LT(character->y(), home - character->height() + 20) << "moved up by its height";
    // Halfway through the two seconds it is still away from home; 1100 ms more carries it past the
    // end.
    frame(1000);
    EXPECT_NE(character->y(), home);
    frame(1100);
    EXPECT_EQ(character->y(), home);
    EXPECT_EQ(character->alpha(), 1);
}

TEST_F(WaitingAnimationsTest, taPsPassThroughTheDownloadAnimation)
{
    auto button = std::make_shared<platform::Shape>();
    button->drawing().beginFill(0xFF0000);
    // Covers the whole stage, so the tap is bound to meet it if the animation lets the tap
    // through. The animation is added later and lies above.
    button->drawing().drawRect(0, 0, 960, 550);
    auto target = std::make_shared<platform::Container>();
    target->addChild(button);
    screen->addChild(target);
    int clicks = 0;
    target->addEventListener(platform::InputEvents::CLICK, [&](platform::Event&) { ++clicks; });
    manager->showDownloadAnimation(true);
    input.tap({480, 330});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WaitingAnimationsTest, aPopupOverTheLoadingAnimationLiesAboveIt)
{
    manager->showLoadingAnimation(true);
    manager->showWithData(PopupManager::ALERT, {});
    // A higher child index is drawn later, hence on top.
    EXPECT_GT(screen->childIndex(manager->popupWindow().get()), screen->childIndex(manager->loadingAnimation().get()));
}

TEST_F(WaitingAnimationsTest, enableDebugLiftsTheDeveloperPanelAboveTheLoadingAnimation)
{
    auto panel = std::make_shared<platform::Container>();
    panel->setName("debugPopup");
    // Added before the loading animation, so it starts out below it. The panel is recognised by
    // its name and has to end as the last child.
    screen->addChild(panel);
    manager->showLoadingAnimation(true);
    manager->enableDebug();
    EXPECT_EQ(screen->childIndex(panel.get()), screen->numChildren() - 1);
}

} // namespace

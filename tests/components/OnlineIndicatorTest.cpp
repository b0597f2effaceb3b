/*
 * Checks how the one shared connectivity watcher creates, places, switches and forgets the marks
 * it gives to screens. The tests use bare containers as screens, register them, then call online()
 * or offline() and read the frame of the mark's picture: 1 is online, 2 is offline. Because the
 * watcher outlives a test, the fixture resets it both before and after.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ComponentsFixtures.h"
#include "components/ComponentsModule.h"
#include "components/OnlineIndicator.h"
#include "model/OnlineWatcher.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/LayoutGroup.h"

// The connectivity watcher's marks as the toolkit draws them.
namespace qv {
namespace {

class OnlineWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test goes on to build marks from
        // clips that did not load.
        ASSERT_EQ(testing::loadPackageClips("headers.json"), "");
        OnlineWatcher::getInstance().reset();
        ComponentsModule::registerWith();
    }
    void TearDown() override { OnlineWatcher::getInstance().reset(); }

    // The picture is the mark's first child. If that child is not a clip the result is -1, which
    // matches no frame, so the test fails with a readable value.
    static int frameOf(const platform::Clip& indicator)
    {
        auto picture = std::dynamic_pointer_cast<platform::Clip>(indicator.childAt(0));
        return picture ? picture->currentFrame() : -1;
    }
    std::shared_ptr<platform::Container> screen() { return std::make_shared<platform::Container>(); }

    platform::RunLoop loop{std::make_shared<platform::ManualClock>()};
    OnlineWatcher& watcher = OnlineWatcher::getInstance();
};

TEST_F(OnlineWatcherTest, everyIndicatorSwitchesTogetherAndOnlyOnAChange)
{
    auto a = screen(), b = screen(), c = screen();
    auto ia = watcher.addWatcher(a, false);
    auto ib = watcher.addWatcher(b, true, true);
    EXPECT_EQ(frameOf(*ia), 2) << "offline at first";
    EXPECT_EQ(frameOf(*ib), 2);
    EXPECT_EQ(a->childIndex(ia.get()), 0);

    watcher.online();
    EXPECT_EQ(frameOf(*ia), 1);
    EXPECT_EQ(frameOf(*ib), 1);
    auto ic = watcher.addWatcher(c, false);
    EXPECT_EQ(frameOf(*ic), 1) << "a new indicator starts in the current state";

    // A second online() does nothing: an indicator set by hand stays as it is.
    ib->offline();
    watcher.online();
    EXPECT_EQ(frameOf(*ib), 2);

    watcher.offline();
    for (const auto& i : {ia, ib, ic})
        EXPECT_EQ(frameOf(*i), 2);
    EXPECT_FALSE(watcher.isOnline());
}

TEST_F(OnlineWatcherTest, defaultPlacedIndicatorsFollowTheDeveloperLayoutAndOthersStay)
{
    auto regular = screen(), header = screen(), onlyX = screen(), registered = screen();
    auto r = watcher.addWatcher(regular, false);
    auto h = watcher.addWatcher(header, true, false, 37.0, 16.0);
    // With one coordinate missing the 37 is dropped and the mark gets the default place, here 492
    // and not 512 because the third argument is true.
    auto x = watcher.addWatcher(onlyX, false, true, 37.0);
    EXPECT_EQ(r->x(), 5);
    EXPECT_EQ(r->y(), 512);
    EXPECT_EQ(h->x(), 37);
    EXPECT_EQ(h->y(), 16);
    // Only one of x and y: the default place, but it is not kept there.
    EXPECT_EQ(x->x(), 5);
    EXPECT_EQ(x->y(), 492);

    auto picture = platform::ClassLibrary::instance().createAs<platform::Clip>(OnlineWatcher::SHORT_CLIP);
    auto own = std::make_shared<OnlineIndicator>(picture);
    own->moveTo(100, 200);
    registered->addChild(own);
    // Registers a mark the test made and placed itself. The null update that follows must not
    // unregister it, which the online() at the end proves.
    watcher.updateWatcher(registered, own);
    watcher.updateWatcher(registered, nullptr);

    // The regular mark moves up 20, from 512 to 492, and returns on false. The onlyX mark already
    // stands at 492, so only the call with false shows that it is not followed: it would go to
    // 512.
    watcher.updatePositions(true);
    EXPECT_EQ(r->y(), 492);
    EXPECT_EQ(h->y(), 16);
    EXPECT_EQ(x->y(), 492);
    EXPECT_EQ(own->y(), 200);
    watcher.updatePositions(false);
    EXPECT_EQ(r->y(), 512);
    EXPECT_EQ(x->y(), 492);

    watcher.online();
    EXPECT_EQ(frameOf(*own), 1);
}

TEST_F(OnlineWatcherTest, aRemovedIndicatorStaysWhereItIsAndIsNoLongerSwitched)
{
    auto a = screen(), b = screen();
    auto ia = watcher.addWatcher(a, false);
    auto ib = watcher.addWatcher(b, false);
    watcher.removeWatcher(*a);
    // Removing a screen that is no longer registered does nothing; the other screen's mark must
    // stay counted.
    watcher.removeWatcher(*a);
    EXPECT_EQ(watcher.indicatorOf(*a), nullptr);
    EXPECT_EQ(watcher.indicatorCount(), 1u);
    watcher.online();
    // The removed mark keeps the offline picture it was made with, although the watcher is online
    // now.
    EXPECT_EQ(frameOf(*ia), 2);
    EXPECT_EQ(frameOf(*ib), 1);
    EXPECT_EQ(a->childIndex(ia.get()), 0);

    // updateWatcher does not replace an indicator that is registered.
    auto other = std::make_shared<OnlineIndicator>(
        platform::ClassLibrary::instance().createAs<platform::Clip>(OnlineWatcher::SHORT_CLIP));
    watcher.updateWatcher(b, other);
    EXPECT_EQ(watcher.indicatorOf(*b), ib);
}

TEST_F(OnlineWatcherTest, aLayoutContainerTakesTheIndicatorAsAnElement)
{
    auto group = std::make_shared<platform::LayoutGroup>();
    auto i = watcher.addWatcher(group, true);
    // A layout group must receive the mark through its element list, so the test looks there and
    // not among plain children.
    ASSERT_EQ(group->numElements(), 1);
    EXPECT_EQ(group->elementAt(0), i);
}

TEST_F(OnlineWatcherTest, aContainerThatIsGoneIsForgottenButItsIndicatorStillSwitches)
{
    auto a = screen();
    auto ia = watcher.addWatcher(a, false);
    // Drops the last reference to the screen. The watcher must not keep the screen alive, yet its
    // mark stays counted and switched.
    a.reset();
    EXPECT_EQ(watcher.indicatorCount(), 1u);
    watcher.online();
    EXPECT_EQ(frameOf(*ia), 1);
    // A new screen may be given the memory address of the old one, so a lookup by address alone
    // could return the old mark.
    auto b = screen();
    EXPECT_EQ(watcher.indicatorOf(*b), nullptr);
}

} // namespace
} // namespace qv

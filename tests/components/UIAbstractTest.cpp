/*
 * Checks the life of a toolkit item: building once, showing and hiding after a delay, disposal,
 * and destruction while timeouts are pending. A probe subclass counts builds and hook runs, and a
 * run loop on a manual clock moves time exactly as far as a test asks. The timeline test plays
 * rows of timed calls against that clock and compares the item at given moments. The closing tests
 * need no fixture and cover the events and the small value types.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "components/ui/Border.h"
#include "components/ui/DataEvent.h"
#include "components/ui/Gauge.h"
#include "components/ui/GridSize.h"
#include "components/ui/RelativePoint.h"
#include "components/ui/UIAbstract.h"
#include "components/ui/UIBasic.h"
#include "components/ui/UIEvent.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"
#include "platform/shell/LayoutGroup.h"

using namespace qv;
using qv::platform::Container;
using qv::platform::LayoutGroup;
using qv::platform::ManualClock;
using qv::platform::RunLoop;
using qv::platform::Stage;

namespace {

// Counts builds and hook runs.
class ProbeItem : public UIAbstract {
public:
    int builds = 0;
    int shows = 0;
    int hides = 0;

protected:
    // Repeats the check for a built or disposed item before counting, so a refused call adds
    // nothing to builds.
    void init() override
    {
        if (_inited || _disposed)
            return;
        UIAbstract::init();
        ++builds;
    }
    void showHandler() override { ++shows; }
    void hideHandler() override { ++hides; }
};

struct UIAbstractTest : ::testing::Test {
    // Declared first and therefore destroyed last. An item cancels its pending timeouts when it is
    // destroyed, and the loop has to be there for that.
    RunLoop loop{std::make_shared<ManualClock>()};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<ProbeItem> item = std::make_shared<ProbeItem>();
};

} // namespace

// One row: calls at given times, then what the item looks like at given times.
TEST_F(UIAbstractTest, delayedShowAndHideTimeline)
{
    enum class Op { Show, Hide, Dispose };
    // Times are in milliseconds from the start of the row, but the delay is in seconds: show(1)
    // called at 500 is due at 1500.
    struct Call {
        int64_t at;
        Op op;
        double delay;
    };
    // The hook counts are totals since the start of the row, not since the look before.
    struct Look {
        int64_t at;
        bool visible;
        bool showed;
        int shows;
        int hides;
    };
    struct Case {
        const char* name;
        bool startHidden;
        std::vector<Call> calls;
        std::vector<Look> looks;
    };
    // A new call replaces the one still waiting. In the third row the first show would land at
    // 1000, the second moves it to 1500, and the look at 1499 still finds the item hidden. In the
    // fourth the hide lands at 700, and the look at 1000 proves that the earlier show is gone.
    // Dispose does not cancel: its row still gets the hide at 500.
    const Case cases[] = {
        {"show(0) waits for a turn of the loop", true,
         {{0, Op::Show, 0}},
         {{0, true, true, 1, 0}}},
        {"hide(2) then show(0): the hide never happens", false,
         {{0, Op::Hide, 2}, {0, Op::Show, 0}},
         {{0, true, true, 1, 0}, {3000, true, true, 1, 0}}},
        {"a second show(1) restarts the wait", true,
         {{0, Op::Show, 1}, {500, Op::Show, 1}},
         {{1000, false, false, 0, 0}, {1499, false, false, 0, 0}, {1500, true, true, 1, 0}, {5000, true, true, 1, 0}}},
        {"show then hide: the last call wins", false,
         {{0, Op::Show, 1}, {200, Op::Hide, 0.5}},
         {{700, false, false, 0, 1}, {1000, false, false, 0, 1}}},
        {"hide(0.5) then dispose still runs the hook", false,
         {{0, Op::Hide, 0.5}, {0, Op::Dispose, 0}},
         {{499, true, false, 0, 0}, {500, false, false, 0, 1}}},
        {"show before the build", true,
         {{0, Op::Show, 0.25}},
         {{250, true, true, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop is shared by the rows and its clock keeps running, so each row measures from
        // its own start.
        const int64_t t0 = loop.now();
        auto probe = std::make_shared<ProbeItem>();
        auto holder = std::make_shared<Container>();
        holder->addChild(probe);
        if (c.startHidden)
            probe->setVisible(false);
        // Looks are in time order; the calls due by a look run before it.
        size_t ci = 0;
        for (const auto& look : c.looks) {
            while (ci < c.calls.size() && c.calls[ci].at <= look.at) {
                // Advances by the distance still to go, which is 0 when two calls share a time.
                loop.advance(t0 + c.calls[ci].at - loop.now());
                const auto& call = c.calls[ci++];
                // Even a delay of 0 must not act inside the call, so the flag is compared before
                // any further turn of the loop.
                bool wasVisible = probe->visible();
                if (call.op == Op::Show)
                    EXPECT_EQ(probe->show(call.delay), call.delay);
                else if (call.op == Op::Hide)
                    EXPECT_EQ(probe->hide(call.delay), call.delay);
                else
                    probe->dispose();
                EXPECT_EQ(probe->visible(), wasVisible) << "no change within the call";
            }
            // Needed even when the distance is 0: that is the turn of the loop in which a show(0)
            // lands.
            loop.advance(t0 + look.at - loop.now());
            EXPECT_EQ(probe->visible(), look.visible) << "at " << look.at;
            EXPECT_EQ(probe->isShowed(), look.showed) << "at " << look.at;
            EXPECT_EQ(probe->shows, look.shows) << "at " << look.at;
            EXPECT_EQ(probe->hides, look.hides) << "at " << look.at;
        }
        // The holder is never put on the stage, so a build could have come just from show() or
        // hide().
        EXPECT_FALSE(probe->isCreated()) << "showing and hiding never build";
    }
}

TEST_F(UIAbstractTest, freshItemIsVisibleButNotShowed)
{
    EXPECT_TRUE(item->visible());
    // The two flags are separate: visible() starts true, while isShowed() waits for a show to
    // land, as the timeline rows expect.
    EXPECT_FALSE(item->isShowed());
    EXPECT_FALSE(item->isCreated());
    EXPECT_FALSE(item->isDisposed());
}

TEST_F(UIAbstractTest, buildsOnceWhenItFirstReachesTheStage)
{
    auto holder = std::make_shared<Container>();
    holder->addChild(item);
    EXPECT_EQ(item->builds, 0) << "off the stage nothing is built";
    // The item is not added to the stage itself; it builds because the container above it gets
    // there. Leaving, returning and a call to validate() must not build it again.
    stage->addChild(holder);
    EXPECT_EQ(item->builds, 1);
    EXPECT_TRUE(item->isCreated());
    stage->removeChild(holder.get());
    stage->addChild(holder);
    item->validate();
    EXPECT_EQ(item->builds, 1);
}

TEST_F(UIAbstractTest, validateBuildsOnlyAFreshItem)
{
    item->validate();
    item->validate();
    EXPECT_EQ(item->builds, 1);

    auto gone = std::make_shared<ProbeItem>();
    // Disposed while still unbuilt, then offered both ways to build, validate() and the stage.
    // Neither may work.
    gone->dispose();
    gone->validate();
    stage->addChild(gone);
    EXPECT_EQ(gone->builds, 0) << "an item disposed before it reached the stage never builds";
    EXPECT_FALSE(gone->isCreated());
}

TEST_F(UIAbstractTest, disposeLeavesItsContainerOnceAndIsSafeTwice)
{
    auto plain = std::make_shared<Container>();
    plain->addChild(item);
    item->dispose();
    EXPECT_EQ(item->parent(), nullptr);
    EXPECT_TRUE(item->isDisposed());
    // By now the item has no parent, so the second call has nothing to leave and must simply
    // return.
    item->dispose();
    EXPECT_EQ(plain->numChildren(), 0);

    // A layout group counts its members as elements, so dispose() has to take the item out in a
    // way that lowers that count too.
    auto group = std::make_shared<LayoutGroup>(LayoutGroup::Direction::Vertical);
    auto element = std::make_shared<ProbeItem>();
    group->addElement(element);
    element->dispose();
    EXPECT_EQ(group->numElements(), 0);
    EXPECT_EQ(element->parent(), nullptr);

    auto loose = std::make_shared<ProbeItem>();
    loose->dispose();
    EXPECT_TRUE(loose->isDisposed());
}

TEST_F(UIAbstractTest, destroyedItemCancelsItsPendingTimeouts)
{
    // Timer handles count up: the item's two lie between the markers.
    const auto before = loop.setTimeout(5000, [] {});
    {
        auto shortLived = std::make_shared<ProbeItem>();
        shortLived->show(1);
        shortLived->hide(2);
    }
    const auto after = loop.setTimeout(5000, [] {});
    // Proves that the two calls took exactly one handle each: with before at n they got n + 1 and
    // n + 2, and after is n + 3. Without this the checks below might ask about handles that were
    // never given out.
    ASSERT_EQ(after - before, 3);
    EXPECT_FALSE(loop.hasTimer(before + 1));
    EXPECT_FALSE(loop.hasTimer(before + 2));
    // The marker is still waiting, which shows that hasTimer() can answer true and that the item
    // cancelled nothing but its own.
    EXPECT_TRUE(loop.hasTimer(before));
    loop.advance(3000); // a timeout of a freed item would touch freed memory
}

TEST_F(UIAbstractTest, scaleAndMove)
{
    item->scale(0.5);
    item->move(12, -3);
    EXPECT_EQ(item->scaleX(), 0.5);
    EXPECT_EQ(item->scaleY(), 0.5);
    EXPECT_EQ(item->x(), 12);
    EXPECT_EQ(item->y(), -3);
}

TEST_F(UIAbstractTest, basicItemAddsItsContentWhenBuilt)
{
    auto content = std::make_shared<Container>();
    content->setName("content");
    auto basic = std::make_shared<UIBasic>(content);
    EXPECT_EQ(basic->numChildren(), 0);
    stage->addChild(basic);
    ASSERT_EQ(basic->numChildren(), 1);
    EXPECT_EQ(basic->childAt(0), content);

    // With no content given, the build still completes and adds no child.
    auto empty = std::make_shared<UIBasic>();
    empty->validate();
    EXPECT_TRUE(empty->isCreated());
    EXPECT_EQ(empty->numChildren(), 0);
}

TEST(ToolkitEvents, carryDataAndNeverBubbleByDefault)
{
    UIEvent plain(UIEvent::TAPPED);
    EXPECT_FALSE(plain.bubbles());
    EXPECT_FALSE(plain.cancelable());
    EXPECT_FALSE(plain.data().has_value());

    // Wrapped in std::string because the data is read back below as that type, not as a character
    // pointer.
    UIEvent withData(UIEvent::CHANGED, false, false, std::string("key"));
    auto copy = withData.clone();
    // The clone comes back through a base pointer, so the cast tests the real class: a copy cut
    // down to the base would give null and lose the data.
    auto* asUi = dynamic_cast<UIEvent*>(copy.get());
    ASSERT_NE(asUi, nullptr) << "a re-sent event keeps its class";
    ASSERT_NE(asUi->dataAs<std::string>(), nullptr);
    EXPECT_EQ(*asUi->dataAs<std::string>(), "key");

    DataEvent disposed(DataEvent::DISPOSED, false, false, 7);
    auto dataCopy = disposed.clone();
    ASSERT_NE(dynamic_cast<DataEvent*>(dataCopy.get()), nullptr);
    EXPECT_EQ(*dynamic_cast<DataEvent*>(dataCopy.get())->dataAs<int>(), 7);
}

TEST(ToolkitValueTypes, rangesPointsAndGrids)
{
    Border b(1, 2, 3, 4);
    // One argument sets both ends, giving 5 to 5; two arguments set them separately, giving 5 to
    // 9. setYTo(-2.5) does the same for y.
    b.setXTo(5);
    EXPECT_EQ(b.minX(), 5);
    EXPECT_EQ(b.maxX(), 5);
    b.setXTo(5, 9);
    EXPECT_EQ(b.maxX(), 9);
    b.setYTo(-2.5);
    EXPECT_EQ(b.toString(), "[Border minX=5 maxX=9 minY=-2.5 maxY=-2.5]");
    Border copy = b.clone();
    copy.setMinX(0);
    EXPECT_EQ(b.minX(), 5);

    EXPECT_EQ(Gauge(0.5, 4, 2).toString(), "[Gauge min=0.5 max=4 middle=2]");

    RelativePoint p(3, 4);
    // The position is "tl" when none is given, and a clone keeps the one it had.
    EXPECT_EQ(p.position(), "tl");
    EXPECT_EQ(RelativePoint(1, 2, "br").cloneInstance().position(), "br");
    EXPECT_EQ(p.cloneInstance().x, 3);

    // A side of 0 makes the total 0; 7 rows of 3 give 21.
    GridSize none(0, 4);
    EXPECT_EQ(none.total(), 0u);
    GridSize page(7, 3);
    GridSize other = page.clone();
    EXPECT_EQ(other, page);
    EXPECT_EQ(other.total(), 21u);
    EXPECT_EQ(page.toString(), "[GridSize rows=7 columns=3]");
}

/*
 * Runs an asynchronous quick sort under a clock that the tests move by hand, so work spread over
 * timer ticks can be counted and interrupted. A test builds a Json list, launches a sorter on it,
 * advances the fixture's loop where the sort needs more than the launch, and then looks at the
 * result, the ticks used and the finish callbacks. Sorters made with counter() report to the
 * fixture's callback count, which adds up over a test unless it is reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "components/ui/AsyncQuickSorter.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

using namespace qv;
using qv::platform::ManualClock;
using qv::platform::RunLoop;

namespace {

struct AsyncQuickSorterTest : ::testing::Test {
    // The sorters are not handed this loop, yet their timer only ticks when it is advanced. As a
    // fixture member it outlives the sorters, which are locals of the test bodies.
    RunLoop loop{std::make_shared<ManualClock>()};
    int callbacks = 0;

    // The returned function holds a pointer to the fixture, so it must not be called after the
    // test has ended.
    std::function<void()> counter()
    {
        return [this] { ++callbacks; };
    }
    // Ticks of the sorter's timer until it finishes (at most a hundred).
    void runOut(AsyncQuickSorter& sorter)
    {
        // The bound turns a sort that never ends into a failed isFinished check in the test
        // instead of a hang.
        for (int i = 0; i < 100 && !sorter.isFinished(); ++i)
            loop.advance(42);
    }
};

Json keyed(const std::vector<std::pair<int, std::string>>& entries)
{
    Json list = Json::array();
    for (const auto& [key, name] : entries)
        list.push_back({{"key", key}, {"name", name}});
    return list;
}

std::string names(const Json& list)
{
    std::string out;
    for (const auto& item : list)
        out += item["name"].get<std::string>();
    return out;
}

} // namespace

// Within equal keys the order is the reverse of the source's, both ways.
TEST_F(AsyncQuickSorterTest, sortsByFieldWithEqualKeysReversed)
{
    // Key 1 belongs to b, d and f, key 2 to c, key 3 to a and e. Ascending with equal keys
    // reversed gives f d b, c, e a; descending gives e a, c, f d b.
    const Json source = keyed({{3, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {3, "e"}, {1, "f"}});
    struct Case {
        bool descend;
        const char* order;
    };
    for (const Case& c : {Case{false, "fdbcea"}, Case{true, "eacfdb"}}) {
        SCOPED_TRACE(c.order);
        Json results = Json::array();
        AsyncQuickSorter sorter(source, counter(), 2);
        // The sorted list must arrive both in the array passed here and in getResult, so both are
        // compared below.
        sorter.launch(c.descend, "key", &results);
        runOut(sorter);
        ASSERT_TRUE(sorter.isFinished());
        EXPECT_EQ(names(*sorter.getResult()), c.order);
        EXPECT_EQ(names(results), c.order);
    }
    // The count is not reset between the two cases, so 2 means one callback for each sort.
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(names(source), "abcdef") << "the source is never changed";
}

// 400 steps per tick, the first inside launch; every pass costs a step, and
// so does each item a partition examines.
TEST_F(AsyncQuickSorterTest, cutsTheSortIntoTicks)
{
    struct Case {
        const char* what;
        int count;
        bool sameKey;
        unsigned ticks;
    };
    // The 399 and 400 equal keys lie around the budget of 400 steps, and both need a second tick,
    // because the pass itself costs a step on top of the items.
    const Case cases[] = {
        {"10 ordered numbers, within launch", 10, false, 1},
        {"100 ordered numbers", 100, false, 2},
        {"1000 ordered numbers", 1000, false, 26},
        {"399 equal keys", 399, true, 2},
        {"400 equal keys", 400, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json source = Json::array();
        // Items with the same key also carry their source index, the only thing that tells them
        // apart after sorting. The other cases are bare numbers and are sorted without a field.
        for (int i = 0; i < c.count; ++i)
            source.push_back(c.sameKey ? Json{{"k", 7}, {"i", i}} : Json(i));
        callbacks = 0;
        AsyncQuickSorter sorter(source, counter());
        sorter.launch(false, c.sameKey ? std::optional<std::string>("k") : std::nullopt);
        // With one tick the whole sort happened inside launch, so the callback must have come
        // already, before the loop is advanced at all.
        if (c.ticks == 1) {
            EXPECT_TRUE(sorter.isFinished()) << "sorted before launch returns";
            EXPECT_EQ(callbacks, 1);
        }
        runOut(sorter);
        ASSERT_TRUE(sorter.isFinished());
        EXPECT_EQ(sorter.getTicks(), c.ticks);
        EXPECT_EQ(callbacks, 1);
        Json result = *sorter.getResult();
        ASSERT_EQ(result.size(), static_cast<size_t>(c.count));
        // For 399 equal keys, result 0 must hold source index 398 and result 398 index 0.
        for (int i = 0; i < c.count; ++i) {
            if (c.sameKey)
                ASSERT_EQ(result[i]["i"], c.count - 1 - i) << "one key comes out reversed";
            else
                ASSERT_EQ(result[i], i);
        }
        // 500 covers eleven more periods of 42, so a timer left running would raise the tick
        // count.
        loop.advance(500);
        EXPECT_EQ(sorter.getTicks(), c.ticks) << "the timer stopped";
    }
}

TEST_F(AsyncQuickSorterTest, emptySourceFinishesAtEveryLaunch)
{
    AsyncQuickSorter sorter(Json::object(), counter()); // no length: an empty list
    // There is no result until the first launch, not even an empty list.
    EXPECT_FALSE(sorter.getResult());
    sorter.launch();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(sorter.isFinished());
    EXPECT_EQ(*sorter.getResult(), Json::array());
    // Launching a finished sorter again is allowed and reports a second time.
    sorter.launch();
    EXPECT_EQ(callbacks, 2);
}

TEST_F(AsyncQuickSorterTest, dropsAFieldTheFirstItemLacksAndAResultsValueThatIsNoList)
{
    AsyncQuickSorter numbers(Json{5, 3, 9, 1}, counter());
    // A bare number has no "dateInt", so the items are compared by their own values. Four items
    // finish inside launch, which is why the loop is not advanced.
    numbers.launch(true, "dateInt");
    EXPECT_EQ(*numbers.getResult(), (Json{9, 5, 3, 1}));

    Json notAList = {{"keep", true}};
    AsyncQuickSorter texts(Json{"sender", "subject", "date"}, counter());
    // An object cannot take the sorted list, so it must stay as it was while getResult still
    // delivers.
    texts.launch(false, std::nullopt, &notAList);
    EXPECT_EQ(*texts.getResult(), (Json{"date", "sender", "subject"}));
    EXPECT_EQ(notAList, (Json{{"keep", true}}));
}

// Keys that compare with nothing (not a number) must not stop the sort from ending.
TEST_F(AsyncQuickSorterTest, finishesAndKeepsEveryItemWithKeysThatDoNotCompare)
{
    // A comparison of NaN with a number, or with itself, is false, so a partition scan cannot
    // count on it to stop.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Json source = Json::array();
    for (double key : {4.0, nan, 2.0, nan, 8.0, 1.0, nan})
        source.push_back({{"k", key}});
    // A text key among numbers and an item without the field add two more kinds that do not
    // compare. That makes nine items, and only their number is checked, since no order is defined
    // for them.
    source.push_back({{"k", "text"}});
    source.push_back({{"other", 1}});
    AsyncQuickSorter sorter(source, counter(), 2);
    sorter.launch(false, "k");
    runOut(sorter);
    ASSERT_TRUE(sorter.isFinished());
    EXPECT_EQ(sorter.getResult()->size(), source.size());
}

TEST_F(AsyncQuickSorterTest, disposeMidSortNeverCallsBack)
{
    Json source = Json::array();
    for (int i = 0; i < 1000; ++i)
        source.push_back(1000 - i);
    Json results = Json::array();
    AsyncQuickSorter sorter(source, counter());
    sorter.launch(false, std::nullopt, &results);
    // Three ticks after the one in launch leave a list of 1000 unfinished; the assertion makes
    // sure that dispose really interrupts a running sort.
    loop.advance(42 * 3);
    ASSERT_FALSE(sorter.isFinished());
    sorter.dispose();
    // Read after dispose, so that one more tick during the long advance would show as a
    // difference.
    const unsigned ticks = sorter.getTicks();
    loop.advance(5000);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(sorter.getTicks(), ticks);
    EXPECT_FALSE(sorter.getResult());
}

TEST_F(AsyncQuickSorterTest, aCallbackMayReleaseItsSorter)
{
    auto sorter = std::make_unique<AsyncQuickSorter>(Json{3, 2, 1}, nullptr);
    // The list is short enough to finish inside launch, so the callback destroys the sorter while
    // launch is still on the stack. The sorter must therefore not touch its members after calling
    // back.
    sorter = std::make_unique<AsyncQuickSorter>(Json{3, 2, 1}, [&] { sorter.reset(); });
    sorter->launch();
    EXPECT_EQ(sorter, nullptr);
}

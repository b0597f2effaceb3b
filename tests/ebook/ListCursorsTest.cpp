#include <gtest/gtest.h>

#include <functional>

#include "ebook/factories/DataFactory.h"
#include "platform/display/Container.h"

using namespace qv;
using namespace qv::ebook;

namespace {

struct Step {
    const char* op; // "next", "prev", "reset", "dispose"
    Json gives;     // the item next or prev gives (null for none); ignored for the others
    size_t index;
    bool hasNext, hasPrev;
};

} // namespace

// The array cursor after each step over its own copy of [a, b]: it never moves past
// either end, and dispose leaves the caller's list alone.
TEST(ListCursors, arrayCursorWalksBothWaysAndStopsAtTheEnds)
{
    std::vector<Json> list = {"a", "b"};
    auto cursor = DataFactory::getArrayIterator(list);
    EXPECT_EQ(cursor.total(), 2u);
    EXPECT_TRUE(cursor.hasNext());
    EXPECT_FALSE(cursor.hasPrev());
    const std::vector<Step> steps = {
        {"next", "a", 0, true, false},  {"next", "b", 1, false, true}, {"next", nullptr, 1, false, true},
        {"prev", "a", 0, true, false},  {"prev", nullptr, 0, true, false}, {"next", "b", 1, false, true},
        {"reset", nullptr, 0, true, false}, {"next", "a", 0, true, false},  {"dispose", nullptr, 0, false, false},
        {"next", nullptr, 0, false, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(std::to_string(i) + ": " + s.op);
        const std::string op = s.op;
        if (op == "next") {
            EXPECT_EQ(cursor.next(), s.gives);
        } else if (op == "prev") {
            EXPECT_EQ(cursor.prev(), s.gives);
        } else if (op == "reset") {
            cursor.reset();
        } else {
            cursor.dispose();
        }
        EXPECT_EQ(cursor.index(), s.index);
        EXPECT_EQ(cursor.hasNext(), s.hasNext);
        EXPECT_EQ(cursor.isDone(), !s.hasNext);
        EXPECT_EQ(cursor.hasPrev(), s.hasPrev);
    }
    EXPECT_EQ(cursor.total(), 0u);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(cursor.toString(), "[ArrayIterator index=0 done=true size=0]");

    auto empty = DataFactory::getArrayIterator<Json>();
    EXPECT_TRUE(empty.isDone());
    EXPECT_EQ(empty.next(), nullptr);
    EXPECT_EQ(empty.prev(), nullptr);
}

// The display-object and object cursors go forward only over their own copy; current is
// null before the first; later changes to the caller's list do not reach the cursor.
TEST(ListCursors, forwardCursorsOverObjects)
{
    auto a = std::make_shared<platform::Container>();
    auto b = std::make_shared<platform::Container>();
    std::vector<DisplayObjectsIterator::Item> frames = {a, b};
    auto cursor = DataFactory::getDisplayObjectsIterator(frames);
    frames.push_back(std::make_shared<platform::Container>());
    EXPECT_EQ(cursor.size(), 2u);
    EXPECT_EQ(cursor.current(), nullptr);
    EXPECT_EQ(cursor.next(), a);
    EXPECT_EQ(cursor.current(), a);
    EXPECT_EQ(cursor.next(), b);
    EXPECT_TRUE(cursor.isDone());
    EXPECT_EQ(cursor.next(), nullptr);
    EXPECT_EQ(cursor.current(), b);
    EXPECT_EQ(cursor.toString(), "[DisplayObjectsIterator position=2 done=true size=2]");
    cursor.reset();
    EXPECT_EQ(cursor.current(), nullptr);
    EXPECT_EQ(cursor.next(), a);
    cursor.dispose();
    EXPECT_EQ(cursor.size(), 0u);
    EXPECT_EQ(cursor.current(), nullptr);
    EXPECT_EQ(frames.size(), 3u);

    auto one = std::make_shared<int>(1), two = std::make_shared<int>(2);
    std::vector<std::shared_ptr<int>> models = {one, two};
    auto walk = DataFactory::getObjectsIterator(models);
    std::vector<int> seen;
    while (walk.hasNext())
        seen.push_back(*walk.next());
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(walk.next(), nullptr);
    walk.dispose();
    EXPECT_EQ(walk.size(), 0u);
    EXPECT_EQ(models.size(), 2u);
}

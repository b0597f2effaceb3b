/*
 * Checks a binary search that finds which boxes of an ordered list are visible in a fixed area
 * while their holder moves and zooms. The same searcher is run over Json boxes, plain rectangles
 * and display items. A search reads the holder's current position and scale and answers with the
 * visible items under their list indices, or with no answer at all once the searcher is disposed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "components/ui/BinaryListSearcher.h"
#include "platform/codec/Json.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"

using namespace qv;
using qv::platform::Container;
using qv::platform::Rect;

namespace {

// Rows 100 wide and 50 high, one under the other.
std::vector<Json> rows(int n)
{
    std::vector<Json> list;
    for (int i = 0; i < n; ++i)
        list.push_back({{"x", 0}, {"y", i * 50}, {"width", 100}, {"height", 50}});
    return list;
}

// Works only for lists made by rows(), since it expects item i at y = i * 50.
std::set<size_t> indices(const BinaryListSearcher<Json>::Result& found)
{
    std::set<size_t> out;
    for (const auto& [index, item] : found) {
        out.insert(index);
        EXPECT_EQ(item["y"], index * 50) << "each index names its own item";
    }
    return out;
}

// Both ends are included: range(4, 8) holds five indices.
std::set<size_t> range(size_t from, size_t to)
{
    std::set<size_t> out;
    for (size_t i = from; i <= to; ++i)
        out.insert(i);
    return out;
}

} // namespace

// The holder moves and zooms under a fixed area of 100 by 120.
TEST(BinaryListSearcher, findsTheRunOfVisibleRows)
{
    struct Case {
        const char* what;
        int count;
        double hx, hy, scale;
        Rect area;
        std::set<size_t> visible;
        double scaleY = 0; // 0: the same as the x scale
    };
    const Rect area{0, 0, 100, 120};
    // Row i runs from hy + i * 50 * scale to hy + (i + 1) * 50 * scale and is visible when it
    // overlaps 0 to 120. With hy -200, row 3 ends at 0 and only touches, row 4 covers 0 to 50 and
    // row 6 covers 100 to 150, so 4, 5 and 6 are found. With hy -12510 and scale 0.5, row 500
    // covers -10 to 15 and row 505 covers 115 to 140.
    const Case cases[] = {
        {"empty list", 0, 0, 0, 1, area, {}},
        {"all visible", 10, 0, 0, 1, {0, 0, 100, 1000}, range(0, 9)},
        {"first visible: extends downward only", 10, 0, 0, 1, area, {0, 1, 2}},
        {"last visible", 10, 0, -400, 1, area, {8, 9}},
        {"in the middle; the row above only touches the top", 10, 0, -200, 1, area, {4, 5, 6}},
        {"the area lies below the last row", 10, 0, -500, 1, area, {}},
        {"the area lies above the first row", 10, 0, 121, 1, area, {}},
        {"the first row only touches the bottom edge", 10, 0, 120, 1, area, {}},
        {"a holder moved sideways out of the area", 10, 100, -200, 1, area, {}},
        {"zoomed: rows twice as high", 10, 0, -400, 2, area, {4, 5}},
        {"one row, visible", 1, 0, 30, 1, area, {0}},
        {"one row, hidden", 1, 0, 130, 1, area, {}},
        {"long list, near the top", 1000, 0, -5010, 1, area, {100, 101, 102}},
        {"long list, near the bottom", 1000, 0, -45010, 1, area, {900, 901, 902}},
        {"long list, half way, zoomed out", 1000, 0, -12510, 0.5, area, range(500, 505)},
        // Only the x scale counts, on both axes.
        {"stretched sideways only: rows twice as high", 10, 0, -400, 2, area, {4, 5}, 1},
        {"squeezed sideways, stretched upright: rows half as high", 10, 0, -100, 0.5, area, range(4, 8), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto holder = std::make_shared<Container>();
        holder->moveTo(c.hx, c.hy);
        holder->setScaleX(c.scale);
        // The last two cases give the axes different scales, to show that the y scale does not
        // change the outcome.
        holder->setScaleY(c.scaleY ? c.scaleY : c.scale);
        BinaryListSearcher<Json> searcher(rows(c.count), c.area, holder);
        auto found = searcher.findVisible();
        // Finding nothing, even in an empty list, is still an answer; a missing one is kept for a
        // disposed searcher.
        ASSERT_TRUE(found);
        EXPECT_EQ(indices(*found), c.visible);
    }
}

// Several items per row, ordered by rows: partly shown rows above and below
// a whole one are all found.
TEST(BinaryListSearcher, findsEveryItemOfPartlyShownGridRows)
{
    std::vector<Rect> cells;
    // The cell at a row and column gets index row * 3 + col, so the list is ordered by rows and
    // three neighbours share the same y.
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 3; ++col)
            cells.push_back({col * 40.0, row * 50.0, 40, 50});
    auto holder = std::make_shared<Container>();
    holder->setY(-75); // row 1 shows from 25 down, row 2 whole, row 3 from the top to 25
    BinaryListSearcher<Rect> searcher(cells, {0, 0, 120, 100}, holder);
    auto found = searcher.findVisible();
    ASSERT_TRUE(found);
    std::set<size_t> got;
    for (const auto& entry : *found)
        got.insert(entry.first);
    // Rows 1 to 3 hold indices 3 to 11. Cells of one row are equally visible, so the search must
    // not stop at the first hit in a row.
    EXPECT_EQ(got, range(3, 11));
}

TEST(BinaryListSearcher, readsDisplayItemsOfTheHolder)
{
    auto holder = std::make_shared<Container>();
    std::vector<std::shared_ptr<platform::Shape>> list;
    for (int i = 0; i < 6; ++i) {
        auto row = std::make_shared<platform::Shape>();
        row->drawing().beginFill(0x888888);
        // The drawn rectangle is what gives the shape its size of 100 by 40.
        row->drawing().drawRect(0, 0, 100, 40);
        row->setY(i * 40);
        holder->addChild(row);
        list.push_back(row);
    }
    BinaryListSearcher<std::shared_ptr<platform::Shape>> searcher(list, {0, 0, 100, 50}, holder);
    // Moved after the searcher was built. Row 2 now covers -20 to 20 and row 3 covers 20 to 60,
    // while row 1 ends at -20 and row 4 starts at 60, beyond the area's 50.
    holder->setY(-100); // read afresh at each search
    auto found = searcher.findVisible();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ(found->at(2), list[2]);
    EXPECT_EQ(found->at(3), list[3]);
}

TEST(BinaryListSearcher, refusesListsWithoutBoxesAndAnswersNothingOnceDisposed)
{
    auto holder = std::make_shared<Container>();
    std::vector<Json> noHeight = {{{"x", 0}, {"y", 0}, {"width", 100}}};
    BinaryListSearcher<Json> bad(noHeight, {0, 0, 100, 100}, holder);
    // A list whose items lack a height is treated as empty: the answer exists but holds no items.
    EXPECT_TRUE(bad.findVisible()->empty());

    BinaryListSearcher<Json> searcher(rows(5), {0, 0, 100, 100}, holder);
    searcher.update({});        // empty: ignored
    searcher.update(noHeight);  // fails the check: ignored
    // Rows 0 and 1 fill the area from 0 to 100 and row 2 only touches its edge. Finding them shows
    // that the five rows survived both refused updates.
    EXPECT_EQ(indices(*searcher.findVisible()), (std::set<size_t>{0, 1}));
    searcher.update(rows(1));
    EXPECT_EQ(indices(*searcher.findVisible()), (std::set<size_t>{0}));

    searcher.dispose();
    EXPECT_FALSE(searcher.findVisible());
    // A second dispose must do no harm, and a valid list given afterwards must not bring the
    // searcher back.
    searcher.dispose();
    searcher.update(rows(3));
    EXPECT_FALSE(searcher.findVisible());
}

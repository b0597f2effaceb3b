/*
 * Checks where Grid puts its items and how it turns pages. A test builds a GridConfig from JSON,
 * gives the grid its items with setData and compares the result with strings such as "i1@10,0".
 * Paged layouts derive a position from the item's index on the page. The waterfall instead fills
 * columns down to the bottom of an area and remembers how many items each set took, so that it can
 * go back. It also sends a CHANGED event for each set it builds, which the fixture counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/ui/Grid.h"
#include "components/ui/GridConfig.h"
#include "components/ui/IWaterfallItem.h"
#include "components/ui/UIAbstract.h"
#include "components/ui/UIEvent.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Shape.h"

using namespace qv;
using platform::DisplayItem;
using Items = std::vector<std::shared_ptr<DisplayItem>>;

namespace {

// The filled rectangle gives the item its size, and the name is what shown() reports.
std::shared_ptr<platform::Shape> box(const std::string& name, double w, double h)
{
    auto shape = std::make_shared<platform::Shape>();
    shape->setName(name);
    shape->drawing().beginFill(0x3366CC);
    shape->drawing().drawRect(0, 0, w, h);
    shape->drawing().endFill();
    return shape;
}

// An index entry as the waterfall reads it: a plain entry, a heading or a
// sub-entry of a heading.
struct Entry : platform::Container, IWaterfallItem {
    enum class Kind { Plain, Title, Subtitle };
    Entry(const std::string& name, double w, double h, Kind kind = Kind::Plain,
          std::shared_ptr<Entry> heading = nullptr)
        : w(w), h(h), kind(kind), heading(std::move(heading))
    {
        setName(name);
        // The child gives the entry its measurable size; w and h alone are just kept for clone().
        addChild(box(name + "-art", w, h));
    }
    bool isTitle() const override { return kind == Kind::Title; }
    bool isSubtitle() const override { return kind == Kind::Subtitle; }
    std::shared_ptr<DisplayItem> getParent() const override { return heading; }
    std::shared_ptr<DisplayItem> clone() const override
    {
        // mutable, since clone() is const but has to be counted. The prime added to the name tells
        // a copy from its heading in the expected lists.
        ++copies;
        return std::make_shared<Entry>(name() + "'", w, h, kind);
    }
    void forceInit(platform::Container*) override { built = true; }
    // Records both flags, so a test can see that a copied heading was marked as a continued one.
    void setExtra(bool on, bool relink) override { extra = on, relinked = relink; }

    double w, h;
    Kind kind;
    std::shared_ptr<Entry> heading;
    mutable int copies = 0;
    bool built = false, extra = false, relinked = false;
};

using Kind = Entry::Kind;

// A toolkit item whose size the test changes before it announces itself built.
struct LateItem : UIAbstract {
    // The art starts at 10 by 10 and is kept in a member, so a test can draw it larger after the
    // grid has already placed the item.
    explicit LateItem(const std::string& name) { setName(name), addChild(art = box(name + "-art", 10, 10)); }
    std::shared_ptr<platform::Shape> art;
    int validated = 0, disposed = 0;
    void validate() override { ++validated, UIAbstract::validate(); }
    void dispose() override { ++disposed, UIAbstract::dispose(); }
};

struct GridTest : ::testing::Test {
    // A manual clock, so no test depends on real time passing.
    platform::RunLoop loop{std::make_shared<platform::ManualClock>()};
    int changes = 0;

    // The listener is added after validate(), so changes counts what follows from setData and page
    // turns and nothing from the set-up.
    std::shared_ptr<Grid> grid(const Json& settings, GridConfig::ClickHandler handler = {})
    {
        GridConfig config(settings, std::move(handler));
        auto g = std::make_shared<Grid>(config);
        g->validate();
        g->addEventListener(UIEvent::CHANGED, [this](platform::Event&) { ++changes; });
        return g;
    }
    static Items boxes(int n, double w = 10, double h = 10)
    {
        Items items;
        for (int i = 0; i < n; ++i)
            items.push_back(box("i" + std::to_string(i), w, h));
        return items;
    }
    // What the grid shows, bottom to top: "name@x,y".
    static std::vector<std::string> shown(const Grid& g)
    {
        std::vector<std::string> out;
        for (const auto& child : g.children()) {
            // An unnamed child is the area drawn in test mode. Items therefore need names, or they
            // would be missing from the result.
            if (child->name().empty())
                continue; // the test-mode area
            // to_string always writes six decimals: 10 comes out as "10.000000", is cut to "10."
            // and then loses the point, while 2.5 stays "2.5".
            auto num = [](double v) {
                std::string s = std::to_string(v);
                s.erase(s.find_last_not_of('0') + 1);
                if (s.back() == '.')
                    s.pop_back();
                return s;
            };
            out.push_back(child->name() + "@" + num(child->x()) + "," + num(child->y()));
        }
        return out;
    }
};

} // namespace

TEST_F(GridTest, pagedLayoutsPlaceEachItemOfThePageInItsCell)
{
    // An item's position is its column or row number times its own size plus the gap. With gap
    // -40, width 100 gives steps of 60. In the row of unequal items b stands at 1 x 30 and c at 2
    // x 20 = 40. With maximized cells the steps come from the largest width and height on the
    // page, here 30 and 25, so the items line up.
    struct Case {
        const char* name;
        Json settings;
        Items items;
        int page;
        std::vector<std::string> expected;
    } cases[] = {
        {"row-column: rows left to right", {{"columns", 3}, {"rows", 3}}, boxes(10), 0,
         {"i0@0,0", "i1@10,0", "i2@20,0", "i3@0,10", "i4@10,10", "i5@20,10", "i6@0,20", "i7@10,20", "i8@20,20"}},
        {"row-column: the last page", {{"columns", 3}, {"rows", 3}}, boxes(10), 1, {"i9@0,0"}},
        {"column-row: columns top to bottom", {{"type", "column-row"}, {"columns", 2}, {"rows", 2}}, boxes(5, 10, 20),
         0, {"i0@0,0", "i1@0,20", "i2@10,0", "i3@10,20"}},
        {"row: columns is the page size", {{"type", "row"}, {"columns", 4}}, boxes(10), 2, {"i8@0,0", "i9@10,0"}},
        {"column: rows is the page size", {{"type", "column"}, {"rows", 2}}, boxes(3), 0, {"i0@0,0", "i1@0,10"}},
        {"negative gaps overlap the cells", {{"type", "column-row"}, {"rows", 2}, {"columns", 2}, {"gapX", -40}, {"gapY", -10}},
         boxes(4, 100, 50), 0, {"i0@0,0", "i1@0,40", "i2@60,0", "i3@60,40"}},
        {"own sizes do not line up",
         {{"type", "row"}, {"columns", 3}},
         {box("a", 10, 10), box("b", 30, 5), box("c", 20, 20)}, 0, {"a@0,0", "b@30,0", "c@40,0"}},
        {"maximized cells take the largest item of the page",
         {{"columns", 2}, {"rows", 2}, {"maximizeCells", true}},
         {box("a", 10, 10), box("b", 30, 5), box("c", 20, 25)}, 0, {"a@0,0", "b@30,0", "c@0,25"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = grid(c.settings);
        g->setData(c.items);
        // For page 0 this builds the page again, which must give the same result as the first
        // build.
        g->goToPage(c.page);
        EXPECT_EQ(g->page(), c.page);
        EXPECT_EQ(shown(*g), c.expected);
    }
    EXPECT_EQ(changes, 0) << "paged layouts send nothing";
}

TEST_F(GridTest, pageTurnsStayWithinThePages)
{
    auto g = grid({{"columns", 3}, {"rows", 3}});
    g->setData(boxes(10));
    struct Turn {
        // A fraction is cut off and the result is held within the pages. Ten items at nine to a
        // page make pages 0 and 1, so 7 becomes 1, -3 becomes 0 and 1.9 becomes 1.
        double page;
        int expected;
    } turns[] = {{7, 1}, {-3, 0}, {1.9, 1}, {0.5, 0}};
    for (const auto& t : turns) {
        g->goToPage(t.page);
        EXPECT_EQ(g->page(), t.expected) << t.page;
    }

    auto row = grid({{"type", "row"}, {"columns", 4}});
    row->setData(boxes(10));
    std::vector<int> pages;
    std::vector<size_t> counts;
    // Each round records before it turns. The fourth record shows that nextPage on the last page
    // changed nothing: page 2 still holds the two items left over from ten.
    for (int i = 0; i < 4; ++i) {
        pages.push_back(row->page());
        counts.push_back(row->children().size());
        row->nextPage();
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(counts, (std::vector<size_t>{4, 4, 2, 2}));
    EXPECT_TRUE(row->isLastPage());
    EXPECT_FALSE(row->hasNextPage());
    EXPECT_TRUE(row->hasPrevPage());
    row->goToPage(0);
    row->prevPage();
    EXPECT_EQ(row->page(), 0);
    EXPECT_EQ(shown(*row).size(), 4u) << "turning back from the first page builds it again";
    EXPECT_TRUE(row->isFirstPage());
    EXPECT_EQ(row->columns(), 4u);
}

TEST_F(GridTest, unknownLayoutsEmptyPagesAndEmptyListsShowNothing)
{
    // Zero rows make a page that holds nothing, so there is no page count to divide by. The turns
    // below must stay at page 0 and must not fail.
    for (const Json& settings : {Json{{"type", "diagonal"}}, Json{{"rows", 0}}}) {
        SCOPED_TRACE(settings.dump());
        auto g = grid(settings);
        g->setData(boxes(3));
        EXPECT_TRUE(shown(*g).empty());
        g->nextPage();
        g->goToPage(2);
        EXPECT_EQ(g->page(), 0);
    }
    // With no items there is no set to build, so no event goes out either, though a waterfall
    // otherwise sends one for each set.
    auto waterfall = grid({{"type", "waterfall"}});
    waterfall->setData({});
    waterfall->nextPage();
    waterfall->prevPage();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(waterfall->columns(), 0u);
}

TEST_F(GridTest, theConfigIsRequiredAndCopied)
{
    try {
        Grid missing(nullptr);
        FAIL() << "a grid without a config";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Grid error! Config required");
    }
    Json settings = {{"columns", 2}, {"rows", 1}, {"area", {{"width", 50}}}};
    GridConfig config(settings);
    // Changed after the config was made: columns() still gives 2, so the config does not refer
    // back to the caller's JSON.
    settings["columns"] = 5;
    EXPECT_EQ(config.columns(), 2u);
    EXPECT_EQ(config.rows(), 1u);
    EXPECT_EQ(config.type(), "row-column");
    // The JSON names just the width. The other three numbers are the config's defaults, filled in
    // one by one.
    EXPECT_EQ(config.area(), (platform::Rect{0, 0, 50, 200}));
    EXPECT_FALSE(config.maximizeCells());
    EXPECT_FALSE(config.testMode());
    // The count is unsigned, so a negative number becomes 0 and does not wrap round to a huge one.
    EXPECT_EQ(GridConfig(Json{{"columns", -2}, {"type", ""}}).columns(), 0u);
    EXPECT_EQ(GridConfig(Json{{"type", ""}}).type(), "row-column");
}

TEST_F(GridTest, dataSkipsMissingItemsAndReplacesTheList)
{
    auto g = grid({{"type", "row"}, {"columns", 5}});
    // The null entry takes no cell: b stands at 10, directly after a, and not at 20.
    g->setData({box("a", 10, 10), nullptr, box("b", 10, 10)});
    EXPECT_EQ(shown(*g), (std::vector<std::string>{"a@0,0", "b@10,0"}));
    g->goToPage(0);
    g->setData(boxes(1));
    EXPECT_EQ(shown(*g), std::vector<std::string>{"i0@0,0"});
    EXPECT_EQ(g->items().size(), 1u);
}

TEST_F(GridTest, toolkitItemsRebuildThePageOnCreationAndTapsGoToTheHandler)
{
    std::vector<std::string> tapped;
    auto g = grid({{"type", "row"}, {"columns", 3}, {"maximizeCells", true}},
                  [&](UIEvent& e) { tapped.push_back(static_cast<DisplayItem*>(e.target())->name()); });
    auto first = std::make_shared<LateItem>("first");
    auto second = std::make_shared<LateItem>("second");
    g->setData({first, second});
    EXPECT_EQ(shown(*g), (std::vector<std::string>{"first@0,0", "second@10,0"}));
    // Widens the first item from 10 to 40 without telling the grid. The layout stays as it was
    // until the creation event arrives; then the page is built again with cells 40 wide and the
    // second item moves from 10 to 40.
    first->art->drawing().beginFill(0x3366CC);
    first->art->drawing().drawRect(0, 0, 40, 10);
    first->art->drawing().endFill();
    UIEvent created(UIEvent::CREATION_COMPLETE);
    first->dispatchEvent(created);
    EXPECT_EQ(shown(*g), (std::vector<std::string>{"first@0,0", "second@40,0"}));

    UIEvent tap(UIEvent::TAPPED);
    // The handler reads the name from the event's target, so this also shows that the target is
    // the item tapped and not the grid.
    second->dispatchEvent(tap);
    EXPECT_EQ(tapped, std::vector<std::string>{"second"});

    g->validate();
    // One validation in all, counting setData, the rebuilt page and the call above.
    EXPECT_EQ(first->validated, 1);
    g->dispose();
    // A second dispose must not reach the items again, as the counts of 1 below show.
    g->dispose();
    EXPECT_EQ(first->disposed, 1);
    EXPECT_EQ(second->disposed, 1);
}

namespace {

// Entries 50 wide in an area 100 high; columns 60 apart.
Json waterfall(double width, bool testMode = false)
{
    // Entries 50 wide and a gap of 10 make steps of 60, so a width of 60 holds one column and 110
    // holds exactly two: 50 + 10 + 50.
    return {{"type", "waterfall"},
            {"gapX", 10},
            {"area", {{"x", 0}, {"y", 0}, {"width", width}, {"height", 100}}},
            {"testMode", testMode}};
}

std::shared_ptr<Entry> entry(const std::string& name, double h, Kind kind = Kind::Plain,
                             std::shared_ptr<Entry> heading = nullptr, double w = 50)
{
    return std::make_shared<Entry>(name, w, h, kind, std::move(heading));
}

} // namespace

TEST_F(GridTest, waterfallColumnsEndAtTheBottomAndKeepSubEntriesWithTheirHeading)
{
    // In the last case T0, S1 and T2 reach 40 + 30 + 20 = 90. S3 would end at 130, so it moves on,
    // and T2 goes with it so that no heading is left without its entry at the foot of a column.
    auto t0 = entry("T0", 40, Kind::Title);
    auto t2 = entry("T2", 20, Kind::Title);
    struct Case {
        const char* name;
        Items items;
        std::vector<std::string> expected;
        uint32_t columns;
    } cases[] = {
        {"everything fits one column", {entry("a", 30), entry("b", 30), entry("c", 30)},
         {"a@0,0", "b@0,30", "c@0,60"}, 1},
        {"a column ends where the next item would pass the bottom",
         {entry("a", 40), entry("b", 40), entry("c", 40), entry("d", 40), entry("e", 40)},
         {"a@0,0", "b@0,40", "c@60,0", "d@60,40", "e@120,0"}, 3},
        {"a sub-entry that passes the bottom under its heading takes the heading along",
         {t0, entry("S1", 30, Kind::Subtitle, t0), t2, entry("S3", 40, Kind::Subtitle, t2)},
         {"T0@0,0", "S1@0,40", "T2@60,0", "S3@60,20"}, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        changes = 0;
        auto g = grid(waterfall(300));
        g->setData(c.items);
        EXPECT_EQ(shown(*g), c.expected);
        EXPECT_EQ(g->columns(), c.columns);
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(g->hasNextPage());
        EXPECT_FALSE(g->hasPrevPage());
        EXPECT_TRUE(g->isFirstPage());
        EXPECT_TRUE(g->isLastPage());
        // Must build nothing: the event count stays at 1.
        g->goToPage(3);
        EXPECT_EQ(changes, 1) << "a waterfall has no page numbers";
    }
}

TEST_F(GridTest, aSubEntryThatStartsAColumnGetsAContinuedCopyOfItsHeadingOnce)
{
    // One column per set: the area is 60 wide.
    auto t0 = entry("T0", 30, Kind::Title);
    std::vector<std::shared_ptr<Entry>> subs;
    Items items{t0};
    for (int i = 1; i <= 4; ++i) {
        subs.push_back(entry("S" + std::to_string(i), 30, Kind::Subtitle, t0));
        items.push_back(subs.back());
    }
    auto g = grid(waterfall(60));
    g->setData(items);
    EXPECT_EQ(shown(*g), (std::vector<std::string>{"T0@0,0", "S1@0,30", "S2@0,60"}));
    // T0, S1 and S2 fill 90 of 100, so S3 has to start a column without its heading. A copy of T0
    // is put before it at index 3, which makes six items out of five.
    ASSERT_EQ(g->items().size(), 6u) << "the copy joins the list";
    auto copy = std::dynamic_pointer_cast<Entry>(g->items()[3]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "T0'");
    EXPECT_TRUE(copy->built);
    EXPECT_TRUE(copy->extra);
    EXPECT_TRUE(copy->relinked);

    g->nextPage();
    const std::vector<std::string> second{"T0'@0,0", "S3@0,30", "S4@0,60"};
    EXPECT_EQ(shown(*g), second);
    g->prevPage();
    EXPECT_EQ(shown(*g), (std::vector<std::string>{"T0@0,0", "S1@0,30", "S2@0,60"}));
    // Coming back to the second set finds the copy already in the list. A new copy on each visit
    // would make the list grow and shift the positions that the history relies on.
    g->nextPage();
    EXPECT_EQ(shown(*g), second);
    EXPECT_EQ(t0->copies, 1);
    EXPECT_EQ(g->items().size(), 6u);
    EXPECT_FALSE(g->hasNextPage());
    // One number for each set up to the current one, telling how many items it took. The copied
    // heading counts as an item.
    EXPECT_EQ(g->waterfallHistory(), (std::vector<int>{3, 3}));
}

TEST_F(GridTest, aHeadingThatMovesToAColumnThatDoesNotFitStartsTheNextSet)
{
    // Two columns fit; the heading T and its sub-entry S would move to a third.
    auto t = entry("T", 30, Kind::Title);
    auto g = grid(waterfall(110));
    // A and B fill the first column. X and T reach 60 in the second, and S would end at 110, so T
    // and S move on to x 120, outside the width of 110. The set therefore ends before T, at
    // position 3, although T alone would have fitted below X.
    g->setData({entry("A", 50), entry("B", 50), entry("X", 30), t, entry("S", 50, Kind::Subtitle, t)});
    EXPECT_EQ(shown(*g), (std::vector<std::string>{"A@0,0", "B@0,50", "X@60,0"}));
    EXPECT_EQ(g->waterfallPosition(), 3u);
    EXPECT_EQ(g->waterfallHistory(), std::vector<int>{3});
    g->nextPage();
    EXPECT_EQ(shown(*g), (std::vector<std::string>{"T@0,0", "S@0,30"}));
}

TEST_F(GridTest, waterfallSetsGoForwardAndBackByTheirHistory)
{
    auto g = grid(waterfall(60));
    g->setData({entry("a", 60), entry("b", 60), entry("c", 60)});
    // Two entries of 60 do not fit a height of 100, so each set holds one item and three sets are
    // needed.
    g->nextPage();
    g->nextPage();
    EXPECT_EQ(g->waterfallHistory(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(shown(*g), std::vector<std::string>{"c@0,0"});
    EXPECT_TRUE(g->isLastPage());
    g->nextPage();
    EXPECT_EQ(changes, 3) << "nothing is left to show";
    // Going back drops the last number from the history and builds the set before it. The final
    // prevPage, made on the first set, sends nothing: three sets forward and two back make five
    // changes.
    g->prevPage();
    EXPECT_EQ(shown(*g), std::vector<std::string>{"b@0,0"});
    EXPECT_EQ(g->waterfallHistory(), (std::vector<int>{1, 1}));
    g->prevPage();
    EXPECT_TRUE(g->isFirstPage());
    g->prevPage();
    EXPECT_EQ(shown(*g), std::vector<std::string>{"a@0,0"});
    EXPECT_EQ(changes, 5);
}

TEST_F(GridTest, anItemTooLargeForTheAreaStandsAloneAndTheBuildEnds)
{
    auto t = entry("T", 30, Kind::Title);
    // An item that fits nowhere is still placed, at the top of a column or under the heading that
    // moved with it, and the next item starts a new column. T moves just once for S: moving it
    // again would not help, as 30 + 150 passes the bottom in an empty column too.
    struct Case {
        const char* name;
        double width;
        Items items;
        std::vector<std::string> expected;
    } cases[] = {
        {"taller than the area, after other items", 300, {entry("A", 30), entry("TALL", 150), entry("B", 30)},
         {"A@0,0", "TALL@60,0", "B@120,0"}},
        {"taller than the area, first of its column", 300, {entry("TALL", 150), entry("A", 30)},
         {"TALL@0,0", "A@60,0"}},
        {"a tall sub-entry stays under the heading that moved with it", 300,
         {entry("X", 50), t, entry("S", 150, Kind::Subtitle, t), entry("Y", 30)},
         {"X@0,0", "T@60,0", "S@60,30", "Y@120,0"}},
        {"wider than the area", 100, {entry("WIDE", 30, Kind::Plain, nullptr, 150), entry("A", 80)},
         {"WIDE@0,0"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = grid(waterfall(c.width));
        g->setData(c.items);
        EXPECT_EQ(shown(*g), c.expected);
        // Walks through the remaining sets. A set that took no items would leave the position
        // where it was and keep this loop running for ever, so the check ends the test at once.
        while (g->hasNextPage()) {
            const size_t before = g->waterfallPosition();
            g->nextPage();
            ASSERT_GT(g->waterfallPosition(), before) << "every set moves on";
        }
    }
}

TEST_F(GridTest, testModeDrawsTheAreaBeneathTheItemsOnce)
{
    auto g = grid(waterfall(60, true));
    g->setData({entry("a", 60), entry("b", 60)});
    // Builds a second set, since a rebuild is where a second area shape could be added or the
    // first one could end up above the items.
    g->nextPage();
    ASSERT_GE(g->numChildren(), 2);
    auto area = std::dynamic_pointer_cast<platform::Shape>(g->childAt(0));
    ASSERT_TRUE(area);
    EXPECT_EQ(area->bounds(nullptr), (platform::Rect{0, 0, 60, 100}));
    // Counts the unnamed children, which are the area shapes, as the entries all have names.
    int shapes = 0;
    for (const auto& child : g->children())
        shapes += child->name().empty();
    EXPECT_EQ(shapes, 1);
}

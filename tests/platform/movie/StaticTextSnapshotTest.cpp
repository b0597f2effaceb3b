/*
 * Checks that the static text of a movie clip can be read as one run of characters and that each
 * character can be traced to its place on the page. pageLibrary builds a page of two frames; a
 * StaticTextSnapshot joins the static blocks of the current frame end to end, and indexes into
 * that run tie together searching, character corners and lookup by point. The expected indexes
 * come from the lengths of the texts and the expected positions from where the blocks are placed,
 * so the tests must change along with pageLibrary.
 */
#include <gtest/gtest.h>

#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"
#include "platform/movie/MovieWriter.h"
#include "platform/movie/StaticText.h"
#include "platform/movie/StaticTextSnapshot.h"
#include "platform/text/PackageFonts.h"

using namespace qv::platform;

namespace {

// A page with two static blocks (the second scaled), a text field that is
// not static text, and a second frame with other text.
std::shared_ptr<MovieLibrary> pageLibrary()
{
    MovieWriter w;
    auto block = [&](const char* name, const char* text) {
        auto& t = w.text(name, text, 300, 60);
        t.isStatic = true;
        t.multiline = true;
        t.format.font = "DejaVu Sans";
        t.format.size = 12;
    };
    block("para1", "The quick brown fox\njumps over");
    block("para2", "a lazy Brown dog");
    block("other", "Second page");
    w.text("field", "brown field", 200, 20);
    auto& page = w.clip("Page", 2);
    // The span keeps this block to frame 1; "other" takes its place on frame 2.
    page.place("para1", "p1", 1).span(1, 1).at(20, 30);
    auto& p2 = page.place("para2", "p2", 2).span(1, 1).at(100, 200);
    p2.state.scaleX = 2;
    p2.state.scaleY = 2;
    page.place("field", "f", 3).span(1, 1).at(20, 400);
    page.place("other", "o", 1).span(2, 2);
    // The fixture creates the page by this exported name.
    w.exportClass("Page", "Page");
    auto parsed = MovieParser::parse(w.toText(), "page.movie");
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return one.
    EXPECT_TRUE(parsed) << parsed.error;
    std::string error;
    auto lib = MovieLibrary::build(parsed.document, {}, "page.movie", &error);
    EXPECT_TRUE(lib) << error;
    return lib;
}

Point centre(const StaticTextSnapshot::CharInfo& c)
{
    // Corners 0 and 2 are the top left and the bottom right, so their mean is the middle of the
    // box.
    return {(c.corners[0].x + c.corners[2].x) / 2, (c.corners[0].y + c.corners[2].y) / 2};
}

struct StaticTextSnapshotTest : ::testing::Test {
    void SetUp() override
    {
        loadPackageFonts();
        lib = pageLibrary();
        ASSERT_TRUE(lib);
        page = std::static_pointer_cast<Clip>(lib->createClass("Page"));
        ASSERT_TRUE(page);
    }
    std::shared_ptr<MovieLibrary> lib;
    std::shared_ptr<Clip> page;
};

} // namespace

TEST_F(StaticTextSnapshotTest, searchFindsAWordsRangeAndItsTextBox)
{
    StaticTextSnapshot snap(page);
    const std::string first = "The quick brown fox\njumps over";
    // The first text has 19 + 1 + 10 = 30 characters, line break included, and the second 16. The
    // total of 46 leaves no room for a separator between blocks.
    EXPECT_EQ(snap.charCount(), int(first.size() + 16));
    ASSERT_EQ(snap.blocks().size(), 2u) << "the text field is not static text";

    auto hit = snap.find("BROWN");
    ASSERT_TRUE(hit);
    // "The quick " is 10 characters long, and the end lies one past the last letter.
    EXPECT_EQ(hit->begin, 10);
    EXPECT_EQ(hit->end, 15);
    EXPECT_EQ(hit->box, page->childByName("p1"));
    EXPECT_EQ(snap.text(hit->begin, hit->end), "brown");

    auto second = snap.find("brown", hit->end);
    ASSERT_TRUE(second);
    // "a lazy " puts the word 7 characters into the second block, at 30 + 7 = 37 of the whole run.
    EXPECT_EQ(second->begin, int(first.size()) + 7);
    EXPECT_EQ(second->box, page->childByName("p2"));
    EXPECT_EQ(snap.text(second->begin, second->end), "Brown");

    EXPECT_FALSE(snap.find("field"));
    EXPECT_FALSE(snap.find("brown", second->end));
    // A start below zero counts as 0.
    EXPECT_EQ(snap.text(-5, 3), "The");
    // Without an end the text runs to the last character: from 46 - 3 = 43 on.
    EXPECT_EQ(snap.text(snap.charCount() - 3), "dog");
}

TEST_F(StaticTextSnapshotTest, cornersFollowTheBlocksPlaceAndScale)
{
    StaticTextSnapshot snap(page);
    auto p1 = std::static_pointer_cast<StaticText>(page->childByName("p1"));
    auto p2 = std::static_pointer_cast<StaticText>(page->childByName("p2"));
    // Boundaries are in the block's own coordinates, before its place and scale are applied.
    Rect a = *p1->charBoundaries(4);
    auto info = snap.charInfo(4, 5);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].character, U'q');
    EXPECT_DOUBLE_EQ(info[0].corners[0].x, 20 + a.x);
    EXPECT_DOUBLE_EQ(info[0].corners[0].y, 30 + a.y);
    EXPECT_DOUBLE_EQ(info[0].corners[2].x, 20 + a.right());
    EXPECT_DOUBLE_EQ(info[0].corners[3].y, 30 + a.bottom());

    int d = snap.blocks()[1].begin + 7; // the "B" of the scaled block
    Rect b = *p2->charBoundaries(7);
    auto big = snap.charInfo(d, d + 1)[0];
    // The scale applies to the offset within the block, and the block's place is added after it.
    EXPECT_DOUBLE_EQ(big.corners[1].x, 100 + 2 * b.right());
    EXPECT_DOUBLE_EQ(big.corners[2].y, 200 + 2 * b.bottom());

    // The paragraph break has a box of no width at the end of its line.
    auto brk = snap.charInfo(19, 20)[0];
    EXPECT_EQ(brk.character, U'\n');
    EXPECT_DOUBLE_EQ(brk.corners[0].x, brk.corners[1].x);
}

TEST_F(StaticTextSnapshotTest, nearestCharacterAndBlockUnderAPoint)
{
    StaticTextSnapshot snap(page);
    auto q = snap.charInfo(4, 5)[0];
    EXPECT_EQ(snap.nearestChar(centre(q), 4), 4);

    // Just right of "x", the last character of the first line.
    auto x = snap.charInfo(18, 19)[0];
    // 3 units past the edge is within the reach of 4 given below; the point 30 units past it is
    // not.
    Point beside{x.corners[1].x + 3, centre(x).y};
    EXPECT_EQ(snap.nearestChar(beside, 4), 18);
    EXPECT_EQ(snap.nearestChar(Point{x.corners[1].x + 30, centre(x).y}, 4), std::nullopt);
    EXPECT_EQ(snap.nearestChar(Point{500, 500}, 4), std::nullopt);

    auto p1 = std::static_pointer_cast<StaticText>(page->childByName("p1"));
    auto p2 = std::static_pointer_cast<StaticText>(page->childByName("p2"));
    EXPECT_TRUE(snap.blockContains(*p1, Point{25, 35}));
    EXPECT_FALSE(snap.blockContains(*p1, Point{10, 35}));
    // The box is 300 by 60 before scaling, so this point lies just inside its bottom right corner.
    EXPECT_TRUE(snap.blockContains(*p2, Point{100 + 2 * 299, 200 + 2 * 59})) << "the box at its scale";
    EXPECT_EQ(snap.blockAt(Point{150, 230}), p2);
    // The point is inside the field, which starts at 20, 400.
    EXPECT_EQ(snap.blockAt(Point{25, 405}), nullptr) << "a text field is no static-text block";
}

TEST_F(StaticTextSnapshotTest, readsThePagesCurrentFrame)
{
    Stage stage;
    stage.addChild(page);
    page->gotoAndStop(2);
    // The tick swaps the children of frame 1 for those of frame 2, so the snapshot is taken after
    // it.
    stage.tick();
    StaticTextSnapshot snap(page);
    EXPECT_EQ(snap.text(), "Second page");
    EXPECT_FALSE(snap.find("brown"));
}

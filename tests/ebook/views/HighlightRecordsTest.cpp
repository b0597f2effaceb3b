/*
 * Checks how highlight bars are recorded for a page, written to JSON, recoloured, hit, removed and
 * restored. Most tests drive one record through a fixture whose helper puts each bar both on the
 * page clip and in the record, since a removal has to show in both places. The last test goes in
 * through saved JSON instead and reads the result back with toJSON.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ViewsKit.h"
#include "constants/Config.h"
#include "ebook/ui/Highlights.h"
#include "ebook/vo/HighlightEntity.h"
#include "platform/display/Shape.h"

using namespace qv;
using namespace qv::ebook;
using platform::Shape;

namespace {

struct HighlightRecords : viewskit::StageFixture {
    // Must stay declared before the record: members are initialised in order, and the record's
    // page takes this clip.
    std::shared_ptr<platform::Container> holder = viewskit::page(700, 900);
    HighlightEntity record{PageVO(3, holder)};

    HighlightEntity::Bar bar(double x, double y, double w, double h, uint32_t color = Config::COLOR_EBOOK_GOLD)
    {
        auto b = HighlightEntity::makeBar(w, h, color, 1);
        b->moveTo(x, y);
        holder->addChild(b);
        record.addShape(b, color, 1);
        return b;
    }
};

TEST_F(HighlightRecords, pageRecordIsWrittenOnlyWithBars)
{
    EXPECT_FALSE(record.toJSON());
    auto a = bar(30.5, 40, 120, 9.5);
    auto b = bar(60, 70, 200, 12, Config::COLOR_EBOOK_PURPLE);
    auto json = *record.toJSON();
    EXPECT_EQ(json["page"], 3);
    ASSERT_EQ(json["shapes"].size(), 2u);
    // The colours are written as plain numbers, so changing a Config constant that saved records
    // rely on fails here.
    const Json expectedGold = {{"x", 30.5}, {"y", 40}, {"w", 120}, {"h", 9.5}, {"c", 15975768}, {"a", 1}};
    const Json expectedPurple = {{"x", 60}, {"y", 70}, {"w", 200}, {"h", 12}, {"c", 12893404}, {"a", 1}};
    // The bars are written in no fixed order.
    auto shapes = json["shapes"];
    EXPECT_TRUE((shapes[0] == expectedGold && shapes[1] == expectedPurple) ||
                (shapes[1] == expectedGold && shapes[0] == expectedPurple))
        << shapes.dump();
    EXPECT_EQ(record.toString(), "[HighlightEntity shapes=2]");

    record.removeShape(a);
    record.removeShape(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_FALSE(record.toJSON()) << "a page whose last bar went is no longer saved";
}

TEST_F(HighlightRecords, addingOrRemovingTwiceChangesNothing)
{
    auto a = bar(40, 40, 100, 10);
    // The second add brings another colour and alpha; neither a second entry nor the new colour
    // may result.
    record.addShape(a, Config::COLOR_EBOOK_PINK, 0.3);
    EXPECT_EQ(record.shapes().size(), 1u);
    EXPECT_EQ(*record.colorOf(a), Config::COLOR_EBOOK_GOLD) << "a recorded bar keeps its colour";
    record.removeShape(a);
    record.removeShape(a);
    auto stranger = HighlightEntity::makeBar(5, 5, 0, 1);
    holder->addChild(stranger);
    // This bar sits on the same page clip but was never added to the record, so sharing the parent
    // must not be enough to remove it.
    record.removeShape(stranger);
    EXPECT_EQ(stranger->parent(), holder.get()) << "a bar of another record stays where it is";
    EXPECT_TRUE(record.shapes().empty());
}

TEST_F(HighlightRecords, recolouringKeepsSizeAndPlace)
{
    auto a = bar(50, 60, 150, 14);
    record.colorShape(a, Config::COLOR_EBOOK_GREEN, 1);
    auto shape = (*record.toJSON())["shapes"][0];
    EXPECT_EQ(shape, (Json{{"x", 50}, {"y", 60}, {"w", 150}, {"h", 14}, {"c", 12309088}, {"a", 1}}));
    EXPECT_EQ(a->blendMode(), platform::BlendMode::Multiply);
}

TEST_F(HighlightRecords, theNewestOfOverlappingBarsIsHit)
{
    // Hit points are in stage coordinates. With the page at (100, 50), (150, 60) is (50, 10) on
    // the page, left of the newer bar, while (250, 65) is (150, 15), inside both.
    holder->moveTo(100, 50);
    stage->addChild(holder);
    auto older = bar(0, 0, 200, 20);
    auto newer = bar(100, 10, 200, 20);
    EXPECT_EQ(record.hitTest(150, 60), older);
    EXPECT_EQ(record.hitTest(250, 65), newer) << "both hold the point: the newest wins";
    EXPECT_EQ(record.hitTest(50, 300), nullptr);
    record.showShapes(false);
    EXPECT_FALSE(older->visible());
    record.dispose();
    EXPECT_EQ(newer->parent(), nullptr);
    EXPECT_EQ(record.page().movie(), nullptr);
}

TEST_F(HighlightRecords, savedRecordsOutOfRangeNeitherWrapNorTakeAnUndefinedColour)
{
    Highlights highlights{HighlightsConfig()};
    const std::vector<std::shared_ptr<platform::DisplayItem>> pages = {viewskit::page(700, 900), viewskit::page(700, 900)};
    // 4294967296 is 2^32, which cut to 32 bits would be 0 and add its bar to the first page. The
    // colours -1 and 16777216 lie just outside 0 to 0xFFFFFF on either side.
    highlights.restore(Json::parse(R"([
        {"page": 0, "shapes": [{"x": 10, "y": 20, "w": 100, "h": 9.5, "c": -1, "a": 1}]},
        {"page": 4294967296, "shapes": [{"x": 1, "y": 2, "w": 3, "h": 4, "c": 255}]},
        {"page": 1, "shapes": [{"x": 5, "y": 6, "w": 70, "h": 9.5, "c": 16777216}, {"x": 5, "y": 30, "w": 70, "h": 9.5, "c": 65280}]}])"),
        pages);
    const auto& records = highlights.records();
    ASSERT_EQ(records.size(), 2u);
    const auto first = *records.at(0)->toJSON();
    ASSERT_EQ(first["shapes"].size(), 1u) << "a page number beyond an int is no page: " << first.dump();
    EXPECT_EQ(first["shapes"][0]["c"], Config::COLOR_EBOOK_GOLD) << "the mark stays, in the first colour";
    EXPECT_EQ(first["shapes"][0]["w"], 100);
    const auto second = *records.at(1)->toJSON();
    std::vector<uint32_t> colours;
    for (const auto& shape : second["shapes"])
        colours.push_back(shape["c"].get<uint32_t>());
    // Shapes come in no fixed order, so the colours are sorted before comparing; 65280 is the
    // smaller.
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(colours, (std::vector<uint32_t>{65280, Config::COLOR_EBOOK_GOLD}));
    highlights.dispose();
}

} // namespace

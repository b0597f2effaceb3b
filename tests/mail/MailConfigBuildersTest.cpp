/*
 * Checks how the shared DataFactory turns loosely typed JSON settings into the typed configs of
 * the mail list and of the messages view. Two of the tests run down a table in which each row
 * holds the settings text and the whole set of values expected, so a row also spells out the
 * defaults for what it leaves out or gives in a wrong kind. The third test covers what has no
 * default, the store, the row maker and the records factory, and expects an exception with an
 * exact text when one of them is absent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mail/factories/DataFactory.h"
#include "mail/ui/MailItem.h"
#include "mail/ui/MailsList.h"
#include "mail/vo/MessagesConfig.h"
#include "mail/vo/interfaces/IMessagesEntity.h"
#include "platform/codec/Json.h"

using namespace qv;
using namespace qv::mail;

namespace {

// Compares exactly, field by field. A failed EXPECT_TRUE on the result prints no numbers, so two
// of the callers stream parts of the rectangle themselves.
bool sameRect(const platform::Rect& a, const platform::Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The rows fill this struct by position, so a field added or moved here has to be added or moved
// in the same place in each row.
struct ListCase {
    const char* what;
    const char* settings;
    platform::Rect area;
    std::string align;
    int gap;
    bool archive;
    unsigned perTick;
    unsigned fps;
};

TEST(MailConfigBuilders, aListsSettingsTakeTheirDefaultsAndTheGivenValues)
{
    // Fallback goes field by field: an area with only a width of 300 becomes {0, 0, 300, 400}, and
    // async settings with only an fps of 30 keep perTick at 500. A value of the wrong kind counts
    // as absent, so the number 1 for archive gives false. Zero and negative slices go back to 500
    // and 24 too.
    const std::vector<ListCase> cases = {
        {"nothing given", "{}", {0, 0, 500, 400}, "center", 1, false, 500, 24},
        {"not an object", "[1, 2]", {0, 0, 500, 400}, "center", 1, false, 500, 24},
        {"all given",
         R"({"area": {"x": 5, "y": 6, "width": 1740, "height": 710}, "align": "left", "gap": 15, "archive": true,
             "async": {"perTick": 40, "fps": 12}})",
         {5, 6, 1740, 710}, "left", 15, true, 40, 12},
        {"half an area, one async value", R"({"area": {"width": 300}, "async": {"fps": 30}})", {0, 0, 300, 400},
         "center", 1, false, 500, 30},
        {"wrong kinds", R"({"area": "wide", "align": 3, "gap": "x", "archive": 1, "async": {"perTick": "many"}})",
         {0, 0, 500, 400}, "center", 1, false, 500, 24},
        {"slices that would never finish", R"({"async": {"perTick": 0, "fps": -5}})", {0, 0, 500, 400}, "center",
         1, false, 500, 24},
    };
    // An empty store is enough here, because the builder is only checked for keeping this very
    // pointer.
    auto store = DataFactory::getInstance().getMessagesEntity(Json::array(), "by-date-descend", "by-date-descend");
    auto rows = 0;
    // Counts its calls and hands back an empty pointer, so the test can recognise the maker
    // without building a real row.
    auto makeRow = [&rows] {
        ++rows;
        return std::shared_ptr<MailItem>();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MailsListConfig config = DataFactory::getInstance().getMailsListConfig(Json::parse(c.settings), store, makeRow);
        EXPECT_EQ(config.messages, store);
        EXPECT_EQ(config.records, &DataFactory::getInstance()) << "the list's records come from the same factory";
        ASSERT_TRUE(config.itemGenerator);
        EXPECT_TRUE(sameRect(config.area, c.area))
            << config.area.x << "," << config.area.y << " " << config.area.width << "x" << config.area.height;
        EXPECT_EQ(config.align, c.align);
        EXPECT_EQ(config.gap, c.gap);
        EXPECT_EQ(config.isArchive, c.archive);
        EXPECT_EQ(config.perTick, c.perTick);
        EXPECT_EQ(config.fps, c.fps);
    }
    // The counter is shared by reference with the makers given in the loop, so a total of 1 also
    // shows that building a config never calls the maker.
    DataFactory::getInstance().getMailsListConfig(Json::object(), store, makeRow).itemGenerator();
    EXPECT_EQ(rows, 1) << "the given row maker is the one kept";
}

// Each try block leaves out one thing, so the text of the exception tells which check fired.
// ADD_FAILURE is reached only when nothing is thrown, and an exception of another type leaves the
// body and fails the test as well.
TEST(MailConfigBuilders, aListWithoutItsStoreOrRowMakerIsRefused)
{
    auto store = DataFactory::getInstance().getMessagesEntity(Json::array(), "by-date-descend", "by-date-descend");
    auto makeRow = [] { return std::shared_ptr<MailItem>(); };
    try {
        DataFactory::getInstance().getMailsListConfig(Json::object(), nullptr, makeRow);
        ADD_FAILURE() << "no store";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "ItemsListConfig error! Movies data required");
    }
    try {
        DataFactory::getInstance().getMailsListConfig(Json::object(), store, nullptr);
        ADD_FAILURE() << "no row maker";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "ItemsListConfig error! Item generator required");
    }
    // Filled by hand, with the store and the row maker set and the records left out, so the
    // refusal has to come from the constructor of MailsList and not from the factory's builder.
    MailsListConfig unmade;
    unmade.messages = store;
    unmade.itemGenerator = makeRow;
    try {
        MailsList list(unmade);
        ADD_FAILURE() << "settings made by hand without the records factory";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "ItemsListConfig error! Records factory required");
    }
}

// The stage and the area are separate rectangles with separate defaults, 960 by 550 and 500 by
// 400.
struct MessagesCase {
    const char* what;
    const char* settings;
    platform::Rect stage;
    int paddingX, paddingY, offsetX, offsetY;
    bool blocked;
    std::string inboxSorting, archiveSorting;
    platform::Rect area;
    int gap;
};

TEST(MailConfigBuilders, theMessagesViewsSettingsTakeTheirDefaultsAndTheGivenValues)
{
    // Unlike an area, the stage size is taken whole or not at all: a width of 1920 without a
    // numeric height gives 960 by 550, not 1920 by 550. Its position is dropped, so x 7 and y 8
    // come out as 0 and 0, while the area keeps its 1 and 2. Settings that are null as a whole
    // give the same result as an empty object.
    const std::vector<MessagesCase> cases = {
        {"nothing given", "{}", {0, 0, 960, 550}, 10, 5, 0, 0, false, "by-date-descend", "by-date-descend",
         {0, 0, 500, 400}, 1},
        {"null", "null", {0, 0, 960, 550}, 10, 5, 0, 0, false, "by-date-descend", "by-date-descend",
         {0, 0, 500, 400}, 1},
        {"all given",
         R"({"stageSize": {"x": 7, "y": 8, "width": 1920, "height": 1100}, "paddingX": 20, "paddingY": 30,
             "offsetX": -40, "offsetY": 12, "blocked": true, "inboxSorting": "by-subject-ascend",
             "archiveSorting": "by-sender-descend", "area": {"x": 1, "y": 2, "width": 3, "height": 4}, "gap": 20})",
         {0, 0, 1920, 1100}, 20, 30, -40, 12, true, "by-subject-ascend", "by-sender-descend", {1, 2, 3, 4}, 20},
        {"a stage without its height", R"({"stageSize": {"width": 1920}})", {0, 0, 960, 550}, 10, 5, 0, 0, false,
         "by-date-descend", "by-date-descend", {0, 0, 500, 400}, 1},
        {"a stage height that is no number", R"({"stageSize": {"width": 1920, "height": "tall"}})",
         {0, 0, 960, 550}, 10, 5, 0, 0, false, "by-date-descend", "by-date-descend", {0, 0, 500, 400}, 1},
        {"wrong kinds and an empty sorting",
         R"({"paddingX": "wide", "offsetX": null, "blocked": "yes", "inboxSorting": "", "archiveSorting": 4,
             "gap": [1]})",
         {0, 0, 960, 550}, 10, 5, 0, 0, false, "by-date-descend", "by-date-descend", {0, 0, 500, 400}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessagesConfig config = DataFactory::getInstance().getMessagesConfig(Json::parse(c.settings));
        // Streaming the size alone is enough to tell the rows apart, as each one expects the stage
        // at 0, 0.
        EXPECT_TRUE(sameRect(config.stageSize, c.stage)) << config.stageSize.width << "x" << config.stageSize.height;
        EXPECT_EQ(config.paddingX, c.paddingX);
        EXPECT_EQ(config.paddingY, c.paddingY);
        EXPECT_EQ(config.offsetX, c.offsetX);
        EXPECT_EQ(config.offsetY, c.offsetY);
        EXPECT_EQ(config.blocked, c.blocked);
        EXPECT_EQ(config.inboxSorting, c.inboxSorting);
        EXPECT_EQ(config.archiveSorting, c.archiveSorting);
        EXPECT_TRUE(sameRect(config.area, c.area));
        EXPECT_EQ(config.gap, c.gap);
    }
}

} // namespace

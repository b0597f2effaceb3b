/*
 * Checks the reader data that DataFactory builds from stored JSON: one record for the student and
 * one for the parent, each with its own launch flag, tutorials, zoom, scroll and highlights. The
 * tests follow the data from stored text to entity, through changes and back to text, and then
 * into the insert statement for the ebook table. Changes count only after launch has been called
 * for that reader.
 */
#include <gtest/gtest.h>

#include "ebook/factories/DataFactory.h"
#include "model/sqlite/tables/EbookTable.h"

using namespace qv;
using namespace qv::ebook;

namespace {

TEST(SavedReaderData, StudentsAndParentsRecordsAreKeptApart)
{
    // The student's record first: element 0 is not the parent's.
    auto data = Json::parse(R"([{"parent": false, "launched": true, "book": {"scroll": 0.25, "zoom": 0.75}},
                                {"parent": true, "book": {"scroll": 0.5, "zoom": 0.1}}])");
    auto e = DataFactory::getUserDataEntity(data);
    // The first flag picks the reader, true for the parent; the second, when false, picks the
    // "book" strip. Records are found by their "parent" value, as the student's comes first here
    // but second in the template.
    EXPECT_EQ(e.getZoom(false, false), 0.75);
    EXPECT_EQ(e.getZoom(true, false), 0.1);
    EXPECT_FALSE(e.getFirstLaunch(false));
    EXPECT_TRUE(e.getFirstLaunch(true));

    // Changes before launch are not kept; after it only the mode's own strip changes.
    e.setZoom(0.9, false, false);
    // Still the loaded value: the stored "launched": true doesn't stand in for a call to launch on
    // this entity.
    EXPECT_EQ(e.getZoom(false, false), 0.75);
    e.launch(false);
    e.setZoom(0.123456, false, false);
    e.setScroll(0.6, false, true);
    e.addHighlightsData(false, true, Json::array({{{"page", 0}, {"shapes", Json::array()}}}));
    // Zoom is rounded to four decimals: 0.123456 becomes 0.1235.
    EXPECT_EQ(e.getZoom(false, false), 0.1235);
    EXPECT_EQ(e.getScroll(false, true), 0.6);
    EXPECT_EQ(e.getZoom(true, false), 0.1);
    EXPECT_EQ(e.getScroll(true, true), 0);
    EXPECT_TRUE(e.getHighlightsData(true, true).empty());
    EXPECT_EQ(e.getHighlightsData(false, true).size(), 1u);
    EXPECT_TRUE(e.getHighlightsData(false, false).empty());

    // Saved and read back: the same page and zoom for each reader.
    auto again = DataFactory::getUserDataEntity(Json(e.toJSON()));
    // toJSON gives text, and wrapping it in Json makes a JSON string, so the factory has to parse
    // it; the first load passed a ready array.
    EXPECT_EQ(again.getZoom(false, false), 0.1235);
    EXPECT_EQ(again.getScroll(false, true), 0.6);
    EXPECT_EQ(again.getZoom(true, false), 0.1);
}

TEST(SavedReaderData, MissingOrUnreadableDataOpensWithTheDefaults)
{
    // The last two are valid JSON but hold no reader records: an array of numbers and a bare
    // string.
    for (const std::string text : {"", "NONE", "none", "[]", "{not json", "[1, 2]", "\"text\""}) {
        SCOPED_TRACE(text);
        auto e = DataFactory::getUserDataEntity(Json(text));
        EXPECT_TRUE(e.getFirstLaunch(true));
        EXPECT_TRUE(e.getFirstLaunch(false));
        EXPECT_EQ(e.getZoom(false, false), 0.5);
        EXPECT_EQ(e.getZoom(true, true), 0.5);
        EXPECT_TRUE(e.getKeyboard(false));
        EXPECT_TRUE(e.tutorialsRequired(false));
        EXPECT_EQ(e.toObject(), DataFactory::getUserDataTemplate());
    }
    EXPECT_EQ(DataFactory::getUserDataTemplate()[0]["parent"], true);
    EXPECT_EQ(DataFactory::getUserDataTemplate()[1]["parent"], false);

    // Data kept in the older forms still reads: percent-escaped, and with its quotes swapped.
    auto swapped = DataFactory::readStored("[{'parent': true, 'launched': true}, {'parent': false}]");
    EXPECT_FALSE(DataFactory::getUserDataEntity(swapped).getFirstLaunch(true));
    auto escaped = DataFactory::readStored("%5B%7B%22parent%22%3Afalse%2C%22launched%22%3Atrue%7D%5D");
    EXPECT_FALSE(DataFactory::getUserDataEntity(escaped).getFirstLaunch(false));
}

TEST(SavedReaderData, TutorialsRequiredUntilAllThreeAreSeen)
{
    auto e = DataFactory::getUserDataEntity(Json());
    e.contentViewed(true);
    e.indicesViewed(true);
    EXPECT_TRUE(e.tutorialsRequired(true));
    e.highlightViewed(true);
    EXPECT_FALSE(e.tutorialsRequired(true));
    // Viewed tutorials are kept for each reader, so the parent's three leave the student's still
    // to come.
    EXPECT_TRUE(e.tutorialsRequired(false));
}

TEST(SavedReaderData, StoredAsABoundValue)
{
    auto e = DataFactory::getUserDataEntity(Json());
    e.launch(false);
    // The note carries both kinds of quote and SQL words, which would show up in the statement's
    // text if values were pasted into it.
    e.addHighlightsData(false, false, Json::array({{{"page", 1}, {"note", "it's \"x\"; DROP TABLE ebook"}}}));
    std::string text = e.toJSON();
    auto statement = EbookTable().insertUsingValues("student'1", text, 1);
    EXPECT_EQ(statement.sql().find("DROP"), std::string::npos);
    EXPECT_EQ(statement.sql().find("student"), std::string::npos);
    ASSERT_EQ(statement.params().size(), 3u);
    // Parameters keep the order of the arguments, so the JSON text is the second, unchanged by any
    // quoting.
    EXPECT_EQ(std::get<std::string>(statement.params()[1]), text);
    EXPECT_EQ(DataFactory::readStored(text), e.toObject());
}

} // namespace

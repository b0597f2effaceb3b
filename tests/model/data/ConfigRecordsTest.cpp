/*
 * Checks how course tables and configuration records are filled, and which values they derive or
 * fall back on. In the first test a row travels as one text under the key "r" into a TableRow,
 * which splits it at "|" by the table's name, and each case brings its own check. The second test
 * fills records directly from Json objects, by field name or through their own row parsers, and
 * finally hands a parsed TableRow on to a WallpaperConfig. Both rely on the shared fixture for
 * realistic rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "submodels/CourseTablesFixture.h"
#include "model/data/BuddyListItem.h"
#include "model/data/LecProbConfig.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/PSProbConfig.h"
#include "model/data/StickerConfig.h"
#include "model/data/TableRow.h"
#include "model/data/URIComponent.h"
#include "model/data/WallpaperConfig.h"
#include "platform/codec/Json.h"

using namespace qv;

namespace {

// Every table of the fixture decodes; each damaged row (short, empty or
// over-long) takes its fallbacks and nothing throws.
TEST(CourseTableRows, everyTableDecodesItsRealisticAndDamagedRows)
{
    // The check is a function because tables fill different columns of the same TableRow, so no
    // single list of expected values would fit all cases.
    struct Case {
        const char* table;
        const char* row;
        std::function<void(const TableRow&)> check;
    };
    const Case cases[] = {
        {"course", "9|Pre-Course|PC|QV.PC|4|3|2|1|120.5|1|4.0.0|4.1.0|[2,1]|extra|pieces",
            [](const TableRow& r) {
                // Counting pieces from one, the sixth is "3", the eighth "1" and the ninth
                // "120.5". The two pieces after "[2,1]" belong to no column checked here and must
                // not shift the others.
                EXPECT_EQ(r.lessoncount, 3);
                EXPECT_EQ(r.bonuscount, 1);
                EXPECT_EQ(r.workload, 120.5);
                EXPECT_EQ(r.appendix, "[2,1]");
            }},
        {"course", "", [](const TableRow& r) {
             EXPECT_EQ(r.id, 0);
             // A text column whose piece is missing stays absent. The row "|" below does have a
             // second piece, an empty one, so its name is "" instead.
             EXPECT_FALSE(r.name.has_value());
             EXPECT_TRUE(std::isnan(r.workload)); // an empty piece is no number here
             EXPECT_FALSE(r.min_version.has_value());
         }},
        {"problemtypes_ps", "|", [](const TableRow& r) { EXPECT_EQ(r.name, ""); }},
        {"problemtypes_lc", "9", [](const TableRow& r) {
             EXPECT_EQ(r.id, 9);
             EXPECT_FALSE(r.name.has_value());
         }},
        {"lesson", "4|Broken", [](const TableRow& r) {
             EXPECT_EQ(r.lnum, 4);
             EXPECT_TRUE(std::isnan(r.workload)); // missing, not empty
             EXPECT_FALSE(r.lti.has_value());
             EXPECT_EQ(r.downloaded, 0);
         }},
        {"quiz", "x|y", [](const TableRow& r) {
             // Text that is no number becomes 0 in a whole-number column, while a real column such
             // as workload becomes NaN.
             EXPECT_EQ(r.qnum, 0);
             EXPECT_EQ(r.afterlesson, 0);
         }},
        {"lssnprob", "1|2|2|a%40b%40c|b|no|QV.PC.L001.P02|7|1|9|9", [](const TableRow& r) {
             EXPECT_EQ(r.choices, "a%40b%40c"); // kept encoded
             EXPECT_EQ(r.commutative, 1);
         }},
        {"praxprob", "3", [](const TableRow& r) {
             EXPECT_EQ(r.lnum, 3);
             EXPECT_EQ(r.pnum, 0);
         }},
        {"quizprob", "2|2|1", [](const TableRow& r) {
             EXPECT_EQ(r.qnum, 2);
             EXPECT_EQ(r.lnum, 0);
             EXPECT_FALSE(r.answer.has_value());
         }},
        {"lectprob", "1|3|1", [](const TableRow& r) {
             EXPECT_EQ(r.pnum, 3);
             EXPECT_FALSE(r.maxinput.has_value());
         }},
        {"bonusprob", "1|3", [](const TableRow& r) {
             EXPECT_EQ(r.brnum, 1);
             EXPECT_FALSE(r.problem.has_value());
         }},
        {"wallpaper", "13|Glitch|swf|Glitch|zz|1|0|0|0|0|0|0|0|0|%7Bnot json|abc", [](const TableRow& r) {
             EXPECT_TRUE(std::isnan(r.lastmod));
             // The row ends before this column, so it stays absent. The status is LOCKED although
             // no piece of the row says so, which makes it the fallback.
             EXPECT_FALSE(r.etag.has_value());
             EXPECT_EQ(r.status, "LOCKED");
         }},
        {"sticker", "24", [](const TableRow& r) {
             EXPECT_EQ(r.id, 24);
             EXPECT_EQ(r.status, "LOCKED");
             EXPECT_EQ(r.downloaded, 0);
         }},
        {"hintsound", "3|", [](const TableRow& r) { EXPECT_EQ(r.name, ""); }},
    };
    for (const auto& c : cases) {
        // The expectations sit in lambdas that don't know their case, so the trace supplies the
        // table and row to a failure message.
        SCOPED_TRACE(std::string(c.table) + ": " + c.row);
        TableRow row;
        row.parseServerRowObject(c.table, Json{{"r", c.row}});
        c.check(row);
    }
    // The fixture's own rows are only counted: as many rows must come out of a table as went in,
    // so a row that fails to decode can't vanish unnoticed.
    for (const auto& [table, rows] : configtest::courseRows()) {
        TableData data = configtest::tableOf(table);
        EXPECT_EQ(data.tableName, table);
        EXPECT_EQ(data.getRowCount(), rows.size());
    }
}

TEST(CourseConfigRecords, derivedValuesAndFillsByName)
{
    LessonInfoConfig l;
    // Percent codes are decoded but a plus sign is not turned into a blank: "%20%2B%20" gives " +
    // " and the later "+" stays.
    l.topic = "Adding%20%2B%20more+again";
    EXPECT_EQ(l.getTopicCleaned(), "Adding + more+again");
    l.topic = "Caf%C3%A9";
    EXPECT_EQ(l.getTopicCleaned(), "Café");
    // A topic that can't be decoded comes back whole and unchanged instead of throwing: a lone
    // percent sign, a code with one digit, and one with letters that are not hexadecimal.
    for (const char* malformed : {"100%", "50%2", "%zz", "%E9"}) { // %E9 alone is no UTF-8
        l.topic = malformed;
        EXPECT_EQ(l.getTopicCleaned(), malformed);
    }

    PSProbConfig p(3, "MC_NCHOICE", "a%40b", "b");
    EXPECT_EQ(p.pnum, 3);
    EXPECT_FALSE(p.hint.has_value());
    // The text form shows the choices decoded, so "a%40b" appears as "a@b".
    EXPECT_NE(p.toString().find("choices=a@b"), std::string::npos) << p.toString();
    // Columns of the problem row without a field change nothing.
    p.setFieldsFromObject(Json::parse(R"({"type": 9, "lnum": 4, "pnum": 5, "commutative": "2"})"));
    EXPECT_EQ(p.pnum, 5);
    EXPECT_EQ(p.commutative, 2);
    // A key without a field is not kept anywhere, so asking for it by name gives nothing, even
    // right after a fill that contained it.
    EXPECT_FALSE(p.getField("lnum").has_value());

    LecProbConfig q;
    EXPECT_EQ(q.lti, "");
    EXPECT_FALSE(q.answer.has_value());

    StickerConfig s;
    // The flag arrives as a number, a text or null, and each must give a plain truth value; null
    // counts as false.
    for (auto [value, sad] : {std::pair{Json(1), true}, {Json(0), false}, {Json("1"), true}, {Json(nullptr), false}}) {
        s.setFieldsFromObject(Json{{"sad", value}});
        EXPECT_EQ(s.sad, sad) << value.dump();
    }
    s.parseDataRowObject(Json::parse(R"({"id": "21", "width": "100px", "title": "Gold+Star", "name": "star"})"));
    EXPECT_EQ(s.id, 21);
    // This parser takes the leading number of "100px". A fill by name would not: there a text with
    // trailing letters gives 0.
    EXPECT_EQ(s.width, 100);
    EXPECT_EQ(s.title, "Gold+Star");

    WallpaperConfig w;
    w.parseDataRowObject(Json::parse(R"({"id": "7", "buddy": "1", "title": "A+B+C", "bg": "FFF", "status": "LOCKED"})"));
    EXPECT_EQ(w.id, 7);
    EXPECT_EQ(w.buddy, 1);
    EXPECT_EQ(w.title, "A B+C"); // the first "+" only
    // The same record is now filled the other way, from row text through a TableRow, where columns
    // are found by position and not by key.
    TableRow row;
    row.parseRowText("wallpaper", configtest::courseRows().at("wallpaper")[0]);
    WallpaperConfig fromRow;
    fromRow.parseTableRow(row);
    EXPECT_EQ(fromRow.name, "DN");
    EXPECT_EQ(fromRow.status, "LOCKED");
    EXPECT_FALSE(fromRow.metadata.has_value());
    // An etag may be absent in a TableRow, but the record holds an empty text and a lastmod of 0,
    // so its users meet neither an absent value nor NaN for this row.
    EXPECT_EQ(fromRow.etag, "");
    EXPECT_EQ(fromRow.downloaded, 0);
    EXPECT_EQ(fromRow.lastmod, 0);
    EXPECT_NE(fromRow.toString().find("id=11"), std::string::npos);

    BuddyListItem b;
    b.setFieldsFromObject(Json::parse(R"({"style": "Dress-Up", "ignoreWrong": 1, "rightInterval": "3", "color": 5})"));
    // The style is compared in lower case, so the accessor lowers "Dress-Up" whatever the stored
    // spelling.
    EXPECT_EQ(b.styleName(), "dress-up");
    EXPECT_TRUE(b.ignoreWrong);
    EXPECT_EQ(b.rightInterval, 3);
    EXPECT_EQ(b.color, 0u) << "the colour comes from the wallpaper only";
}

} // namespace

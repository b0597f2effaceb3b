/*
 * Feeds the two parsing entry points with hand-written input and checks what comes out.
 * parseRowText splits one text by position under a given table name, while parseServerData takes a
 * whole JSON reply and keeps a list of such rows. The first test pins the values of pieces that
 * are empty, missing or malformed, the second which replies and rows are taken at all, and the
 * last that a row with a number out of range is dropped instead of stored. That last test also
 * reads a folder of sample rows, found through an environment variable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "model/data/TableData.h"
#include "platform/codec/Json.h"

using namespace qv;

namespace {

// Rows of the server's "|"-separated texts, damaged ones included: each
// piece takes its table's fallback; nothing throws.
TEST(TableRowDecoding, piecesByPositionWithTheirFallbacks)
{
    TableRow p;
    p.parseRowText("lssnprob", "12|3|5|c|a|yes|QV.PC.L012.P03|X|1");
    EXPECT_EQ(p.lnum, 12);
    EXPECT_EQ(p.pnum, 3);
    EXPECT_EQ(p.type, 5);
    EXPECT_EQ(p.choices, "c");
    EXPECT_EQ(p.answer, "a");
    EXPECT_EQ(p.hint, "yes");
    EXPECT_EQ(p.lti, "QV.PC.L012.P03");
    EXPECT_EQ(p.commutative, 1);

    // The ninth piece is empty, then absent, then absent together with the eighth; all three must
    // give 0.
    for (const char* text : {"12|3|5|c|a|yes|L|X|", "12|3|5|c|a|yes|L|X", "12|3|5|c|a|yes|L"}) {
        TableRow r;
        r.parseRowText("praxprob", text);
        EXPECT_EQ(r.commutative, 0) << text;
    }

    // Ten pieces only, some of them empty. Numbers fall back to 0, while the optional hints stays
    // without a value, so absent can be told from empty.
    TableRow lesson;
    lesson.parseRowText("lesson", "5|Topic||p||0|1|2||QV.PC.L005");
    EXPECT_EQ(lesson.workload, 0);
    EXPECT_EQ(lesson.thenbonus, 0);
    EXPECT_EQ(lesson.lssnprobs, 0);
    EXPECT_FALSE(lesson.hints.has_value()); // missing piece: no value
    EXPECT_EQ(lesson.bookpgs, 0);
    EXPECT_EQ(lesson.downloaded, 0);

    // NaN equals nothing, itself included, so isnan is the only check that works here. An empty
    // last piece gives an empty text.
    TableRow course;
    course.parseRowText("course", "9|C|A|QV.PC|1|2|3|4||1|a|b|");
    EXPECT_TRUE(std::isnan(course.workload)); // course: an empty workload is no number
    EXPECT_EQ(course.appendix, "");

    TableRow lect;
    lect.parseRowText("lectprob", "1|2|3|1|x|5|L");
    EXPECT_EQ(lect.commutative, 1);
    EXPECT_EQ(lect.answer, "x");
    EXPECT_EQ(lect.maxinput, "5");

    // The text carries UNLOCKED and a final 1, yet the row reads LOCKED and 0: a freshly parsed
    // wallpaper does not take its state from those pieces.
    TableRow wp;
    wp.parseRowText("wallpaper", "1|n|jpg|t|bg|0|0|0|0|0|0|0|1|1||12abc|0|e|||t|UNLOCKED|1");
    EXPECT_TRUE(std::isnan(wp.lastmod));
    EXPECT_EQ(wp.thumb_lastmod, 0);
    EXPECT_EQ(wp.metadata, "");
    EXPECT_EQ(wp.status, "LOCKED");
    EXPECT_EQ(wp.downloaded, 0);

    // Each number field has its own way with bad text: "x" gives an id of 0, "-" a lastmod of NaN,
    // and 12.7 is cut to 12. The height keeps the low 32 bits: 99999999999 - 23 * 4294967296 =
    // 1215752191.
    TableRow damaged;
    damaged.parseRowText("sticker", "x|||||||||||99999999999|-|12.7");
    EXPECT_EQ(damaged.id, 0);
    EXPECT_EQ(damaged.width, 0);
    EXPECT_EQ(damaged.height, 1215752191); // wrapped into 32 bits
    EXPECT_TRUE(std::isnan(damaged.lastmod));
    EXPECT_EQ(damaged.filesize, 12);
    EXPECT_FALSE(damaged.etag.has_value());
    EXPECT_EQ(damaged.status, "LOCKED");

    // Table names are case-sensitive. An unknown one leaves the row at its defaults, where etag is
    // an empty text and not the missing value the short sticker row gave.
    TableRow other;
    other.parseRowText("Lesson", "5|Topic");
    EXPECT_EQ(other.lnum, 0);
    EXPECT_FALSE(other.topic.has_value());
    EXPECT_EQ(other.etag, "");
    EXPECT_TRUE(std::isnan(other.workload));

    TableRow empty;
    empty.parseRowText("hintsound", "");
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.name, std::nullopt);
}

TEST(TableRowDecoding, tableDataOfAReply)
{
    // One row lacks "r" and one has a number there. Both are skipped without a gap, so index 1 is
    // the fourth entry of the reply, and index 2 is already past the end.
    TableData t;
    t.parseServerData(Json::parse(R"({"success": true, "data": {"tableData": {"TableName": "hintsound",
        "Rows": [{"r": "2|b|mp3|B"}, {"x": 1}, {"r": 5}, {"r": "1|a|mp3|A"}]}}})"));
    EXPECT_EQ(t.tableName, "hintsound");
    ASSERT_EQ(t.getRowCount(), 2u); // the rows without a text are skipped
    EXPECT_EQ(t.getRowAtIndex(0).id, 2);
    EXPECT_EQ(t.getRowAtIndex(1).name, "a");
    EXPECT_THROW(t.getRowAtIndex(2), std::out_of_range);

    // Neither reply has a "success" field and the name is still taken; missing Rows count as an
    // empty list.
    for (const char* reply : {R"({"data": {"tableData": {"TableName": "quiz", "Rows": []}}})",
             R"({"data": {"tableData": {"TableName": "quiz"}}})"}) {
        TableData e;
        e.parseServerData(Json::parse(reply));
        EXPECT_EQ(e.tableName, "quiz");
        EXPECT_EQ(e.getRowCount(), 0u);
    }
    // No data, a reply that is not an object, and data that is not an object: each leaves the
    // table as constructed, without throwing.
    for (const char* reply : {R"({"success": false})", R"([])", R"({"data": "x"})"}) {
        TableData e;
        e.parseServerData(Json::parse(reply));
        EXPECT_EQ(e.tableName, "");
        EXPECT_EQ(e.getRowCount(), 0u);
    }
}

// Rows found by fuzzing the course tables: one number beyond what a course
// holds had the device build lists of billions of entries, at every start
// since the row was stored. Such a row is refused on the way in; the same row
// with the number within bounds is kept.
TEST(TableRowDecoding, aRowWithANumberBeyondTheCourseIsRefused)
{
    auto tableReply = [](const std::string& table, const std::string& row) {
        return Json{{"data", {{"tableData", {{"TableName", table}, {"Rows", Json::array({Json{{"r", row}}})}}}}}};
    };
    // Without the variable the test fails; it does not skip.
    const char* root = std::getenv("QV_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    int seen = 0;
    for (const auto& entry :
        std::filesystem::directory_iterator(std::filesystem::path(root) / "fuzz" / "corpus" / "tablerow")) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        std::string table, text;
        // A sample file holds the table name on its first line and the row text on its second.
        // Further lines are not read.
        ASSERT_TRUE(std::getline(in, table) && std::getline(in, text));
        TableData refused;
        refused.parseServerData(tableReply(table, text));
        EXPECT_EQ(refused.getRowCount(), 0u);
        ++seen;
    }
    // An empty folder would let the loop pass without checking a single row.
    EXPECT_GE(seen, 4);

    // Kept and refused rows sit on either side of a bound: a lesson's eighth piece may be 99 but
    // not 100, its fourteenth 999 but not 1000. In a course's bracketed list one bad entry, such
    // as -1, refuses the whole row.
    struct Case {
        const char* table;
        const char* row;
        bool kept;
    } cases[] = {
        {"lesson", "1|Intro|1|P|0|0|3|99|12|QV.PC.L001||1|1|999", true},
        {"lesson", "1|Intro|1|P|0|0|3|100|12|QV.PC.L001||1|1|4", false},
        {"lesson", "1|Intro|1|P|0|0|3|5|12|QV.PC.L001||1|1|1000", false},
        {"course", "1|Course|PC|QV.PC|3|10|3|2|1.5|1|1.0|1.0|[4,999]", true},
        {"course", "1|Course|PC|QV.PC|3|10|3|2|1.5|1|1.0|1.0|[4,-1]", false},
        {"course", "1|Course|PC|QV.PC|3|1000|3|2|1.5|1|1.0|1.0|[4]", false},
        {"praxprob", "3|100|1|a|b|c|QV.PC.L003.X100||0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        TableData t;
        t.parseServerData(tableReply(c.table, c.row));
        EXPECT_EQ(t.getRowCount(), c.kept ? 1u : 0u);
    }
}

} // namespace

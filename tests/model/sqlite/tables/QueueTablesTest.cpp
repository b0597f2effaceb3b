/*
 * Checks the tables for answers, views, sketches, log entries, ebook data and key-value pairs,
 * first by the text of their statements and then by their effect in a database. There is no
 * fixture: each test opens its own SqlTestFile and creates the tables it needs. The tables differ
 * in what happens when a key is already stored: an answer insert leaves the old row, a view or
 * sketch insert replaces it, and the log moves on to a free id. Reading and removing are separate
 * statements, so the conditions of a removal decide whether a row stored in between survives.
 */
#include <gtest/gtest.h>

#include "model/data/AnswerData.h"
#include "model/data/LogData.h"
#include "model/data/Sketch.h"
#include "model/data/ViewsData.h"
#include "model/sqlite/SqlTestFile.h"
#include "model/sqlite/tables/AnswersTable.h"
#include "model/sqlite/tables/EbookTable.h"
#include "model/sqlite/tables/KeyValueStorageTable.h"
#include "model/sqlite/tables/LogTable.h"
#include "model/sqlite/tables/SketchesQTable.h"
#include "model/sqlite/tables/SketchesTable.h"
#include "model/sqlite/tables/ViewsTable.h"

using namespace qv;
using qv::testing::SqlTestFile;

namespace {

// Student, subscription, problem set and problem are fixed and the answer counts as correct, so
// tests vary just the text, the try and the time.
AnswerData answer(const char* text, int tryNumber, const char* time)
{
    return AnswerData(7, 3, "QV.PC.L012", "P03", text, true, tryNumber, std::string(time), std::nullopt);
}

size_t rowCount(const Json& rows) { return rows.is_null() ? 0 : rows.size(); }

TEST(QueueTables, answerStatementsAndTheirMatching)
{
    SqlTestFile db;
    AnswersTable answers;
    db.run(answers.createStatement());

    auto ins = answers.insertUsingObject(answer("1/2@x", 1, "2024-03-05 19:20:00"));
    EXPECT_EQ(ins.text(),
        "INSERT OR IGNORE INTO answers VALUES ('7', '3', 'QV.PC.L012', 'P03', '1/2@x', true, '1', "
        "'2024-03-05 19:20:00', '');");
    // The answer text is what this read fetches and is not compared, so the record passed in can
    // leave it empty.
    EXPECT_EQ(answers.selectOne(answer("", 1, "2024-03-05 19:20:00")).text(),
        "SELECT answer FROM answers WHERE student_id = '7' AND problem_set = 'QV.PC.L012' AND problem = 'P03' AND "
        "trynumber = '1' AND time_answered = '2024-03-05 19:20:00' LIMIT 1;");
    // For a record without a time, the condition takes rows whose time is NULL as well as those
    // where it is an empty string.
    EXPECT_EQ(answers.removeUsingObject(answer("", 2, "")).text(),
        "DELETE FROM answers WHERE student_id = '7' AND problem_set = 'QV.PC.L012' AND problem = 'P03' AND "
        "trynumber = '2' AND IFNULL(time_answered, '') = '';");
    EXPECT_EQ(answers.select().text(), "SELECT * FROM answers;");

    db.run(ins);
    // The display text says true, but the column holds the integer 1.
    EXPECT_EQ(db.query("SELECT correct FROM answers")[0]["correct"], 1);
    Json back = db.run(answers.selectOne(answer("", 1, "2024-03-05 19:20:00")));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], Json::parse(R"({"answer": "1/2@x"})"));

    // Same key within the same second: the queued answer stays, and the key's
    // read-back shows whose row it is.
    db.run(answers.insertUsingObject(answer("later", 2, "2024-03-05 19:20:00")));
    EXPECT_EQ(rowCount(db.run(answers.select())), 1u);
    // The try number isn't part of the key. Asked with try 2, this read returns the row of try 1,
    // and the difference tells the caller that its own insert was ignored.
    EXPECT_EQ(db.run(answers.selectKey(answer("later", 2, "2024-03-05 19:20:00")))[0],
        Json::parse(R"({"answer": "1/2@x", "trynumber": 1, "correct": 1})"));
    // Another time is another row: the read-back and the delete of one time
    // leave the newer row of the same try alone.
    db.run(answers.insertUsingObject(answer("again", 1, "2024-03-05 19:21:00")));
    db.run(answers.insertUsingObject(answer("second", 2, "2024-03-05 19:22:00")));
    EXPECT_EQ(rowCount(db.run(answers.select())), 3u);
    EXPECT_EQ(db.run(answers.selectOne(answer("", 1, "2024-03-05 19:21:00")))[0]["answer"], "again");
    db.run(answers.removeUsingObject(answer("", 1, "2024-03-05 19:20:00")));
    Json left = db.run(answers.select());
    // Of the three rows, the one of 19:20 is gone. Try 1 of 19:21 and try 2 of 19:22 remain.
    ASSERT_EQ(rowCount(left), 2u);
    EXPECT_EQ(left[0]["answer"], "again");
    EXPECT_EQ(left[1]["trynumber"], 2);
    EXPECT_TRUE(db.run(answers.selectOne(answer("", 1, "2024-03-05 19:20:00"))).is_null());
    // A row without a time is not taken by a delete that names one.
    db.run(answers.removeUsingObject(answer("", 1, "")));
    // The record passed to the delete has an empty time, which matches just rows without a time,
    // and both rows left have one.
    EXPECT_EQ(rowCount(db.run(answers.select())), 2u);

    // A Bonus Round result: empty answer and times. A result read back from
    // the queue without a time matches its row, and only that round's.
    AnswerData bonus(7, 3, "QV.PC.L012", "B2", "", false, 4);
    // Where the plain insert would keep a stored row with the same key, this one overwrites it, so
    // the latest result counts.
    EXPECT_EQ(answers.replaceUsingObject(bonus).text(),
        "INSERT OR REPLACE INTO answers VALUES ('7', '3', 'QV.PC.L012', 'B2', '', false, '4', '', '');");
    db.run(answers.replaceUsingObject(bonus));
    db.run(answers.replaceUsingObject(AnswerData(7, 3, "QV.PC.L012", "B3", "", false, 4, std::string())));
    // The time is absent here instead of empty. The select and the delete have to treat both
    // alike, or a result read back from the queue could not be removed.
    AnswerData noTime(7, 3, "QV.PC.L012", "B2", "", false, 4, std::nullopt);
    EXPECT_EQ(rowCount(db.run(answers.selectOne(noTime))), 1u);
    db.run(answers.removeUsingObject(noTime));
    // Round B3 has the same student, set, try and empty time, so the problem name alone keeps it
    // from being deleted. The pattern leaves out the P03 answers still stored.
    EXPECT_EQ(db.query("SELECT problem FROM answers WHERE problem LIKE 'B%'").dump(), R"([{"problem":"B3"}])");
}

TEST(QueueTables, viewStatementsReplaceTheSameViewAndDeleteByKind)
{
    SqlTestFile db;
    ViewsTable views;
    db.run(views.createStatement());
    ViewsData v;
    v.student_id = 7;
    v.sub_id = 3;
    v.type = "lecture";
    v.problem_set = "QV.PC.L012";
    v.time_viewed = "2024-03-05 19:20:00";
    EXPECT_EQ(views.insertUsingObject(v).text(),
        "INSERT OR REPLACE INTO views VALUES ('7', '3', 'lecture', 'QV.PC.L012', '', '2024-03-05 19:20:00');");
    // The time is not among the conditions, so the removal takes the row even if the view was
    // stored again with a later time.
    EXPECT_EQ(views.removeUsingObject(v).text(),
        "DELETE FROM views WHERE student_id = '7' AND problem_set = 'QV.PC.L012' AND problem = '' AND type = 'lecture';");
    db.run(views.insertUsingObject(v));
    // The time isn't part of the key either: the second insert replaces the first row, and the
    // table ends up with the later time.
    v.time_viewed = "2024-03-05 19:25:00";
    db.run(views.insertUsingObject(v));
    ViewsData hint = v;
    hint.type = "hint";
    hint.problem = "P03";
    db.run(views.insertUsingObject(hint));
    Json rows = db.run(views.select());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["time_viewed"], "2024-03-05 19:25:00");
    // The record still has the type lecture and no problem, so the hint for P03 in the same set
    // doesn't match and stays.
    db.run(views.removeUsingObject(v));
    rows = db.run(views.select());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["type"], "hint");
}

TEST(QueueTables, sketchesAndTheirQueue)
{
    SqlTestFile db;
    SketchesTable sketches;
    SketchesQTable queue;
    db.run(sketches.createStatement());
    db.run(queue.createStatement());
    Sketch s;
    s.sub_id = 3;
    s.student_id = 7;
    s.lti = "QV.PC.L012.P03";
    s.as_time = 1700000000000;
    s.sketchdata = "M0,0L1,1";

    auto ins = sketches.insertOrReplace(s.sub_id, s.student_id, s.lti, s.as_time, s.sketchdata);
    EXPECT_EQ(ins.text(),
        "INSERT OR REPLACE INTO sketches VALUES ('3', '7', 'QV.PC.L012.P03', '1700000000000', 'M0,0L1,1');");
    db.run(ins);
    // Queued twice for the same student and lti, yet the count below is one: a sketch changed
    // several times waits in the queue once.
    db.run(queue.insertOrReplace(s.student_id, s.lti));
    db.run(queue.insertOrReplace(s.student_id, s.lti));

    EXPECT_EQ(sketches.selectOne(3, "QV.PC.L012.P03").text(),
        "SELECT * FROM sketches WHERE sub_id = '3' AND lti = 'QV.PC.L012.P03';");
    EXPECT_EQ(rowCount(db.run(sketches.selectOne(3, "QV.PC.L012.P03"))), 1u);
    // The lti is the same, but the sketch belongs to subscription 3, so asking for 4 finds
    // nothing.
    EXPECT_TRUE(db.run(sketches.selectOne(4, "QV.PC.L012.P03")).is_null());

    // The cast hands the time over as a string of digits, although the display text of the insert
    // doesn't show how it is stored. The aliases become the key names of the resulting JSON.
    EXPECT_EQ(sketches.selectSyncInfo(7).text(),
        "SELECT lti as LTI, CAST(as_time as TEXT) as Timestamp FROM sketches WHERE student_id = '7';");
    Json sync = db.run(sketches.selectSyncInfo(7));
    EXPECT_EQ(sync, Json::parse(R"([{"LTI": "QV.PC.L012.P03", "Timestamp": "1700000000000"}])"));

    EXPECT_EQ(queue.selectOne(7).text(), "SELECT lti FROM sketchesQ WHERE student_id = '7';");
    EXPECT_EQ(rowCount(db.run(queue.selectOne(7))), 1u);
    // The queue holds no drawing, just the student and the lti, and those two fields of the sketch
    // are enough to find its entry.
    EXPECT_EQ(queue.removeUsingObject(s).text(),
        "DELETE FROM sketchesQ WHERE student_id = '7' AND lti = 'QV.PC.L012.P03';");
    db.run(queue.removeUsingObject(s));
    EXPECT_TRUE(db.run(queue.selectOne(7)).is_null());
    EXPECT_EQ(sketches.remove().text(), "DELETE FROM sketches;");
}

// Log ids are the build time in milliseconds; inserts built in the same
// millisecond (or with the clock set back) still get distinct ids that keep
// their creation order.
TEST(QueueTables, logIdsStayDistinctAndOrdered)
{
    SqlTestFile db;
    LogTable log;
    db.run(log.createStatement());
    LogData entry;
    entry.logCode = "90";
    entry.logDescription = "cat|it's|lastRequest:x";
    entry.eventDate = "1700000000000";
    // The clock reading is passed in, which lets the test repeat a millisecond and turn the clock
    // back.
    auto first = log.insertUsingObject(entry, 1700000000000);
    EXPECT_EQ(first.text(),
        "INSERT INTO log VALUES ('1700000000000', '90', 'cat|it''s|lastRequest:x', '', '', '', '', '', "
        "'1700000000000', '" + entry.client() + "');");
    db.run(first);
    entry.logCode = "103";
    // This insert asks for an id already given out and gets the next one, ending in 001. The one
    // after it comes with a clock one second behind and still gets 002, one past the last id.
    db.run(log.insertUsingObject(entry, 1700000000000));
    db.run(log.insertUsingObject(entry, 1699999999000));
    Json ids = db.query("SELECT id FROM log ORDER BY id");
    EXPECT_EQ(ids, Json::parse(R"([{"id": "1700000000000"}, {"id": "1700000000001"}, {"id": "1700000000002"}])"));

    // The ids are stored as text, so this sorts them as text. That agrees with their order in time
    // as long as they have equally many digits, as these 13-digit ones do.
    EXPECT_EQ(log.selectUsingFirstId().text(), "SELECT * FROM log ORDER BY id LIMIT 1;");
    Json oldest = db.run(log.selectUsingFirstId());
    ASSERT_EQ(oldest.size(), 1u);
    EXPECT_EQ(oldest[0]["logCode"], "90");
    EXPECT_EQ(log.removeUsingId("1700000000000").text(), "DELETE FROM log WHERE id = '1700000000000';");
    // Removing the oldest entry makes the next one first, so repeating the read and the removal
    // works through the log in the order it was written.
    db.run(log.removeUsingId("1700000000000"));
    EXPECT_EQ(db.run(log.selectUsingFirstId())[0]["id"], "1700000000001");
    db.run(log.removeUsingId("1700000000001"));
    db.run(log.removeUsingId("1700000000002"));
    EXPECT_TRUE(db.run(log.selectUsingFirstId()).is_null());
}

TEST(QueueTables, ebookRowsByUserId)
{
    SqlTestFile db;
    EbookTable ebook;
    db.run(ebook.createStatement());
    auto ins = ebook.insertUsingValues("7", "%7B%22zoom%22%3A2%7D", 1700000000000);
    EXPECT_EQ(ins.text(), "INSERT OR REPLACE INTO ebook VALUES ('7', '%7B%22zoom%22%3A2%7D', '1700000000000');");
    db.run(ins);
    EXPECT_EQ(ebook.selectUsingUserID("7").text(), "SELECT * FROM ebook WHERE userID = '7';");
    Json row = db.run(ebook.selectUsingUserID("7"));
    ASSERT_EQ(rowCount(row), 1u);
    // The sync id comes back as a number, even though the display text shows it in quotes.
    EXPECT_EQ(row[0]["syncID"], 1700000000000);
    EXPECT_TRUE(db.run(ebook.selectUsingUserID("8")).is_null());
}

// A student's key listing reads exactly the keys of that user name: other
// letter case, names that begin alike and "%" or "_" in a name never reach
// another student's entries.
TEST(QueueTables, keyListingOfOneUserNameReadsNoOtherStudentsKeys)
{
    SqlTestFile db;
    KeyValueStorageTable kv;
    db.run(kv.createStatement());
    // The keys are chosen to catch loose matching. With LIKE, "A_n" would also find "Axn" and
    // "100%" would also find "1000", while "parentkey" has no @ and belongs to no user name.
    for (const char* key : {"Ann@LESSON_KEYPAD_STATE", "Ann@offlinelessonsstarted", "ann@LESSON_KEYPAD_STATE",
             "Annie@LESSON_KEYPAD_STATE", "A_n@x", "Axn@x", "100%@x", "1000@x", "parentkey"})
        db.run(kv.insertOrReplace(key, std::string("v:") + key));

    EXPECT_EQ(kv.selectUsingKey("parentkey").text(), "SELECT * FROM keyvaluestorage WHERE keystring = 'parentkey';");
    // The length is that of the name plus one for the @, here 3 + 1 = 4. Including the @ keeps
    // Annie out, whose key starts with "Anni", and substr with = knows no wildcards and heeds
    // letter case.
    EXPECT_EQ(kv.selectUsingUsername("Ann").text(),
        "SELECT * FROM keyvaluestorage WHERE substr(keystring, 1, 4) = 'Ann@';");
    struct Case {
        const char* user;
        std::vector<std::string> keys;
    } cases[] = {
        {"Ann", {"Ann@LESSON_KEYPAD_STATE", "Ann@offlinelessonsstarted"}},
        {"ann", {"ann@LESSON_KEYPAD_STATE"}},
        {"Annie", {"Annie@LESSON_KEYPAD_STATE"}},
        {"A_n", {"A_n@x"}},
        {"100%", {"100%@x"}},
        {"%", {}},
        {"Bob", {}},
    };
    for (const auto& c : cases) {
        Json rows = db.run(kv.selectUsingUsername(c.user));
        std::vector<std::string> got;
        if (!rows.is_null())
            for (const auto& r : rows)
                got.push_back(r["keystring"]);
        // The select has no ORDER BY, so the keys are sorted to match the expected lists, which
        // are written in sorted order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.keys) << c.user;
    }

    // A parent key already stored is never replaced by an insert-or-ignore.
    db.run(kv.insertOrIgnore("parentkey", "other@x.org"));
    // The value is still the one stored by the loop above.
    EXPECT_EQ(db.run(kv.selectUsingKey("parentkey"))[0]["valuestring"], "v:parentkey");
    // Single keys are compared by exact letter case too.
    EXPECT_TRUE(db.run(kv.selectUsingKey("PARENTKEY")).is_null());
    db.run(kv.insertOrReplace("parentkey", "p@x.org"));
    EXPECT_EQ(db.run(kv.selectUsingKey("parentkey"))[0]["valuestring"], "p@x.org");
}

} // namespace

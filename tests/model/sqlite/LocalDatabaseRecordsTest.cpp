/*
 * Checks the record-level operations of LocalDatabase: keys, answers, views, grades, sketches, log
 * records and reader data. Most steps send one request through expectSuccess, which compares the
 * event that came back with the success name, and then look at the outcome in one of two ways.
 * Either they read the result held on the database object, or they query the table directly with
 * sql(), which shows what was really stored. The result belongs to the latest request, so it has
 * to be read before the next one is sent. Requests that overlap are checked with listeners or
 * callbacks and explicit steps of the loop's clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LocalDatabaseTestSupport.h"
#include "model/data/AnswerData.h"
#include "model/data/Grade.h"
#include "model/data/LogData.h"
#include "model/data/Sketch.h"
#include "model/data/ViewsData.h"
#include "model/sqlite/BatchQueryNames.h"
#include "model/sqlite/LocalDatabase.h"
#include "platform/codec/Json.h"

using namespace qv;
using L = qv::LocalDatabase;

namespace {

class LocalDatabaseRecordsTest : public testsupport::CourseDatabaseFixture {
protected:
    void SetUp() override
    {
        CourseDatabaseFixture::SetUp();
        openDatabase();
    }

    // Runs op and expects its success event.
    void expectSuccess(std::string_view success, std::string_view fail, const std::function<void()>& op)
    {
        // Both names are passed so that a failure event ends up in this comparison as a mismatch.
        // The check is not fatal, so the test goes on after it.
        EXPECT_EQ(outcomeOf(*db, {success, fail}, op), success);
    }
    // A null result prints as "none", which keeps it apart from an empty array, printed as "[]". A
    // successful read without a match is expected to give the null form.
    std::string rows() const { return db->getQueryResult() ? db->getQueryResult()->dump() : "none"; }

    // Builds a grade for student 5. The number goes to qnum for a quiz and to lnum for a lesson,
    // and also ends the lti: grade(9, 3, true) gives qnum 3 and "QV.PC.Q03", grade(9, 1, false)
    // gives lnum 1 and "QV.PC.L001". The zeros are fixed text, so the lti keeps its width only for
    // one-digit numbers.
    static Grade grade(int subId, int number, bool quiz, const std::string& problems = "C-X")
    {
        Grade g;
        g.isQuiz = quiz;
        g.sub_id = subId;
        g.student_id = 5;
        (quiz ? g.qnum : g.lnum) = number;
        g.lti = quiz ? "QV.PC.Q0" + std::to_string(number) : "QV.PC.L00" + std::to_string(number);
        g.problems = problems;
        return g;
    }
};

TEST_F(LocalDatabaseRecordsTest, keysReadAndWriteOneRowPerKey)
{
    expectSuccess(L::EVENT_GET_KEY, L::EVENT_GET_KEY_FAIL, [&] { db->getKey("parentkey"); });
    EXPECT_EQ(rows(), "none") << "a missing key is no failure";

    expectSuccess(L::EVENT_SET_KEY, L::EVENT_SET_KEY_FAIL, [&] { db->setKey("parentkey", "first@example.com"); });
    // The second write must replace the first, which the row count below confirms. The apostrophe
    // would end the SQL literal early if the value were put into the statement without quoting.
    expectSuccess(L::EVENT_SET_KEY, L::EVENT_SET_KEY_FAIL, [&] { db->setKey("parentkey", "o'brien@example.com"); });
    expectSuccess(L::EVENT_GET_KEY, L::EVENT_GET_KEY_FAIL, [&] { db->getKey("parentkey"); });
    EXPECT_EQ(rows(), R"([{"keystring":"parentkey","valuestring":"o'brien@example.com"}])");
    EXPECT_EQ(sql("SELECT count(*) FROM keyvaluestorage WHERE keystring = 'parentkey'"), "1");

    expectSuccess(L::EVENT_GET_KEY, L::EVENT_GET_KEY_FAIL, [&] { db->getKey("PARENTKEY"); });
    EXPECT_EQ(rows(), "none") << "keys match exactly";
}

// Key requests overtake an answer that is still waiting, but not the statement that was sent
// first.
TEST_F(LocalDatabaseRecordsTest, keyReadsAndWritesTakeTheHighPriorityLane)
{
    std::vector<std::string> order;
    // One vector serves all three listeners, so the order between different events can be
    // compared.
    for (auto name : {L::EVENT_SET_KEY, L::EVENT_ANSWER_SAVED, L::EVENT_GET_KEY})
        db->addEventListener(std::string(name), [&](platform::Event& e) { order.push_back(e.type()); });
    AnswerData answer(5, 9, "QV.PC.L001", "P01", "42", true, 1, "2024-03-05 19:20:00");
    db->saveAnswer(answer);
    db->saveAnswer(AnswerData(5, 9, "QV.PC.L001", "P02", "43", true, 1, "2024-03-05 19:20:01"));
    db->setKey("k", "v");
    db->getKey("k");
    // The first two events arrive without moving the clock. A high-priority statement then holds
    // the queue for a moment, so each further event needs its own step of 50.
    ASSERT_TRUE(waitFor([&] { return order.size() == 2; }));
    loop.advance(50);
    ASSERT_TRUE(waitFor([&] { return order.size() == 3; }));
    loop.advance(50);
    ASSERT_TRUE(waitFor([&] { return order.size() == 4; }));
    // Sent were answer P01, answer P02, set key, get key. P01 was already under way, both key
    // requests passed P02, and they kept their own order, so P02 comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"EVENT_ANSWER_SAVED", "EVENT_SET_KEY", "EVENT_GET_KEY",
                         "EVENT_ANSWER_SAVED"}));
}

// The user name must be compared literally. As a LIKE pattern, "a%n@%" would also match the keys
// of "ann", "a_n@%" would match those of "ann" and "a%n", and SQLite's LIKE would treat "ann" and
// "Ann" as equal.
TEST_F(LocalDatabaseRecordsTest, perStudentKeysMatchTheUserNameExactly)
{
    struct Key {
        const char* key;
        const char* value;
    } keys[] = {
        {"ann@LESSON_KEYPAD_STATE", "OPEN"},
        {"ann@offlinelessonsstarted", "NONE"},
        {"Ann@LESSON_KEYPAD_STATE", "CLOSED"},
        {"annie@LESSON_KEYPAD_STATE", "OPEN"},
        {"a%n@DOWNLOADER_ANIMATION_INDEX", "3"},
        {"a_n@DOWNLOADER_ANIMATION_INDEX", "4"},
        {"ann", "no at sign"},
    };
    for (const auto& k : keys)
        expectSuccess(L::EVENT_SET_KEY, L::EVENT_SET_KEY_FAIL, [&] { db->setKey(k.key, k.value); });

    // The expected keys are joined by commas in the order the rows come back, and an empty string
    // means that no row may be found.
    struct Case {
        const char* user;
        const char* keys;
    } cases[] = {
        {"ann", "ann@LESSON_KEYPAD_STATE,ann@offlinelessonsstarted"},
        {"Ann", "Ann@LESSON_KEYPAD_STATE"},
        {"a%n", "a%n@DOWNLOADER_ANIMATION_INDEX"},
        {"a_n", "a_n@DOWNLOADER_ANIMATION_INDEX"},
        {"an", ""},
        {"", ""},
    };
    // "an" is only a prefix of stored names and must find nothing, as must the empty name. The
    // stored key "ann" has no at sign, so it is missing from the result for user "ann".
    for (const auto& c : cases) {
        expectSuccess(L::EVENT_GET_USER_KEYS, L::EVENT_GET_USER_KEYS_FAIL, [&] { db->getUserKeys(c.user); });
        std::string found;
        // A lookup without matches may leave a null result. Then found stays empty, which is what
        // the last two cases expect.
        if (auto r = db->getQueryResult())
            for (const auto& row : *r)
                found += (found.empty() ? "" : ",") + row["keystring"].get<std::string>();
        EXPECT_EQ(found, c.keys) << "user " << c.user;
    }
}

TEST_F(LocalDatabaseRecordsTest, anAnswerIsSavedAndReadBackOnItsTry)
{
    // The apostrophe, equals sign and at sign in the answer must come back unchanged. The false
    // flag is stored as 0, as the raw row below shows.
    AnswerData first(5, 9, "QV.PC.L001", "P03", "x=it's@2", false, 1, "2024-03-05 19:20:00", "2024-03-05");
    expectSuccess(L::EVENT_ANSWER_SAVED, L::EVENT_ANSWER_SAVE_FAIL, [&] { db->saveAnswer(first); });
    expectSuccess(L::EVENT_ANSWER_SELECT, L::EVENT_ANSWER_SELECT_FAIL, [&] { db->selectAnswer(first); });
    // The answer read-back is kept in lastAnswerResult, apart from getQueryResult, and holds a
    // single object, not an array of rows.
    ASSERT_TRUE(db->lastAnswerResult());
    EXPECT_EQ(db->lastAnswerResult()->dump(), R"({"answer":"x=it's@2"})");
    EXPECT_EQ(sql("SELECT student_id, sub_id, problem_set, problem, answer, correct, trynumber, time_answered, "
                  "datestarted FROM answers"),
        "5|9|QV.PC.L001|P03|x=it's@2|0|1|2024-03-05 19:20:00|2024-03-05");

    // The same time replaces; another time adds a row, which the read-back
    // and the delete of the first answer leave alone.
    loop.advance(50);
    expectSuccess(L::EVENT_ANSWER_SAVED, L::EVENT_ANSWER_SAVE_FAIL, [&] { db->saveAnswer(first); });
    AnswerData later(5, 9, "QV.PC.L001", "P03", "again", false, 1, "2024-03-05 19:21:00");
    expectSuccess(L::EVENT_ANSWER_SAVED, L::EVENT_ANSWER_SAVE_FAIL, [&] { db->saveAnswer(later); });
    expectSuccess(L::EVENT_ANSWER_GET_ALL, L::EVENT_ANSWER_GET_ALL_FAIL, [&] { db->getAllAnswers(); });
    ASSERT_TRUE(db->getQueryResult());
    // Three saves leave two rows, because the repeated save of 19:20:00 replaced its own row and
    // only 19:21:00 was added.
    EXPECT_EQ(db->getQueryResult()->size(), 2u);
    expectSuccess(L::EVENT_ANSWER_SELECT, L::EVENT_ANSWER_SELECT_FAIL, [&] { db->selectAnswer(later); });
    ASSERT_TRUE(db->lastAnswerResult());
    EXPECT_EQ(db->lastAnswerResult()->dump(), R"({"answer":"again"})");
    // Both rows share student, set, problem and try number, so only the time can tell the delete
    // which one to remove.
    expectSuccess(L::EVENT_ANSWER_DELETED, L::EVENT_ANSWER_DELETE_FAIL, [&] { db->deleteAnswer(first); });
    EXPECT_EQ(sql("SELECT answer FROM answers"), "again");

    // A read-back that finds nothing leaves no result.
    expectSuccess(L::EVENT_ANSWER_SELECT, L::EVENT_ANSWER_SELECT_FAIL, [&] { db->selectAnswer(first); });
    EXPECT_EQ(db->lastAnswerResult(), nullptr);
}

// The callback forms announce no event: each request hears its own outcome,
// however they overlap.
TEST_F(LocalDatabaseRecordsTest, answerAndSketchRequestsWithACallbackReportToItAlone)
{
    // Collects events that must not come. The saved event is left out because the set-up below
    // uses the announcing form of saveAnswer.
    std::vector<std::string> events;
    for (auto name : {L::EVENT_ANSWER_SELECT, L::EVENT_ANSWER_DELETED, L::EVENT_SKETCH_UPDATED})
        db->addEventListener(std::string(name), [&](platform::Event& e) { events.push_back(e.type()); });
    AnswerData older(5, 9, "QV.PC.L001", "P03", "3", false, 1, "2024-03-05 19:20:00");
    AnswerData newer(5, 9, "QV.PC.L001", "P03", "4", false, 1, "2024-03-05 19:21:00");
    // This answer has an empty time, yet its delete must still find the row. The final query shows
    // that only the newer P03 is left.
    AnswerData bonus(5, 9, "QV.PC.L001", "B1", "", false, 6, std::string());
    for (const auto* a : {&older, &newer, &bonus})
        expectSuccess(L::EVENT_ANSWER_SAVED, L::EVENT_ANSWER_SAVE_FAIL, [&] { db->saveAnswer(*a); });

    // An empty optional means that the callback has not run, which a plain bool could not tell
    // from a reported failure.
    std::optional<bool> read;
    std::string readBack;
    // The result is copied inside the callback, while it is still the one of this request. The two
    // deletes are sent without waiting, so all three requests are pending together.
    db->selectAnswer(newer, [&](bool ok) {
        read = ok;
        readBack = db->lastAnswerResult() ? db->lastAnswerResult()->dump() : "none";
    });
    std::vector<std::string> removed;
    db->deleteAnswer(older, [&](bool ok) { removed.push_back(ok ? "older" : "older failed"); });
    db->deleteAnswer(bonus, [&](bool ok) { removed.push_back(ok ? "bonus" : "bonus failed"); });
    // The high-priority read-back holds the queue for a moment of the clock.
    ASSERT_TRUE(settle([&] { return read && removed.size() == 2; }));
    EXPECT_TRUE(*read);
    EXPECT_EQ(readBack, R"({"answer":"4"})");
    EXPECT_EQ(removed, (std::vector<std::string>{"older", "bonus"}));
    EXPECT_EQ(sql("SELECT problem, answer FROM answers"), "P03|4");

    Sketch sketch;
    sketch.sub_id = 9;
    sketch.student_id = 5;
    sketch.lti = "QV.PC.L001.P01";
    // The value does not fit in 32 bits, so it has to be carried as a 64-bit number.
    sketch.as_time = 1709666400123;
    sketch.sketchdata = "M0,0L1,1";
    std::optional<bool> stored;
    // With false the sketch is stored but not queued for upload, hence the zero count in sketchesQ
    // below.
    db->updateSketch(sketch, false, [&](bool ok) { stored = ok; });
    ASSERT_TRUE(settle([&] { return stored.has_value(); }));
    EXPECT_TRUE(*stored);
    EXPECT_EQ(sql("SELECT sketchdata FROM sketches"), "M0,0L1,1");
    EXPECT_EQ(sql("SELECT count(*) FROM sketchesQ"), "0");
    // Gives an event that is still pending the chance to arrive before the list is checked for
    // emptiness.
    loop.pump();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(events.empty()) << events.front();
}

TEST_F(LocalDatabaseRecordsTest, viewsAreQueuedUntilDeleted)
{
    ViewsData view;
    view.student_id = 5;
    view.sub_id = 9;
    view.type = "lecture";
    view.problem_set = "QV.PC.L001";
    view.time_viewed = "2024-03-05 19:20:00";
    expectSuccess(L::EVENT_VIEWS_DATA_SAVED, L::EVENT_VIEWS_DATA_SAVE_FAIL, [&] { db->saveView(view); });
    view.time_viewed = "2024-03-05 19:25:00";
    // Unlike an answer, a view is not told apart by its time: the second save replaces the first,
    // and one row with 19:25:00 remains.
    expectSuccess(L::EVENT_VIEWS_DATA_SAVED, L::EVENT_VIEWS_DATA_SAVE_FAIL, [&] { db->saveView(view); });
    expectSuccess(L::EVENT_VIEWS_DATA_GET_ALL, L::EVENT_VIEWS_DATA_GET_ALL_FAIL, [&] { db->getAllViewsData(); });
    EXPECT_EQ(rows(), R"([{"student_id":5,"sub_id":9,"type":"lecture","problem_set":"QV.PC.L001","problem":"",)"
                      R"("time_viewed":"2024-03-05 19:25:00"}])");
    expectSuccess(L::EVENT_VIEWS_DATA_DELETED, L::EVENT_VIEWS_DATA_DELETE_FAIL, [&] { db->deleteViewData(view); });
    EXPECT_EQ(sql("SELECT count(*) FROM views"), "0");
}

TEST_F(LocalDatabaseRecordsTest, gradesGoToTheirTableAndComeBackInOneBatch)
{
    // A quiz grade must reach quizgrade alone, so the lesson table is checked to be still empty.
    expectSuccess(L::EVENT_SAVE_GRADE, L::EVENT_SAVE_GRADE_FAIL, [&] { db->saveGrade(grade(9, 3, true)); });
    EXPECT_EQ(sql("SELECT count(*) FROM lssngrade"), "0");
    EXPECT_EQ(sql("SELECT qnum, lti, problems FROM quizgrade"), "3|QV.PC.Q03|C-X");

    int saved = 0;
    db->addEventListener(std::string(L::EVENT_SAVE_LSSNGRADES), [&](platform::Event&) { ++saved; });
    db->saveLessonGrades({});
    // No wait comes before this check: for an empty list the listener has to run before
    // saveLessonGrades returns.
    EXPECT_EQ(saved, 1) << "an empty list announces at once";
    // Three grades go in, two of them for lesson 1. The later one wins, so "CCC" replaces "C-X",
    // and the whole list announces one event, which takes the counter from 1 to 2.
    db->saveLessonGrades({grade(9, 1, false), grade(9, 2, false), grade(9, 1, false, "CCC")});
    ASSERT_TRUE(waitFor([&] { return saved == 2; }));
    // The ordered subquery makes the joined text follow the lesson number instead of the storage
    // order.
    EXPECT_EQ(sql("SELECT group_concat(lnum || ':' || problems) FROM (SELECT * FROM lssngrade ORDER BY lnum)"), "1:CCC,2:C-X");

    expectSuccess(L::EVENT_GET_GRADE_DATA, L::EVENT_GET_GRADE_DATA_FAIL, [&] { db->getGradeData(5); });
    // The batch keeps its results under a name: entry 0 has the two lesson grades, entry 1 the one
    // quiz grade. The size is asserted first because indexing past the end would be undefined.
    auto results = db->getBatchQueryResults(std::string(BatchQueryNames::GET_GRADE_DATA));
    ASSERT_TRUE(results);
    ASSERT_EQ(results->size(), 2u);
    EXPECT_EQ((*results)[0].rows->size(), 2u);
    EXPECT_EQ((*results)[1].rows->size(), 1u);
    expectSuccess(L::EVENT_GET_GRADE_DATA, L::EVENT_GET_GRADE_DATA_FAIL, [&] { db->getGradeData(6); });
    results = db->getBatchQueryResults(std::string(BatchQueryNames::GET_GRADE_DATA));
    // A student without grades still gets both entries, each without rows, so callers can index
    // them as before.
    ASSERT_EQ(results->size(), 2u);
    EXPECT_FALSE((*results)[0].hasRows());
    EXPECT_FALSE((*results)[1].hasRows());
}

TEST_F(LocalDatabaseRecordsTest, clearingGradesLeavesTheSketchQueue)
{
    Sketch sketch;
    sketch.sub_id = 9;
    sketch.student_id = 5;
    sketch.lti = "QV.PC.L001.P01";
    sketch.as_time = 1709666400123;
    sketch.sketchdata = "M0,0L1,1";
    // The true flag writes the sketch to sketches and to sketchesQ, so the test can see which of
    // the two a wipe touches.
    expectSuccess(L::EVENT_SKETCH_UPDATED, L::EVENT_SKETCH_UPDATE_FAIL, [&] { db->updateSketch(sketch, true); });
    expectSuccess(L::EVENT_SAVE_GRADE, L::EVENT_SAVE_GRADE_FAIL, [&] { db->saveGrade(grade(9, 1, false)); });

    expectSuccess(L::EVENT_WIPE_GRADE_TABLES, L::EVENT_WIPE_GRADE_TABLES_FAIL, [&] { db->clearGradeData(false); });
    EXPECT_EQ(sql("SELECT count(*) FROM lssngrade"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM sketches"), "1");
    // With true the wipe extends to the stored sketches, but the upload queue keeps its row, so
    // work not yet uploaded survives.
    expectSuccess(L::EVENT_WIPE_GRADE_TABLES, L::EVENT_WIPE_GRADE_TABLES_FAIL, [&] { db->clearGradeData(true); });
    EXPECT_EQ(sql("SELECT count(*) FROM sketches"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM sketchesQ"), "1");
}

TEST_F(LocalDatabaseRecordsTest, sketchesAndTheirUploadQueue)
{
    Sketch sketch;
    sketch.sub_id = 9;
    sketch.student_id = 5;
    sketch.lti = "QV.PC.L001.P01";
    sketch.as_time = 1709666400123;
    sketch.sketchdata = "M0,0L1,1";
    expectSuccess(L::EVENT_SKETCH_UPDATED, L::EVENT_SKETCH_UPDATE_FAIL, [&] { db->updateSketch(sketch); });
    EXPECT_EQ(sql("SELECT count(*) FROM sketchesQ"), "0");
    // The same sketch is stored again, this time with queueing. The count above was 0, so the
    // queue row comes from the flag.
    expectSuccess(L::EVENT_SKETCH_UPDATED, L::EVENT_SKETCH_UPDATE_FAIL, [&] { db->updateSketch(sketch, true); });
    expectSuccess(L::EVENT_GET_SKETCHQ, L::EVENT_GET_SKETCHQ_FAIL, [&] { db->getSketchQueueForStudent(5); });
    EXPECT_EQ(rows(), R"([{"lti":"QV.PC.L001.P01"}])");
    expectSuccess(L::EVENT_GET_SKETCH_SYNC_INFO, L::EVENT_GET_SKETCH_SYNC_INFO_FAIL, [&] { db->getSketchSyncInfo(5); });
    // The column names here are "LTI" and "Timestamp", and the time comes back as a string
    // although it was set as a number.
    EXPECT_EQ(rows(), R"([{"LTI":"QV.PC.L001.P01","Timestamp":"1709666400123"}])");
    expectSuccess(L::EVENT_GET_SKETCH, L::EVENT_GET_SKETCH_FAIL, [&] { db->getSketch(9, "QV.PC.L001.P01"); });
    EXPECT_EQ((*db->getQueryResult())[0]["sketchdata"], "M0,0L1,1");
    expectSuccess(L::EVENT_SKETCHQ_DELETE, L::EVENT_SKETCHQ_DELETE_FAIL, [&] { db->deleteSketchFromQueue(sketch); });
    EXPECT_EQ(sql("SELECT count(*) FROM sketchesQ"), "0");
}

TEST_F(LocalDatabaseRecordsTest, logRecordsOfOneMillisecondKeepDistinctIdsInOrder)
{
    LogData first;
    first.logCode = "90";
    first.logDescription = "first|message";
    LogData second = first;
    second.logDescription = "second|message";
    int saved = 0;
    db->addEventListener(std::string(L::EVENT_LOG_SAVE), [&](platform::Event&) { ++saved; });
    // The clock is not advanced between the two saves, so the ids must differ by something more
    // than the time.
    db->saveLog(first);
    db->saveLog(second);
    ASSERT_TRUE(waitFor([&] { return saved == 2; }));
    EXPECT_EQ(sql("SELECT count(DISTINCT id) FROM log"), "2");
    expectSuccess(L::EVENT_GET_FIRST_LOG, L::EVENT_GET_FIRST_LOG_FAIL, [&] { db->getFirstLog(); });
    ASSERT_TRUE(db->getQueryResult());
    EXPECT_EQ((*db->getQueryResult())[0]["logDescription"], "first|message");
    // The id is copied out because the next request may replace the result it was read from.
    std::string id = (*db->getQueryResult())[0]["id"];
    expectSuccess(L::EVENT_DELETE_LOG, L::EVENT_DELETE_LOG_FAIL, [&] { db->deleteLog(id); });
    // One row is left by now, so the inner query yields exactly its id.
    expectSuccess(L::EVENT_DELETE_LOG, L::EVENT_DELETE_LOG_FAIL, [&] { db->deleteLog(sql("SELECT id FROM log")); });
    expectSuccess(L::EVENT_GET_FIRST_LOG, L::EVENT_GET_FIRST_LOG_FAIL, [&] { db->getFirstLog(); });
    EXPECT_EQ(rows(), "none");
}

TEST_F(LocalDatabaseRecordsTest, readerDataIsKeptPerStudent)
{
    expectSuccess(L::EVENT_EBOOK_LOADED, L::EVENT_EBOOK_LOADED_FAIL, [&] { db->loadEBook("5"); });
    EXPECT_EQ(rows(), "none");
    // The percent-encoded text must be returned as given, without decoding, and syncID comes back
    // as a number, unlike the sketch timestamp.
    expectSuccess(L::EVENT_EBOOK_UPDATED, L::EVENT_EBOOK_UPDATED_FAIL,
        [&] { db->saveEBook("5", "%7B%22zoom%22%3A2%7D", 1709666400123); });
    expectSuccess(L::EVENT_EBOOK_LOADED, L::EVENT_EBOOK_LOADED_FAIL, [&] { db->loadEBook("5"); });
    EXPECT_EQ(rows(), R"([{"userID":"5","data":"%7B%22zoom%22%3A2%7D","syncID":1709666400123}])");
}

} // namespace

/*
 * Follows a student's work from the command that submits it to the grade data that a device syncs
 * back, and does the same for parent edits, bonus rounds, sketches and preferences. Commands go to
 * a running server, and the outcome is mostly read from getLessonGradeData or getQuizGradeData,
 * whose mark strings hold one character per problem. The helpers build the two requests used
 * throughout: a submitted answer, and a sync request listing what the device already holds. Grades
 * build up within a test, so the order of its submits matters, while each test begins with a
 * folder of its own.
 */
#include <cstdlib>

#include "CourseServerFixture.h"
#include "utils/QVString.h"

namespace qv::courseserver::testing {

namespace {

// Lesson 1 of the sample course: practice A to C, a blank, problems 1 to 5.
constexpr const char* L1 = "QV.PC.L001";

// Every value goes out as text, the ids and the try number too. The caller decides whether the
// answer is right: the mark follows the correctAnswer flag and not the text, so a plain "a" sent
// with true is marked C. The problem, the time and the set must be chosen with care when answers
// follow each other, because a repeat of a stored answer gets a reply of its own.
Json answer(const std::string& problem, const std::string& text, bool correct, int tryNumber,
            const std::string& time, int student = ANN, int sub = ANN_SUB, const std::string& set = L1)
{
    return {{"studentID", std::to_string(student)},
            {"subscriptionID", std::to_string(sub)},
            {"problemSetID", set},
            {"problemID", problem},
            {"userAnswer", text},
            {"correctAnswer", correct ? "true" : "false"},
            {"tryNumber", std::to_string(tryNumber)},
            {"timeAnswered", time},
            {"startdate", "2024-03-01"}};
}

// The list travels as escaped JSON text within the request, not as a nested array; an empty array
// is thus sent as the escaped form of "[]".
std::string syncList(const char* key, const Json& entries) { return QVString::escape(entries.dump()); }

// With the default empty list the device claims to hold nothing, so the grades worked so far come
// back. The ids are numbers here, unlike the text ids of a submitted answer.
Json lessonSync(Json entries = Json::array(), int student = ANN, int sub = ANN_SUB)
{
    return {{"studentID", student}, {"subscriptionID", sub}, {"lessonSyncData", syncList("LessonNumber", entries)}};
}

} // namespace

// Submits one right answer and checks the whole grade record built from it, then plays the
// device's side of the sync: the stamp it sends back decides whether the grade is sent again.
TEST_F(CourseServerTest, aSubmittedAnswerShowsUpInLaterGradeData)
{
    startServer();
    Json stored = succeed("submit_student_answer", answer("P01", "15", true, 1, "2024-03-01 10:00:00"));
    EXPECT_EQ(stored["data"]["Message"], "OK");

    Json j = succeed("getLessonGradeData", lessonSync());
    const Json& grades = j["data"]["lessonGrades"];
    ASSERT_EQ(grades.size(), 1u);
    const Json& g = grades[0];
    EXPECT_EQ(g["lnum"], 1);
    EXPECT_EQ(g["lti"], L1);
    EXPECT_EQ(g["sub_id"], ANN_SUB);
    // P01 is the first character after the blank. The attempts string below has the same layout,
    // so its 1 stands in the same place.
    EXPECT_EQ(g["problems"], "--- C----");
    EXPECT_EQ(g["attempts"], "000 10000");
    EXPECT_EQ(g["hints"], "-__ -____");
    EXPECT_EQ(g["probsdone"], 1);
    EXPECT_EQ(g["probscorrect"], 1);
    EXPECT_EQ(g["probstotal"], 5);
    // The score is taken over the problems done, not over the five of the lesson: 1 right of 1
    // done gives 100.
    EXPECT_EQ(g["score"], 100);
    // The start date was sent as 2024-03-01 and comes back as month, day and year without leading
    // zeros.
    EXPECT_EQ(g["datestarted"], "3/1/2024");
    EXPECT_EQ(g["answers"], Json::parse(R"([{"problem":"P01","answer":"15"}])"));
    double stamp = g["lastmod"];
    // The stamp must differ from 1, because 1 is sent below as the stamp of a grade changed on the
    // device.
    EXPECT_GT(stamp, 1);

    // The device holding that stamp gets nothing; a device that changed it locally gets it again.
    EXPECT_TRUE(succeed("getLessonGradeData", lessonSync(Json::parse(R"([{"LessonNumber":1,"Timestamp":)" +
                                                                    std::to_string(static_cast<long long>(stamp)) +
                                                                    "}]")))["data"]["lessonGrades"]
                    .empty());
    // The stamp 1 does not match the server's, so the grade is sent.
    EXPECT_EQ(succeed("getLessonGradeData", lessonSync(Json::parse(R"([{"LessonNumber":1,"Timestamp":1}])")))
                  ["data"]["lessonGrades"]
                      .size(),
              1u);
    // Ben's grades are his own.
    EXPECT_TRUE(succeed("getLessonGradeData", lessonSync(Json::array(), BEN, BEN_SUB))["data"]["lessonGrades"].empty());
}

// A lesson number beyond int names no lesson: it neither stands for another
// lesson (so that lesson's grade still comes) nor stops the server.
TEST_F(CourseServerTest, aSyncEntryWhoseNumberIsBeyondIntNamesNoLesson)
{
    startServer();
    succeed("submit_student_answer", answer("P01", "15", true, 1, "2024-03-01 10:00:00"));
    const double stamp = succeed("getLessonGradeData", lessonSync())["data"]["lessonGrades"][0]["lastmod"];
    // The current stamp of lesson 1 is the bait: if a number below were cut down to 1, the entry
    // would say that lesson 1 is up to date, and its grade would be missing from the reply. The
    // cast drops the decimals that to_string would write for a double.
    const std::string held = std::to_string(static_cast<long long>(stamp));
    // 4294967297 and -4294967295 wrap to 1 when cut to int.
    for (const char* number : {"4294967297", "-4294967295", "18446744073709551617", "1e20", "-1e20", "1e308"}) {
        SCOPED_TRACE(number);
        // The number is pasted in as bare JSON text, so the server's side gets it as written
        // instead of a value already converted here. 18446744073709551617 is 2^64 + 1 and fits no
        // 64-bit integer, and the forms with an exponent are floating-point numbers.
        Json entries = Json::parse(std::string(R"([{"LessonNumber":)") + number + R"(,"Timestamp":)" + held + "}]");
        const Json grades = succeed("getLessonGradeData", lessonSync(entries))["data"]["lessonGrades"];
        ASSERT_EQ(grades.size(), 1u);
        EXPECT_EQ(grades[0]["lnum"], 1);
    }
}

TEST_F(CourseServerTest, answersMarkTheProblemByTryAndSecondChance)
{
    startServer();
    struct Step {
        const char* problem;
        bool correct;
        int tryNumber;
        const char* problems; // the marks afterwards
        int done;
        int score;
    } steps[] = {
        {"P01", false, 1, "--- I----", 0, 0},  // a second try is open
        {"P01", false, 2, "--- X----", 1, 0},  // wrong twice
        {"P04", false, 1, "--- X--X-", 2, 0},  // multiple choice: no second try
        {"P02", true, 1, "--- XC-X-", 3, 33},  // 1 of 3
        {"X1", true, 1, "C-- XC-X-", 3, 33},   // practice never counts
        {"P01", false, 1, "C-- XC-X-", 3, 33}, // an older try changes nothing
    };
    int second = 0;
    for (const auto& s : steps) {
        // The step number is put behind a fixed zero, which gives the seconds 00 to 05. Ten steps
        // are the most this form can take; an eleventh would make three digits.
        std::string time = "2024-03-01 10:00:0" + std::to_string(second++);
        succeed("submit_student_answer", answer(s.problem, "a", s.correct, s.tryNumber, time));
        Json g = succeed("getLessonGradeData", lessonSync())["data"]["lessonGrades"][0];
        EXPECT_EQ(g["problems"], s.problems) << s.problem << " try " << s.tryNumber;
        EXPECT_EQ(g["probsdone"], s.done) << s.problem;
        // One right answer among three done gives 33, with the fraction dropped. The practice
        // answer X1 changes its own mark but neither the count nor the score.
        EXPECT_EQ(g["score"], s.score) << s.problem;
    }
}

// The assignment switch rules lessons and the quiz switch rules tests, independently of each
// other. A switch that is off turns a wrong first try into X at once. A switch that is absent or
// null leaves the second try open, as do empty preferences, and another key such as wallpaper does
// not disturb them.
TEST_F(CourseServerTest, theParentsSecondChanceSwitchesDecideTheMarkOfAWrongFirstTry)
{
    startServer();
    // Ann answers the first problem of lesson 1 and of test 1 wrong once,
    // under each setting of the two switches; Ben's enrolment keeps the defaults.
    struct Case {
        const char* prefs;
        const char* lesson; // lesson 1's marks afterwards
        const char* test;   // test 1's marks afterwards
    } cases[] = {
        {"", "--- I----", "I-----"},
        {R"({"secondChanceAssignment":false})", "--- X----", "I-----"},
        {R"({"secondChanceQuiz":false})", "--- I----", "X-----"},
        {R"({"secondChanceAssignment":false,"secondChanceQuiz":false,"wallpaper":"DN"})", "--- X----", "X-----"},
        {R"({"secondChanceAssignment":true,"secondChanceQuiz":null})", "--- I----", "I-----"},
    };
    const std::string email = SampleCourse::account().parentEmail;
    int second = 0;
    for (const auto& c : cases) {
        // Both grades are wiped before each case, because a mark left by the last one would hide
        // what the new setting does. In the first round there is no work to wipe, and the command
        // must succeed all the same. Tests are wiped by this command too, under their own set id.
        succeed("delete_lesson", {{"parentEmail", email}, {"studentID", std::to_string(ANN)},
                                  {"subscriptionID", std::to_string(ANN_SUB)}, {"problemSetID", L1}});
        succeed("delete_lesson", {{"parentEmail", email}, {"studentID", std::to_string(ANN)},
                                  {"subscriptionID", std::to_string(ANN_SUB)}, {"problemSetID", "QV.PC.Q01"}});
        // The time stamp grows by one with each case, so the new preferences are later than those
        // saved before.
        succeed("save_preferences", {{"subscriptionID", std::to_string(ANN_SUB)},
                                     {"pref", QVString::escape(c.prefs)},
                                     {"flashTimestamp", std::to_string(1709287200000LL + second)}});
        // The seconds run from 10 to 14, one value per case. Both answers below share the time;
        // they belong to different sets, so the second is no repeat of the first.
        std::string time = "2024-03-01 10:00:" + std::to_string(10 + second++);
        succeed("submit_student_answer", answer("P01", "7", false, 1, time));
        succeed("submit_student_answer", answer("P01", "7", false, 1, time, ANN, ANN_SUB, "QV.PC.Q01"));
        EXPECT_EQ(succeed("getLessonGradeData", lessonSync())["data"]["lessonGrades"][0]["problems"], c.lesson)
            << c.prefs;
        // Tests have their own command and their own key in the reply, though the list still goes
        // under the name lessonSyncData.
        Json quiz = succeed("getQuizGradeData", {{"studentID", ANN},
                                                 {"subscriptionID", ANN_SUB},
                                                 {"lessonSyncData", syncList("QuizNumber", Json::array())}});
        EXPECT_EQ(quiz["data"]["quizGrades"][0]["problems"], c.test) << c.prefs;
    }
    succeed("submit_student_answer", answer("P01", "7", false, 1, "2024-03-01 11:00:00", BEN, BEN_SUB));
    EXPECT_EQ(succeed("getLessonGradeData", lessonSync(Json::array(), BEN, BEN_SUB))["data"]["lessonGrades"][0]
                  ["problems"],
              "--- I----");
}

// Answer times are sent in UTC but the day shown is a local one. At ten hours west, 05:00 on 1
// March 2024 is 19:00 the day before, which is 29 February in that leap year.
TEST_F(CourseServerTest, theLastWorkIsTheDeviceLocalDayOfTheAnswer)
{
    // The server runs in a zone ten hours west of UTC, as the device beside it.
    const char* saved = std::getenv("TZ");
    // Copied at once, because changing the variable may invalidate the text that getenv points to.
    // After that the pointer is only asked whether the variable was set.
    std::string before = saved ? saved : "";
    setenv("TZ", "XYZ+10", 1);
    // The server process takes over the environment as it starts, so the zone has to be set before
    // and can be put back right after.
    startServer();
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    Json first = answer("P01", "15", true, 1, "2024-03-01 05:00:00");
    // Without a start date from the device, the start falls back to the local day of the answer.
    first["startdate"] = nullptr;
    succeed("submit_student_answer", first);
    Json g = succeed("getLessonGradeData", lessonSync())["data"]["lessonGrades"][0];
    EXPECT_EQ(g["lastwork"], "2/29/2024");
    EXPECT_EQ(g["datestarted"], "2/29/2024");
    // The start date the device sends is its own day already.
    succeed("submit_student_answer", answer("P01", "15", true, 1, "2024-01-01 00:30:00", ANN, ANN_SUB, "QV.PC.L002"));
    Json grades = succeed("getLessonGradeData", lessonSync())["data"]["lessonGrades"];
    ASSERT_EQ(grades.size(), 2u);
    // The grade is looked up by its number, so the test does not rest on the order of the list.
    for (const auto& grade : grades)
        if (grade["lnum"] == 2) {
            // 00:30 on 1 January less ten hours is 14:30 on 31 December. The start date is the one
            // that the answer helper sends, taken over without a shift.
            EXPECT_EQ(grade["lastwork"], "12/31/2023");
            EXPECT_EQ(grade["datestarted"], "3/1/2024");
        }
}

// Tells a repeat from a refusal. The same answer sent twice gets a message of its own that does
// not begin with "ERR ", while a request that cannot be stored is refused with a message that
// does.
TEST_F(CourseServerTest, answerRefusalsAndRepeats)
{
    startServer();
    Json first = answer("P02", "3@-3", true, 1, "2024-03-01 10:00:00");
    succeed("submit_student_answer", first);
    EXPECT_EQ(reply("submit_student_answer", first)["data"]["Message"], "Seems to be a repeating submission.");

    // Except for the last, the cases use a later time than the stored answer, so that each is
    // refused for the reason in its name and not for a clash with what is stored. Tries 1 and 2
    // are accepted elsewhere; 3 is one too many.
    struct Case {
        const char* name;
        Json params;
    } cases[] = {
        {"another student's enrolment", answer("P01", "1", true, 1, "2024-03-01 11:00:00", BEN, ANN_SUB)},
        {"a problem the lesson does not have", answer("P09", "1", true, 1, "2024-03-01 11:00:00")},
        {"an unknown lesson", answer("P01", "1", true, 1, "2024-03-01 11:00:00", ANN, ANN_SUB, "QV.PC.L042")},
        {"a third try", answer("P01", "1", true, 3, "2024-03-01 11:00:00")},
        {"an empty answer", answer("P01", "", true, 1, "2024-03-01 11:00:00")},
        // Another answer on the key of the one stored is no repeat of it.
        {"another answer at a stored answer's time", answer("P02", "4@-4", false, 1, "2024-03-01 10:00:00")},
    };
    for (const auto& c : cases) {
        std::string message = refusedMessage("submit_student_answer", c.params);
        EXPECT_EQ(message.rfind("ERR ", 0), 0u) << c.name << ": " << message;
    }
    Json g = succeed("getLessonGradeData", lessonSync())["data"]["lessonGrades"][0];
    // The refused 4@-4 had the same problem and time as the stored answer and must not have taken
    // its place.
    EXPECT_EQ(g["answers"][0]["answer"], "3@-3");
}

// The second process finds nothing but the folder to go on, so both the grade and the knowledge of
// which answers were sent before must have been read back from disk.
TEST_F(CourseServerTest, restartingOnTheSameFolderKeepsAStoredAnswer)
{
    startServer();
    succeed("submit_student_answer", answer("P03", "3@4", true, 1, "2024-03-02 09:30:00"));
    // The exit code must be 0, which shows an orderly end, before the folder is opened again.
    EXPECT_EQ(_server.stop(), 0);

    startServer();
    Json grades = succeed("getLessonGradeData", lessonSync())["data"]["lessonGrades"];
    ASSERT_EQ(grades.size(), 1u);
    EXPECT_EQ(grades[0]["problems"], "--- --C--");
    EXPECT_EQ(grades[0]["answers"][0]["answer"], "3@4");
    // The repeat is still known as one.
    EXPECT_EQ(reply("submit_student_answer", answer("P03", "3@4", true, 1, "2024-03-02 09:30:00"))["data"]["Message"],
              "Seems to be a repeating submission.");
}

// Views leave marks beside the answers without counting as work, and bonus points raise the score
// of the lesson they follow until they are reset.
TEST_F(CourseServerTest, viewsBonusRoundsAndTheirReset)
{
    startServer();
    // A lecture belongs to the whole lesson, so its problem is sent as empty text; hints and
    // solutions name one.
    auto view = [](const char* type, const char* problem, const char* set) {
        return Json{{"studentID", std::to_string(ANN)}, {"subscriptionID", std::to_string(ANN_SUB)}, {"type", type},
                    {"problemSetID", set}, {"problemID", problem}, {"timeViewed", "2024-03-01 10:00:00"}};
    };
    succeed("submit_student_view", view("lecture", "", L1));
    succeed("submit_student_view", view("hint", "P01", L1));
    succeed("submit_student_view", view("solution", "X2", L1));
    // A test accepts no lecture view, so the same request that passed for the lesson is refused
    // here.
    EXPECT_NE(refusedMessage("submit_student_view", view("lecture", "", "QV.PC.Q01")), "");
    Json g = succeed("getLessonGradeData", lessonSync())["data"]["lessonGrades"][0];
    EXPECT_EQ(g["vl"], 1);
    // The V of the hint stands at P01, right after the blank. The solution seen for X2 stands
    // second among the three practice problems on the next line.
    EXPECT_EQ(g["hints"], "-__ V____");
    EXPECT_EQ(g["solutions"], "-V- -----");

    // Bonus Round 2 follows lesson 2; its points count as extra correct
    // problems: 16 correct answers give 2 points.
    succeed("submit_student_answer", answer("P01", "4", true, 1, "2024-03-01 10:00:00", ANN, ANN_SUB, "QV.PC.L002"));
    Json bonus = succeed("submit_bonus_round", {{"studentID", ANN},
                                                {"subscriptionID", ANN_SUB},
                                                {"bonusRound", 2},
                                                {"problemsCorrect", 16},
                                                {"flashTimestamp", 1709287200000.0}});
    EXPECT_EQ(bonus["data"]["Message"], "OK");
    // Syncs anew at each call, so it shows the state at that moment. If lesson 2 is not in the
    // list it returns a null value, which makes the comparisons fail.
    auto lesson2 = [&] {
        Json grades = succeed("getLessonGradeData", lessonSync())["data"]["lessonGrades"];
        for (const auto& grade : grades)
            if (grade["lnum"] == 2)
                return grade;
        return Json();
    };
    EXPECT_EQ(lesson2()["bonuspoints"], 2);
    // One right answer plus 2 points counts as 3 right over 1 problem done, so 300; the score is
    // not held at 100.
    EXPECT_EQ(lesson2()["score"], 300);
    EXPECT_NE(refusedMessage("submit_bonus_round", {{"studentID", std::to_string(ANN)},
                                                    {"subscriptionID", ANN_SUB},
                                                    {"bonusRound", 2},
                                                    {"problemsCorrect", 3},
                                                    {"flashTimestamp", 1.0}}),
              "");
    succeed("resetBonusGrade", {{"parentEmail", SampleCourse::account().parentEmail},
                                {"studentID", std::to_string(ANN)}, {"subscriptionID", std::to_string(ANN_SUB)},
                                {"bonusRound", 2}});
    EXPECT_EQ(lesson2()["bonuspoints"], 0);
    // The reset takes the points away and leaves the answer, so the score falls back to 1 of 1.
    EXPECT_EQ(lesson2()["score"], 100);
}

// Each edit by the parent must change the record that the next sync returns, including an edit
// that empties it. Grade, problem and lesson are edited in turn on the same record.
TEST_F(CourseServerTest, theParentsGradeEditsReachTheDeviceAtTheNextSync)
{
    startServer();
    const std::string email = SampleCourse::account().parentEmail;
    succeed("submit_student_answer", answer("P01", "15", true, 1, "2024-03-01 10:00:00"));
    succeed("submit_student_answer", answer("P02", "1", false, 2, "2024-03-01 10:01:00"));
    // Adds the fields of one edit to those that the parent commands share. A field given in the
    // argument would win over a shared one of the same name.
    auto edit = [&](Json extra) {
        Json p = {{"parentEmail", email}, {"studentID", std::to_string(ANN)},
                  {"subscriptionID", std::to_string(ANN_SUB)}, {"problemSetID", L1}};
        p.update(extra);
        return p;
    };
    // P02 was wrong on its second try; the parent's C turns it into a right answer, which makes
    // two.
    succeed("parent_problem_update", edit({{"problemID", "P02"}, {"grade", "C"}}));
    Json g = succeed("getLessonGradeData", lessonSync())["data"]["lessonGrades"][0];
    EXPECT_EQ(g["problems"], "--- CC---");
    EXPECT_EQ(g["probscorrect"], 2);

    succeed("delete_problem", edit({{"problemID", "P01"}}));
    g = succeed("getLessonGradeData", lessonSync())["data"]["lessonGrades"][0];
    EXPECT_EQ(g["problems"], "--- -C---");
    // Deleting P01 clears its mark, its attempts and its answer. P02 keeps the 2 for its second
    // try, even though its grade was changed by hand.
    EXPECT_EQ(g["attempts"], "000 02000");
    EXPECT_EQ(g["answers"].size(), 1u);
    // Read before the lesson is deleted, so that it is the stamp of a device that has seen every
    // edit but the last.
    double stamp = g["lastmod"];

    succeed("delete_lesson", edit(Json::object()));
    // A device that holds the old stamp is handed the emptied grade, stamped 0.
    Json device = Json::parse(R"([{"LessonNumber":1,"Timestamp":)" + std::to_string(static_cast<long long>(stamp)) + "}]");
    Json grades = succeed("getLessonGradeData", lessonSync(device))["data"]["lessonGrades"];
    ASSERT_EQ(grades.size(), 1u);
    EXPECT_EQ(grades[0]["problems"], "--- -----");
    EXPECT_EQ(grades[0]["lastmod"], 0);
    EXPECT_TRUE(grades[0]["answers"].empty());
    // Once the device holds it (null stamp for a never-worked grade) nothing more comes.
    EXPECT_TRUE(succeed("getLessonGradeData",
                        lessonSync(Json::parse(R"([{"LessonNumber":1,"Timestamp":null}])")))["data"]["lessonGrades"]
                    .empty());
    // Z is not a grade that the command accepts.
    EXPECT_NE(refusedMessage("parent_problem_update", edit({{"problemID", "P02"}, {"grade", "Z"}})), "");
}

// Test grades and sketches follow the same pattern as lessons: the device says what it holds, and
// gets what is new. For sketches, the sync reply only names them, and the drawing itself is
// fetched by a second command.
TEST_F(CourseServerTest, testGradesAndSketchesSyncByStamp)
{
    startServer();
    succeed("submit_student_answer", answer("P02", "-1", true, 1, "2024-03-01 10:00:00", ANN, ANN_SUB, "QV.PC.Q01"));
    Json quiz = succeed("getQuizGradeData", {{"studentID", ANN},
                                             {"subscriptionID", ANN_SUB},
                                             {"lessonSyncData", syncList("QuizNumber", Json::array())}});
    ASSERT_EQ(quiz["data"]["quizGrades"].size(), 1u);
    const Json& q = quiz["data"]["quizGrades"][0];
    EXPECT_EQ(q["qnum"], 1);
    // A test has six problems in one block, with no practice part and no blank, so P02 is simply
    // the second character.
    EXPECT_EQ(q["problems"], "-C----");
    EXPECT_FALSE(q.contains("vl"));
    EXPECT_FALSE(q.contains("bonuspoints"));

    // The fields that the sketch commands share; each request below starts as a copy, so that the
    // fields added for one do not leak into the next.
    auto ids = Json{{"studentID", std::to_string(ANN)}, {"subscriptionID", std::to_string(ANN_SUB)},
                    {"productcode", "PC"}};
    Json save = ids;
    save.update({{"lti", "QV.PC.L001.P01"}, {"sketchSaveData", "stroke data"}, {"flashTimestamp", "1709287200000"}});
    succeed("save_sketch", save);
    Json none = ids;
    // Empty text means that the device holds no sketches, so the saved one is named in the reply.
    none["sketchSaveData"] = "";
    EXPECT_EQ(succeed("syncSketchData", none)["data"]["sketchSyncData"]["Data"], "QV.PC.L001.P01");
    Json same = ids;
    // The stamp equals the flashTimestamp it was saved with, so there is nothing to send.
    same["sketchSaveData"] = QVString::escape(R"([{"LTI":"QV.PC.L001.P01","Timestamp":"1709287200000"}])");
    EXPECT_EQ(succeed("syncSketchData", same)["data"]["sketchSyncData"]["Data"], "");
    Json fetch = ids;
    fetch["lti"] = "QV.PC.L001.P01";
    Json sketch = succeed("getsketchdata", fetch)["data"]["sketchData"]["SketchData"][0];
    EXPECT_EQ(sketch["sketchdata"], "stroke data");
    EXPECT_EQ(sketch["as_time"], "1709287200000");
    EXPECT_EQ(sketch["sub_id"], ANN_SUB);
    Json bad = ids;
    // Text that does not unescape to a JSON array is refused, whereas empty text is accepted.
    bad["sketchSaveData"] = "not escaped JSON";
    EXPECT_NE(refusedMessage("syncSketchData", bad), "");
}

TEST_F(CourseServerTest, priorityPreferencesAndLogs)
{
    startServer();
    const std::string email = SampleCourse::account().parentEmail;
    // The student ids go as one text with commas, and the reply holds one entry per student.
    Json priorities = succeed("check_lesson_priority", {{"parentEmail", email}, {"studentIDCol", "11,12"}});
    const Json& list = priorities["data"]["lessonCheckData"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["studentId"], ANN);
    // The inner list runs in course order across lessons and tests: lesson 1, lesson 2, then test
    // 1 at index 2.
    const Json& first = list[0]["lessonCheckData"][0];
    EXPECT_EQ(first["LTI"], L1);
    EXPECT_EQ(first["priority"], 1);
    EXPECT_EQ(first["isQuiz"], false);
    // Lesson 2 is followed by test 1.
    EXPECT_EQ(list[0]["lessonCheckData"][2]["LTI"], "QV.PC.Q01");

    std::string prefs = QVString::escape(R"({"wallpaper":"WP_OCEAN"})");
    succeed("save_preferences", {{"subscriptionID", std::to_string(BEN_SUB)}, {"pref", prefs},
                                 {"flashTimestamp", "1709287200000"}});
    Json account = succeed("getsubinfo", {{"parentEmail", email}, {"appVersion", "4.0.889"}, {"systemInfo", "t"}});
    for (const auto& sub : account["data"]["subscriptions"])
        if (sub["id"] == BEN_SUB) {
            // The preferences come back in the escaped form in which they were sent. Their stamp
            // was sent as text and comes back as a number.
            EXPECT_EQ(sub["app_prefs"], prefs);
            EXPECT_EQ(sub["app_sync"], 1709287200000.0);
        }

    Json log;
    // Each field gets a filler value, as only its presence matters here. Taking away one field,
    // client, is enough for a refusal.
    for (const char* key : {"logCode", "logDescription", "username", "parentEmail", "studentID", "subscriptionID",
                            "lti", "eventDate", "client"})
        log[key] = "x";
    succeed("send_debug_log", log);
    log.erase("client");
    EXPECT_NE(refusedMessage("send_debug_log", log), "");
    // The server is stopped before the test opens the store itself, so the two do not work on the
    // folder at the same time.
    EXPECT_EQ(_server.stop(), 0);
    ServerStore store(_dir.path());
    // One log, not two: the refused one left nothing behind.
    EXPECT_EQ(store.logCount(), 1);
}

} // namespace qv::courseserver::testing

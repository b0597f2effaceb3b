/*
 * Tests the Grade record from its creation through scoring, server lists, stored answers, stamps
 * and copying. Per-problem state lives in parallel strings with one character per problem: a
 * lesson has its practice part, a blank and then its graded part, while a test has graded problems
 * only. The helpers build a configuration and a new grade from it, in the order the grade needs.
 * Later tests set single fields on a bare Grade, to see one calculation at a time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "model/data/Grade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/Subscription.h"
#include "platform/codec/Json.h"
#include "testing/Debug.h"
#include "utils/QVString.h"

using namespace qv;

namespace {

// Builds a lesson configuration with a three-digit number in its identifier: 3 gives "L003" and 12
// gives "L012". The padding is meant for numbers from 1 to 99.
LessonInfoConfig lessonConfig(int lnum, int practice, int graded, std::string hints)
{
    LessonInfoConfig c;
    c.lnum = lnum;
    c.praxprobs = practice;
    c.lssnprobs = graded;
    c.lti = "QV.PC.L" + std::string(lnum < 10 ? "00" : "0") + std::to_string(lnum);
    c.hints = std::move(hints);
    return c;
}

// Builds a test configuration with a single-digit number and a hint for each problem. The practice
// count is left at its default, since a test has no practice part.
LessonInfoConfig quizConfig(int qnum, int count)
{
    LessonInfoConfig c;
    c.isQuiz = true;
    c.qnum = qnum;
    c.problemcount = count;
    c.lti = "QV.PC.Q0" + std::to_string(qnum);
    c.hints = std::string(static_cast<std::size_t>(count), 'H');
    return c;
}

// The configuration is copied first because createEmptyLessonData takes the length of the graded
// part from probstotal. Called earlier, it would size the strings for no configuration.
Grade newGrade(const LessonInfoConfig& config)
{
    Subscription sub;
    sub.id = 40;
    sub.student_id = 7;
    Grade g;
    g.copyFieldsFromLessonConfig(config);
    g.copyFieldsFromSubscription(sub);
    g.createEmptyLessonData(config.praxprobs);
    return g;
}

TEST(Grade, newLessonGradeHasPracticePartBlankAndGradedPart)
{
    const auto config = lessonConfig(12, 5, 12, "H_HHH HH_HHHHHHH_H");
    const Grade g = newGrade(config);
    EXPECT_FALSE(g.isQuiz);
    EXPECT_EQ(g.lnum, 12);
    EXPECT_EQ(g.qnum, 0);
    EXPECT_EQ(g.probstotal, 12);
    EXPECT_EQ(g.lti, "QV.PC.L012");
    EXPECT_EQ(g.sub_id, 40);
    EXPECT_EQ(g.student_id, 7);
    EXPECT_EQ(g.getLessonOrQuizNumber(), 12);
    // Five practice characters, the blank and twelve graded ones make 18, and every string has its
    // blank at position 5, so one position means the same problem in all of them.
    EXPECT_EQ(g.attempts, "00000 000000000000");
    EXPECT_EQ(g.attempts.size(), 18u);
    EXPECT_EQ(g.problems, "----- ------------");
    EXPECT_EQ(g.solutions, "----- ------------");
    // Each "H" of the configuration becomes "-", a hint not yet seen, and each "_" stays as the
    // sign that the problem has none.
    EXPECT_EQ(g.hints, "-_--- --_-------_-");
    EXPECT_EQ(g.newLessonHints, g.hints);
    EXPECT_EQ(g.lastmod, 0);
    EXPECT_EQ(g.locallastmod, 0);
    EXPECT_FALSE(g.checkAttempts(true));
    EXPECT_FALSE(g.checkAttempts(false));
}

TEST(Grade, newTestGradeHasNoBlank)
{
    const Grade g = newGrade(quizConfig(4, 10));
    EXPECT_TRUE(g.isQuiz);
    EXPECT_EQ(g.qnum, 4);
    EXPECT_EQ(g.lnum, 0);
    EXPECT_EQ(g.getLessonOrQuizNumber(), 4);
    EXPECT_EQ(g.attempts, "0000000000");
    EXPECT_EQ(g.problems, "----------");
    EXPECT_EQ(g.hints, "----------");
}

TEST(Grade, practiceCountOfEmptyLessonData)
{
    struct Case {
        int practice;
        const char* attempts;
    };
    // A count of 0 still leaves the blank in front, so the graded part is found the same way. A
    // count of -1 means the default of five, and so does leaving the argument out.
    for (const auto& c : {Case{0, " 000"}, Case{-1, "00000 000"}, Case{2, "00 000"}}) {
        Grade g;
        g.probstotal = 3;
        g.createEmptyLessonData(c.practice);
        EXPECT_EQ(g.attempts, c.attempts) << c.practice;
        EXPECT_EQ(g.problems.size(), g.attempts.size());
    }
    Grade defaulted;
    defaulted.probstotal = 1;
    defaulted.createEmptyLessonData();
    EXPECT_EQ(defaulted.attempts, "00000 0");
}

TEST(Grade, scoreRoundsHalvesUpAndCountsBonusPoints)
{
    struct Case {
        int correct, bonus, done, score;
    };
    // The score is 100 * (correct + bonus) / done, rounded: 1 of 8 is 12.5 and gives 13, 2 of 3
    // gives 67. Bonus points can lift it above 100, as 5 + 3 of 5 gives 160. With nothing done the
    // score is 0, whatever the other counts, which also avoids a division by zero.
    for (const auto& c : {Case{7, 2, 9, 100}, Case{0, 0, 0, 0}, Case{3, 4, 0, 0}, Case{1, 0, 3, 33},
             Case{1, 0, 8, 13}, Case{2, 0, 3, 67}, Case{5, 3, 5, 160}, Case{0, 0, 4, 0}}) {
        Grade g;
        g.probscorrect = c.correct;
        g.bonuspoints = c.bonus;
        g.probsdone = c.done;
        g.updateScore();
        EXPECT_EQ(g.score, c.score) << c.correct << "+" << c.bonus << " of " << c.done;
    }
}

TEST(Grade, scoreStaysWithinTheFieldForCountsBeyondTheBounds)
{
    Grade g;
    g.probscorrect = 2000000000;
    g.probsdone = 1;
    g.updateScore();
    // 100 * 2000000000 / 1 doesn't fit into 32 bits. The result is held at the nearest limit and
    // does not wrap to an unrelated score.
    EXPECT_EQ(g.score, std::numeric_limits<std::int32_t>::max());
    g.probscorrect = -2000000000;
    g.updateScore();
    EXPECT_EQ(g.score, std::numeric_limits<std::int32_t>::min());
}

TEST(Grade, serverListRefusesGradesBeyondTheCourseBounds)
{
    struct Case {
        const char* row;
        bool quiz;
        // A fault is the field name followed by the refused value, the way the debug message
        // writes it. Limits are checked after conversion, so the text "99" passes as a number.
        const char* fault; // empty: kept
    };
    const Case cases[] = {
        {R"({"lnum":1,"probstotal":10,"probsdone":4,"probscorrect":3,"bonuspoints":2})", false, ""},
        {R"({"lnum":1,"probstotal":400000000})", false, "probstotal 400000000"},
        {R"({"lnum":1,"probstotal":10,"probsdone":1,"probscorrect":2000000000})", false, "probscorrect 2000000000"},
        {R"({"lnum":1,"probsdone":-1})", false, "probsdone -1"},
        {R"({"lnum":1,"bonuspoints":100})", false, "bonuspoints 100"},
        {R"({"lnum":1000})", false, "lnum 1000"},
        {R"({"qnum":1000,"lnum":1})", true, "qnum 1000"},
        {R"({"qnum":3,"probstotal":"99"})", true, ""},
    };
    for (const auto& c : cases) {
        // The buffer is shared by the whole program, so it is emptied first; otherwise a message
        // from an earlier case could satisfy the search below.
        Debug::clearBuffer();
        const auto grades = Grade::fromServerList(Json::array({Json::parse(c.row)}), c.quiz);
        const std::string fault = c.fault;
        EXPECT_EQ(grades.size(), fault.empty() ? 1u : 0u) << c.row;
        if (!fault.empty()) {
            EXPECT_NE(Debug::getBuffer().find("refused: " + fault), std::string::npos) << Debug::getBuffer();
        }
    }

    // The rows around a refused one are kept, with their answers and stamps.
    const auto grades = Grade::fromServerList(Json::parse(R"([
        {"lnum":1,"probstotal":12,"lastmod":1700000000000,"answers":[{"problem":"P01","answer":"4"}]},
        5,
        {"lnum":2,"probstotal":400000000},
        {"lnum":3,"probstotal":12}])"), false);
    // Of the four entries, 5 is no object and the third has too many problems. Both are dropped
    // one by one, and the order of the others is kept.
    ASSERT_EQ(grades.size(), 2u);
    EXPECT_EQ(grades[0].lnum, 1);
    // The local stamp starts as the server's lastmod, so a freshly received grade does not look
    // changed on this device.
    EXPECT_EQ(grades[0].locallastmod, 1700000000000.0);
    // Answers are stored as escaped Json keyed by problem. Comparing the parsed values keeps the
    // test free of key order and spacing.
    EXPECT_EQ(Json::parse(QVString::unescape(grades[0].answerdata)), Json::parse(R"({"P01":"4"})"));
    EXPECT_EQ(grades[1].lnum, 3);
    EXPECT_TRUE(Grade::fromServerList(Json::object(), false).empty());
}

TEST(Grade, workValueAndCorrectCountReadTheStrings)
{
    Grade lesson;
    lesson.attempts = "12000 210";
    // The work value counts problems with at least one try, not the tries: "12000 210" has four
    // digits above 0, although they add up to 6.
    EXPECT_EQ(lesson.getWorkValue(), 4);
    lesson.problems = "CC--- CXC-I";
    // Only the part after the blank counts, so the two right practice answers are left out and
    // "CXC-I" gives 2.
    EXPECT_EQ(lesson.calculateProblemsCorrect(), 2);

    Grade quiz;
    quiz.isQuiz = true;
    quiz.problems = "CXCC";
    EXPECT_EQ(quiz.calculateProblemsCorrect(), 3);
    // The attempts string was never set here, so there is no work, although the problems string
    // shows results.
    EXPECT_EQ(quiz.getWorkValue(), 0);
}

TEST(Grade, checkAttemptsLooksAtOnePart)
{
    struct Case {
        bool quiz;
        const char* problems;
        bool practice;
        bool graded;
    };
    // An "I" counts as an attempt just as "C" and "X" do. A leading blank means an empty practice
    // part, and a test has none at all, so its "C" is found only when asking for the graded part.
    for (const auto& c : {Case{false, "C---- ------", true, false}, Case{false, "----- ---I--", false, true},
             Case{false, " X--", false, true}, Case{false, "", false, false}, Case{true, "--C-", false, true},
             Case{true, "----", false, false}}) {
        Grade g;
        g.isQuiz = c.quiz;
        g.problems = c.problems;
        EXPECT_EQ(g.checkAttempts(true), c.practice) << c.problems;
        EXPECT_EQ(g.checkAttempts(false), c.graded) << c.problems;
    }
}

TEST(Grade, answerDataFromServerKeepsTheLaterAnswer)
{
    Grade g;
    g.saveAnswerDataFromServer(Json::parse(
        R"([{"problem":"P01","answer":"12"},{"problem":"X2","answer":"a b"},{"problem":"P01","answer":"14"}])"));
    const Json stored = Json::parse(QVString::unescape(g.answerdata));
    EXPECT_EQ(stored, Json::parse(R"({"P01":"14","X2":"a b"})"));
    // "%7B" is an escaped "{", which shows that the text is stored in escaped form and not as bare
    // Json.
    EXPECT_EQ(g.answerdata.rfind("%7B", 0), 0u);

    // Null means the server sent no answers, and the stored ones stay. An empty list is a real
    // answer and clears them, as the next step shows.
    g.saveAnswerDataFromServer(Json());
    EXPECT_EQ(Json::parse(QVString::unescape(g.answerdata)), stored);

    g.saveAnswerDataFromServer(Json::array());
    EXPECT_EQ(QVString::unescape(g.answerdata), "{}");

    g.saveAnswerDataFromServer(Json::parse(
        R"([{"answer":"lost"},5,{"problem":7,"answer":"x"},{"problem":"P02","answer":3},{"problem":"P03"},{"problem":"P04","answer":"é −"}])"));
    const Json damaged = Json::parse(QVString::unescape(g.answerdata));
    // Entries without a textual problem name are skipped. The number 3 becomes the text "3", a
    // missing answer becomes empty, and letters beyond ASCII survive escaping and unescaping.
    EXPECT_EQ(damaged, Json::parse(R"({"P02":"3","P03":"","P04":"é −"})"));
}

TEST(Grade, lectureViewAndLocalChangesStampTheGrade)
{
    Grade g;
    EXPECT_FALSE(g.getLectureViewed());
    g.setLectureViewed(false);
    // The field holds 1 for viewed and 2 for not viewed, so it can't be read as a plain truth
    // value: 2 is non-zero and still means no.
    EXPECT_EQ(g.vl, 2);
    EXPECT_FALSE(g.getLectureViewed());
    g.lastmod = 5000;
    g.locallastmod = 5000;
    g.setLectureViewed(true);
    EXPECT_EQ(g.vl, 1);
    EXPECT_TRUE(g.getLectureViewed());
    EXPECT_EQ(g.lastmod, 1);
    // The local stamp comes from the clock in milliseconds, which has long been above 1.0e12. The
    // exact time can't be known here, so only the size is checked.
    EXPECT_GT(g.locallastmod, 1.0e12);
}

TEST(Grade, cloneCopiesStoredAndInMemoryFields)
{
    Grade g = newGrade(quizConfig(3, 4));
    g.isNewLesson = true;
    g.locallastmod = 1234;
    g.problems = "C-X-";
    g.answerdata = "%7B%7D";
    auto copy = g.clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->qnum, 3);
    EXPECT_TRUE(copy->isQuiz);
    EXPECT_TRUE(copy->isNewLesson);
    EXPECT_EQ(copy->locallastmod, 1234);
    // The copy must also carry what is kept only in memory. These hints were made by
    // createEmptyLessonData for four problems.
    EXPECT_EQ(copy->newLessonHints, std::optional<std::string>("----"));
    EXPECT_EQ(copy->problems, "C-X-");
    EXPECT_EQ(copy->answerdata, "%7B%7D");
    copy->problems = "CCCC";
    // The copy owns its strings, so working on it leaves the original grade as it was.
    EXPECT_EQ(g.problems, "C-X-");
}

TEST(Grade, fillsByFieldNameAndListsItsFieldsInTheTextForm)
{
    Grade g;
    g.setFieldsFromObject(Json::parse(
        R"({"id":9,"sub_id":40,"lnum":3,"problems":"C- X","lastmod":1700000000000,"qnum":2,"isQuiz":1,"nosuch":1})"));
    EXPECT_EQ(g.id, 9);
    EXPECT_EQ(g.sub_id, 40);
    EXPECT_EQ(g.problems, "C- X");
    EXPECT_EQ(g.qnum, 2);
    EXPECT_TRUE(g.isQuiz);
    const std::string text = g.toString();
    // The text form writes one "name: value" line per field in a fixed order, and includes fields
    // that were never filled, such as student_id.
    EXPECT_NE(text.find("id: 9\nsub_id: 40\nstudent_id: 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("problems: C- X\n"), std::string::npos);
}

} // namespace

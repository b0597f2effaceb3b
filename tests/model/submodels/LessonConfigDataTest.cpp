/*
 * Loads the configuration of lessons and quizzes from a test database and checks what can then be
 * looked up by label. The fixture writes the course tables, takes a new shared instance and points
 * it at the database. A test passes an entry to load(), which waits for the callback, and then
 * reads problems, lecture questions, bonus questions and the puzzle from that same instance. Each
 * load replaces what the one before it left, and several tests load twice to prove this. The key
 * helpers are checked last, without a database.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CourseTablesFixture.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/URIComponent.h"
#include "model/submodels/LessonConfigData.h"

using namespace qv;
using namespace qv::configtest;

namespace {

class LessonConfigDataTest : public CourseTablesFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the tables are saved through it. The instance is
        // destroyed before it is fetched, so a test does not begin with a lesson loaded elsewhere.
        CourseTablesFixture::SetUp();
        saveCourseTables();
        LessonConfigData::destroyInstance();
        data = LessonConfigData::getInstance();
        data->setLocalDB(db);
    }
    void TearDown() override
    {
        // This pointer shares ownership, so it is released before the instance is destroyed.
        // Otherwise the object would live on while the base fixture tears down the database it was
        // given.
        data.reset();
        LessonConfigData::destroyInstance();
        CourseTablesFixture::TearDown();
    }

    static LessonInfoConfig lesson(int lnum, int lectprobs, int thenbonus)
    {
        LessonInfoConfig e;
        e.lnum = lnum;
        e.lectprobs = lectprobs;
        e.thenbonus = thenbonus;
        return e;
    }
    // Turns the callback into a return value. If no callback comes while waitFor runs, the result
    // stays empty, and an empty optional equals neither true nor false, so a missing answer fails
    // both kinds of check.
    std::optional<bool> load(const LessonInfoConfig& entry)
    {
        std::optional<bool> result;
        data->loadAndNotify(entry, [&](bool ok) { result = ok; });
        waitFor([&] { return result.has_value(); });
        return result;
    }

    std::shared_ptr<LessonConfigData> data;
};

TEST_F(LessonConfigDataTest, aLessonsProblemsAreKeyedByTheirFrameLabels)
{
    EXPECT_FALSE(data->hasData());
    ASSERT_EQ(load(lesson(1, 2, 0)), true);
    EXPECT_TRUE(data->hasData());

    const PSProbConfig* a = data->getProbSetDataForLabel("practiceA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "TXT_NINPUT_FRACTION");
    EXPECT_EQ(a->lti, "QV.PC.L001.X1");
    const PSProbConfig* b = data->getProbSetDataForLabel("practiceB");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "MC_NCHOICE");
    EXPECT_EQ(URIComponent::decode(*b->choices), "p@q");
    const PSProbConfig* p3 = data->getProbSetDataForLabel("problem3");
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(p3->commutative, 1);
    EXPECT_EQ(data->getProbSetDataForLabel("problem1")->hint, "yes");
    EXPECT_EQ(URIComponent::decode(*data->getProbSetDataForLabel("problem1")->answer), "3/4");
    EXPECT_EQ(data->getProbSetDataForLabel("problem4"), nullptr);
    // Labels must match exactly: the number has no leading zero, so "problem01" does not find
    // problem 1.
    EXPECT_EQ(data->getProbSetDataForLabel("problem01"), nullptr);

    const LecProbConfig* lp2 = data->getLectureDataForLabel("LP2");
    ASSERT_NE(lp2, nullptr);
    EXPECT_EQ(lp2->name, "LC_CHOICE");
    EXPECT_EQ(lp2->commutative, 1);
    EXPECT_EQ(lp2->maxinput, "1");
    // The entry gave 2 for lectprobs, yet LP3 is found, so that number does not cut the lecture
    // rows off after the second.
    const LecProbConfig* lp3 = data->getLectureDataForLabel("LP3"); // the short row
    ASSERT_NE(lp3, nullptr);
    EXPECT_EQ(lp3->answer.value_or(""), "");
    EXPECT_TRUE(data->hasLectureProblems());

    EXPECT_EQ(data->getLessonOrQuizInfo().lti, "QV.PC.L001");
    EXPECT_FALSE(data->getLessonOrQuizInfo().isQuiz);
    EXPECT_EQ(data->getPuzzle(), (std::vector<double>{3, 10}));
    EXPECT_TRUE(data->getBonusRoundQuestions().empty());

    // Without lecture questions in the entry the lecture rows are not read.
    ASSERT_EQ(load(lesson(1, 0, 0)), true);
    EXPECT_EQ(data->getLectureDataForLabel("LP1"), nullptr);
    // This was true after the first load, so a load clears the earlier lecture rows even when it
    // reads none itself.
    EXPECT_FALSE(data->hasLectureProblems());
}

TEST_F(LessonConfigDataTest, bonusRoundTestsAndShortRows)
{
    ASSERT_EQ(load(lesson(2, 0, 1)), true);
    const auto& bonus = data->getBonusRoundQuestions();
    ASSERT_EQ(bonus.size(), 3u);
    EXPECT_EQ(bonus[0].pnum, 1); // in question order, not row order
    EXPECT_EQ(URIComponent::decode(*bonus[0].problem), "7+x+8");
    EXPECT_EQ(bonus[1].answer, "7");
    EXPECT_EQ(bonus[2].problem.value_or(""), "");
    // The short row "2|12" keeps the defaults and joins the damaged type row.
    const PSProbConfig* p12 = data->getProbSetDataForLabel("problem12");
    ASSERT_NE(p12, nullptr);
    EXPECT_EQ(p12->name, "");
    EXPECT_EQ(p12->answer.value_or(""), "");
    EXPECT_EQ(data->getProbSetDataForLabel("problem2")->commutative, 2);
    EXPECT_TRUE(data->getPuzzle().empty());

    LessonInfoConfig test;
    test.isQuiz = true;
    // For a quiz the number comes from qnum and not from lnum: with qnum 1 and lnum 2 the lti is
    // "QV.PC.Q01" and the reported number is 1.
    test.qnum = 1;
    test.lnum = 2;
    ASSERT_EQ(load(test), true);
    EXPECT_NE(data->getProbSetDataForLabel("problem1"), nullptr);
    EXPECT_NE(data->getProbSetDataForLabel("problem2"), nullptr);
    EXPECT_EQ(data->getProbSetDataForLabel("practiceA"), nullptr);
    // The lesson loaded just before had three bonus questions, and none of them may remain.
    EXPECT_TRUE(data->getBonusRoundQuestions().empty());
    EXPECT_TRUE(data->getLessonOrQuizInfo().isQuiz);
    EXPECT_EQ(data->getLessonOrQuizInfo().lti, "QV.PC.Q01");
    EXPECT_EQ(data->getLessonOrQuizInfo().getLessonOrQuizNumber(), 1);

    // A number without a configuration row: the defaults of an empty record.
    ASSERT_EQ(load(lesson(7, 1, 0)), true);
    EXPECT_EQ(data->getLessonOrQuizInfo().lti, "");
    EXPECT_EQ(data->getLectureDataForLabel("LP1"), nullptr);
}

TEST_F(LessonConfigDataTest, aFailedLoadLeavesNothingAndAReplacedCallbackIsNeverCalled)
{
    int first = 0, second = 0;
    data->loadAndNotify(lesson(1, 2, 0), [&](bool) { ++first; });
    // Started before the first load has answered, so this callback takes the place of the first
    // one.
    data->loadAndNotify(lesson(2, 0, 1), [&](bool) { ++second; });
    ASSERT_TRUE(waitFor([&] { return second > 0; }));
    // Keeps the loop running after the second answer to give a stray callback time to arrive. The
    // condition ends the wait early only when the expectations below are already broken.
    loop.runUntil([&] { return first > 0 || second > 1; }, 200);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    sql("DROP TABLE lssnprob");
    ASSERT_EQ(load(lesson(1, 2, 0)), false);
    // Lesson 2 was loaded successfully above, so a failed load also drops the data of the last
    // good one.
    EXPECT_FALSE(data->hasData());
    EXPECT_EQ(data->getProbSetDataForLabel("practiceA"), nullptr);
    EXPECT_EQ(data->getLectureDataForLabel("LP1"), nullptr);
}

TEST(LessonConfigKeys, practiceLettersAndNumbersWithoutZeros)
{
    // Letters count from 1, not 0: 1 gives A, and 5 gives E.
    EXPECT_EQ(LessonConfigData::practiceKey(1), "practiceA");
    EXPECT_EQ(LessonConfigData::practiceKey(5), "practiceE");
    EXPECT_EQ(LessonConfigData::problemKey(12), "problem12");
    EXPECT_EQ(LessonConfigData::lectureKey(3), "LP3");
}

} // namespace

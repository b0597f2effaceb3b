/*
 * Tests the list of problems that a lesson or test is worked through with. LessonGrade builds the
 * list from a Grade's strings and a configuration; selecting an index and calling an update method
 * then writes the result back into that same Grade. The entries are a snapshot, so a change made
 * directly to the Grade shows only after the list is rebuilt. Much of what is checked is the step
 * from list index to string position, which depends on the lecture entry in front and the blank
 * between the practice and graded parts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "platform/codec/Json.h"
#include "utils/QVString.h"

using namespace qv;

namespace {

// Lesson 12: 5 practice and 12 graded problems, a Bonus Round; problems 1
// and 2 and practice A allow a second try.
struct LessonFixture {
    // Configuration and grade are shared with the lesson, so a test can change either through
    // these pointers and then build a new list from the changed data.
    std::shared_ptr<LessonInfoConfig> config = std::make_shared<LessonInfoConfig>();
    std::shared_ptr<Grade> grade = std::make_shared<Grade>();
    std::shared_ptr<LessonGrade> lesson;

    // With quiz set, the count gives the problems of a test and there is no practice part;
    // otherwise it gives the graded problems beside five practice ones.
    explicit LessonFixture(bool quiz = false, int graded = 12)
    {
        config->isQuiz = quiz;
        if (quiz) {
            config->qnum = 4;
            config->problemcount = graded;
            config->lti = "QV.PC.Q04";
            config->hints = std::string(static_cast<std::size_t>(graded), 'H');
        } else {
            config->lnum = 12;
            config->praxprobs = 5;
            config->lssnprobs = graded;
            config->thenbonus = 3;
            config->lti = "QV.PC.L012";
            config->hints = "HHHHH " + std::string(static_cast<std::size_t>(graded), 'H');
            config->prax2Chances = std::vector<bool>{true, false, false, false, false};
            // The list is longer than the lesson, so positions past its last problem are simply
            // unused. Entries 0 and 1 belong to problems 1 and 2, which sit at list indexes 6 and
            // 7 when the lecture is shown.
            std::vector<bool> second(40, false);
            second[0] = second[1] = true;
            config->prob2Chances = second;
        }
        // The order matters: the empty strings are sized from the copied configuration, and the
        // lesson gets the grade once it is ready.
        grade->copyFieldsFromLessonConfig(*config);
        grade->createEmptyLessonData(config->praxprobs);
        lesson = std::make_shared<LessonGrade>("", "", std::nullopt, grade, config);
    }

    std::shared_ptr<ProblemDataCollection> list(bool withLecture = true)
    {
        // The first argument asks for a new list built from the grade as it is now. Without it the
        // lesson returns the list it already holds.
        return lesson->getProblemDataCollection(true, withLecture);
    }
};

TEST(ProblemDataCollection, lessonWithLectureLaysOutEntriesAndNavigatorItems)
{
    LessonFixture f;
    auto list = f.list();
    const auto& entries = list->getProblemData();
    // One lecture entry, five practice and twelve graded problems make 18. The lecture takes index
    // 0, so the grid of problems runs from 1 to 17.
    ASSERT_EQ(entries.size(), 18u);
    EXPECT_EQ(list->getFirstIndexForGrid(), 1);
    EXPECT_EQ(list->getLastIndexForGrid(), 17);

    EXPECT_EQ(entries[0]->getLabel(), "Lecture");
    // The lecture entry only holds a place: it is not a valid problem, and its -1 tries can't be
    // mistaken for a problem not yet tried.
    EXPECT_FALSE(entries[0]->isValid());
    EXPECT_EQ(entries[0]->field_attempts, -1);
    EXPECT_EQ(entries[1]->getLabel(), "Practice A (not graded)");
    // Practice problems are labelled with letters but identified by number, so B is "X2" in the
    // identifier and "practiceB" in the configuration.
    EXPECT_EQ(entries[2]->lti, "QV.PC.L012.X2");
    EXPECT_EQ(entries[2]->lessonConfigID, "practiceB");
    EXPECT_TRUE(entries[1]->hasSecondChance);
    EXPECT_FALSE(entries[2]->hasSecondChance);
    EXPECT_TRUE(entries[5]->isPracticeProblem);
    EXPECT_EQ(entries[6]->getLabel(), "Problem 1");
    EXPECT_FALSE(entries[6]->isPracticeProblem);
    // Graded problems start at index 6, so index 12 is problem 7.
    EXPECT_EQ(entries[12]->lti, "QV.PC.L012.P07");
    EXPECT_EQ(entries[12]->lessonConfigID, "problem7");
    EXPECT_EQ(entries[17]->getProblemIndex(), 17);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->getProblemIndex(), static_cast<int>(i));
        EXPECT_EQ(entries[i]->field_problems, "-");
        EXPECT_EQ(entries[i]->field_attempts, 0);
    }

    // The navigator gets its own list in the same order. Its typenum counts within each type, so
    // index 8 is problem 3, and the letter is null except for practice problems.
    const Json& navi = list->getProblemNaviProblemList();
    ASSERT_EQ(navi.size(), 18u);
    EXPECT_EQ(navi[0], Json::parse(R"({"label":"LECTURE","type":"lecture","typenum":-1,"practiceLetter":null,"framelabel":""})"));
    EXPECT_EQ(navi[2], Json::parse(R"({"label":"PRACTICEB","type":"practice","typenum":2,"practiceLetter":"B","framelabel":"practiceB"})"));
    EXPECT_EQ(navi[8], Json::parse(R"({"label":"PROBLEM 3","type":"problem","typenum":3,"practiceLetter":null,"framelabel":"problem3"})"));
}

TEST(ProblemDataCollection, withoutLectureAndForTests)
{
    LessonFixture f;
    auto list = f.list(false);
    ASSERT_EQ(list->getProblemData().size(), 17u);
    // Without the lecture every entry moves down by one, its problem index included, so problem 1
    // is at 5.
    EXPECT_EQ(list->getProblemData()[0]->getLabel(), "Practice A (not graded)");
    EXPECT_EQ(list->getProblemData()[5]->getLabel(), "Problem 1");
    EXPECT_EQ(list->getProblemData()[5]->getProblemIndex(), 5);

    LessonFixture quiz(true, 10);
    // The lecture is asked for but a test has none, so its ten problems start at index 0.
    auto qlist = quiz.list(true);
    ASSERT_EQ(qlist->getProblemData().size(), 10u);
    EXPECT_EQ(qlist->getFirstIndexForGrid(), 0);
    EXPECT_EQ(qlist->getLastIndexForGrid(), 9);
    EXPECT_EQ(qlist->getProblemData()[2]->lti, "QV.PC.Q04.P03");
    EXPECT_EQ(qlist->getProblemData()[2]->getProblemIndex(), 2);
    // Index 10 is one past the last problem, where a lesson could have its Bonus Round; a test has
    // no such place.
    EXPECT_FALSE(qlist->checkBonusRoundCase(10));
}

// The identifiers follow the scheme from the set's course and number, so a
// loosely written set identifier still gives the stored answers' usual keys;
// one the scheme can't read keeps its text as the stem.
TEST(ProblemDataCollection, problemIdentifiersFollowTheScheme)
{
    struct Case {
        std::string setId;
        std::string practice2, problem7;
    };
    for (const Case& c : {Case{"QV.PC.L012", "QV.PC.L012.X2", "QV.PC.L012.P07"},
             Case{"QV.pc.L12", "QV.PC.L012.X2", "QV.PC.L012.P07"},
             Case{"lesson-12", "lesson-12.X2", "lesson-12.P07"}}) {
        LessonFixture f;
        f.config->lti = c.setId;
        // Changing the configuration after the grade was made is enough, as the identifiers are
        // built along with the list. Without the lecture, entry 1 is practice B and entry 11 is
        // problem 7.
        auto entries = f.list(false)->getProblemData();
        ASSERT_EQ(entries.size(), 17u) << c.setId;
        EXPECT_EQ(entries[1]->lti, c.practice2) << c.setId;
        EXPECT_EQ(entries[11]->lti, c.problem7) << c.setId;
    }
}

TEST(ProblemDataCollection, selectionAndTheBonusRoundIndex)
{
    LessonFixture f;
    auto list = f.list();
    std::vector<bool> calls;
    // The callback is told whether the requested index means the Bonus Round, and it runs for
    // refused indexes too.
    auto record = [&](bool bonus) { calls.push_back(bonus); };

    list->setSelectedIndexForGrid(6, record);
    EXPECT_EQ(list->getSelectedIndexForGrid(), 6);
    // Index 18 is one past the last entry and stands for the Bonus Round. The callback gets true,
    // but the selection stays on 6 because no entry exists there.
    list->setSelectedIndexForGrid(18, record);
    EXPECT_EQ(list->getSelectedIndexForGrid(), 6);
    // Indexes outside the list leave the selection alone and report false, so the current problem
    // remains a real one.
    list->setSelectedIndexForGrid(25, record);
    list->setSelectedIndexForGrid(-1, record);
    EXPECT_EQ(list->getSelectedIndexForGrid(), 6);
    EXPECT_EQ(calls, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(list->getCurrentProblem()->getLabel(), "Problem 1");
    EXPECT_EQ(list->getProblemDataForGridIndex(18), nullptr);

    // The same index loses its meaning once the lesson has no Bonus Round, and the list sees this
    // without being rebuilt.
    f.config->thenbonus = 0;
    EXPECT_FALSE(list->checkBonusRoundCase(18));
}

TEST(ProblemDataCollection, selectedIndexMapsToStringPositionAcrossTheBlank)
{
    struct Case {
        bool withLecture;
        int index;
        std::size_t position;
    };
    // With the lecture, practice indexes lie one above their position, while graded ones match it,
    // since the lecture and the blank cancel out: 5 gives 4 and 6 gives 6. Without it, practice
    // indexes match and graded ones lie one below, so 16 gives 17.
    for (const auto& c : {Case{true, 1, 0}, Case{true, 3, 2}, Case{true, 5, 4}, Case{true, 6, 6}, Case{true, 17, 17},
             Case{false, 0, 0}, Case{false, 4, 4}, Case{false, 5, 6}, Case{false, 16, 17}}) {
        LessonFixture f;
        auto list = f.list(c.withLecture);
        list->setSelectedIndexForGrid(c.index);
        ASSERT_TRUE(list->updateCurrentProblem(true, true));
        std::string expected = "00000 000000000000";
        expected[c.position] = '1';
        EXPECT_EQ(f.grade->attempts, expected) << c.withLecture << " " << c.index;
        EXPECT_EQ(f.grade->problems[c.position], 'C');
    }
}

TEST(ProblemDataCollection, recordingResultsCountsEachGradedProblemOnce)
{
    // The first three values are passed to the update: whether the answer is right, whether second
    // tries are allowed, and whether the answer was shown. The rest is the expected state after
    // that step.
    struct Step {
        bool correct;
        bool allowed;
        bool shown;
        char mark;
        char tries;
        int done;
        int correctCount;
    };
    struct Case {
        const char* name;
        int index; // 6 and 7 allow a second try, 8 does not
        std::vector<Step> steps;
    };
    // "I" is wrong with a try left, and doesn't count as done yet. "X" is wrong and closed. A
    // problem enters the done count once, when it closes, so a right answer after "X" raises the
    // correct count but leaves done at 1. The tries digit stops at 2 even on a third answer.
    const std::vector<Case> cases = {
        {"wrong twice with a second try", 6, {{false, true, false, 'I', '1', 0, 0}, {false, true, false, 'X', '2', 1, 0}}},
        {"wrong then right", 6, {{false, true, false, 'I', '1', 0, 0}, {true, true, false, 'C', '2', 1, 1}}},
        {"right at once", 7, {{true, true, false, 'C', '1', 1, 1}}},
        {"no second try in the configuration", 8, {{false, true, false, 'X', '1', 1, 0}}},
        {"second tries switched off by the preference", 6, {{false, false, false, 'X', '1', 1, 0}}},
        {"answer shown after a first wrong try", 6, {{false, true, false, 'I', '1', 0, 0}, {false, true, true, 'X', '1', 1, 0}}},
        {"tries stop at two", 8, {{false, true, false, 'X', '1', 1, 0}, {false, true, false, 'X', '2', 1, 0},
                                   {true, true, false, 'C', '2', 1, 1}}},
    };
    for (const auto& c : cases) {
        LessonFixture f;
        auto list = f.list();
        list->setSelectedIndexForGrid(c.index);
        for (const auto& s : c.steps) {
            ASSERT_TRUE(list->updateCurrentProblem(s.correct, s.allowed, s.shown));
            // For graded problems in a list with the lecture, the index is also the string
            // position, so it can be used directly here.
            EXPECT_EQ(f.grade->problems[static_cast<std::size_t>(c.index)], s.mark) << c.name;
            EXPECT_EQ(f.grade->attempts[static_cast<std::size_t>(c.index)], s.tries) << c.name;
            EXPECT_EQ(f.grade->probsdone, s.done) << c.name;
            EXPECT_EQ(f.grade->probscorrect, s.correctCount) << c.name;
        }
        EXPECT_EQ(f.grade->lastmod, 1) << c.name;
        // One problem was worked on, so the work value is 1 however many tries it took.
        EXPECT_EQ(f.grade->work, 1) << c.name;
        EXPECT_FALSE(f.grade->lastwork.empty());
        // The guard mirrors the score rule for nothing done and keeps the division valid.
        EXPECT_EQ(f.grade->score, f.grade->probsdone ? 100 * f.grade->probscorrect / f.grade->probsdone : 0);
    }
}

TEST(ProblemDataCollection, practiceResultsNeverCountButCanCompleteAllAnswered)
{
    // Both graded problems are already closed, one right and one wrong, so only the practice part
    // is open and any change in the counts would have to come from it.
    LessonFixture f(false, 2);
    f.grade->problems = "----- CX";
    f.grade->attempts = "00000 11";
    f.grade->probsdone = 2;
    f.grade->probscorrect = 1;
    auto list = f.list();
    EXPECT_EQ(list->getProblemData().size(), 8u);
    for (int index = 1; index <= 5; ++index) {
        list->setSelectedIndexForGrid(index);
        // Practice B is answered wrongly on purpose: a closed wrong answer must count as answered
        // as well. The lesson is all answered only after the fifth practice problem.
        ASSERT_TRUE(list->updateCurrentProblem(index != 2, false));
        EXPECT_EQ(f.grade->probsdone, 2);
        EXPECT_EQ(f.grade->probscorrect, 1);
        EXPECT_EQ(f.grade->allAnswered, index == 5);
    }
    EXPECT_EQ(f.grade->problems, "CXCCC CX");
    EXPECT_EQ(f.grade->complete, 1);
    // One right of two graded gives 50; the five practice results are left out.
    EXPECT_EQ(f.grade->score, 50);
}

TEST(ProblemDataCollection, lastGradedProblemCompletesWhilePracticeIsOpen)
{
    LessonFixture f(false, 2);
    auto list = f.list();
    list->setSelectedIndexForGrid(6);
    list->updateCurrentProblem(true, true);
    EXPECT_EQ(f.grade->complete, 0);
    list->setSelectedIndexForGrid(7);
    list->updateCurrentProblem(false, true);
    // Problem 2 allows a second try, so its first wrong answer stays open as "I" and the lesson is
    // not complete.
    EXPECT_EQ(f.grade->problems, "----- CI");
    EXPECT_EQ(f.grade->complete, 0);
    list->updateCurrentProblem(false, true);
    // The second wrong answer closes the last graded problem. That completes the lesson, while
    // allAnswered also waits for the practice part, which is untouched.
    EXPECT_EQ(f.grade->complete, 1);
    EXPECT_FALSE(f.grade->allAnswered);
    EXPECT_EQ(f.grade->score, 50);
}

TEST(ProblemDataCollection, hasBeenAnsweredAndSecondChanceText)
{
    struct Case {
        const char* mark;
        int tries;
        bool second;
        bool answered;
        const char* used;
    };
    // An "I" with one try still waits for its second one, so it is not answered. A "-" with one
    // try and no second chance is, because the tries alone settle it. The text says "N/A" where no
    // second chance exists, and "Yes" once two tries were used.
    for (const auto& c : {Case{"I", 1, true, false, "No"}, Case{"X", 1, true, true, "No"}, Case{"-", 1, false, true, "N/A"},
             Case{"C", 1, true, true, "No"}, Case{"X", 2, true, true, "Yes"}, Case{"-", 0, false, false, "N/A"}}) {
        ProblemData p;
        p.field_problems = c.mark;
        p.field_attempts = c.tries;
        p.hasSecondChance = c.second;
        EXPECT_EQ(p.hasBeenAnswered(), c.answered) << c.mark << c.tries;
        EXPECT_EQ(p.usedSecondChance(), c.used);
    }
}

TEST(ProblemDataCollection, nextAndPreviousUnansweredSearch)
{
    // Entries 0..9 of a test: index 2, 5 and 8 still open ("-" or "I").
    LessonFixture f(true, 10);
    // "I" at 2 and "-" at 5 and 8 count as open. The string has no blank because this is a test,
    // so positions and indexes agree.
    f.grade->problems = "CCICC-CC-C";
    auto list = f.list();
    struct Case {
        bool next;
        int start, first, last, expected;
    };
    for (const auto& c : {
             Case{true, 10, 0, 9, 2}, // one past the last scans from the first
             Case{true, 3, 0, 9, 5},
             Case{true, 9, 0, 9, -1}, // the last alone, no wrap, though 2 is open
             Case{true, 8, 0, 8, 8},
             Case{true, 9, 0, 8, 2}, // past the end wraps to the first
             Case{true, 6, 0, 9, 8},
             Case{true, 4, 0, 0, -1}, // last index 0
             Case{false, 4, 0, 9, 2},
             Case{false, 1, 0, 9, 8}, // wraps from the first to the last
             Case{false, -1, 0, 9, -1}, // below the first
             Case{false, 5, 0, 0, -1},
         }) {
        // Both searches begin at the start index itself: from 8, with last 8, the result is 8. A
        // forward search beginning past the last index starts again at the first, and a backward
        // search that finds nothing down to the first goes on from the last.
        const int got = c.next ? list->getNextUnansweredInRange(c.start, c.first, c.last)
                               : list->getPrevUnansweredInRange(c.start, c.first, c.last);
        EXPECT_EQ(got, c.expected) << (c.next ? "next " : "prev ") << c.start << " " << c.first << ".." << c.last;
    }

    f.grade->problems = "CCCCCCCCCC";
    // The entries took their marks when the list was built, so the new string is seen only after
    // building it again.
    list = f.list();
    EXPECT_EQ(list->getNextUnansweredInRange(3, 0, 9), -1);
    EXPECT_EQ(list->getPrevUnansweredInRange(3, 0, 9), -1);
}

TEST(ProblemDataCollection, aLessonOfOnlyTheLectureHasNothingToSearch)
{
    LessonFixture f(false, 0);
    // The configuration still names five practice problems, but the list takes that number from
    // the grade's strings. Emptying those leaves the lecture as the only entry.
    f.grade->createEmptyLessonData(0);
    auto list = f.list();
    ASSERT_EQ(list->getProblemData().size(), 1u);
    // The range from 1 to 0 is empty, and both searches must report nothing without reading an
    // entry.
    EXPECT_EQ(list->getNextUnansweredInRange(1, 1, 0), -1);
    EXPECT_EQ(list->getPrevUnansweredInRange(-1, 1, 0), -1);
    EXPECT_FALSE(list->getCurrentProblem()->isValid());
    // The selected entry is the lecture, which has no position in the strings. Each update refuses
    // it with false and writes nothing, so even the stamp stays 0.
    EXPECT_FALSE(list->updateCurrentProblem(true, true));
    EXPECT_FALSE(list->updateHintSolution(true));
    EXPECT_FALSE(list->updateCurrentAnswer("1"));
    EXPECT_FALSE(list->deleteCurrentProblem());
    EXPECT_EQ(f.grade->lastmod, 0);
}

TEST(ProblemDataCollection, hintAndSolutionViewsChangeOnlyTheirMarks)
{
    LessonFixture f;
    auto list = f.list();
    list->setSelectedIndexForGrid(7);
    // The argument chooses the string: true marks the hint as viewed and false the solution, each
    // with a "V" at the problem's position.
    ASSERT_TRUE(list->updateHintSolution(true));
    ASSERT_TRUE(list->updateHintSolution(false));
    EXPECT_EQ(f.grade->hints[7], 'V');
    EXPECT_EQ(f.grade->solutions, "----- -V----------");
    // Looking at a hint or solution is neither an answer nor a change to be stamped, so counts and
    // lastmod stay as they were.
    EXPECT_EQ(f.grade->lastmod, 0);
    EXPECT_EQ(f.grade->probsdone, 0);
    // The list the lesson holds still shows the old mark, since only the grade was written; the
    // rebuilt one on the next line shows the new mark.
    EXPECT_EQ(f.lesson->getProblemDataCollection()->getProblemData()[7]->field_hints, "-");
    EXPECT_EQ(f.list()->getProblemData()[7]->field_hints, "V");
}

TEST(ProblemDataCollection, storedAnswersAccumulateAndSurviveARebuild)
{
    LessonFixture f;
    auto list = f.list();
    list->setSelectedIndexForGrid(2);
    ASSERT_TRUE(list->updateCurrentAnswer("3/4"));
    list->setSelectedIndexForGrid(12);
    ASSERT_TRUE(list->updateCurrentAnswer("x = 2"));
    EXPECT_EQ(list->getCurrentProblem()->userAnswer, "x = 2");
    // Answers are keyed by the last part of the identifier, "X2" or "P07", and saving the second
    // keeps the first.
    EXPECT_EQ(Json::parse(QVString::unescape(f.grade->answerdata)), Json::parse(R"({"X2":"3/4","P07":"x = 2"})"));

    auto rebuilt = f.list();
    // A new list starts with index 0 selected, so a caller who wants to stay on a problem has to
    // select it again.
    EXPECT_EQ(rebuilt->getSelectedIndexForGrid(), 0);
    EXPECT_EQ(rebuilt->getProblemData()[2]->userAnswer, "3/4");
    EXPECT_EQ(rebuilt->getAnswerDataForLTI("QV.PC.L012.P07"), "x = 2");
    // A problem without a stored answer gives an empty text, not an error.
    EXPECT_EQ(rebuilt->getAnswerDataForLTI("QV.PC.L012.P08"), "");
}

TEST(ProblemDataCollection, damagedStoredDataReadsAsNothingDone)
{
    LessonFixture f;
    f.grade->answerdata = "%7Bnot json";
    f.grade->attempts = "10"; // cut short before the blank: two practice problems, graded part missing
    f.grade->problems = "C";
    f.grade->hints.clear();
    auto list = f.list();
    // The two characters before the missing blank are taken as practice problems, and the twelve
    // graded ones come from the configuration: 1 + 2 + 12 = 15.
    ASSERT_EQ(list->getProblemData().size(), 15u);
    EXPECT_EQ(list->getProblemData()[1]->field_problems, "C");
    EXPECT_EQ(list->getProblemData()[2]->field_problems, "-");
    EXPECT_EQ(list->getProblemData()[3]->getLabel(), "Problem 1");
    EXPECT_EQ(list->getProblemData()[3]->field_problems, "-");
    EXPECT_EQ(list->getProblemData()[3]->field_attempts, 0);
    // Each string falls back to its own empty sign: "-" for results, 0 for tries and "_" for
    // hints, meaning no hint is offered.
    EXPECT_EQ(list->getProblemData()[3]->field_hints, "_");
    EXPECT_EQ(list->getProblemData()[3]->userAnswer, "");
    EXPECT_TRUE(list->getRawProblemsData().empty());

    list->setSelectedIndexForGrid(4);
    ASSERT_TRUE(list->updateCurrentProblem(false, false));
    // Index 4 is problem 2, at position 4 behind two practice characters and the blank. Writing it
    // restores the blank and fills the gaps, with "0" in attempts and "-" in problems, up to that
    // position only.
    EXPECT_EQ(f.grade->attempts, "10 01");
    EXPECT_EQ(f.grade->problems, "C- -X");
    auto rebuilt = f.list();
    EXPECT_EQ(rebuilt->getProblemData()[4]->field_problems, "X");
    EXPECT_EQ(rebuilt->getProblemData()[4]->field_attempts, 1);
}

TEST(ProblemDataCollection, shortStringsArePaddedWhenWritten)
{
    LessonFixture f;
    f.grade->attempts.clear();
    f.grade->problems.clear();
    auto list = f.list();
    // With no attempts string there is no practice part to count, so the lecture and twelve graded
    // problems remain. Five characters and a blank bring the practice problems back below.
    ASSERT_EQ(list->getProblemData().size(), 13u);
    f.grade->attempts = "00000 ";
    f.grade->problems = "-----";
    list = f.list();
    ASSERT_EQ(list->getProblemData().size(), 18u);
    list->setSelectedIndexForGrid(8);
    ASSERT_TRUE(list->updateCurrentProblem(true, true));
    EXPECT_EQ(f.grade->attempts, "00000 001");
    // The problems string lacked its blank. It is put in before the padding, so the mark lands at
    // position 8 as it does in attempts.
    EXPECT_EQ(f.grade->problems, "----- --C");
}

TEST(ProblemDataCollection, deletingAScoreLowersTheDoneCountOnlyForAClosedProblem)
{
    struct Case {
        const char* problems;
        const char* attempts;
        int done;
        int index;
        int doneAfter;
        int correctAfter;
    };
    // Deleting "C" or "X" takes one off the done count. An open "I" or "-" was never counted, a
    // practice result doesn't count either, and a count of 0 doesn't go negative. The correct
    // count is worked out anew from the string: in the fifth case it falls from 1 to 0 because no
    // "C" is there.
    for (const auto& c : {Case{"----- CXI", "00000 111", 2, 6, 1, 0}, Case{"----- CXI", "00000 111", 2, 7, 1, 1},
             Case{"----- CXI", "00000 111", 2, 8, 2, 1}, Case{"----- C--", "00000 100", 1, 7, 1, 1},
             Case{"----- X--", "00000 100", 0, 6, 0, 0}, Case{"C---- C--", "10000 100", 1, 1, 1, 1}}) {
        LessonFixture f(false, 3);
        f.grade->problems = c.problems;
        f.grade->attempts = c.attempts;
        f.grade->probsdone = c.done;
        f.grade->probscorrect = 1;
        f.grade->hints = "----- V--";
        auto list = f.list();
        list->setSelectedIndexForGrid(c.index);
        ASSERT_TRUE(list->deleteCurrentProblem());
        // Practice indexes lie one above their string position because of the lecture; graded ones
        // match it, as the blank makes up for the shift.
        const auto p = static_cast<std::size_t>(c.index <= 5 ? c.index - 1 : c.index);
        EXPECT_EQ(f.grade->problems[p], '-');
        EXPECT_EQ(f.grade->attempts[p], '0');
        EXPECT_EQ(f.grade->probsdone, c.doneAfter) << c.problems << " @" << c.index;
        EXPECT_EQ(f.grade->probscorrect, c.correctAfter) << c.problems << " @" << c.index;
        EXPECT_EQ(f.grade->hints, "----- V--");
        // Deleting counts as a change and stamps the grade, but it isn't work, so lastwork stays
        // empty. Hints already viewed stay viewed.
        EXPECT_EQ(f.grade->lastmod, 1);
        EXPECT_TRUE(f.grade->lastwork.empty());
    }
}

TEST(ProblemDataCollection, cloneWorksOutAResultWithoutTouchingTheGrade)
{
    LessonFixture f;
    f.lesson->preparedUserAnswer = "7";
    // The clone works on its own copy of the grade, so a result can be tried out before anything
    // is really recorded.
    auto clone = f.lesson->getProblemDataCollectionClone(true);
    clone->setSelectedIndexForGrid(6);
    ASSERT_TRUE(clone->updateCurrentProblem(false, true));
    EXPECT_EQ(clone->grade()->problems[6], 'I');
    EXPECT_NE(clone->grade(), f.grade);
    EXPECT_EQ(f.grade->problems, "----- ------------");
    // Making a clone doesn't leave a list behind in the lesson, which has not built one of its own
    // yet.
    EXPECT_EQ(f.lesson->getProblemDataCollection(), nullptr);
}

TEST(ProblemDataCollection, firstAnswerChecksOfTheLesson)
{
    struct Case {
        const char* attempts;
        bool first;
        bool none;
    };
    // The first answer means exactly one problem with exactly one try in the whole string,
    // practice included. A second try on the same problem, "200", is no longer the first, and
    // neither are single tries on two problems.
    for (const auto& c : {Case{"00000 000", false, true}, Case{"00000 100", true, false}, Case{"00000 200", false, false},
             Case{"10000 100", false, false}, Case{"01000 000", true, false}}) {
        LessonFixture f;
        f.grade->attempts = c.attempts;
        EXPECT_EQ(f.lesson->isFirstAnsweredQuestion(), c.first) << c.attempts;
        EXPECT_EQ(f.lesson->hasNoAnsweredQuestion(), c.none) << c.attempts;
    }
    // A lesson without grade and configuration answers no to both questions, since there is
    // nothing to judge, and gives no list even when asked to build one.
    LessonGrade empty;
    EXPECT_FALSE(empty.isFirstAnsweredQuestion());
    EXPECT_FALSE(empty.hasNoAnsweredQuestion());
    EXPECT_EQ(empty.getProblemDataCollection(true), nullptr);
}

} // namespace

/*
 * Pins small constant tables and the marking rules of Score, whose values other code depends on by
 * exact text or by position. The tests compare literal entries, and where two tables must agree
 * they index one with the constants of the other.
 */
#include <gtest/gtest.h>

#include "constants/ConfigTables.h"
#include "constants/Const.h"
#include "constants/CourseID.h"
#include "constants/CourseNumber.h"
#include "constants/Score.h"
#include "utils/QVLTI.h"

using namespace qv;

namespace {

TEST(Score, rawMarksAndChange)
{
    struct Case {
        const char* raw;
        const char* afterSet;
        const char* afterChange;
    };
    // Setting keeps only "C", "X" and "I" and turns all other text in the table into "I". Changing
    // then swaps "C" to "X" and takes the rest to "C", so "-" goes to "I" and then "C".
    const Case cases[] = {
        {"C", "C", "X"}, {"X", "X", "C"}, {"I", "I", "C"},
        {"-", "I", "C"}, // a problem never tried
        {"c", "I", "C"}, // marks are exact
        {"", "I", "C"},  {"CX", "I", "C"},
    };
    for (const auto& c : cases) {
        Score s;
        s.setFromRawValue(c.raw);
        EXPECT_EQ(s.result, c.afterSet) << c.raw;
        s.change();
        EXPECT_EQ(s.result, c.afterChange) << c.raw;
    }
    Score fresh;
    EXPECT_EQ(fresh.result, "");
    // A new Score holds an empty result, not "I", yet the first change still makes it "C".
    fresh.change();
    EXPECT_EQ(fresh.result, "C");
}

TEST(Const, lettersAreAFreshListOnEveryRead)
{
    auto letters = Const::LETTERS();
    ASSERT_EQ(letters.size(), 26u);
    EXPECT_EQ(letters.front(), "A");
    EXPECT_EQ(letters.back(), "Z");
    // Altering the returned list must not reach the next caller, so the first letter and the size
    // are read again below.
    letters[0] = "changed";
    letters.pop_back();
    EXPECT_EQ(Const::LETTERS().front(), "A");
    EXPECT_EQ(Const::LETTERS().size(), 26u);
    EXPECT_EQ(Const::PRACTICE_SET[0], 'A');
}

TEST(ConfigTables, downloadOrderPutsLectureProblemsAfterTestProblems)
{
    ASSERT_EQ(ConfigTables::all.size(), 13u);
    EXPECT_EQ(ConfigTables::all[0], "course");
    EXPECT_EQ(ConfigTables::all[7], "quizprob");
    EXPECT_EQ(ConfigTables::all[8], "lectprob");
    EXPECT_EQ(ConfigTables::all[12], "hintsound");
}

TEST(CourseFamily, identifierSchemeListsTheCodesInOrdinalOrder)
{
    // The CourseNumber values serve as indexes into COURSES, so reordering either side alone would
    // pair a course with another one's code.
    EXPECT_EQ(QVLTI::COURSES[CourseNumber::PreCalculus], CourseID::PreCalculus);
    EXPECT_EQ(QVLTI::COURSES[CourseNumber::Math3], CourseID::Math3);
    EXPECT_EQ(QVLTI::COURSES[CourseNumber::PreAlgebra], CourseID::PreAlgebra);
    EXPECT_EQ(QVLTI::COURSES[CourseNumber::Geometry], CourseID::Geometry);
}

} // namespace

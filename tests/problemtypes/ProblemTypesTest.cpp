/*
 * Checks which type names the factory can build, how the types score an answer text, and how a
 * type behaves when a student works on its panel. The scoring tests need no display: they put a
 * Problem into the shared slot of PSUtility, build the type with null pointers and pass
 * checkCorrect the box texts joined by @. The SubmitTest cases build a panel through the fixture,
 * type into it and watch the events that come out. In both, the problem has to be in the slot
 * before the type is made.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ProblemTypesKit.h"
#include "problemtypes/PS.h"
#include "problemtypes/TXT_PARENT.h"
#include "problemtypes/text/TXT_COORDINATE_FLEXI.h"

namespace qv {
namespace {

using problemtypeskit::TypeFixture;
using Group = ProblemClassFactory::Group;

// Must agree with the text group of the factory, so registering or removing a text type means
// changing this list and the total of 58 below. TXT_PARENT is not listed here; the test adds it.
const std::vector<std::string> TEXT_TYPES = {"TXT_1INPUT", "TXT_1INPUT_ANGLE", "TXT_1INPUT_COMMA", "TXT_1INPUT_LINE",
    "TXT_1INPUT_LINE_SEGMENT", "TXT_1INPUT_MIXED_LETTER", "TXT_1INPUT_PI", "TXT_1INPUT_ROMAN",
    "TXT_1INPUT_SIGNIFICANT", "TXT_1INPUT_SQUAREROOT", "TXT_2INPUT", "TXT_2INPUT_COLON", "TXT_2INPUT_COORDINATE",
    "TXT_2INPUT_COORDINATE_FLEXI", "TXT_2INPUT_CUSTOMTEXT", "TXT_2INPUT_EXPONENT", "TXT_2INPUT_FRACTION",
    "TXT_2INPUT_LINE_FRACTION", "TXT_2INPUT_REMAINDER", "TXT_2INPUT_REPEATING", "TXT_2INPUT_SQUAREROOT",
    "TXT_3INPUT", "TXT_3INPUT_COORDINATE_SQUAREROOT", "TXT_3INPUT_DENOM_POWER", "TXT_3INPUT_FRACTION_POWER",
    "TXT_3INPUT_LINEANGLE", "TXT_3INPUT_LINE_SEGMENT", "TXT_3INPUT_MIXEDNUMBER", "TXT_3INPUT_POWER_ISFRACTION",
    "TXT_3INPUT_SCIENTIFIC", "TXT_3INPUT_SQRT_ESTIMATE", "TXT_3INPUT_SQUAREROOT", "TXT_4INPUT_CUSTOMTEXT",
    "TXT_6INPUT_COORDINATE", "TXT_6INPUT_FRACTION", "TXT_COORDINATE_FLEXI", "TXT_NINPUT", "TXT_NINPUT_ADDITION",
    "TXT_NINPUT_ADDITION_MIXED", "TXT_NINPUT_AND", "TXT_NINPUT_BULLET", "TXT_NINPUT_COMMA", "TXT_NINPUT_CUSTFB",
    "TXT_NINPUT_CUSTOMTEXT", "TXT_NINPUT_DEGREE", "TXT_NINPUT_DOT", "TXT_NINPUT_FLEXI", "TXT_NINPUT_FRACTION_MIX",
    "TXT_NINPUT_MIXED_LETTER", "TXT_NINPUT_MONEY", "TXT_NINPUT_PAIR_RANDOM", "TXT_NINPUT_PLUS", "TXT_NINPUT_RANGE",
    "TXT_NINPUT_SIGNIFICANT", "TXT_NINPUT_SLOPE_FLEXI", "TXT_NINPUT_SQUAREROOT", "TXT_NINPUT_X"};

TEST(ProblemClassFactoryTest, buildsEveryTypedAnswerTypeByPrefixAndName)
{
    ProblemClassFactory factory;
    std::vector<std::string> expected = TEXT_TYPES;
    expected.push_back("TXT_PARENT");
    // Whole vectors are compared, so the list has to be in the sorted order that registeredNames
    // returns.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected.size(), 58u);
    EXPECT_EQ(factory.registeredNames(Group::Text), expected);
    EXPECT_EQ(factory.registeredNames(Group::Mixed),
        (std::vector<std::string>{"MIX_2FRACTION", "MIX_FRACTION_EXCLUSIVE", "MIX_MC_1INPUT", "MIX_MC_1INPUT_EXCLUSIVE",
            "MIX_MC_1INPUT_EXCLUSIVE1", "MIX_MC_1INPUT_EXCLUSIVE2", "MIX_MC_2FRACTION", "MIX_MC_2INPUT_EXCLUSIVE",
            "MIX_MC_6INPUT_COORDINATE", "MIX_MC_COORDINATE", "MIX_MC_FRACTION", "MIX_MC_MONEY", "MIX_MC_MULTIPLE",
            "MIX_MC_WHOLENUM", "MIX_NOT_REDUCIBLE", "MIX_PARENT", "MIX_PROOF", "MIX_TIME"}));

    // The slot must be empty for the case without a configuration; a problem left in it would give
    // the types something to score.
    PSUtility::setProblemData(nullptr);
    for (const std::string& name : expected) {
        auto make = factory.createClass(name);
        // ASSERT and not EXPECT, because the next line dereferences make.
        ASSERT_TRUE(make.has_value()) << name;
        auto type = (*make)(nullptr, nullptr, true);
        ASSERT_NE(type, nullptr) << name;
        // Without a panel or a configuration the type waits in the null state and still scores.
        EXPECT_FALSE(type->hasUserElements()) << name;
        type->init();
        type->lock();
        // The score is not checked in this loop. What counts is that each call gets by without a
        // panel and that the answer comes back unchanged.
        type->setUserAnswer("1@2");
        type->checkCorrect("1@2");
        EXPECT_EQ(type->serializeUserAnswer(), "1@2") << name;
        type->dispose();
    }
    EXPECT_TRUE(factory.createClass("MIX_2FRACTION").has_value());
    // The choice base builds as a type of its own, like the text and mixed bases.
    EXPECT_EQ(factory.registeredNames(Group::Choice),
        (std::vector<std::string>{"MC_2CHOICE", "MC_2INPUT", "MC_2SEPARATE", "MC_NCHOICE", "MC_NCHOICE_TAB",
            "MC_NINPUT", "MC_PARENT"}));
    auto base = factory.createClass("MC_PARENT");
    ASSERT_TRUE(base.has_value());
    EXPECT_NE((*base)(nullptr, nullptr, true), nullptr);
}

TEST(ProblemClassFactoryTest, namesWithoutARegisteredTypeGiveNone)
{
    ProblemClassFactory factory;
    // The group follows the prefix, the name must match exactly, and case counts.
    for (const char* name : {"txt_ninput", "TXT_NINPUT ", "TXT_NINPUT_COORD", "MC_NOT_A_TYPE", "MIX_NOT_A_TYPE",
             "NINPUT", "", "TXT_2FRACTION", "MIX_1INPUT"})
        EXPECT_FALSE(factory.createClass(name).has_value()) << name;
    // The constant has a longer name than its value, and the value is one of the names refused
    // above.
    EXPECT_EQ(PS::TXT_NINPUT_COORDINATE_FLEXI, "TXT_NINPUT_COORD");
    // Names of the table that no text type bears.
    int unregistered = 0;
    // Only names that start with TXT are counted. The total of 15 changes when a type is
    // registered under one of them, or when the table gains a TXT name without a type.
    for (std::string_view name : PS::NAMES) {
        if (name.substr(0, 3) == "TXT" && !factory.createClass(name))
            ++unregistered;
    }
    EXPECT_EQ(unregistered, 15);
}

struct ScoreCase {
    const char* type;
    // JSON text as stored. Inside a part, | separates accepted alternatives, / a fraction that
    // takes two boxes, and # stands before the allowed distance.
    const char* answer;
    // Empty for none. TXT_NINPUT_CUSTFB reads its rules from here: with exchangeableGroups of 1,2
    // the answer 5@4@6 is right for 4, 5 and 6, as the first two boxes may swap. With a dollar
    // sign in fbFormat, 4.60 is accepted and 4.6 is not.
    const char* choices;
    // With 1, TXT_NINPUT and TXT_NINPUT_DEGREE accept the values in another box order: 60@30 is
    // then right for 30 and 60.
    int commutative;
    // Box texts joined by @ in box order. A trailing @ stands for an empty last box, as in 0.25@.
    const char* student;
    int score;
};

// Types differ in what may change places. TXT_NINPUT_PLUS takes 5@3 for 3 and 5 without the
// commutative flag. TXT_NINPUT_PAIR_RANDOM lets whole pairs move, so 3@4@1@2 is right for 1,2 and
// 3,4, but 2@1@3@4 turns a pair round and scores 0. TXT_4INPUT_CUSTOMTEXT does the opposite:
// values swap inside a pair, but the pairs stay. TXT_6INPUT_COORDINATE holds the first point in
// place and lets the other two swap.
TEST(ProblemTypesScoreTest, eachTypeScoresRightAndWrongAnswersByItsRule)
{
    const std::string pi = "\u03C0";
    const std::string piEscape = "\\u03C0";
    const std::string answer3pi = "3" + piEscape;
    // Some types compare values and others the written form. TXT_PARENT takes 07 for 7, but
    // TXT_NINPUT_SIGNIFICANT refuses 1.5 for 1.50, and a fraction must match as given, so 2@4 is
    // wrong for 1 and 2. For 4.5#0.1 the answer 4.6 is still right and 4.65 is not. In
    // TXT_NINPUT_MONEY the distance alone does not decide: for 2.5#0.1, 2.45 lies closer than 2.6,
    // yet 2.45 scores 0 and 2.6 scores 1.
    const ScoreCase cases[] = {
        {"TXT_PARENT", "[\"7\"]", "", 0, "07", 1},
        {"TXT_1INPUT", "[\"1000\"]", "", 0, "1,000", 1},
        {"TXT_1INPUT", "[\"0\"]", "", 0, "", 0},
        {"TXT_NINPUT", "[\"2|-2\",\"3\"]", "", 0, "-2@3", 1},
        {"TXT_NINPUT", "[\"2|-2\",\"3\"]", "", 0, "3@2", 0},
        {"TXT_NINPUT", "[\"2|-2\",\"3\"]", "", 1, "3@-2", 1},
        {"TXT_NINPUT", "[\"x|y\",\"3\"]", "", 0, "Y@3", 1},
        {"TXT_NINPUT", "[\"3x\"]", "", 0, "3x+1", 0},
        {"TXT_NINPUT", "[\"1|2\",\"1\"]", "", 1, "1@2", 1},
        {"TXT_NINPUT_PLUS", "[\"3\",\"5\"]", "", 0, "5@3", 1},
        {"TXT_NINPUT_PLUS", "[\"3\",\"5\"]", "", 0, "4@3", 0},
        {"TXT_NINPUT_FLEXI", "[\"1/2\",\"3\"]", "", 0, "1@2@3", 1},
        {"TXT_NINPUT_FLEXI", "[\"1/2\",\"3\"]", "", 0, "2@4@3", 0},
        {"TXT_NINPUT_MONEY", "[\"2.5\"]", "", 0, "2.50", 1},
        {"TXT_NINPUT_MONEY", "[\"2.5\"]", "", 0, "2.5", 0},
        {"TXT_NINPUT_MONEY", "[\"2\"]", "", 0, "2.00", 1},
        {"TXT_NINPUT_MONEY", "[\"2.5#0.1\"]", "", 0, "2.45", 0},
        {"TXT_NINPUT_MONEY", "[\"2.5#0.1\"]", "", 0, "2.6", 1},
        {"TXT_NINPUT_MIXED_LETTER", "[\"a|apple\",\"b|ball\"]", "", 0, "APPLE@b", 1},
        {"TXT_NINPUT_RANGE", "[\"3.14#0.01\"]", "", 0, "3.16", 0},
        {"TXT_NINPUT_DOT", "[\"2\",\"5\"]", "", 0, "5@2", 1},
        {"TXT_NINPUT_SIGNIFICANT", "[\"1.50\"]", "", 0, "1.5", 0},
        {"TXT_NINPUT_DEGREE", "[\"30\",\"60\"]", "", 0, "60@30", 0},
        {"TXT_NINPUT_DEGREE", "[\"30\",\"60\"]", "", 1, "60@30", 1},
        {"TXT_NINPUT_FRACTION_MIX", "[\"1\",\"2\",\"3\",\"4\"]", "", 0, "3@4@1@2", 1},
        {"TXT_NINPUT_PAIR_RANDOM", "[\"1,2\",\"3,4\"]", "", 0, "3@4@1@2", 1},
        {"TXT_NINPUT_PAIR_RANDOM", "[\"1,2\",\"3,4\"]", "", 0, "2@1@3@4", 0},
        {"TXT_NINPUT_AND", "[\"1\",\"2\"]", "", 0, "2@1.0", 1},
        {"MIX_2FRACTION", "[\"1/2\",\"3/4\"]", "", 0, "3@4@1@2", 1},
        {"MIX_2FRACTION", "[\"1/2\",\"3/4\"]", "", 0, "2@4@3@4", 0},
        {"TXT_1INPUT_ANGLE", "[\"ABC\",\"a\"]", "", 0, "cba", 1},
        {"TXT_1INPUT_ANGLE", "[\"ABC\",\"a\"]", "", 0, "ACB", 0},
        {"TXT_1INPUT_COMMA", "[\"12,500\"]", "", 0, "12500", 0},
        {"TXT_1INPUT_COMMA", "[\"12,500\"]", "", 0, "12,500", 1},
        {"TXT_1INPUT_SIGNIFICANT", "[\"0.50\"]", "", 0, "0.5", 0},
        {"TXT_1INPUT_PI", "", "", 0, "", 0},
        {"TXT_1INPUT_LINE", "[\"AB\"]", "", 0, "BA", 1},
        {"TXT_1INPUT_MIXED_LETTER", "[\"2x|x2\"]", "", 0, "X2", 1},
        {"TXT_2INPUT_FRACTION", "[\"1\",\"2\"]", "", 0, "2@4", 0},
        {"TXT_2INPUT_LINE_FRACTION", "[\"AB\",\"CD\"]", "", 0, "BA@dc", 1},
        {"TXT_2INPUT_REPEATING", "[\"0.1666\",\"6\"]", "", 0, "0.1666@", 0},
        {"TXT_2INPUT_REPEATING", "[\"0.25\"]", "", 0, "0.25@", 1},
        {"TXT_2INPUT_COORDINATE_FLEXI", "[\"3/4\",\"2\"]", "", 0, "3@4@2.0", 1},
        {"TXT_2INPUT_COORDINATE_FLEXI", "[\"3/4\",\"2\"]", "", 0, "6@8@2", 0},
        {"TXT_2INPUT_SQUAREROOT", "[\"3\",\"5\",\"i\"]", "", 0, "3@5", 1},
        {"TXT_3INPUT_SCIENTIFIC", "[\"3.2\",\"10\",\"5\"]", "", 0, "3.20@10@5", 0},
        {"TXT_3INPUT_SQRT_ESTIMATE", "[\"2\",\"5\",\"4.5#0.1\"]", "", 0, "2@5@4.6", 1},
        {"TXT_3INPUT_SQRT_ESTIMATE", "[\"2\",\"5\",\"4.5#0.1\"]", "", 0, "2@5@4.65", 0},
        {"TXT_3INPUT_LINE_SEGMENT", "[\"AB\",\"CD\",\"EF\"]", "", 0, "FE@ab@CD", 1},
        {"TXT_3INPUT_COORDINATE_SQUAREROOT", "[\"2\",\"3\",\"5\",\"r\"]", "", 0, "2@3@5", 1},
        {"TXT_4INPUT_CUSTOMTEXT", "[\"2\",\"3\",\"5\",\"7\"]", "", 0, "3@2@7@5", 1},
        {"TXT_4INPUT_CUSTOMTEXT", "[\"2\",\"3\",\"5\",\"7\"]", "", 0, "5@7@2@3", 0},
        {"TXT_6INPUT_COORDINATE", "[\"(0,0)\",\"(3,4)\",\"(-3,4)\"]", "", 0, "0@0@-3@4@3@4", 1},
        {"TXT_6INPUT_COORDINATE", "[\"(0,0)\",\"(3,4)\",\"(-3,4)\"]", "", 0, "0.0@0@3@4@-3@4", 1},
        {"TXT_6INPUT_COORDINATE", "[\"(0,0)\",\"(3,4)\",\"(-3,4)\"]", "", 0, "3@4@0@0@-3@4", 0},
        {"TXT_COORDINATE_FLEXI", "[\"1/2\",\"3\"]", "", 0, "1@2@3.0", 1},
        {"TXT_NINPUT_CUSTFB", "[\"3.14\",\"2.5\"]", "{\"round\":true,\"fbFormat\":\"#Q[1]; #Q[2]\"}", 0, "3.142@2.5", 0},
        {"TXT_NINPUT_CUSTFB", "[\"3.14\",\"2.5\"]", "{\"round\":true,\"fbFormat\":\"#Q[1]; #Q[2]\"}", 0, "3.14@2.50", 1},
        {"TXT_NINPUT_CUSTFB", "[\"4.5#0.25\"]", "{\"fbFormat\":\"$#Q[1]\"}", 0, "4.60", 1},
        {"TXT_NINPUT_CUSTFB", "[\"4.5#0.25\"]", "{\"fbFormat\":\"$#Q[1]\"}", 0, "4.6", 0},
        {"TXT_NINPUT_CUSTFB", "[\"4\",\"5\",\"6\"]", "{\"exchangeableGroups\":[\"1,2\"],\"fbFormat\":\"#Q[1]\"}", 0, "5@4@6", 1},
        {"TXT_NINPUT_CUSTFB", "[\"No solution\"]", "{\"buttons\":[\"No solution\"],\"fbFormat\":\"#Q[1]\"}", 0, "No solution", 1},
    };
    ProblemClassFactory factory;
    for (const ScoreCase& c : cases) {
        // Each row replaces the problem in the slot before its type is made, so no row depends on
        // the one before it.
        PSUtility::setProblemData(TypeFixture::problem(c.type, c.answer, c.choices, c.commutative));
        auto type = (*factory.createClass(c.type))(nullptr, nullptr, true);
        EXPECT_EQ(type->checkCorrect(c.student), c.score) << c.type << " " << c.answer << " : " << c.student;
        type->dispose();
    }

    // Pi: the normal form of the expected answer, compared as text.
    for (auto [expected, student, score] : std::vector<std::tuple<std::string, std::string, int>>{
             {answer3pi, "3" + pi, 1}, {answer3pi, "3.0" + pi, 0}, {answer3pi, pi + "3", 0}, {piEscape, pi, 1},
             {piEscape, "1" + pi, 0}, {"4" + pi, "4" + pi + "4" + pi, 0}}) {
        // The expected text is pasted into a JSON string, so a row may give pi as a JSON escape or
        // as the letter itself; both decode to the same text.
        PSUtility::setProblemData(TypeFixture::problem("TXT_1INPUT_PI", "[\"" + expected + "\"]"));
        auto type = (*factory.createClass("TXT_1INPUT_PI"))(nullptr, nullptr, true);
        EXPECT_EQ(type->checkCorrect(student), score) << expected << " : " << student;
        type->dispose();
    }
    PSUtility::setProblemData(nullptr);
}

// A repeated answer gets its score from the earlier run: the second 1@2 leaves the count at 1, and
// 1@3 raises it to 2.
TEST(ProblemTypesScoreTest, theRuleRunsOncePerDistinctAnswer)
{
    PSUtility::setProblemData(TypeFixture::problem("TXT_NINPUT", "[\"1\",\"2\"]"));
    // ruleRuns and answerParts are read from the concrete class, so create is used here; a type
    // from the factory would need a cast.
    auto type = TXT_PARENT::create<TXT_PARENT>(nullptr, nullptr);
    EXPECT_EQ(type->checkCorrect("1@2"), 1);
    EXPECT_EQ(type->checkCorrect("1@2"), 1);
    EXPECT_EQ(type->ruleRuns(), 1);
    EXPECT_EQ(type->checkCorrect("1@3"), 0);
    EXPECT_EQ(type->ruleRuns(), 2);
    EXPECT_EQ(type->checkCorrect(""), 0);
    // An empty answer counts as one empty part, not as an empty list.
    EXPECT_EQ(type->answerParts(), std::vector<std::string>{""});
    PSUtility::setProblemData(nullptr);
}

TEST(ProblemTypesCardTest, coordinateListsNumberOnePlaceholderPerBox)
{
    ProblemClassFactory factory;
    // Makes a new type for each answer, because the template depends on the problem in the slot at
    // that time.
    auto templateOf = [&factory](const char* answer) {
        PSUtility::setProblemData(TypeFixture::problem("TXT_COORDINATE_FLEXI", answer));
        auto type = (*factory.createClass("TXT_COORDINATE_FLEXI"))(nullptr, nullptr, true);
        // The cast is unchecked and holds only because the factory was asked for exactly this
        // type.
        return static_cast<TXT_COORDINATE_FLEXI&>(*type).getCoordFormat();
    };
    // Four values make two points, and the numbering runs on, so the second point starts at 3. The
    // space at the end is part of the expected text.
    EXPECT_EQ(templateOf("[\"1\",\"2\",\"3\",\"4\"]"), "(#Q[1] , #Q[2]) , (#Q[3] , #Q[4]) ");
    // A fraction takes two boxes, so its values all find a placeholder.
    EXPECT_EQ(templateOf("[\"1/2\",\"3\"]"), "(#F[#Q[1]/#Q[2]] , #Q[3]) ");
    PSUtility::setProblemData(nullptr);
}

// The name has to match as a whole: L or Q, a number, then user with a small or capital u, and
// something behind it. A missing number, a missing ending, a trailing space or path text on either
// side makes it fail.
TEST(TXT_PARENTTest, onlyPanelNamesOfThePatternAreLookedUp)
{
    for (const char* name : {"L12_user4", "Q3_user12", "L1_userA", "L2_User3"})
        EXPECT_TRUE(TXT_PARENT::isPanelName(name)) << name;
    for (const char* name : {"", "L12_user", "L12_user4/../x", "../L1_user1", "X1_user1", "L1_user1 ", "L_user1",
             "L1_useradmin;rm"})
        EXPECT_FALSE(TXT_PARENT::isPanelName(name)) << name;
}

struct SubmitTest : TypeFixture {};

// Follows one panel through three submits: the empty box is refused, the misused comma brings a
// warning, and the unchanged answer is then scored. The order matters, since each step starts from
// the texts that the last one left in the boxes.
TEST_F(SubmitTest, aTypedAnswerIsRefusedWarnedOnceThenScored)
{
    IProblemSet& t = build("TXT_NINPUT", "[\"1000\",\"7\",\"3\"]", "ProblemPanel3");
    ASSERT_TRUE(t.hasUserElements());
    t.init();
    EXPECT_EQ(stage->focus(), box(1).get());

    // Box 1 already has a misused comma while box 2 is empty. The empty box is reported first, and
    // the comma gets its warning only when every box is filled.
    typeInto({"1,00", "", "3"});
    tapGo();
    // ASSERT stops the test before an index into a list that is too short.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "ERROR_ANSWER");
    EXPECT_EQ(sent[0].label, "PS_NO_INPUT_TXT");
    // A refused submit leaves the typed texts in place.
    EXPECT_EQ(box(1)->text(), "1,00");
    EXPECT_EQ(box(3)->text(), "3");

    // Only box 2 is typed now; 1,00 and 3 are still there from the first try.
    typeInto({"", "7"});
    tapGo();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].type, "COMMA_WARNING");
    EXPECT_EQ(sent[1].label, "PS_COMMA_WARNING");

    // The same answer again is scored: commas misused are wrong.
    tapGo();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].type, "SUBMIT_ANSWER");
    EXPECT_EQ(sent[2].score, 0);
    // The stored answer keeps the comma as it was typed.
    EXPECT_EQ(t.serializeUserAnswer(), "1,00@7@3");
    // The input is closed after a scored submit.
    EXPECT_FALSE(box(1)->editable());
}

TEST_F(SubmitTest, aRightAnswerScoresOneAndIsStoredAsText)
{
    IProblemSet& t = build("TXT_NINPUT_PLUS", "[\"0.5\",\"1,000\"]", "ProblemPanel2");
    t.init();
    // The values go in the opposite order to the expected ones, which this type accepts. The
    // spaces are trimmed and .5 gains its zero, as the stored answer below shows.
    typeInto({" 1,000 ", ".5"});
    // Enter submits from a native box.
    input.keyDown(platform::KeyCodes::ENTER);
    input.keyUp(platform::KeyCodes::ENTER);
    // Pressing and releasing Enter together give a single submit.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "SUBMIT_ANSWER");
    EXPECT_EQ(sent[0].score, 1);
    // The student answer is stored in box order, while the correct answer keeps the order of the
    // record.
    EXPECT_EQ(t.serializeUserAnswer(), "1,000@0.5");
    EXPECT_EQ(t.serializeCorrectAnswer(), "0.5@1,000");
}

TEST_F(SubmitTest, aBusyNotecardIgnoresTheSubmit)
{
    IProblemSet& t = build("TXT_1INPUT", "[\"4\"]", "ProblemPanel1");
    bool busy = true;
    // The checker reads busy by reference, so changing the variable below is enough and no new
    // checker has to be set.
    t.setPlayingChecker([&busy] { return busy; });
    t.init();
    typeInto({"4"});
    tapGo();
    // A busy card sends nothing at all, not even an error event, and the 4 stays in the box for
    // the next tap.
    EXPECT_TRUE(sent.empty());
    busy = false;
    tapGo();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].score, 1);
}

TEST_F(SubmitTest, storedAnswersRestoreIntoTheBoxes)
{
    IProblemSet& t = build("TXT_NINPUT", "[\"1\",\"2\",\"3\"]", "ProblemPanel3");
    t.lock();
    // Four values meet three boxes: the fourth has no place and is missing from the working
    // answer. Restoring also works on a locked panel, whose button is hidden.
    t.setUserAnswer("4@5@6@7");
    EXPECT_EQ(box(1)->text(), "4");
    EXPECT_EQ(box(3)->text(), "6");
    EXPECT_FALSE(panel->childByName("button1")->visible());
    EXPECT_EQ(t.getWorkingAnswer(), "4@5@6");

    t.init();
    // One value for three boxes empties the others, so the 5 from the first restore is gone from
    // box 2.
    t.setUserAnswer("8", true);
    EXPECT_EQ(box(1)->text(), "8");
    EXPECT_EQ(box(2)->text(), "");
    EXPECT_TRUE(panel->childByName("button1")->visible());
    // Scoring goes by the text passed in, not by the 8 that box 1 shows.
    EXPECT_EQ(t.checkCorrect("1@2@3"), 1);
}

TEST_F(SubmitTest, aFullBoxMovesTheCursorToTheNextEmptyOne)
{
    IProblemSet& t = build("TXT_NINPUT", "[\"12\",\"7\"]", "ProblemPanel2");
    // The first box holds two characters at most as typed from the keypad.
    PSUtility::getProblemData()->cursorArray = {2, 1};
    // The limits are in place before init, which then puts the focus into box 1.
    t.init();
    input.textInput("1");
    EXPECT_EQ(stage->focus(), box(1).get());
    // The second character reaches the limit of 2, and that moves the focus; one character was not
    // enough.
    input.textInput("2");
    EXPECT_EQ(stage->focus(), box(2).get());
}

TEST_F(SubmitTest, upperCaseTypesTurnLettersToCapitals)
{
    IProblemSet& t = build("TXT_1INPUT_LINE", "[\"AB\"]", "ProblemPanel1");
    t.init();
    // Lifting the restriction after init lets letters in, whatever limit init has set.
    box(1)->setRestrict(std::nullopt);
    input.setFocus(box(1).get());
    input.textInput("ba");
    // The capitals appear in the box itself, not just in the stored answer.
    EXPECT_EQ(box(1)->text(), "BA");
    tapGo();
    ASSERT_EQ(sent.size(), 1u);
    // BA is right for AB, since this type accepts the letters of a line in either order.
    EXPECT_EQ(sent[0].score, 1);
}

} // namespace
} // namespace qv

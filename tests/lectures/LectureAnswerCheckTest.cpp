/*
 * Checks the rules that judge lecture answers, without a player or a stage. Typed texts, picked
 * option numbers or factor pairs go into static functions of LectureAnswerCheck together with the
 * expected answer as JSON, and the verdict is compared. Most rules run from tables of cases, so a
 * new case is usually one more row. The functions that derive input lengths from an answer are
 * checked here too.
 */
#include <gtest/gtest.h>

#include "lectures/LectureAnswerCheck.h"
#include "platform/codec/Json.h"

using namespace qv;
using Texts = std::vector<std::string>;

namespace {
Json J(const char* text) { return Json::parse(text); }
} // namespace

TEST(LectureAnswerCheckTest, textRulesOfTheTypedQuestions)
{
    // The expected column is JSON text, in which a bar separates accepted spellings: "3|three"
    // takes 3 or three. The commutative column is passed to the first three calls below; anyOrder
    // and pairs do not take it.
    struct Case {
        const char* rule;
        Texts typed;
        const char* expected;
        int commutative;
        bool right;
    };
    // Repeated input tells the rules apart: 5, 5 fails the pool of 3 and 5 because one answer
    // cannot be used twice. For letters, x, x against x and y passes with commutative 0 and fails
    // with 1. In the last pairs row 4, 3 matches "3,4" turned round, and a, b matches "A,B"
    // despite the case.
    const Case cases[] = {
        {"positional", {"three", "5"}, R"(["3|three","5"])", 0, true},
        {"positional", {"5", "three"}, R"(["3|three","5"])", 0, false},
        {"positional", {"THREE", "5"}, R"(["3|three","5"])", 0, true},
        {"positional", {"1", "2", "3"}, R"(["1","2"])", 0, false},
        {"pool", {"5", "three"}, R"(["3|three","5"])", 1, true},
        {"pool", {"5", "5"}, R"(["3|three","5"])", 1, false},
        {"letters", {"B"}, R"(["a|b|c"])", 0, true},
        {"letters", {"d"}, R"(["a|b|c"])", 0, false},
        {"letters", {"x", "x"}, R"(["x","y"])", 0, true},
        {"letters", {"x", "x"}, R"(["x","y"])", 1, false},
        {"roman", {"xii"}, R"(["XII"])", 0, true},
        {"roman", {"MCC"}, R"(["M,CC"])", 1, true},
        {"roman", {"M,CC"}, R"(["M,CC"])", 1, true},
        {"roman", {"XI"}, R"(["XII"])", 0, false},
        {"anyOrder", {"5", "2", "3"}, R"(["2","3","5"])", 0, true},
        {"anyOrder", {"5", "5", "3"}, R"(["2","3","5"])", 0, false},
        {"pairs", {"2", "1"}, R"([["1,2"]])", 0, true},
        {"pairs", {"1", "2"}, R"([["1,2"]])", 0, true},
        {"pairs", {"1", "3"}, R"([["1,2","3,4"]])", 0, false},
        {"pairs", {"4", "3", "a", "b"}, R"([["1,2","3,4"],["A,B"]])", 0, true},
    };
    for (const auto& c : cases) {
        Json expected = J(c.expected);
        std::string rule = c.rule;
        // A rule name not compared here falls through to pairs, so a misspelt name in the table
        // would run the wrong check.
        bool got = rule == "positional" || rule == "pool" ? LectureAnswerCheck::positionalOrPool(c.typed, expected, c.commutative)
                   : rule == "letters"                   ? LectureAnswerCheck::letters(c.typed, expected, c.commutative)
                   : rule == "roman"                     ? LectureAnswerCheck::roman(c.typed, expected, c.commutative)
                   : rule == "anyOrder"                  ? LectureAnswerCheck::anyOrder(c.typed, expected)
                                                         : LectureAnswerCheck::pairs(c.typed, expected);
        EXPECT_EQ(got, c.right) << rule << " " << c.expected << " commutative " << c.commutative;
    }
}

TEST(LectureAnswerCheckTest, groupsAreCutByTheExpectedSizesInOrder)
{
    // The sizes 2 and 1 cut the typed texts: 2, 1, 3 becomes {2, 1} and {3}, while 3, 1, 2 becomes
    // {3, 1} and {2} and fails.
    Json groups = J(R"([[1, 2], [3]])");
    struct Case {
        Texts typed;
        bool mode1, mode2, other;
    };
    // Modes 1 and 2 accept another order inside a group; mode 0 wants the exact order, so 2, 1, 3
    // fails there.
    const Case cases[] = {
        {{"2", "1", "3"}, true, true, false},
        {{"1", "2", "3"}, true, true, true},
        {{"3", "1", "2"}, false, false, false},
        {{"1", "2", "4"}, false, false, false},
    };
    for (const auto& c : cases) {
        // The failure messages index three texts, so a row needs at least three typed values.
        EXPECT_EQ(LectureAnswerCheck::groups(c.typed, groups, 1), c.mode1) << c.typed[0] << c.typed[1] << c.typed[2];
        EXPECT_EQ(LectureAnswerCheck::groups(c.typed, groups, 2), c.mode2) << c.typed[0] << c.typed[1] << c.typed[2];
        EXPECT_EQ(LectureAnswerCheck::groups(c.typed, groups, 0), c.other) << c.typed[0] << c.typed[1] << c.typed[2];
    }
    EXPECT_TRUE(LectureAnswerCheck::groups({"1.0", "2", "3"}, groups, 2)) << "numbers compare by value";
    // The lengths come out as one flat list: 1 and 22 have one and two characters, and "abc"
    // standing outside a group has three.
    EXPECT_EQ(LectureAnswerCheck::groupCursorArray(J(R"([[1, 22], "abc"])")), (std::vector<int>{1, 2, 3}));
}

TEST(LectureAnswerCheckTest, pairTypesMeasureEachSide)
{
    // A type gives two lengths, left and right, however many pairs it lists: "1,12" and "3,4" give
    // 1 and 2, "100,2" gives 3 and 1.
    EXPECT_EQ(LectureAnswerCheck::pairCursorArray(J(R"([["1,12","3,4"],["100,2"]])")),
              (std::vector<int>{1, 2, 3, 1}));
}

TEST(LectureAnswerCheckTest, pickedOptionsInAscendingOrder)
{
    // The picked numbers stand for the digits after "button", so 1 and 3 match button1 and
    // button3.
    Json plain = J(R"(["button1","button3"])");
    EXPECT_TRUE(LectureAnswerCheck::pickedPlain({1, 3}, plain));
    EXPECT_FALSE(LectureAnswerCheck::pickedPlain({1, 2}, plain));
    EXPECT_FALSE(LectureAnswerCheck::pickedPlain({3, 4}, plain));
    // The first place accepts button1 or button2, so 2, 4 is right; 3 is in neither alternative.
    Json multi = J(R"(["button1|button2","button4"])");
    EXPECT_TRUE(LectureAnswerCheck::pickedMultiAnswer({2, 4}, multi));
    EXPECT_FALSE(LectureAnswerCheck::pickedMultiAnswer({3, 4}, multi));
}

TEST(LectureAnswerCheckTest, factorPairsMatchWholeNumbersAtTheSamePlace)
{
    Json top = J(R"(["1","2","3"])"), bottom = J(R"(["6","5","4"])");
    EXPECT_TRUE(LectureAnswerCheck::factorPair(1, 6, top, bottom));
    EXPECT_TRUE(LectureAnswerCheck::factorPair(6, 1, top, bottom));
    // 2 is at index 1 of the top list but 4 is at index 2 of the bottom one, so they are no pair.
    EXPECT_FALSE(LectureAnswerCheck::factorPair(2, 4, top, bottom));
    EXPECT_FALSE(LectureAnswerCheck::factorPair(1, 2, top, bottom)) << "both in the top list";

    // Two-digit options and ten or more pairs: no number is found inside another.
    Json bigTop = J(R"(["1","2","3","4","5","6","7","8","9","10"])");
    Json bigBottom = J(R"(["11","12","13","14","15","16","17","18","19","20"])");
    // Both numbers are at index 9, the last place of their lists.
    EXPECT_TRUE(LectureAnswerCheck::factorPair(10, 20, bigTop, bigBottom));
    EXPECT_FALSE(LectureAnswerCheck::factorPair(1, 20, bigTop, bigBottom)) << "1 is not inside 10 or 11";
    EXPECT_TRUE(LectureAnswerCheck::factorPair(1, 11, bigTop, bigBottom));
    EXPECT_TRUE(LectureAnswerCheck::factorPair(2, 12, J(R"(["12","2"])"), J(R"(["2","12"])")))
        << "2 is at index 1 of the top list and 12 at index 1 of the bottom; a search inside texts finds both at 0";
}

TEST(LectureAnswerCheckTest, commasGroupThousands)
{
    struct Case {
        const char* text;
        bool proper;
    };
    // A comma needs one to three digits before the first group and three in the groups after it:
    // 1234,567 has four in front and 1,23 has two behind. Commas after the decimal point are not
    // judged, as 12,345.6,7 shows.
    for (Case c : {Case{"1234", true}, Case{"1,234", true}, Case{"1234,567", false}, Case{"1,23", false},
                   Case{"12,345.6,7", true}, Case{",123", false}, Case{"123,456,789", true}})
        EXPECT_EQ(LectureAnswerCheck::isProperComma(c.text), c.proper) << c.text;
}

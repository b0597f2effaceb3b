/*
 * Runs the static matching rules of PSAnswerCheck on literal student and expected parts, with no
 * panel, problem data or fixture. The rules that compare two lists of parts go through small
 * wrappers, which fix their options and give them one signature, so that a single table can drive
 * them. Rules with other arguments, for single strings, loose pieces and groups of boxes, have
 * tests of their own. The cases share no state, so rows can be added or moved freely; a new
 * combination of options needs a new wrapper first.
 */
#include <gtest/gtest.h>

#include "problemtypes/PSAnswerCheck.h"

namespace qv {
namespace {

using Parts = std::vector<std::string>;

struct Row {
    const char* name;
    // A plain function pointer. It could not carry the default arguments of the rules, which is
    // why the wrappers below exist.
    bool (*rule)(const Parts&, const Parts&);
    // Student and expected parts pair up by position unless the rule allows another order.
    Parts student;
    Parts expected;
    bool result;
};

// The fourth argument compares by value, so "+5" equals "5" here but not in exactText.
bool exactNumeric(const Parts& s, const Parts& e) { return PSAnswerCheck::matchExact(s, e, true, true); }
bool exactText(const Parts& s, const Parts& e) { return PSAnswerCheck::matchExact(s, e); }
// The fifth argument set to false makes case count; left out, "ABC" equals "abc".
bool exactKeepCase(const Parts& s, const Parts& e) { return PSAnswerCheck::matchExact(s, e, true, false, false); }
// The sixth argument skips the check for misplaced signs, so "x-intercept" can pass. The comma
// check still runs.
bool exactNoSymbolCheck(const Parts& s, const Parts& e) { return PSAnswerCheck::matchExact(s, e, true, false, true, true); }
bool pipesNumeric(const Parts& s, const Parts& e) { return PSAnswerCheck::matchPipes(s, e, true, true); }
bool money(const Parts& s, const Parts& e) { return PSAnswerCheck::matchMoney(s, e); }
bool fractions(const Parts& s, const Parts& e) { return PSAnswerCheck::matchAnyFractionSet(s, e); }
bool pair(const Parts& s, const Parts& e) { return PSAnswerCheck::matchPair(s, e); }
// With these flags "3.0" equals "3"; the plain pair wrapper compares them as different texts.
bool pairNumeric(const Parts& s, const Parts& e) { return PSAnswerCheck::matchPair(s, e, true, true); }
bool anyPair(const Parts& s, const Parts& e) { return PSAnswerCheck::matchAnyPair(s, e); }
bool either(const Parts& s, const Parts& e) { return PSAnswerCheck::matchEither(s, e); }
bool eitherKeepCase(const Parts& s, const Parts& e) { return PSAnswerCheck::matchEither(s, e, true, true); }
bool any(const Parts& s, const Parts& e) { return PSAnswerCheck::matchAny(s, e); }
bool range(const Parts& s, const Parts& e) { return PSAnswerCheck::matchRange(s, e); }
// The third argument allows either no decimals or exactly two: within 10.00#0.05, "10.05" and "10"
// pass but "10.1" does not.
bool rangeMoney(const Parts& s, const Parts& e) { return PSAnswerCheck::matchRange(s, e, true); }

TEST(PSAnswerCheckTest, rulesDecideTheTableOfCases)
{
    // In a range, "3.14#0.01" means 3.13 to 3.15, bounds included, and the value before "#" sets
    // how many decimals are allowed, so "3.140" fails. Bounds are rounded to that many places:
    // 2.6#0.05 ends at 2.65, which becomes 2.7. For matchAny, taking the first fit is not enough:
    // with "1|2" and "1" expected, a student "1" given to "1|2" would leave "2" without a partner,
    // so the rule has to try the other assignment.
    const Row rows[] = {
        // matchExact: checks on the raw parts come before comma removal.
        {"exact 1,000 = 1000", exactNumeric, {"1,000"}, {"1000"}, true},
        {"exact 1,00 misuses commas", exactNumeric, {"1,00"}, {"100"}, false},
        {"exact 007 = 7", exactNumeric, {"007"}, {"7"}, true},
        {"exact knows no alternatives", exactNumeric, {"7"}, {"7|seven"}, false},
        {"exact 5- misplaces its sign", exactNumeric, {"5-"}, {"5-"}, false},
        {"exact two signs", exactNumeric, {"+-5"}, {"-5"}, false},
        {"exact -5 = -5", exactNumeric, {"-5"}, {"-5"}, true},
        {"exact +5 = 5 as numbers", exactNumeric, {"+5"}, {"5"}, true},
        {"exact +5 != 5 as text", exactText, {"+5"}, {"5"}, false},
        {"exact ABC = abc ignoring case", exactText, {"ABC"}, {"abc"}, true},
        {"exact ABC != abc keeping case", exactKeepCase, {"ABC"}, {"abc"}, false},
        {"exact number never equals a word", exactNumeric, {"7"}, {"x"}, false},
        {"exact 0.50 = .5", exactNumeric, {"0.50"}, {".5"}, true},
        {"exact an exponent sign is a misplaced sign", exactNumeric, {"5e-1"}, {"0.5"}, false},
        {"exact -0 = 0", exactNumeric, {"-0"}, {"0"}, true},
        {"exact an empty part is not the answer 0", exactNumeric, {""}, {"0"}, false},
        {"exact a missing part fails", exactNumeric, {"1"}, {"1", "2"}, false},
        {"exact extra student parts are ignored", exactNumeric, {"1", "9"}, {"1"}, true},
        {"exact the symbol check may be skipped", exactNoSymbolCheck, {"x-intercept"}, {"x-intercept"}, true},
        {"exact the comma check is never skipped", exactNoSymbolCheck, {"red, blue"}, {"red, blue"}, false},
        {"exact points are not examined", exactText, {"3.1.4"}, {"3.1.4"}, true},
        // matchPipes: no validity checks; alternatives in numeric mode.
        {"pipes 5- passes without checks", pipesNumeric, {"5-"}, {"5-"}, true},
        {"pipes a word matches an alternative", pipesNumeric, {"Seven"}, {"7|seven"}, true},
        {"pipes a number against alternatives", pipesNumeric, {"7"}, {"7|seven"}, true},
        {"pipes a wrong number", pipesNumeric, {"8"}, {"7|seven"}, false},
        // matchMoney: no decimals or exactly two.
        {"money 12.50 = 12.5", money, {"12.50"}, {"12.5"}, true},
        {"money 12.5 has one place", money, {"12.5"}, {"12.5"}, false},
        {"money 12 = 12", money, {"12"}, {"12"}, true},
        {"money 1,200.00 = 1200", money, {"1,200.00"}, {"1200"}, true},
        {"money a word is no amount", money, {"ten"}, {"10"}, false},
        {"money an empty part is no amount", money, {""}, {"0"}, false},
        // matchAnyFractionSet: whole fractions as text, any order.
        {"fractions reordered", fractions, {"3", "4", "1", "2"}, {"1", "2", "3", "4"}, true},
        {"fractions one used twice", fractions, {"1", "2", "1", "2"}, {"1", "2", "3", "4"}, false},
        {"fractions repeated on both sides", fractions, {"1", "2", "1", "2"}, {"1", "2", "1", "2"}, true},
        {"fractions no equivalents", fractions, {"2", "4"}, {"1", "2"}, false},
        {"fractions differ only in the denominator", fractions, {"1", "3"}, {"1", "2"}, false},
        {"fractions denominators swapped", fractions, {"1", "4", "3", "2"}, {"1", "2", "3", "4"}, false},
        {"fractions odd count", fractions, {"1", "2", "3"}, {"1", "2", "3"}, false},
        // matchPair: positional pairs, either order inside.
        {"pair crosswise", pair, {"4", "3"}, {"3", "4"}, true},
        {"pair positions fixed", pair, {"3", "4", "5", "6"}, {"5", "6", "3", "4"}, false},
        {"pair text keeps 3.0", pair, {"3.0", "4"}, {"3", "4"}, false},
        {"pair numeric reads 3.0", pairNumeric, {"4", "3.0"}, {"3", "4"}, true},
        {"pair case counts", pair, {"A", "b"}, {"a", "b"}, false},
        // matchAnyPair: pairs in any order, case ignored.
        {"any pair reordered", anyPair, {"3", "4", "1", "2"}, {"1", "2", "3", "4"}, true},
        {"any pair inside order counts", anyPair, {"2", "1", "3", "4"}, {"1", "2", "3", "4"}, false},
        {"any pair sign misuse", anyPair, {"1-", "2"}, {"1-", "2"}, false},
        {"any pair too few pairs", anyPair, {"1", "2"}, {"1", "2", "3", "4"}, false},
        // matchEither: alternatives, always ignoring case.
        {"either reverse name", either, {"cba"}, {"ABC|CBA"}, true},
        {"either wrong order", either, {"ACB"}, {"ABC|CBA"}, false},
        {"either keep case still ignores case", eitherKeepCase, {"APPLE"}, {"a|apple"}, true},
        {"either sign misuse", either, {"A-B"}, {"A-B"}, false},
        // matchAny: an assignment of every expected part to its own student part.
        {"any 2;1 against 1|2;1", any, {"2", "1"}, {"1|2", "1"}, true},
        {"any 1;2 against 1|2;1 needs an assignment", any, {"1", "2"}, {"1|2", "1"}, true},
        {"any part left over", any, {"1", "2", "3"}, {"1", "2"}, false},
        {"any part missing", any, {"1"}, {"1", "2"}, false},
        {"any one part used twice", any, {"2", "2"}, {"1|2", "1"}, false},
        {"any words and commas", any, {"1,000", "B"}, {"b", "1000"}, true},
        // matchRange: tolerance and allowed decimal places.
        {"range 3.15 upper bound", range, {"3.15"}, {"3.14#0.01"}, true},
        {"range 3.13 lower bound", range, {"3.13"}, {"3.14#0.01"}, true},
        {"range 3.16 outside", range, {"3.16"}, {"3.14#0.01"}, false},
        {"range 3.140 too many places", range, {"3.140"}, {"3.14#0.01"}, false},
        {"range 3 outside", range, {"3"}, {"3.14#0.01"}, false},
        {"range 3. bare point", range, {"3."}, {"3.14#0.01"}, false},
        {"range 4 within 5#1", range, {"4"}, {"5#1"}, true},
        {"range 6 within 5#1", range, {"6"}, {"5#1"}, true},
        {"range 5.5 decimals not allowed", range, {"5.5"}, {"5#1"}, false},
        {"range no tolerance never passes", range, {"5"}, {"5"}, false},
        {"range a word is no number", range, {"five"}, {"5#1"}, false},
        {"range an empty part is no number", range, {""}, {"0#1"}, false},
        {"range half rounds away from zero", range, {"2.7"}, {"2.6#0.05"}, true},
        {"range negative bounds", range, {"-3.2"}, {"-3.1#0.1"}, true},
        {"range money 10.05", rangeMoney, {"10.05"}, {"10.00#0.05"}, true},
        {"range money 10.1 one place", rangeMoney, {"10.1"}, {"10.00#0.05"}, false},
        {"range money whole amount", rangeMoney, {"10"}, {"10.00#0.05"}, true},
    };
    // EXPECT keeps going after a mismatch, so one run reports every failing row by its name.
    for (const Row& row : rows)
        EXPECT_EQ(row.rule(row.student, row.expected), row.result) << row.name;
}

TEST(PSAnswerCheckTest, compareStringReadsNumbersBeforeAlternatives)
{
    struct Case {
        const char* student;
        const char* expected;
        bool ignoreCase;
        bool result;
    };
    // Values are compared only if both whole texts are numbers. "3.0" equals "3", but "3|three" is
    // not a number, so there "3.0" is held against the texts "3" and "three" and fails.
    // Hexadecimal is not read as a number, while the exponent form 5e-1 is, and equals 0.5.
    const Case cases[] = {
        {"3", "3|three", true, true},
        {"THREE", "3|three", true, true},
        {"THREE", "3|three", false, false},
        {"three", "3|THREE", true, true}, // the alternative is folded too
        {"three", "3|THREE", false, false},
        {"3.0", "3|three", true, false}, // alternatives compare as text
        {"3.0", "3", true, true},
        {"", "0", true, false}, // an empty box is not the answer 0
        {"", "", true, true},
        {"0x10", "16", true, false},
        {"a|b", "a|b", true, false}, // the student text is never split
        {"0.5", "5e-1", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PSAnswerCheck::compareString(c.student, c.expected, c.ignoreCase), c.result)
            << c.student << " vs " << c.expected;
}

TEST(PSAnswerCheckTest, matchRandomFindsEachPieceOnce)
{
    // The letter takes more than one byte in UTF-8, so these cases also cover pieces that are not
    // plain ASCII.
    const std::string pi = "\u03C0";
    EXPECT_TRUE(PSAnswerCheck::matchRandom("2" + pi, {"2" + pi}));
    // The order inside a piece counts; only whole pieces may change places, as "x2" shows below.
    EXPECT_FALSE(PSAnswerCheck::matchRandom(pi + "2", {"2" + pi}));
    // The one expected piece is used up by the first "4π", and the second is left over. A leftover
    // "y" fails the same way.
    EXPECT_FALSE(PSAnswerCheck::matchRandom("4" + pi + "4" + pi, {"4" + pi}));
    EXPECT_TRUE(PSAnswerCheck::matchRandom("x2", {"2", "x"}));
    EXPECT_FALSE(PSAnswerCheck::matchRandom("x2y", {"2", "x"}));
    // Removing the comma would give the expected text, but its wrong place already fails the
    // answer.
    EXPECT_FALSE(PSAnswerCheck::matchRandom("1,00" + pi, {"100" + pi}));
    // An empty piece matches nothing and leaves the "2" unexplained.
    EXPECT_FALSE(PSAnswerCheck::matchRandom("2", {""}));
}

TEST(PSAnswerCheckTest, matchGroupExchangesBoxesOfAGroup)
{
    // Boxes are numbered from 1. Boxes 1 and 2 may trade their answers, while box 3 is in no group
    // and has to match in place.
    const Parts sets = {"1,2"};
    EXPECT_TRUE(PSAnswerCheck::matchGroup({"5", "4", "6"}, {"4", "5", "6"}, sets));
    EXPECT_FALSE(PSAnswerCheck::matchGroup({"5", "4", "7"}, {"4", "5", "6"}, sets));
    // Both boxes hold 5, but the group expects one 5 and one 4, and an expected part serves only
    // one box.
    EXPECT_FALSE(PSAnswerCheck::matchGroup({"5", "5", "6"}, {"4", "5", "6"}, sets));
    // Members compare as numbers or within a tolerance.
    EXPECT_TRUE(PSAnswerCheck::matchGroup({"5.0", "4"}, {"4", "5"}, sets));
    // "2.1" fits the second expected part, 2.0 with a tolerance of 0.1, and the "4" takes the
    // first.
    EXPECT_TRUE(PSAnswerCheck::matchGroup({"2.1", "4"}, {"4", "2.0#0.1"}, sets));
    // The tolerance is the same, but "2" is written without decimals, so an answer with one is
    // refused.
    EXPECT_FALSE(PSAnswerCheck::matchGroup({"2.1", "4"}, {"4", "2#0.1"}, sets));

    // Tuples: (1,2) and (3,4) may trade places, each kept whole.
    const Parts tuples = {"1&2,3&4"};
    // "&" ties boxes into a tuple and "," separates the tuples that may trade places. Here boxes 1
    // and 2 hold the second expected tuple, and boxes 3 and 4 the first.
    EXPECT_TRUE(PSAnswerCheck::matchGroup({"3", "4", "1", "2"}, {"1", "2", "3", "4"}, tuples));
    EXPECT_TRUE(PSAnswerCheck::matchGroup({"1.0", "2", "3", "4"}, {"1", "2", "3", "4"}, tuples));
    // Every number is present, but the tuples read (3,2) and (1,4), and neither is expected.
    EXPECT_FALSE(PSAnswerCheck::matchGroup({"3", "2", "1", "4"}, {"1", "2", "3", "4"}, tuples));
    // The tuple (1,2) is used twice, so (3,4) is left without a match.
    EXPECT_FALSE(PSAnswerCheck::matchGroup({"1", "2", "1", "2"}, {"1", "2", "3", "4"}, tuples));
}

TEST(PSAnswerCheckTest, matchGroupNamesBoxesByWholeNumbers)
{
    // Twelve boxes, group "11,12": box 1 and box 2 are not in it and must match in place.
    Parts expected = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    // The digits 1 and 2 both occur in the text "11,12", so a search for characters instead of
    // whole numbers would wrongly let these two boxes trade places.
    Parts swapped = expected;
    std::swap(swapped[0], swapped[1]);
    EXPECT_FALSE(PSAnswerCheck::matchGroup(swapped, expected, {"11,12"}));
    Parts swappedInGroup = expected;
    // Indexes 10 and 11 are boxes 11 and 12, the two members of the group.
    std::swap(swappedInGroup[10], swappedInGroup[11]);
    EXPECT_TRUE(PSAnswerCheck::matchGroup(swappedInGroup, expected, {"11,12"}));

    // The caller's list of groups is left as it was.
    const Parts groups = {"1&2,3&4"};
    Parts copy = groups;
    // The result is ignored on purpose; the swapped tuples make the rule work through the group,
    // and only the list is compared afterwards.
    PSAnswerCheck::matchGroup({"3", "4", "1", "2"}, {"1", "2", "3", "4"}, copy);
    EXPECT_EQ(copy, groups);
}

} // namespace
} // namespace qv

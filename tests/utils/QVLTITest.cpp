/*
 * Checks the identifiers that name a course, a chapter, lesson, quiz or the like, and a problem in
 * it. The tests cover three ways in: generate builds an identifier from loose parts, valid repairs
 * one that was typed loosely, and isValid accepts just the finished form. An empty optional means
 * that no identifier can be given, which differs from a shorter one that names the course alone.
 */
#include <gtest/gtest.h>

#include "utils/QVLTI.h"

using qv::QVLTI;

namespace {

// One call of generate and its answer; an empty expected value means that the parts are refused as
// a whole.
struct GenerateCase {
    const char* type;
    const char* course;
    const char* set;
    const char* problem;
    std::optional<std::string> expected;
};

TEST(QVLTI, generateFromLooseParts)
{
    // Each kind has a fixed width that also sets its limit: L takes three digits, Q and P two, X
    // one. So lesson 120 passes and 1000 does not, quiz 100 and problem 100 fail, and practice
    // problem 10 fails. A problem without a lesson falls back to the course. A set of "abc" leaves
    // just the course too, but "-5" gives no identifier at all.
    const GenerateCase cases[] = {
        {"practice problem", "PC", "12", "1", "QV.PC.L012.X1"},
        {"problem", "PC", "12", "5", "QV.PC.L012.P05"},
        {"quiz", "PC", "3", "5", "QV.PC.Q03.P05"},
        {"test", "PC", "3", "5", "QV.PC.Q03.P05"},
        {"lecture", "PC", "5", "3", "QV.PC.L005.N03"},
        {"bonus", "PC", "2", "4", "QV.PC.B02.P04"},
        {"chapter", "PC", "3", "1", "QV.PC.C03"},
        {"course", "PC", "", "", "QV.PC"},
        {"problem", "PC", "", "3", "QV.PC"},
        {"practice problem", "PC", "12", "10", std::nullopt},
        {"problem", "PC", "120", "5", "QV.PC.L120.P05"},
        {"problem", "PC", "1000", "5", std::nullopt},
        {"quiz", "PC", "100", "1", std::nullopt},
        {"problem", "PC", "12", "100", std::nullopt},
        {"lesson", "PC", "12", "", "QV.PC.L012"},
        // A trailing letter A to I names a practice problem whatever the kind.
        {"problem", "PC", "12", "practice C", "QV.PC.L012.X3"},
        // Letters in the set part name its kind.
        {"", "PC", "Q4", "2", "QV.PC.Q04.P02"},
        {"", "PC", "L 7", "", "QV.PC.L007"},
        // Loose course values: codes, ordinals and names.
        {"lesson", "  pc ", "1", "", "QV.PC.L001"},
        {"lesson", "9", "1", "", "QV.PC.L001"},
        {"lesson", "0", "1", "", "QV.M3.L001"},
        {"lesson", "10", "1", "", std::nullopt},
        {"lesson", "Math 3", "1", "", "QV.M3.L001"},
        {"lesson", "Geometry", "1", "", "QV.GE.L001"},
        {"lesson", "Pre-Algebra", "1", "", "QV.PA.L001"},
        {"lesson", "Algebra 2", "1", "", "QV.A2.L001"},
        // The product name of this build names its course.
        {"lesson", "Zed-Uzurovor", "1", "", "QV.PC.L001"},
        {"lesson", "", "1", "", std::nullopt},
        {"lesson", "Xylophone", "1", "", std::nullopt},
        // No number, or a negative one, gives no part.
        {"lesson", "PC", "abc", "", "QV.PC"},
        {"lesson", "PC", "-5", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QVLTI::getInstance().generate(c.type, c.course, c.set, c.problem), c.expected)
            << c.type << "|" << c.course << "|" << c.set << "|" << c.problem;
    }
}

TEST(QVLTI, validNormalisesLooseIdentifiers)
{
    // Case, outer spaces, a missing QV and missing zeros are put right: "pc.l5.7" becomes
    // QV.PC.L005.P07, its bare 7 read as a problem. A bare number straight after the course, as in
    // "PC.12", does not say what it counts and is dropped. An unknown course leaves nothing to
    // repair.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"pc.l5.7", "QV.PC.L005.P07"},
        {"  qv.pc.q03 ", "QV.PC.Q03"},
        {"PC.12", "QV.PC"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"QV.PC.L012.P05", "QV.PC.L012.P05"},
        {"pc.b2.p4", "QV.PC.B02.P04"},
        {"zz.l1", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(QVLTI::getInstance().valid(text), expected) << text;
}

TEST(QVLTI, patternIsWholeAndCaseSensitive)
{
    // Nothing is repaired here: "qv.pc.l012" fails though valid would accept it. "XQV.PC" and
    // "QV.PC." show that the pattern must cover the text from end to end. A chapter takes no
    // problem, and X does not go with a quiz.
    const std::pair<const char*, bool> cases[] = {
        {"QV.PC", true},           {"QV.PC.C03", true},      {"QV.PC.L012", true},   {"QV.PC.L012.P05", true},
        {"QV.PC.L012.X1", true},   {"QV.PC.L012.N03", true}, {"QV.PC.Q03.P05", true}, {"QV.PC.B02.P04", true},
        {"QV.PC.L012.P5", false},  {"QV.PC.Q03.X1", false},  {"qv.pc.l012", false},  {"QV.PC.L012.P05.X", false},
        {"QV.PC.C03.P01", false},  {"QV.ZZ", false},         {"XQV.PC", false},      {"QV.PC.", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(QVLTI::getInstance().isValid(text), valid) << text;
    EXPECT_EQ(QVLTI::getInstance().zeroPad(), "01");
}

} // namespace

/*
 * Checks how a configuration record becomes a Problem: the stored answer and choices are decoded
 * into parts, and the parts then decide how much each input box takes. parse wraps the texts in a
 * record and hands it to the Problem constructor, which does the decoding and throws on damaged
 * JSON. populateCursorArray is a separate step on the finished Problem and needs the number of
 * boxes.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/data/PSProbConfig.h"
#include "platform/codec/Json.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {
namespace {

using Parts = std::vector<std::string>;

// A null pointer becomes an absent field, while an empty text is stored as present but empty. The
// null check has to come first, since a std::string must not be built from a null pointer.
Problem parse(const char* name, const char* answer, const char* choices = nullptr, int commutative = 0)
{
    PSProbConfig record(1, std::string(name), choices ? std::optional<std::string>(choices) : std::nullopt,
        answer ? std::optional<std::string>(answer) : std::nullopt, std::nullopt, std::nullopt, commutative);
    return Problem(record);
}

TEST(ProblemTest, answerAndChoicesDecodeIntoParts)
{
    EXPECT_EQ(parse("TXT_NINPUT", "%5B%222%22%2C%223%22%5D").correctArray, (Parts{"2", "3"}));
    // Alternatives stay together in one part; the bar is not split here.
    EXPECT_EQ(parse("TXT_NINPUT", "1/2|3").correctArray, Parts{"1/2|3"});
    // With a space before the bracket the text is not read as JSON and stays one plain part.
    EXPECT_EQ(parse("TXT_NINPUT", " [1]").correctArray, Parts{" [1]"});
    // The plus sign survives decoding; form decoding would have turned it into a space.
    EXPECT_EQ(parse("TXT_NINPUT", "1+2%2C3").correctArray, Parts{"1+2,3"});
    EXPECT_EQ(parse("TXT_1INPUT_PI", "3%u03C0").correctArray, Parts{"3\u03C0"});
    // This type flattens its pairs, so two pairs give four parts.
    EXPECT_EQ(parse("TXT_NINPUT_PAIR_RANDOM", "[\"1,2\",\"3,4\"]").correctArray, (Parts{"1", "2", "3", "4"}));
    EXPECT_TRUE(parse("TXT_NINPUT", nullptr).correctArray.empty());
    EXPECT_TRUE(parse("TXT_NINPUT", "").correctArray.empty());

    Problem options = parse("MC_NCHOICE", "a", "%5B%22a%22%2C%22b%22%5D");
    EXPECT_EQ(options.correctOptions, (Parts{"a", "b"}));
    EXPECT_EQ(options.metaDataObj, nullptr);

    // Choices that decode to a JSON object go to metaDataObj and leave correctOptions empty, the
    // reverse of the list above.
    Problem meta = parse("TXT_NINPUT_CUSTFB", "[\"1\"]", "%7B%22fbFormat%22%3A%22%23Q%5B1%5D%22%7D");
    ASSERT_NE(meta.metaDataObj, nullptr);
    EXPECT_EQ((*meta.metaDataObj)["fbFormat"], "#Q[1]");
    EXPECT_TRUE(meta.correctOptions.empty());

    EXPECT_EQ(parse("TXT_NINPUT_CUSTOMTEXT", "1", "x = {0}").correctOptions, Parts{"x = {0}"});
    EXPECT_EQ(parse("TXT_NINPUT", "1", nullptr, 1).commutative, 1);
}

TEST(ProblemTest, damagedJsonIsRefusedWithAClearError)
{
    EXPECT_THROW(parse("TXT_NINPUT", "[\"1\""), std::invalid_argument);
    EXPECT_THROW(parse("TXT_NINPUT", "1", "{bad"), std::invalid_argument);
    EXPECT_THROW(parse("TXT_NINPUT", "1", "[1}"), std::invalid_argument);
}

TEST(ProblemTest, boxLengthsFollowTheExpectedParts)
{
    struct Case {
        const char* answer;
        int commutative;
        int boxes;
        bool trick;
        std::vector<int> jumps;
        int maxChars;
    };
    // A jump length is that of the longest alternative, so 7|abc gives 3. With commutative set,
    // every box gets the longest of all parts, as with 4444. The fraction 1/2 covers two boxes of
    // length 1. With trick set, a box without a part gets -1, and the character limit falls from
    // 100 to the longest part, here 2.
    const Case cases[] = {
        {"[\"7|abc\"]", 0, 1, false, {3}, 100},
        {"[\"1\",\"22\",\"4444\"]", 1, 3, false, {4, 4, 4}, 100},
        {"[\"1|333\",\"22\"]", 1, 2, false, {3, 3}, 100},
        {"[\"1/2\",\"3\"]", 0, 3, false, {1, 1, 1}, 100},
        {"[\"12\",\"7\"]", 0, 3, true, {2, 1, -1}, 2},
    };
    for (const Case& c : cases) {
        Problem problem = parse("TXT_NINPUT", c.answer, nullptr, c.commutative);
        problem.populateCursorArray(c.boxes, c.trick);
        EXPECT_EQ(problem.jumpArray, c.jumps) << c.answer;
        EXPECT_EQ(problem.cursorArray, std::vector<int>(static_cast<size_t>(c.boxes), c.maxChars)) << c.answer;
        EXPECT_EQ(problem.maxChars, static_cast<unsigned>(c.maxChars));
    }
}

TEST(ProblemTest, aMissingRecordGivesAnEmptyProblem)
{
    // A null record still installs a Problem, so code that reads the shared slot finds an empty
    // one and not null.
    PSUtility::extractProblemDataForLabel(nullptr);
    ASSERT_NE(PSUtility::getProblemData(), nullptr);
    EXPECT_EQ(PSUtility::getProblemData()->problemType, "");
    EXPECT_TRUE(PSUtility::getProblemData()->correctArray.empty());
    PSUtility::setProblemData(nullptr);
}

} // namespace
} // namespace qv

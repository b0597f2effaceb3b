/*
 * Checks how dotted identifiers are cut into lesson, problem and lesson number, and how a quiz is
 * told from a lesson.
 */
#include <gtest/gtest.h>

#include "utils/LTIUtils.h"

using qv::LTIUtils;

namespace {

TEST(LTIUtils, splitsAtTheDots)
{
    EXPECT_EQ(LTIUtils::getLessonFromProblemLTI("QV.PC.L012.P05"), "QV.PC.L012");
    // Without a dot there is no lesson in front, while the whole text counts as the problem.
    EXPECT_EQ(LTIUtils::getLessonFromProblemLTI("P05"), "");
    EXPECT_EQ(LTIUtils::getProblemOnlyFromProblemLTI("QV.PC.L012.P05"), "P05");
    EXPECT_EQ(LTIUtils::getProblemOnlyFromProblemLTI("P05"), "P05");
    EXPECT_EQ(LTIUtils::getLessonIDFromfLTI("QV.PC.Q03.P05"), std::optional<std::string>("Q03"));
    EXPECT_EQ(LTIUtils::getLessonIDFromfLTI("QV.PC"), std::nullopt);
    EXPECT_TRUE(LTIUtils::isQuiz("QV.PC.Q03.P05"));
    EXPECT_TRUE(LTIUtils::isQuiz("QV.PC.Q03"));
    // Two parts leave no third one to read the Q from.
    EXPECT_FALSE(LTIUtils::isQuiz("QV.PC"));
    EXPECT_FALSE(LTIUtils::isQuiz("QV.PC.L012.P05"));
}

} // namespace

/*
 * Checks that the sample lesson covers the registered problem types and that each sample can be
 * graded. Every sample is turned into a record, set as the current problem and given to the class
 * the factory makes for its type, which must score the right answer 1 and the wrong one 0. The
 * problem data is static, so it is set before each class is made and cleared at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "SampleCourse.h"
#include "SampleProblemTypes.h"
#include "model/data/PSProbConfig.h"
#include "problemtypes/IProblemSet.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/ProblemClassFactory.h"
#include "utils/QVString.h"

namespace qv {
namespace {

using courseserver::SampleCourse;
using courseserver::SampleProblemTypes;

// The record as the course tables deliver it: answer and choices escaped.
PSProbConfig recordOf(const courseserver::SampleProblem& p)
{
    // Metadata takes precedence over the choice list; with neither, the record carries no choices
    // at all.
    std::string choices = !p.metadata.empty() ? QVString::escape(p.metadata) : SampleCourse::escapedParts(p.choices);
    return PSProbConfig(p.pnum, p.type, choices.empty() ? std::nullopt : std::optional<std::string>(choices),
        SampleCourse::escapedParts(p.answer), std::nullopt, std::nullopt, p.commutative);
}

TEST(SampleLessonTest, everyTypedAnswerAndChoiceTypeHasAProblemThatScoresRightAndWrong)
{
    const auto& course = SampleCourse::description();
    const courseserver::SampleUnit* lesson = nullptr;
    for (const auto& u : course.lessons) {
        if (u.number == SampleProblemTypes::LESSON_NUMBER)
            lesson = &u;
    }
    ASSERT_NE(lesson, nullptr);

    ProblemClassFactory factory;
    std::set<std::string> registered;
    for (auto group : {ProblemClassFactory::Group::Text, ProblemClassFactory::Group::Mixed,
             ProblemClassFactory::Group::Choice})
        for (const auto& name : factory.registeredNames(group))
            registered.insert(name);
    // Registered but not expected to have a sample, so it has to go before the sets are compared.
    registered.erase("TXT_PARENT");

    std::set<std::string> covered;
    for (const auto& s : SampleProblemTypes::samples()) {
        const auto& p = s.problem;
        covered.insert(p.type);
        EXPECT_NE(std::find(course.psTypes.begin(), course.psTypes.end(), p.type), course.psTypes.end()) << p.type;
        PSUtility::extractProblemDataForLabel(nullptr);
        PSUtility::setProblemData(std::make_shared<Problem>(recordOf(p)));
        auto make = factory.createClass(p.type);
        ASSERT_TRUE(make.has_value()) << p.type;
        auto type = (*make)(nullptr, nullptr, true);
        EXPECT_EQ(type->checkCorrect(s.right), 1) << p.type << " right " << s.right;
        EXPECT_EQ(type->checkCorrect(s.wrong), 0) << p.type << " wrong " << s.wrong;
        // One box or choice per expected part: the panel the content draws fits the answer.
        EXPECT_EQ(PSUtility::split(s.right, "@").size(), p.answer.size()) << p.type;
        type->dispose();
    }
    // Set equality works both ways: a registered type without a sample fails, and so does a sample
    // of an unregistered type.
    EXPECT_EQ(covered, registered);
    EXPECT_EQ(lesson->problems.size(), SampleProblemTypes::samples().size());
    PSUtility::setProblemData(nullptr);
}

} // namespace
} // namespace qv

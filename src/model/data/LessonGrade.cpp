/*
 * Gives a lesson its problem list and reads the grade's attempts text to tell whether work on it
 * has begun. The held list changes only on a rebuild or when one is set from outside, while the
 * clone path builds a separate list and leaves the held one alone.
 */
#include "model/data/LessonGrade.h"

#include <algorithm>

#include "model/data/Grade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemDataCollection.h"

namespace qv {

LessonGrade::LessonGrade(std::string currentUserAnswer, std::string preparedUserAnswer,
    std::optional<LessonInfo> lessonInfo, std::shared_ptr<Grade> gradeData, std::shared_ptr<LessonInfoConfig> lessonConfig)
    : currentUserAnswer(std::move(currentUserAnswer))
    , preparedUserAnswer(std::move(preparedUserAnswer))
    , gradeData(std::move(gradeData))
    , lessonConfig(std::move(lessonConfig))
    , _lessonInfo(std::move(lessonInfo))
{
}

LessonGrade::~LessonGrade() = default;

std::shared_ptr<ProblemDataCollection> LessonGrade::getProblemDataCollection(bool rebuild, bool withLecture)
{
    if (rebuild) {
        // Null instead of an exception when no shared_ptr holds this lesson; the held list then
        // stays.
        auto self = weak_from_this().lock();
        if (!self)
            return _problemList;
        auto list = std::make_shared<ProblemDataCollection>(self);
        // Built before it is stored, so an exception here leaves the old list in place.
        list->getAndBuildProblemDataList(withLecture);
        _problemList = std::move(list);
    }
    return _problemList;
}

std::shared_ptr<ProblemDataCollection> LessonGrade::getProblemDataCollectionClone(bool withLecture) const
{
    // The grade is cloned, but the configuration is shared with the copy.
    auto copy = std::make_shared<LessonGrade>(
        currentUserAnswer, preparedUserAnswer, _lessonInfo, gradeData ? gradeData->clone() : nullptr, lessonConfig);
    copy->locked = locked;
    auto list = std::make_shared<ProblemDataCollection>(copy, true);
    list->getAndBuildProblemDataList(withLecture);
    return list;
}

bool LessonGrade::isFirstAnsweredQuestion() const
{
    if (!gradeData)
        return false;
    const auto& attempts = gradeData->attempts;
    // With "0100" one problem is tried; "0200" also counts one, but its '2' makes the result
    // false.
    const auto tried = std::count_if(attempts.begin(), attempts.end(), [](char c) { return c != '0' && c != ' '; });
    return tried == 1 && attempts.find('2') == std::string::npos;
}

bool LessonGrade::hasNoAnsweredQuestion() const
{
    if (!gradeData)
        return false;
    const auto& attempts = gradeData->attempts;
    // Also true for an empty attempts text.
    return std::all_of(attempts.begin(), attempts.end(), [](char c) { return c == '0' || c == ' '; });
}

} // namespace qv

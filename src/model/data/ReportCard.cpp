/*
 * Decides which lessons a student may open and finds the next one to work on. The locks are stored
 * in the shared LessonGrade entries, and the search for the next lesson reads them, so
 * checkLessonsLock should run first. Both pass over empty entries.
 */
#include "model/data/ReportCard.h"

#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/valueobjects/UserPreference.h"

namespace qv {

namespace {
unsigned nextCardId = 0;
}

ReportCard::ReportCard() : _id(nextCardId++) {}

void ReportCard::checkLessonsLock(const UserPreference& preferences, PageMap* pages)
{
    const bool completionOrder = preferences.completionOrder();
    const bool limited = preferences.lessonsLimited();
    // Shifts a curriculum position to a grade-list index: with last lesson 4, entry 5 is that
    // lesson and new lessons from 6 on are locked by order.
    const int lastOpen = lastLessonWorkedOnIndx() + 1;
    for (std::size_t i = 0; i < _gradeList.size(); ++i) {
        const auto& entry = _gradeList[i];
        if (!entry)
            continue;
        const auto& grade = entry->gradeData;
        // A lesson worked on anywhere (a stamp other than 0) always opens.
        bool locked = false;
        if (grade && grade->lastmod == 0) {
            const bool byOrder = completionOrder && static_cast<int>(i) > lastOpen && grade->isNewLesson;
            const bool byDay = limited && grade->isNewLesson;
            locked = byOrder || byDay;
        }
        entry->locked = locked;
        if (pages)
            (*pages)[static_cast<int>(i)] = entry;
    }
}

ReportCard::LessonGradePtr ReportCard::getNextLessonGrade(const LessonGradePtr& current) const
{
    if (!current || !current->gradeData)
        return nullptr;
    bool found = false;
    for (const auto& entry : _gradeList) {
        if (!entry || !entry->gradeData)
            continue;
        if (!found) {
            // Compares identifiers, not pointers, so an entry from an earlier card is found too.
            // The matching entry itself is skipped.
            found = entry->gradeData->lti == current->gradeData->lti;
            continue;
        }
        if (!entry->locked && entry->gradeData->complete == 0)
            return entry;
    }
    return nullptr;
}

std::string ReportCard::toString() const
{
    return "[ReportCard id=" + std::to_string(_id) + " grades=" + std::to_string(_gradeList.size()) +
        " infos=" + std::to_string(_lessonInfoList.size()) + " latest-work=" + std::to_string(lastLessonWorkedOnIndx()) +
        "]";
}

} // namespace qv

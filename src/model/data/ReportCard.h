#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/valueobjects/LessonInfo.h"

namespace qv {

class LessonGrade;
class UserPreference;

// A student's view of the whole course at one moment: one LessonGrade per
// curriculum entry (after an empty first entry, the lesson book's blank
// first page), the list entries, and the last lesson worked on. It is not
// updated when grades change; callers ask for a new card.
class ReportCard {
public:
    using LessonGradePtr = std::shared_ptr<LessonGrade>;
    using PageMap = std::map<int, LessonGradePtr>;

    ReportCard();

    const std::vector<LessonGradePtr>& gradeList() const { return _gradeList; }
    void setGradeList(std::vector<LessonGradePtr> list) { _gradeList = std::move(list); }
    const std::vector<LessonInfo>& lessonInfoList() const { return _lessonInfoList; }
    void setLessonInfoList(std::vector<LessonInfo> list) { _lessonInfoList = std::move(list); }
    // A curriculum position; its grade-list entry is one further on.
    int lastLessonWorkedOnIndx() const { return _lastLessonWorkedOnIndx < 0 ? 0 : _lastLessonWorkedOnIndx; }
    void setLastLessonWorkedOnIndx(int index) { _lastLessonWorkedOnIndx = index; }
    unsigned id() const { return _id; }

    // Sets every grade-list entry's lock from the parent's settings; with a
    // map, also enters every entry under its grade-list index.
    void checkLessonsLock(const UserPreference& preferences, PageMap* pages = nullptr);
    // The first open, not completed entry after the current one; null when
    // there is none or the current one is not on the card.
    LessonGradePtr getNextLessonGrade(const LessonGradePtr& current) const;

    std::string toString() const;

private:
    std::vector<LessonGradePtr> _gradeList;
    std::vector<LessonInfo> _lessonInfoList;
    int _lastLessonWorkedOnIndx = 0;
    unsigned _id;
};

} // namespace qv

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/valueobjects/LessonInfo.h"

namespace qv {

class Grade;
class LessonInfoConfig;
class ProblemDataCollection;

// One lesson or test as the screens see it: its list entry, its grade, its
// configuration, the answer texts in flight and, built on demand, its
// problem list. Always held by a shared_ptr: the problem list refers back
// to it.
class LessonGrade : public std::enable_shared_from_this<LessonGrade> {
public:
    LessonGrade(std::string currentUserAnswer = {}, std::string preparedUserAnswer = {},
        std::optional<LessonInfo> lessonInfo = std::nullopt, std::shared_ptr<Grade> gradeData = nullptr,
        std::shared_ptr<LessonInfoConfig> lessonConfig = nullptr);
    ~LessonGrade();

    std::string currentUserAnswer;
    std::string preparedUserAnswer;
    std::shared_ptr<Grade> gradeData;
    std::shared_ptr<LessonInfoConfig> lessonConfig;
    bool locked = false;

    const std::optional<LessonInfo>& getLessonInfo() const { return _lessonInfo; }
    void setLessonInfo(std::optional<LessonInfo> entry) { _lessonInfo = std::move(entry); }

    // With rebuild, a new list over this lesson replaces the held one. Null
    // when none was built or set (or this lesson is not held by a shared_ptr).
    std::shared_ptr<ProblemDataCollection> getProblemDataCollection(bool rebuild = false, bool withLecture = false);
    // A list over a copy of this lesson with a clone of the grade, so that
    // the result of an answer can be worked out before it is saved.
    std::shared_ptr<ProblemDataCollection> getProblemDataCollectionClone(bool withLecture = false) const;
    void setProblemDataCollection(std::shared_ptr<ProblemDataCollection> list) { _problemList = std::move(list); }

    // One problem tried once, and nothing else: asked after an answer has
    // been recorded, to count the lesson as started today.
    bool isFirstAnsweredQuestion() const;
    // Nothing tried yet: asked before an answer is recorded, so that the
    // start date goes with the lesson's first answer.
    bool hasNoAnsweredQuestion() const;

private:
    std::optional<LessonInfo> _lessonInfo;
    std::shared_ptr<ProblemDataCollection> _problemList;
};

} // namespace qv

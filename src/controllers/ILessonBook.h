#pragma once

namespace qv {

class IControllerSteps;

// What the other roads ask of the lesson book's road: the book opened from
// the home, refilled with the student's bookmark once a lesson has closed,
// and the lesson's end's next lesson.
class ILessonBook {
public:
    virtual ~ILessonBook() = default;
    virtual void openBook() = 0;
    virtual void updateBookmarkForLessonSelector(IControllerSteps& controller) = 0;
    virtual bool canStartNextOfflineLesson(IControllerSteps& controller) const = 0;
    virtual void switchToNextLesson(IControllerSteps& controller) = 0;
    virtual void setReturningFromLessonComplete(bool value) = 0;
};

} // namespace qv

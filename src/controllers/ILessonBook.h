#pragma once

namespace qv {

class IControllerSteps;
class QVController;

// What the lesson screen's roads ask of the lesson book's road once a lesson
// has closed: the book refilled with the student's bookmark.
class ILessonBook {
public:
    virtual ~ILessonBook() = default;
    virtual void updateBookmarkForLessonSelector(IControllerSteps& controller) = 0;
};

} // namespace qv

#pragma once

namespace qv {

class QVController;

// What the lesson screen's roads ask of the lesson book's road once a lesson
// has closed: the book refilled with the student's bookmark.
class ILessonBook {
public:
    virtual ~ILessonBook() = default;
    virtual void updateBookmarkForLessonSelector(QVController& controller) = 0;
};

} // namespace qv

#pragma once

namespace qv {

// What the Bonus Round's end asks of the lesson's road: the lesson closes
// and the gradebook opens, or the student logs out.
class ILessonEnd {
public:
    virtual ~ILessonEnd() = default;
    virtual void lessonEndsInGradebook() = 0;
    virtual void lessonEndsInLogout() = 0;
};

} // namespace qv

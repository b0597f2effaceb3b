#pragma once

#include <functional>

namespace qv {

// The one way out of an open lesson, which the lesson's end asks of the
// navigation road: the lesson screen is disposed and, with sync, popped once
// the grades have answered; afterSync runs then with the outcome.
class ILessonClosing {
public:
    virtual ~ILessonClosing() = default;
    virtual void closeLesson(std::function<void(bool)> afterSync, bool sync) = 0;
};

} // namespace qv

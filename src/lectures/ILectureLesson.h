#pragma once

#include <utility>

namespace qv {

// What the lecture questions ask of the lesson they run in. The lesson's
// parts sit beside the lectures and use them, so the lesson's module fills
// LectureQuestions::lesson.
class ILectureLesson {
public:
    virtual ~ILectureLesson() = default;
    // Where the open lesson screen's content layer stands; (0, 0) without one.
    virtual std::pair<double, double> contentContainerPosition() = 0;
};

} // namespace qv

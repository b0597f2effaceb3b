#pragma once

namespace qv {

class IControllerSteps;
class LessonScreenControl;

// What the lesson's other roads ask of the road that starts it: the lesson
// screen's control it owns, and the steps that (re)start the lesson's
// content. The lesson start road answers, through its link.
class ILessonStart {
public:
    virtual ~ILessonStart() = default;
    virtual LessonScreenControl& screenControl() = 0;
    // The lesson's problem set, lecture or quiz loads on the open screen.
    virtual void loadSelectedLessonLectureOrQuiz() = 0;
    // The grid's selection changed: a new problem, or the Bonus Round.
    virtual void processLessonGridIndexChanged(IControllerSteps& controller, bool bonus) = 0;
    // The grid is drawn: the first time, the lesson starts.
    virtual void processProblemSelectRendered(IControllerSteps& controller) = 0;
};

} // namespace qv

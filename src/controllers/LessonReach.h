#pragma once

#include <memory>
#include <optional>
#include <string>

namespace qv {

class GradeData;
class IControllerSteps;
class ILessonStart;
class LessonGrade;
class LessonScreenControl;
class LessonView;
class ProblemNavi;
class QVModel;
class QVView;
class RoadContext;
class UserPreference;

// What the lesson's roads (its start, its players, the steps around an
// answer) read of the open lesson through the controller's context: the
// model, the active lesson grade, the navigator, the student's preferences,
// the lesson screen through the start road's control, and the lesson's
// small keypad, which the players' start and the answer steps both set.
class LessonReach {
protected:
    explicit LessonReach(RoadContext& roads);
    ~LessonReach() = default;

    // The lesson start road's link (logged once when empty) and its
    // control, which owns the lesson screen; none without the link.
    ILessonStart* start() const;
    LessonScreenControl* control() const;
    std::shared_ptr<LessonView> screen() const;
    std::optional<UserPreference> preferences() const;
    std::string lessonKind() const;
    QVModel* model() const;
    std::shared_ptr<GradeData> grades() const;
    std::shared_ptr<LessonGrade> activeLesson() const;
    std::shared_ptr<ProblemNavi> navi() const;
    bool isQuiz() const;
    void removePopup() const;
    // The navigator's keypad: shown or put away, as the student left it.
    void showProblemNaviKeyboard(bool show);
    void showInLessonKeypad();

    RoadContext& _roads;
    IControllerSteps& _controller;
    QVView* _view = nullptr;
};

} // namespace qv

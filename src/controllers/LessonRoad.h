#pragma once

#include <memory>
#include <string_view>

#include "controllers/IControllerRoad.h"

namespace qv {

class LessonGrade;
class LessonSelectionRoad;
class ReportCard;

// The controller's side of the lesson screen's own events: the flip ribbon
// of the answer card and the end of a lesson, where the student chooses
// what comes next. The answer itself is the answer road's.
class LessonRoad : public IControllerRoad {
public:
    explicit LessonRoad(std::shared_ptr<LessonSelectionRoad> selection);

    void handleEvent(QVController& controller, std::string_view event, platform::Event& e) override;

    // Whether "Go to the next lesson" is offered with this card.
    static bool offersNextLesson(const ReportCard& card, const std::shared_ptr<LessonGrade>& active,
                                 bool lessonsLimited, bool canStartOffline);

private:
    void eventViewLessonFlipButton();
    void eventViewLessonCongratsComplete(QVController& controller);

    std::shared_ptr<LessonSelectionRoad> _selection;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace qv

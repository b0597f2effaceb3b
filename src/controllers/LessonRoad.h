#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "platform/core/LifeToken.h"

namespace qv {

class LessonGrade;
class LessonSelectionRoad;
class LessonView;
class QVView;
class RoadContext;
class ReportCard;

// The controller's side of the lesson screen's own events: the flip ribbon
// of the answer card, the proof interactive, the players' clean-up and the
// end of a lesson, where the student chooses what comes next. The answer
// itself is the answer road's; the Bonus Round is its own road's.
class LessonRoad : public IControllerRoad {
public:
    static const EventTable<LessonRoad> EVENTS;

    // The controller builds the road with its context and ends it before it goes.
    LessonRoad(RoadContext& roads, std::shared_ptr<LessonSelectionRoad> selection);

    void handleEvent(QVController& controller, std::string_view event, platform::Event& e) override;

    // Whether "Go to the next lesson" is offered with this card.
    static bool offersNextLesson(const ReportCard& card, const std::shared_ptr<LessonGrade>& active,
                                 bool lessonsLimited, bool canStartOffline);

    // Ends the open lesson while its screen is the active one: the players
    // unload, the screen is disposed; with sync the grades are refreshed
    // under the loading animation and afterSync runs whatever the outcome
    // (by default: the lesson screen goes and the book is refilled).
    void closeLesson(QVController& controller, std::function<void()> afterSync = {}, bool sync = true);

    // The lesson-complete choices.
    void gotoNextLesson(QVController& controller);
    void eventViewLessonCompleteGradebook(QVController& controller);
    void eventViewLessonCompleteLogout(QVController& controller);

    // The problem's parts and the notes button as the card's side asks: the
    // answer side (menu shown) hides the problem and disables the notes.
    static void menuSwapAssetAjustment(QVView* view, bool menuShown);

private:
    static std::shared_ptr<LessonView> lessonView(QVController& controller);
    void eventViewLessonFlipButton(QVController& controller);
    void eventViewLessonCleanUpMoviePlayers(QVController& controller);
    void eventViewLessonCustomContentHandle(QVController& controller, std::string_view event);
    void eventViewLessonCongratsComplete(QVController& controller);
    void eventViewLessonCompleteBonusRound(QVController& controller, platform::Event& e);
    void flipMenuAfterAnswering(QVController& controller);
    static void popScreens(QVController& controller, int count);
    // The rows of EVENTS.
    void onFlip(QVController& controller, platform::Event&) { eventViewLessonFlipButton(controller); }
    void onCleanUp(QVController& controller, platform::Event&) { eventViewLessonCleanUpMoviePlayers(controller); }
    void onCustomContent(QVController& controller, platform::Event& e);
    void onCongratsComplete(QVController& controller, platform::Event&) { eventViewLessonCongratsComplete(controller); }
    void onCompleteBonusRound(QVController& controller, platform::Event& e) { eventViewLessonCompleteBonusRound(controller, e); }
    void onCompleteClose(QVController& controller, platform::Event&) { closeLesson(controller); }
    void onCompleteLogout(QVController& controller, platform::Event&) { eventViewLessonCompleteLogout(controller); }
    void onCompleteGradebook(QVController& controller, platform::Event&) { eventViewLessonCompleteGradebook(controller); }
    void onGridBonus(QVController& controller, platform::Event& e);

    RoadContext& _roads;
    std::shared_ptr<LessonSelectionRoad> _selection;
    LifeToken _life;
};

} // namespace qv

#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/ILessonEnd.h"
#include "platform/core/LifeToken.h"

namespace qv {

class IControllerSteps;
class LessonGrade;
class LessonView;
class QVView;
class RoadContext;
class ReportCard;

// The controller's side of the lesson screen's own events: the flip ribbon
// of the answer card, the proof interactive, the players' clean-up and the
// end of a lesson, where the student chooses what comes next. The answer
// itself is the answer road's; the Bonus Round is its own road's.
class LessonRoad : public IControllerRoad, public ILessonEnd {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.lesson";
    static const EventTable<LessonRoad> EVENTS;

    // The controller builds the road with its context and ends it before it goes.
    explicit LessonRoad(RoadContext& roads);
    ~LessonRoad() override;

    // Whether "Go to the next lesson" is offered with this card.
    static bool offersNextLesson(const ReportCard& card, const std::shared_ptr<LessonGrade>& active,
                                 bool lessonsLimited, bool canStartOffline);

    // Ends the open lesson while its screen is the active one: the players
    // unload, the screen is disposed; with sync the grades are refreshed
    // under the loading animation and afterSync runs whatever the outcome
    // (by default: the lesson screen goes and the book is refilled).
    void closeLesson(IControllerSteps& controller, std::function<void()> afterSync = {}, bool sync = true);

    // The lesson-complete choices.
    void gotoNextLesson(IControllerSteps& controller);
    void eventViewLessonCompleteGradebook(IControllerSteps& controller);
    void eventViewLessonCompleteLogout(IControllerSteps& controller);
    // The Bonus Round's end choices.
    void lessonEndsInGradebook() override { eventViewLessonCompleteGradebook(_controller); }
    void lessonEndsInLogout() override { eventViewLessonCompleteLogout(_controller); }

    // The problem's parts and the notes button as the card's side asks: the
    // answer side (menu shown) hides the problem and disables the notes.
    static void menuSwapAssetAjustment(QVView* view, bool menuShown);

private:
    static std::shared_ptr<LessonView> lessonView(IControllerSteps& controller);
    void eventViewLessonFlipButton(IControllerSteps& controller);
    void eventViewLessonCleanUpMoviePlayers(IControllerSteps& controller);
    void eventViewLessonCustomContentHandle(IControllerSteps& controller, std::string_view event);
    void eventViewLessonCongratsComplete(IControllerSteps& controller);
    void eventViewLessonCompleteBonusRound(platform::Event& e);
    void flipMenuAfterAnswering(IControllerSteps& controller);
    static void popScreens(IControllerSteps& controller, int count);
    // The rows of EVENTS.
    void onFlip(platform::Event&) { eventViewLessonFlipButton(_controller); }
    void onCleanUp(platform::Event&) { eventViewLessonCleanUpMoviePlayers(_controller); }
    void onCustomContent(platform::Event& e);
    void onCongratsComplete(platform::Event&) { eventViewLessonCongratsComplete(_controller); }
    void onCompleteBonusRound(platform::Event& e) { eventViewLessonCompleteBonusRound(e); }
    void onCompleteClose(platform::Event&) { closeLesson(_controller); }
    void onCompleteLogout(platform::Event&) { eventViewLessonCompleteLogout(_controller); }
    void onCompleteGradebook(platform::Event&) { eventViewLessonCompleteGradebook(_controller); }
    void onGridBonus(platform::Event& e);

    RoadContext& _roads;
    IControllerSteps& _controller;
    LifeToken _life;
};

} // namespace qv

#pragma once

#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/LessonReach.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class RoadContext;

// The steps around an answer: the problem navigator's start, its display
// steps, warnings and two-page questions, and the answer card's side and
// flip. The answer itself (its check, save and result) is AnswerRoad's.
class LessonAnswerStepsRoad : public IControllerRoad, protected LessonReach {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.lessonAnswerSteps";
    static const EventTable<LessonAnswerStepsRoad> EVENTS;

    // The controller builds the road with its context and ends it before it goes.
    explicit LessonAnswerStepsRoad(RoadContext& roads);
    ~LessonAnswerStepsRoad() override;

private:
    // The rows of EVENTS.
    void onGridUpdate(platform::Event&);
    void onPrepCorrectAnswer(platform::Event&);
    void onCardAnswer(platform::Event& e);
    void onCardFlipped(platform::Event&);
    void onProblemStarted(platform::Event&);
    void onPopupKeyboard(platform::Event&);
    void onDisplayProcessed(platform::Event&);
    void onDisplayNoSwapProcessed(platform::Event&);
    void onAnswerWarning(platform::Event& e);
    void onFeedbackSoundComplete(platform::Event&);
    void onLoadSolution(platform::Event&);
    void onTwoPageInit(platform::Event&);
    void onTwoPageNext(platform::Event&);
    void onTwoPagePrev(platform::Event&);
    void onTwoPageEnterFrame(platform::Event&);

    void problemStarted();
    void displayProcessed();
    void displayNoSwapProcessed();
    void flipMenuAfterAnswering();
    void menuSwapAssetAjustment(bool menuShown);

    platform::ListenerScope _puzzleSound;
    LifeToken _life;
};

} // namespace qv

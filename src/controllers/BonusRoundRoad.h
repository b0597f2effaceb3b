#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/IScreenEntry.h"
#include "platform/core/LifeToken.h"
#include "platform/core/RunLoop.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class BonusQuestions;
class BonusRoundForm;
class BonusView;
class Grade;
class IBonusRoundServices;
class IControllerSteps;
class RoadContext;

// The controller's side of the Bonus Round: whether the round may start, the
// game loop between the screen's events and the round's clock, the points
// saved in the lesson grade and queued for the server, and the ways out.
class BonusRoundRoad : public IControllerRoad, public IScreenEntry {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.bonusRound";
    static constexpr int POINTS_DELAY_MS = 1000;
    static constexpr int END_BUTTONS_DELAY_MS = 5000;
    static const EventTable<BonusRoundRoad> EVENTS;

    // The controller builds the road and ends it before it goes itself.
    explicit BonusRoundRoad(RoadContext& roads);
    ~BonusRoundRoad() override;

    // The model's Bonus Round service (a new round's state), which the
    // controllers module fills the seam with.
    static std::shared_ptr<IBonusRoundServices> modelServices();

    // The points into the grade, its score worked out again, the grade written.
    static void saveBonusRoundPoints(IControllerSteps& c, int points, const std::shared_ptr<Grade>& grade,
                                     std::function<void(bool)> callback);

    // Where the round's points stand: none yet, being saved, on the device, or refused by it.
    enum class Points { None, Saving, Stored, Failed };
    Points pointsState() const { return _points; }

    void initBonusRound(platform::Event& e);
    // The grid's Bonus Round item and the lesson's end offer.
    void openScreen(platform::Event& e) override { initBonusRound(e); }
    void onCreationComplete(platform::Event& e);
    void onIntroComplete(platform::Event& e);
    void onQuestionAnswered(platform::Event& e);
    void onResponseCompleted(platform::Event& e);
    void onSkip(platform::Event& e);
    void onTimesUpCompleted(platform::Event& e);
    void onScoreCompleted(platform::Event& e);
    void onPointsCompleted(platform::Event& e);
    void onCurtainClose(platform::Event& e);
    void onBack(platform::Event& e);
    void onEndGradebook(platform::Event& e);
    void onEndLessonSelect(platform::Event& e);
    void onEndLogout(platform::Event& e);

private:
    static std::shared_ptr<BonusView> screen(IControllerSteps& c);
    static BonusRoundForm* form(IControllerSteps& c);
    static std::shared_ptr<BonusQuestions> round(IControllerSteps& c);
    void giveInputBack(IControllerSteps& c);
    void onTimerUpdate(IControllerSteps& c);
    void onTimerComplete(IControllerSteps& c);
    void endBonusRound(IControllerSteps& c);
    void savePoints(IControllerSteps& c);
    void pointsSaved(IControllerSteps& c, bool stored);
    void showPoints(IControllerSteps& c);
    bool exitBonusRound(IControllerSteps& c);
    void later(platform::RunLoop::TimerId& slot, int64_t ms, std::function<void()> step);

    IControllerSteps& _controller;
    platform::ListenerScope _roundListeners;
    platform::RunLoop::TimerId _pointsTimer = 0, _buttonsTimer = 0;
    Points _points = Points::None;
    int _earned = 0;
    // The score is on show and waits for the points to be stored.
    bool _pointsAwaited = false;
    LifeToken _life;
};

} // namespace qv

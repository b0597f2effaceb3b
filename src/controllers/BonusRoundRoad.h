#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "platform/core/LifeToken.h"
#include "platform/core/RunLoop.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class BonusQuestions;
class BonusRoundForm;
class BonusView;
class Grade;
class QVController;

// The controller's side of the Bonus Round: whether the round may start, the
// game loop between the screen's events and the round's clock, the points
// saved in the lesson grade and queued for the server, and the ways out.
class BonusRoundRoad : public IControllerRoad {
public:
    static constexpr int POINTS_DELAY_MS = 1000;
    static constexpr int END_BUTTONS_DELAY_MS = 5000;
    static const EventTable<BonusRoundRoad> EVENTS;
    // The lesson screen's two ways in, handed over by its road.
    static const EventTable<BonusRoundRoad> HANDED_OVER;

    // The controller builds the road and ends it before it goes itself.
    explicit BonusRoundRoad(QVController& controller);

    // Fills the model's Bonus Round service (a new round's state).
    static void installModelServices();

    void handleEvent(QVController& controller, std::string_view event, platform::Event& e) override;

    // The points into the grade, its score worked out again, the grade written.
    static void saveBonusRoundPoints(QVController& c, int points, const std::shared_ptr<Grade>& grade,
                                     std::function<void(bool)> callback);

    // Where the round's points stand: none yet, being saved, on the device, or refused by it.
    enum class Points { None, Saving, Stored, Failed };
    Points pointsState() const { return _points; }

    void initBonusRound(QVController& c, platform::Event& e);
    void onCreationComplete(QVController& c, platform::Event& e);
    void onIntroComplete(QVController& c, platform::Event& e);
    void onQuestionAnswered(QVController& c, platform::Event& e);
    void onResponseCompleted(QVController& c, platform::Event& e);
    void onSkip(QVController& c, platform::Event& e);
    void onTimesUpCompleted(QVController& c, platform::Event& e);
    void onScoreCompleted(QVController& c, platform::Event& e);
    void onPointsCompleted(QVController& c, platform::Event& e);
    void onCurtainClose(QVController& c, platform::Event& e);
    void onBack(QVController& c, platform::Event& e);
    void onEndGradebook(QVController& c, platform::Event& e);
    void onEndLessonSelect(QVController& c, platform::Event& e);
    void onEndLogout(QVController& c, platform::Event& e);

private:
    static std::shared_ptr<BonusView> screen(QVController& c);
    static BonusRoundForm* form(QVController& c);
    static std::shared_ptr<BonusQuestions> round(QVController& c);
    void giveInputBack(QVController& c);
    void onTimerUpdate(QVController& c);
    void onTimerComplete(QVController& c);
    void endBonusRound(QVController& c);
    void savePoints(QVController& c);
    void pointsSaved(QVController& c, bool stored);
    void showPoints(QVController& c);
    bool exitBonusRound(QVController& c);
    void later(platform::RunLoop::TimerId& slot, int64_t ms, std::function<void()> step);

    QVController& _controller;
    platform::ListenerScope _roundListeners;
    platform::RunLoop::TimerId _pointsTimer = 0, _buttonsTimer = 0;
    Points _points = Points::None;
    int _earned = 0;
    // The score is on show and waits for the points to be stored.
    bool _pointsAwaited = false;
    LifeToken _life;
};

} // namespace qv

#pragma once

#include <array>
#include <string>
#include <vector>

#include "utils/SlicedTask.h"
#include "views/QVBaseClass.h"
#include "views/screens/components/bonusRound/BonusQuestion.h"
#include "views/screens/components/bonusRound/RandomOnce.h"

namespace qv {

// The state of one Bonus Round: the answered questions, the correct count,
// the 150-second countdown with its pauses, the idle and last-ten-seconds
// flags and the points. The model makes a new one for every round; the
// controller drives it. It sends EVENT_MODEL_BONUS_TIMER_UPDATE after each
// update and EVENT_MODEL_BONUS_TIMER_COMPLETE when the time is up.
class BonusQuestions : public QVBaseClass {
public:
    static constexpr int COUNTDOWN_SECONDS = 150;
    static constexpr int TICK_MS = 1000;
    static constexpr int IDLE_UPDATES = 25;
    static constexpr int FINAL_COUNTDOWN_SECONDS = 10;
    static constexpr int MAX_OUTROS = 3;
    static constexpr std::array<int, 5> m3ScoreThresholds = {0, 5, 16, 26, 40};
    static constexpr std::array<int, 5> m4ScoreThresholds = {0, 10, 20, 30, 45};

    BonusQuestions();
    ~BonusQuestions() override;

    void setRoundNumber(int n) { roundNumber = n; }
    int getRoundNumber() const { return roundNumber; }
    void setQuestionCount(int n) { maximumProblems = n < 0 ? 0 : n; }
    int getQuestionCount() const { return maximumProblems; }

    void startBonusRound();
    bool hasMoreQuestions() const { return questionIndex <= maximumProblems; }
    int getQuestionNumber() const { return questionIndex; }
    void processQuestion(const BonusQuestion& question);
    const BonusQuestion* getCurrentQuestion() const { return questions.empty() ? nullptr : &questions.back(); }
    const std::vector<BonusQuestion>& answered() const { return questions; }
    int getCorrectScore() const { return correctCount; }
    int getPointValue() const;
    // The points of a correct count in a course's thresholds.
    static int pointsFor(int correct, const std::string& courseId);
    const std::string& getCountDownTime() const { return timeString; }
    int getTimeLeft() const;
    bool isUserIdle() const { return idle; }
    bool isFinalCountdown() const { return finalCountdown; }
    void skipQuestion();
    // Pauses a running countdown and charges one second; with dispose the
    // timer is dropped too.
    void stopTimer(bool dispose = false);
    void resumeTimer();
    bool isRunning() const { return _ticker.running(); }
    int getNextRandomOutro() { return randomizedOutros.getRandomIndex(); }

    // Set by the controller once the end of the round has been handled.
    bool roundCompleted = false;

private:
    void startTicking();
    void tick();
    void update();
    void timeUp();
    void clearIdle();

    int maximumProblems = 45;
    int questionIndex = 1;
    std::vector<BonusQuestion> questions;
    int roundNumber = -1;
    int correctCount = 0;
    RandomOnce randomizedOutros{MAX_OUTROS};
    int countDownIncrement = 0;
    int idleSeconds = 0;
    bool idle = false;
    bool finalCountdown = false;
    std::string timeString;

    bool _hasTimer = false;
    int _ticks = 0; // of the whole round, its pauses left out
    SlicedTask _ticker;
};

} // namespace qv

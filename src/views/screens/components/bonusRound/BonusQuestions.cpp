/*
 * Runs the countdown of a bonus round and keeps its score. Each tick goes through update, which
 * refreshes the flags and the time text and then announces them, or ends the round. Pauses and
 * ticks both reduce the time left.
 */
#include "views/screens/components/bonusRound/BonusQuestions.h"

#include <algorithm>

#include "constants/Config.h"
#include "constants/QVEvents.h"

namespace qv {

BonusQuestions::BonusQuestions() = default;

BonusQuestions::~BonusQuestions() { stopTimer(true); }

void BonusQuestions::clearIdle()
{
    idleSeconds = 0;
    idle = false;
}

void BonusQuestions::startBonusRound()
{
    clearIdle();
    // Stopping may add a pause charge, so it must come before countDownIncrement is cleared.
    stopTimer(true);
    _hasTimer = true;
    _ticks = 0;
    countDownIncrement = 0;
    startTicking();
    update();
}

void BonusQuestions::startTicking()
{
    _ticker.start({TICK_MS, 1}, [this] {
        tick();
        return true; // until the time is up or the round pauses
    });
}

void BonusQuestions::tick()
{
    ++_ticks;
    update();
    // With no pauses this ends the round at tick 150. After a pause update has already ended it,
    // and the dropped timer keeps the end from being announced twice.
    if (_hasTimer && _ticks >= COUNTDOWN_SECONDS)
        timeUp();
}

void BonusQuestions::update()
{
    // Idle thus lasts for one update: the 25th sets it, the next clears it and counts from 1
    // again.
    if (idleSeconds == IDLE_UPDATES)
        clearIdle();
    const int left = getTimeLeft();
    const int t = std::max(0, left);
    finalCountdown = t == FINAL_COUNTDOWN_SECONDS;
    if (t > FINAL_COUNTDOWN_SECONDS && ++idleSeconds == IDLE_UPDATES)
        idle = true;
    const int seconds = t % 60;
    timeString = std::to_string(t / 60) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
    if (left < 0 && countDownIncrement > 0) {
        timeUp();
        return;
    }
    dispatch(std::string(QVEvents::EVENT_MODEL_BONUS_TIMER_UPDATE));
}

void BonusQuestions::timeUp()
{
    stopTimer(true);
    idleSeconds = 0;
    dispatch(std::string(QVEvents::EVENT_MODEL_BONUS_TIMER_COMPLETE));
}

void BonusQuestions::processQuestion(const BonusQuestion& question)
{
    clearIdle();
    questions.push_back(question);
    if (question.isCorrect())
        ++correctCount;
    ++questionIndex;
}

int BonusQuestions::pointsFor(int correct, const std::string& courseId)
{
    const auto& t = courseId == "M4" ? m4ScoreThresholds : m3ScoreThresholds;
    // Highest threshold first: 16 correct give 2 points by the M3 table but 1 by M4's.
    for (int i = 4; i >= 1; --i)
        if (correct >= t[static_cast<size_t>(i)])
            return i;
    return 0;
}

int BonusQuestions::getPointValue() const { return pointsFor(correctCount, Config::COURSE_ID); }

int BonusQuestions::getTimeLeft() const
{
    if (!_hasTimer)
        return 0;
    // After 30 ticks and 2 pauses, 118 seconds are left.
    return COUNTDOWN_SECONDS - _ticks - countDownIncrement;
}

void BonusQuestions::skipQuestion() { clearIdle(); }

void BonusQuestions::stopTimer(bool dispose)
{
    if (_ticker.running()) {
        _ticker.stop();
        ++countDownIncrement;
    }
    if (dispose)
        _hasTimer = false;
}

void BonusQuestions::resumeTimer()
{
    if (!_hasTimer || _ticker.running())
        return;
    startTicking();
    update();
}

} // namespace qv

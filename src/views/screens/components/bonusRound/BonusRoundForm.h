/*
 * Declares the object that holds everything a bonus round shows and plays: the design clip, the
 * host's helpers, the right-answer frame and the sound channels. A caller hands in the lesson, the
 * indexes and the question texts through setters, drives the show step by step through the public
 * methods and reads the state back through const getters. The private handlers share that state,
 * with timers kept in id slots and listeners grouped in scopes.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/valueobjects/LessonInfo.h"
#include "platform/core/LifeToken.h"
#include "platform/core/RunLoop.h"
#include "platform/events/ListenerScope.h"
#include "views/screens/components/bonusRound/BonusQuestion.h"
#include "views/screens/components/bonusRound/BonusSound.h"
#include "views/screens/components/bonusRound/SkippableList.h"

namespace qv::platform {
class Clip;
class DisplayItem;
class TextBox;
}

namespace qv {

class BonusRoundBrondleIntros;
class BonusRoundBrondleOutros;
class BonusRoundBrondleRatings;
class BonusRoundBrondleResponses;
class BonusRoundRightAnswerFrame;

// The game form of the Bonus Round over the design clip BonusRound: the
// introduction, the keypad and the question area, the host's reactions, the
// clock, the last ten seconds, the score, the rating, the closing and the end
// buttons. It decides nothing: the controller drives it, and what it sends
// bubbles from its clip.
class BonusRoundForm {
public:
    static constexpr const char* CLIP_CLASS = "BonusRound";
    static constexpr int HOST_TURN_MS = 12000;
    static constexpr int COUNT_IN_LEAD_MS = 2500;
    // A minus and six digits: the result of any two three-digit numbers.
    static constexpr int MAX_ANSWER_CHARS = 7;
    // The music level while a right answer shows, against a full level of 1. BonusSound keeps its
    // volume from one sound to the next, so the level must be raised again afterwards or later
    // music stays at a quarter.
    static constexpr double QUIET_MUSIC = 0.25;
    static constexpr double OUTRO_FADE_S = 0.8;

    BonusRoundForm();
    // Defined outside the header because the unique_ptr members hold types that are only
    // forward-declared here, and deleting them needs the complete types.
    ~BonusRoundForm();
    BonusRoundForm(const BonusRoundForm&) = delete;
    BonusRoundForm& operator=(const BonusRoundForm&) = delete;

    const std::shared_ptr<platform::Clip>& clip() const { return _mc; }

    void start();
    void setLessonInfo(std::optional<LessonInfo> lesson) { lessonInfo = std::move(lesson); }
    void setIntroIndex(int round) { introIndex = round; }
    void setOutroIndex(int n) { outroIndex = n; }
    void setQuestionList(std::vector<std::string> texts);
    // Refers to the form's own list, so copy it if it must outlive the form or a later
    // setQuestionList().
    const std::vector<std::string>& questionList() const { return _questionList; }
    void loadQuestionAssets();
    void startRound();
    void playQuestion(int n);
    void enableInputs(bool flag);
    bool inputsEnabled() const { return _inputsOn; }
    const BonusQuestion& getCurrentQuestionInfo() const { return currentQuestionInfo; }
    // Ownership stays with the form: the pointer is null while no helper is held and must not be
    // deleted or kept beyond the form. The same goes for ratings() and outro().
    BonusRoundBrondleResponses* getResponses() const { return _responses.get(); }
    void playCorrectAnimations();
    void stopCorrectAnimations();
    void playWrongAnimations(int answer);
    void setScore(int n);
    void setCountDownTimerText(const std::string& text);
    void clearQuestionHolder();
    bool playFinalCountdown();
    bool pauseFinalCountdown();
    bool unpauseFinalCountdown(int seconds);
    bool stopFinalCountdown();
    // Reads _finalCountdown alone and not _finalCountdownPaused, so the answer does not tell a
    // caller whether the countdown is paused.
    bool finalCountdownRunning() const { return _finalCountdown; }
    void showTimesUp();
    void endRound();
    void hideQuestionsAssets();
    void playScore(int n);
    void displayPoints(int points);
    void playOutro();
    void playFinalButtons();
    void exit();
    bool exiting() const { return _exiting; }

    // The answer field as typed so far; the shown question's text.
    std::string answerText() const;
    std::string questionText() const;
    int currentQuestionNumber() const { return _currentQuestionNumber; }
    // The music channel's level (1, or 0.25 while a right answer shows).
    double musicVolume() const { return _music.volume(); }
    // The music channel's sound, "" when none plays.
    const std::string& musicPlaying() const { return _music.playing(); }
    BonusRoundBrondleRatings* ratings() const { return _ratings.get(); }
    BonusRoundBrondleOutros* outro() const { return _outro.get(); }

private:
    std::shared_ptr<platform::DisplayItem> part(const std::string& name) const;
    std::shared_ptr<platform::Clip> clipPart(const std::string& name) const;
    std::shared_ptr<platform::TextBox> field(const std::string& holderChild) const;
    void onFrame();
    void hostTurn();
    void introSpoken();
    void onLoadBonus();
    void onDisplayScore();
    void onCurtainClose();
    void neutralElements();
    void digit(char c);
    void minus();
    void go();
    void skip(bool forward);
    void refreshScoreLine();
    void send(std::string_view event);
    // The slot is passed by reference so that the timer's id can live in a member such as
    // headTimeout, where cancel() can find it.
    void later(platform::RunLoop::TimerId& slot, int64_t ms, std::function<void()> step);
    void cancel(platform::RunLoop::TimerId& slot);
    void fadeOutro();

    std::shared_ptr<platform::Clip> _mc;
    std::string _lastLabel;
    std::unique_ptr<BonusRoundBrondleIntros> _intros;
    std::unique_ptr<BonusRoundBrondleResponses> _responses;
    std::unique_ptr<BonusRoundBrondleRatings> _ratings;
    std::unique_ptr<BonusRoundBrondleOutros> _outro;
    std::unique_ptr<BonusRoundRightAnswerFrame> _rightAnswer;
    // A BonusSound plays one sound at a time, so speech, crowd, music and the rest need a channel
    // each to overlap. Starting a sound on one leaves the other four alone.
    BonusSound _speech, _crowd, _music, _tada, _ambient;
    platform::RunLoop::TimerId headTimeout = 0, countTimeout = 0, _fadeTimer = 0;
    BonusQuestion currentQuestionInfo;
    std::optional<LessonInfo> lessonInfo;
    int maxQuestionNumber = 0;
    // Starts at 1 because SkippableList counts positions and question numbers from 1 and returns 0
    // for anything outside the list.
    int _currentQuestionNumber = 1;
    int correctScore = 0;
    int introIndex = 1;
    int outroIndex = 1;
    int _finalScore = 0;
    bool _exiting = false;
    bool _inputsOn = false;
    bool _goAnswers = true;
    bool _finalCountdown = false;
    bool _finalCountdownPaused = false;
    // Empty at first: until a sized list is assigned, getIndexAt() gives 0 for every position and
    // both skips do nothing.
    SkippableList skippableQuestionList;
    std::vector<std::string> _questionList;
    // Three scopes, because clearing a scope drops every listener in it; this way one group can go
    // while the others stay.
    platform::ListenerScope _frames;
    platform::ListenerScope _controls;
    platform::ListenerScope _endButtons;
    // Members are destroyed in reverse order, so this token goes first, then the listener scopes,
    // and the clip last. Keep it at the end when adding members.
    LifeToken _life;
};

} // namespace qv

/*
 * Runs the bonus round on one timeline clip, from the introduction through the questions,
 * countdown and score to the end buttons. Methods jump the clip to a label, and onFrame() notices
 * the new label and does the work belonging to it, often ending with an event for the owner. Host
 * clips are added as children, so their bubbling events also reach the form's clip. _controls
 * holds the listeners of the current phase, _frames the label watch, and _exiting stops late
 * callbacks from moving the show on.
 */
#include "views/screens/components/bonusRound/BonusRoundForm.h"

#include <algorithm>
#include <utility>

#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayItem.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/KeyEvent.h"
#include "platform/text/TextBox.h"
#include "utils/SFX.h"
#include "views/base/ScreenUtils.h"
#include "views/screens/components/bonusRound/BonusRoundBrondleIntros.h"
#include "views/screens/components/bonusRound/BonusRoundBrondleOutros.h"
#include "views/screens/components/bonusRound/BonusRoundBrondleRatings.h"
#include "views/screens/components/bonusRound/BonusRoundBrondleResponses.h"
#include "views/screens/components/bonusRound/BonusRoundClips.h"
#include "views/screens/components/bonusRound/BonusRoundRightAnswerFrame.h"

namespace qv {

namespace {

using E = QVEvents;

// This sign takes two bytes in UTF-8, so it is searched for and replaced as a string, not as a
// single char.
constexpr const char* DIVIDE = "\u00F7";
constexpr const char* BIG = "<font face=\"Comic Sans MS\" size=\"+8\">";
// Where the host stands on the form.
constexpr double HOST_X = -395, HOST_Y = -190;
const std::array<const char*, 4> CONTROLS = {"buttonGo", "buttonBack", "buttonErase", "buttonSkip"};
const std::array<const char*, 3> END_BUTTONS = {"returnGradebookBtn", "returnTextbookBtn", "exitBtn"};

double frameRate()
{
    // Without a running loop, or with a rate of 0, the frame arithmetic falls back to 24 frames
    // per second.
    auto* loop = platform::RunLoop::currentOrNull();
    return loop && loop->frameRate() > 0 ? loop->frameRate() : 24;
}

void replaceFirst(std::string& s, const std::string& from, const std::string& to)
{
    if (auto at = s.find(from); at != std::string::npos)
        s.replace(at, from.size(), to);
}

} // namespace

BonusRoundForm::BonusRoundForm() : _mc(BonusRoundClips::make(CLIP_CLASS, "bonusRound"))
{
    BonusSound::usePackage();
    _mc->gotoAndStop(1);
    for (const char* robot : {"robotcheer_mc", "robotcheer2_mc", "go_mc"})
        if (auto item = part(robot))
            item->setVisible(false);
}

BonusRoundForm::~BonusRoundForm()
{
    // Ending the life guard first keeps guarded timers and callbacks from entering a form that is
    // being destroyed. exit() then does nothing if it has already run.
    _life.end();
    exit();
}

std::shared_ptr<platform::DisplayItem> BonusRoundForm::part(const std::string& name) const
{
    return _mc ? _mc->childByName(name) : nullptr;
}

std::shared_ptr<platform::Clip> BonusRoundForm::clipPart(const std::string& name) const
{
    // The cast gives null both for a missing part and for one of another type, so callers test the
    // result and skip that piece of the design.
    return std::dynamic_pointer_cast<platform::Clip>(part(name));
}

std::shared_ptr<platform::TextBox> BonusRoundForm::field(const std::string& holderChild) const
{
    auto holder = clipPart("questionHolder");
    return holder ? holder->childAs<platform::TextBox>(holderChild) : nullptr;
}

void BonusRoundForm::send(std::string_view event) { BonusRoundClips::send(_mc, event); }

void BonusRoundForm::later(platform::RunLoop::TimerId& slot, int64_t ms, std::function<void()> step)
{
    // One slot holds at most one pending step: scheduling again replaces the earlier one. The slot
    // is captured by reference and must therefore be a member that outlives the timer.
    cancel(slot);
    auto* loop = platform::RunLoop::currentOrNull();
    if (!loop)
        return;
    slot = loop->setTimeout(std::max<int64_t>(0, ms), _life.guard([this, &slot, step = std::move(step)] {
        // The slot is cleared before the step runs, so the step can schedule a new timer in it
        // without having that id wiped afterwards.
        slot = 0;
        if (!_exiting)
            step();
    }));
}

void BonusRoundForm::cancel(platform::RunLoop::TimerId& slot)
{
    if (slot)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(slot);
    slot = 0;
}

void BonusRoundForm::setQuestionList(std::vector<std::string> texts)
{
    _questionList = std::move(texts);
    // The count shown in the score line and the size of the skippable list both come from here, so
    // the questions must be set before startRound().
    maxQuestionNumber = static_cast<int>(_questionList.size());
}

// ---- The introduction

void BonusRoundForm::start()
{
    _frames.listen(*_mc, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    _speech.play(BonusRoundBrondleIntros::announcerFor(introIndex));
    // The repeat is started without a callback, so startMusic plays at most twice rather than
    // looping.
    _music.play("startMusic", 0, [this] {
        if (!_exiting)
            _music.play("startMusic");
    });
    _crowd.play("superlongcrowdquiet2");
    _ambient.play("crowdlowbuild");
    later(headTimeout, HOST_TURN_MS, [this] { hostTurn(); });
}

void BonusRoundForm::hostTurn()
{
    _intros = std::make_unique<BonusRoundBrondleIntros>();
    _intros->clip()->setX(HOST_X);
    _intros->clip()->setY(HOST_Y);
    _mc->addChild(_intros->clip());
    // The listener is attached before playIntro() starts the speech, so its end cannot be missed.
    _controls.listen(*_intros->clip(), std::string(E::EVENT_VIEW_BONUS_INTRO_SOUND_COMPLETE),
                     [this](platform::Event&) { introSpoken(); });
    _intros->playIntro(introIndex, 0);
    _crowd.play("superlongcrowdquiet3");
    _mc->gotoAndPlay("bonusIntro2");
}

void BonusRoundForm::introSpoken()
{
    // The speech can end after the form has left or after the introduction was removed.
    if (_exiting || !_intros)
        return;
    SFX::stopSound();
    _intros->clip()->gotoAndPlay("shared");
    if (auto dark = clipPart("darkness_mc"))
        dark->play();
    for (const char* robot : {"robot1_mc", "robot2_mc", "robot3_mc"})
        if (auto item = part(robot))
            item->setVisible(false);
    _speech.play("_321showtime");
    _crowd.play("superlongcrowdquiet3");
    // The jump to loadBonus comes a fixed lead before the speech ends. If the speech is shorter
    // than that lead, the difference is negative and later() raises it to 0.
    later(countTimeout, static_cast<int>(BonusSound::length("_321showtime")) - COUNT_IN_LEAD_MS, [this] {
        _crowd.stop();
        _mc->gotoAndPlay("loadBonus");
    });
}

void BonusRoundForm::onFrame()
{
    const std::string label = _mc->currentLabel();
    if (label == _lastLabel)
        return;
    // The label is stored before its handler runs, so each entry is handled once even though the
    // label may last many frames. Jumping again to the label already current does not run the
    // handler a second time.
    _lastLabel = label;
    if (_exiting)
        return;
    if (label == "loadBonus")
        onLoadBonus();
    else if (label == "displayScore")
        onDisplayScore();
    else if (label == "curtainClose")
        onCurtainClose();
}

void BonusRoundForm::onLoadBonus()
{
    // This ends the introduction's listener but not the label watch, which lives in _frames and is
    // still needed for the later labels.
    _controls.clear();
    if (_intros) {
        _intros->stop();
        _mc->removeChild(_intros->clip().get());
        _intros.reset();
    }
    // The host for reactions is in place before the event goes out, so a listener may load the
    // first question at once.
    _responses = std::make_unique<BonusRoundBrondleResponses>();
    _responses->clip()->setX(HOST_X);
    _responses->clip()->setY(HOST_Y);
    _mc->addChild(_responses->clip());
    _responses->fidget();
    neutralElements();
    send(E::EVENT_VIEW_BONUS_INTRO_COMPLETE);
}

// ---- The questions

void BonusRoundForm::loadQuestionAssets()
{
    // Clearing first keeps a second call from attaching every handler twice, which would enter
    // each digit two times.
    _controls.clear();
    for (char c = '0'; c <= '9'; ++c)
        if (auto button = part(std::string("button") + c))
            _controls.listen(*button, platform::InputEvents::CLICK, [this, c](platform::Event&) { digit(c); });
    if (auto button = part("buttonMinus"))
        _controls.listen(*button, platform::InputEvents::CLICK, [this](platform::Event&) { minus(); });
    if (auto button = part("buttonErase"))
        _controls.listen(*button, platform::InputEvents::CLICK, [this](platform::Event&) {
            if (auto input = field("input1"); input && _inputsOn)
                input->setText("");
        });
    if (auto button = part("buttonSkip"))
        _controls.listen(*button, platform::InputEvents::CLICK, [this](platform::Event&) { skip(true); });
    if (auto button = part("buttonBack"))
        _controls.listen(*button, platform::InputEvents::CLICK, [this](platform::Event&) { skip(false); });
    if (auto button = part("buttonGo"))
        _controls.listen(*button, platform::InputEvents::CLICK, [this](platform::Event&) { go(); });
    if (auto input = field("input1")) {
        input->setType(platform::TextBoxType::Input);
        input->setMaxChars(MAX_ANSWER_CHARS);
        // The escaped hyphen stands for the minus sign itself, not for a range.
        input->setRestrict("0-9\\-");
        // Enter takes the same path as the Go button, so go() applies the same checks to both.
        _controls.listen(*input, platform::InputEvents::KEY_DOWN, [this](platform::Event& e) {
            auto* key = dynamic_cast<platform::KeyEvent*>(&e);
            if (key && key->keyCode() == platform::KeyCodes::ENTER)
                go();
        });
    }
}

void BonusRoundForm::startRound()
{
    _music.play("backgroundMusic");
    // A fresh list drops the skips of an earlier round.
    skippableQuestionList = SkippableList(maxQuestionNumber);
}

void BonusRoundForm::playQuestion(int n)
{
    _currentQuestionNumber = n;
    if (auto input = field("input1"))
        input->setText("");
    // The list turns a position in the round into a question number counted from 1, so number 5
    // reads entry 4. A number outside the questions gives an empty text, shown as a lone equals
    // sign.
    const int number = skippableQuestionList.getIndexAt(n);
    std::string text = number >= 1 && number <= static_cast<int>(_questionList.size())
                           ? _questionList[static_cast<size_t>(number - 1)]
                           : std::string();
    if (auto q = field("qText")) {
        if (text.find(DIVIDE) != std::string::npos) {
            // The equals sign must be looked for before the font tag goes in around the division
            // sign, because the tag's attributes contain equals signs and the test would then find
            // one every time. "12 ÷ 4" gets an enlarged "=" at its end, then its "÷" is enlarged;
            // a text that already has "=" keeps it as it is.
            if (text.find('=') == std::string::npos)
                text += std::string(" ") + BIG + "=</font>";
            replaceFirst(text, DIVIDE, std::string(BIG) + DIVIDE + "</font>");
            q->setHtmlText(text);
        } else {
            if (text.find('=') == std::string::npos)
                text += " =";
            q->setText(text);
        }
    }
    refreshScoreLine();
    if (_responses)
        _responses->fidget();
}

void BonusRoundForm::enableInputs(bool flag)
{
    // The click handlers check this flag themselves, so a click that still arrives while the
    // buttons are disabled changes nothing.
    _inputsOn = flag;
    for (const char* name : CONTROLS)
        ScreenUtils::enableButton(part(name).get(), flag);
    for (char c = '0'; c <= '9'; ++c)
        ScreenUtils::enableButton(part(std::string("button") + c).get(), flag);
    ScreenUtils::enableButton(part("buttonMinus").get(), flag);
    auto input = field("input1");
    if (!input)
        return;
    input->setSelectable(flag);
    input->setType(flag ? platform::TextBoxType::Input : platform::TextBoxType::Dynamic);
    if (auto* stage = input->stage()) {
        // Focus is released only if this field holds it, so turning the inputs off does not take
        // focus from another item.
        if (flag)
            stage->setFocus(input.get());
        else if (stage->focus() == input.get())
            stage->setFocus(nullptr);
    }
}

void BonusRoundForm::digit(char c)
{
    auto input = field("input1");
    // The length is checked here because the digit is written with setText() rather than typed
    // into the field.
    if (!_inputsOn || !input || static_cast<int>(input->text().size()) >= MAX_ANSWER_CHARS)
        return;
    input->setText(input->text() + c);
}

void BonusRoundForm::minus()
{
    auto input = field("input1");
    if (!_inputsOn || !input)
        return;
    // The sign goes on or off in front of the digits.
    std::string text = input->text();
    // "12" becomes "-12" and the next press gives "12" again; an empty field becomes "-". A field
    // already full without a sign stays unchanged, as the sign counts as a character.
    if (!text.empty() && text.front() == '-')
        text.erase(0, 1);
    else if (static_cast<int>(text.size()) < MAX_ANSWER_CHARS)
        text.insert(0, "-");
    input->setText(text);
}

void BonusRoundForm::go()
{
    // _goAnswers is a separate switch: playScore() turns it off, after which neither Go nor Enter
    // can submit, even if the inputs are on.
    if (!_inputsOn || !_goAnswers)
        return;
    // The answer is read into a new object before the event is sent, so listeners find this
    // question's data in currentQuestionInfo and nothing left from the last one.
    currentQuestionInfo = BonusQuestion();
    currentQuestionInfo.initQuestion(clipPart("questionHolder").get());
    send(E::EVENT_VIEW_BONUS_QUESTION_ANSWERED);
}

void BonusRoundForm::skip(bool forward)
{
    if (!_inputsOn)
        return;
    // The event goes out before the list is changed, while the form still shows the question being
    // left. playQuestion() then looks up the position again and clears the typed answer.
    send(forward ? E::EVENT_VIEW_BONUS_SKIP_FORWARD_QUESTION : E::EVENT_VIEW_BONUS_SKIP_BACKWARD_QUESTION);
    if (forward)
        skippableQuestionList.skipForward(_currentQuestionNumber);
    else
        skippableQuestionList.skipBackward(_currentQuestionNumber);
    playQuestion(_currentQuestionNumber);
}

std::string BonusRoundForm::answerText() const
{
    auto input = field("input1");
    return input ? input->text() : std::string();
}

std::string BonusRoundForm::questionText() const
{
    auto q = field("qText");
    return q ? q->text() : std::string();
}

void BonusRoundForm::neutralElements()
{
    if (auto check = clipPart("checkmark_mc"))
        check->gotoAndPlay("hide");
    for (const char* name : {"go_mc", "robotcheer_mc", "robotcheer2_mc"})
        if (auto item = part(name))
            item->setVisible(false);
    if (auto bg = clipPart("bg_mc"))
        bg->gotoAndStop("middle");
    // The frame is built once and kept until hideQuestionsAssets() or exit() drops it. Its end
    // undoes playWrongAnimations(): the holder returns to frame 1 and the music to full volume. It
    // then sends the same event that a spoken correct reaction bubbles up, so the owner can
    // continue alike in both cases.
    if (!_rightAnswer)
        _rightAnswer = std::make_unique<BonusRoundRightAnswerFrame>(clipPart("rightAnswer_mc"), clipPart("bg_mc"),
                                                                    _life.guard([this] {
                                                                        if (auto q = clipPart("questionHolder"))
                                                                            q->gotoAndStop(1);
                                                                        _music.setVolume(1);
                                                                        if (!_exiting)
                                                                            send(E::EVENT_VIEW_BONUS_RESPONSE_COMPLETED);
                                                                    }));
    if (auto q = clipPart("questionHolder"))
        q->gotoAndStop(1);
}

void BonusRoundForm::playCorrectAnimations()
{
    if (auto check = clipPart("checkmark_mc"))
        check->gotoAndPlay("show");
    if (auto goClip = clipPart("go_mc")) {
        goClip->setVisible(true);
        goClip->gotoAndPlay(1);
    }
    for (const char* name : {"robotcheer_mc", "robotcheer2_mc"})
        if (auto robot = clipPart(name)) {
            robot->setVisible(true);
            robot->gotoAndPlay(2);
        }
    if (auto bg = clipPart("bg_mc"))
        bg->gotoAndStop("intro");
    if (auto q = clipPart("questionHolder"))
        q->gotoAndStop(1);
}

void BonusRoundForm::stopCorrectAnimations() { neutralElements(); }

void BonusRoundForm::playWrongAnimations(int answer)
{
    // The music stays low until the right-answer frame reports its end and restores the volume.
    _music.setVolume(QUIET_MUSIC);
    if (auto q = clipPart("questionHolder"))
        q->gotoAndStop(2);
    if (_rightAnswer)
        _rightAnswer->play(answer);
}

void BonusRoundForm::setScore(int n)
{
    correctScore = n;
    refreshScoreLine();
}

void BonusRoundForm::refreshScoreLine()
{
    // Seven correct out of forty reads "7/40".
    if (auto progress = std::dynamic_pointer_cast<platform::TextBox>(part("myProgress")))
        progress->setText(std::to_string(correctScore) + "/" + std::to_string(maxQuestionNumber));
}

void BonusRoundForm::setCountDownTimerText(const std::string& text)
{
    if (auto timer = std::dynamic_pointer_cast<platform::TextBox>(part("myTimer")))
        timer->setText(text);
}

void BonusRoundForm::clearQuestionHolder()
{
    if (auto input = field("input1"))
        input->setText("");
    if (auto q = field("qText"))
        q->setText("");
}

// ---- The last ten seconds

bool BonusRoundForm::playFinalCountdown()
{
    // While a countdown is active, even a paused one, a new start is refused. The flag falls when
    // the speech ends or stopFinalCountdown() is called.
    if (_finalCountdown)
        return false;
    _finalCountdown = true;
    _finalCountdownPaused = false;
    _mc->gotoAndPlay("bonusCountDown");
    _speech.play("bonusCountDown", 0, [this] {
        _ambient.play("carnwin4");
        _tada.play("tadamusic");
        _finalCountdown = false;
    });
    _crowd.play("soldieryellshort");
    _ambient.play("clapstomp");
    return true;
}

bool BonusRoundForm::pauseFinalCountdown()
{
    if (!_finalCountdown || _finalCountdownPaused)
        return false;
    // _finalCountdown stays true during the pause, which is what lets the countdown be resumed or
    // stopped later.
    _finalCountdownPaused = true;
    _speech.stop();
    _crowd.stop();
    _ambient.stop();
    // Held where the countdown's frames stood.
    _mc->stop();
    return true;
}

bool BonusRoundForm::unpauseFinalCountdown(int seconds)
{
    if (!_finalCountdown || !_finalCountdownPaused || !_mc->stage())
        return false;
    _finalCountdownPaused = false;
    _mc->gotoAndStop("bonusCountDown");
    // The argument is the time already counted. Stopping on the label first makes currentFrame()
    // its first frame; 4 seconds at 24 frames per second add 96 frames, and the speech starts 4000
    // ms in, so picture and voice meet again.
    const int frame = _mc->currentFrame() + static_cast<int>(frameRate() * std::max(0, seconds));
    _mc->gotoAndPlay(frame);
    _speech.play("bonusCountDown", seconds * 1000.0, [this] {
        _ambient.play("carnwin4");
        _tada.play("tadamusic");
        _finalCountdown = false;
    });
    _crowd.play("soldieryellshort");
    _ambient.play("clapstomp");
    return true;
}

bool BonusRoundForm::stopFinalCountdown()
{
    // False tells the caller that there was nothing to stop, for example because the countdown had
    // already run out.
    if (!_finalCountdown)
        return false;
    _speech.stop();
    _crowd.stop();
    _ambient.stop();
    _finalCountdown = false;
    _finalCountdownPaused = false;
    _mc->gotoAndStop("stop4");
    return true;
}

// ---- The end

void BonusRoundForm::showTimesUp()
{
    if (_responses)
        _responses->playTimesUp();
    _mc->gotoAndPlay("timesup");
}

void BonusRoundForm::endRound() { _music.stop(); }

void BonusRoundForm::hideQuestionsAssets()
{
    _rightAnswer.reset();
    _mc->gotoAndStop("stop5");
}

void BonusRoundForm::playScore(int n)
{
    _finalScore = n;
    correctScore = n;
    refreshScoreLine();
    // Answering is shut off before the prompt starts, so no new answer can change the round while
    // the score is being announced.
    _goAnswers = false;
    enableInputs(false);
    neutralElements();
    if (!_responses)
        return;
    // The question buttons lose their handlers here; from now on the only listener in this scope
    // waits for the end of the score prompt.
    _controls.clear();
    _controls.listen(*_responses->clip(), std::string(E::EVENT_VIEW_BONUS_RESPONSE_COMPLETED),
                     [this](platform::Event&) {
                         // A further completion event must not restart displayScore once it is
                         // showing.
                         if (_exiting || _mc->currentLabel() == "displayScore")
                             return;
                         // The score stays hidden until onDisplayScore() has put it on the right
                         // frame.
                         if (auto score = part("score1_mc"))
                             score->setVisible(false);
                         _mc->gotoAndPlay("displayScore");
                     });
    _responses->playScorePrompt();
}

void BonusRoundForm::onDisplayScore()
{
    auto score = clipPart("score1_mc");
    if (score) {
        // Frames count from 1, so a score of 0 needs its own label; a score of 7 stops on frame 7.
        if (_finalScore <= 0)
            score->gotoAndStop("zero");
        else
            score->gotoAndStop(_finalScore);
        if (auto max = std::dynamic_pointer_cast<platform::Clip>(score->childByName("scoreMax"))) {
            // A score of two digits pushes the maximum 20 to the right. The shift is relative to
            // the present position, so this should run once per showing.
            if (_finalScore >= 10)
                max->setX(max->x() + 20);
            // A maximum of 40 uses frame 1 and 41 uses frame 2.
            max->gotoAndStop(maxQuestionNumber > 40 ? 2 : 1);
        }
        score->setVisible(true);
    }
    refreshScoreLine();
    send(E::EVENT_VIEW_BONUS_SCORE_COMPLETED);
}

void BonusRoundForm::displayPoints(int points)
{
    _ratings = std::make_unique<BonusRoundBrondleRatings>();
    _ratings->clip()->setX(HOST_X);
    _ratings->clip()->setY(HOST_Y);
    _mc->addChild(_ratings->clip());
    // The reactions are silenced and taken off the display, but the object is kept because
    // playFinalButtons() still addresses it.
    if (_responses) {
        _responses->exit();
        _mc->removeChild(_responses->clip().get());
    }
    _ratings->playPoints(points);
}

void BonusRoundForm::playOutro()
{
    // The closing speech is not created here: onFrame() does that through onCurtainClose() when it
    // sees the label, so outroIndex must be set by then.
    _mc->gotoAndPlay("curtainClose");
}

void BonusRoundForm::onCurtainClose()
{
    _outro = std::make_unique<BonusRoundBrondleOutros>(outroIndex);
    _outro->clip()->setX(HOST_X);
    _outro->clip()->setY(HOST_Y);
    _mc->addChild(_outro->clip());
    send(E::EVENT_VIEW_BONUS_CURTAIN_CLOSE);
}

void BonusRoundForm::playFinalButtons()
{
    // The hosts are blanked before the jump to the final frame, then stopped and hidden. The outro
    // is left out because it is still to be faded by fadeOutro().
    if (_responses)
        _responses->empty();
    if (_ratings)
        _ratings->empty();
    if (_intros)
        _intros->empty();
    _mc->gotoAndStop("finalButton");
    if (_responses) {
        _responses->exit();
        _responses->clip()->setVisible(false);
    }
    if (_ratings) {
        _ratings->stop();
        _ratings->clip()->setVisible(false);
    }
    if (_intros) {
        _intros->stop();
        _intros->clip()->setVisible(false);
    }
    fadeOutro();
}

void BonusRoundForm::fadeOutro()
{
    auto* loop = platform::RunLoop::currentOrNull();
    auto finish = [this] {
        // With the label watch gone, no later change of label can start another phase.
        _frames.clear();
        _mc->stop();
        if (_outro) {
            _outro->stop();
            _outro->clip()->setVisible(false);
        }
        // The end buttons are wired only now, so they send nothing while the outro is still
        // fading.
        for (const char* name : END_BUTTONS) {
            const std::string event = name == std::string("returnGradebookBtn") ? std::string(E::EVENT_VIEW_BONUS_END_GOTO_GRADEBOOK)
                                      : name == std::string("returnTextbookBtn")
                                          ? std::string(E::EVENT_VIEW_BONUS_END_LESSON_SELECT)
                                          : std::string(E::EVENT_VIEW_BONUS_END_LOGOUT);
            ScreenUtils::buttonDispatch(_mc, part(name), event, true);
        }
    };
    // With no timer loop or no outro there is nothing to fade, and the buttons are made ready at
    // once.
    if (!loop || !_outro) {
        finish();
        return;
    }
    constexpr int steps = 20;
    const int64_t stepMs = static_cast<int64_t>(OUTRO_FADE_S * 1000) / steps;
    // The counter is shared so that it survives between ticks and stays the same if the callback
    // is copied.
    auto step = std::make_shared<int>(0);
    _fadeTimer = loop->setInterval(stepMs, _life.guard([this, step, finish] {
        if (_exiting)
            return;
        ++*step;
        // Step 5 of 20 gives an alpha of 0.75, and step 20 gives 0, after which the timer is
        // cancelled and the buttons are wired.
        if (_outro)
            _outro->clip()->setAlpha(std::max(0.0, 1.0 - static_cast<double>(*step) / steps));
        if (*step < steps)
            return;
        cancel(_fadeTimer);
        finish();
    }));
}

void BonusRoundForm::exit()
{
    if (_exiting)
        return;
    // Set before anything is torn down, so callbacks that check it do nothing meanwhile, and a
    // second call, such as the one from the destructor, returns at once.
    _exiting = true;
    cancel(headTimeout);
    cancel(countTimeout);
    cancel(_fadeTimer);
    _rightAnswer.reset();
    SFX::stopSound();
    _frames.clear();
    _controls.clear();
    if (_mc)
        _mc->stop();
    // Completion callbacks on these channels use this object, so no channel may be left playing
    // after the form has ended.
    for (BonusSound* channel : {&_speech, &_crowd, &_music, &_tada, &_ambient})
        channel->stop();
    if (_intros) {
        _intros->stop();
        _mc->removeChild(_intros->clip().get());
        _intros.reset();
    }
    if (_responses) {
        _responses->exit();
        _mc->removeChild(_responses->clip().get());
    }
    if (_ratings)
        _ratings->stop();
    if (_outro)
        _outro->stop();
}

} // namespace qv

/*
 * Decides which state the answer card shows for the current problem and turns the card between the
 * player side and the menu side. init attaches a screen and release detaches it; in between,
 * showMenu derives the state from the screen's facts, the student's switches and the kept mode,
 * and showAssets lays out the menu side for it. swapView stores the mode and starts the turn,
 * which runs as two tweens and ends in showMenu. _flipSequence ties the tween callbacks to the
 * turn that started them.
 */
#include "views/screens/components/lesson/MenuController.h"

#include "model/QVModel.h"
#include "model/PerformanceModel.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/display/Container.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"
#include "views/base/IScreenHost.h"
#include "views/base/ScreenServices.h"

namespace qv {

namespace {

using Facts = IAnswerCardScreen::AnswerCardFacts;

// Tweens the width of the item to scale by delta, about its centre.
int scaleAboutCentre(const std::shared_ptr<platform::Container>& item, double delta, int ms,
                     platform::TweenOptions options)
{
    // The 0 is what the callers keep as "no tween", so release and flipping() need no special case
    // for a missing area.
    if (!item)
        return 0;
    const double scale = item->scaleX();
    // Example: x 50, width 200, scale 1 and delta -0.9 give centre 150 and target 0.1, so x goes
    // to 150 - 200 * 0.1 / 2 = 140 and the 20 wide item still centres on 150. At scale 0 the
    // unscaled width cannot be derived, and x just goes to the centre.
    const double unscaled = scale != 0 ? item->width() / scale : 0;
    const double centre = item->x() + item->width() / 2;
    const double target = scale + delta;
    options.ease = platform::Ease::linear;
    return platform::Tweener::shared().to(item, ms / 1000.0,
                                          {{"scaleX", target}, {"x", centre - unscaled * target / 2}}, options);
}

} // namespace

double MenuController::minScaleRatio() const
{
    auto* view = _services ? _services->view : nullptr;
    return view ? view->ratios().minScaleRatio : 1;
}

// A flip under way must not finish on a card that has gone.
MenuController::~MenuController() { release(); }

// The first match wins, so the order matters: a "C" counts as correct even with no attempts, and
// FIRST_TRIAL needs at least one attempt, the switch for this kind of lesson and a problem not yet
// answered for good.
std::string MenuController::evaluate(const Facts& f, bool secondChanceAssignment, bool secondChanceQuiz, bool forced)
{
    if (!f.hasItem || f.lecture)
        return std::string(LECTURE);
    const bool secondChances = f.isQuiz ? secondChanceQuiz : secondChanceAssignment;
    // A test opens on its first problem only once the student chose it.
    if (f.isQuiz && !forced && f.index == 0 &&
        (f.nextUnansweredInRange != 0 || f.firstStatus == "-"))
        return std::string(LECTURE);
    if (f.status == "C")
        return std::string(DONE_CORRECT);
    if (f.attempts == 0)
        return std::string(UNANSWERED);
    if (secondChances && !f.hasBeenAnswered)
        return std::string(FIRST_TRIAL);
    return std::string(DONE_WRONG);
}

std::string MenuController::applyMode(std::string current, std::string_view mode)
{
    // FIRST_TRIAL becomes DONE_WRONG first, which keeps the next step from replacing it. With the
    // same mode UNANSWERED becomes NO_SECOND_CHANCE_CORRECT, while PROMPT_SECOND_CHANCE replaces
    // FIRST_TRIAL by itself.
    if (mode == NO_SECOND_CHANCE && current == FIRST_TRIAL)
        current = std::string(DONE_WRONG);
    if (!mode.empty() && current != DONE_CORRECT && current != DONE_WRONG)
        current = mode == NO_SECOND_CHANCE ? std::string(NO_SECOND_CHANCE_CORRECT) : std::string(mode);
    return current;
}

void MenuController::secondChanceSwitches(bool& assignment, bool& quiz) const
{
    // Both switches stay on when the view, the model or a logged-in student is missing.
    assignment = quiz = true;
    auto* view = _services ? _services->view : nullptr;
    auto* model = view ? view->model() : nullptr;
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    if (!accounts || !accounts->loggedInStudent())
        return;
    const UserPreference preferences = accounts->getLoggedInStudentPreferences();
    assignment = preferences.secondChanceAssignment();
    quiz = preferences.secondChanceQuiz();
}

std::string MenuController::getState(bool forced) const
{
    if (!lessonView)
        return std::string(LECTURE);
    bool assignment = true, quiz = true;
    secondChanceSwitches(assignment, quiz);
    return evaluate(lessonView->answerCardFacts(), assignment, quiz, forced);
}

void MenuController::init(IAnswerCardScreen& screen)
{
    // Must come first: it clears the screen, both areas and the old mode, so the new screen starts
    // without a prefixState.
    release();
    lessonView = &screen;
    contentContainer = screen.playerArea();
    menuContainer = screen.menuArea();
    currentView = MENU_VIEW;
    showMenu(false);
}

void MenuController::release()
{
    for (int* id : {&_flipTween, &_playerTween})
        if (*id)
            platform::Tweener::shared().kill(*id);
    _flipTween = _playerTween = 0;
    // A callback that still carries the old number does nothing from here on.
    ++_flipSequence;
    lessonView = nullptr;
    contentContainer.reset();
    menuContainer.reset();
    state.clear();
    prefixState.clear();
    currentView = 0;
}

void MenuController::showMenu(bool forced)
{
    if (menuContainer)
        menuContainer->setVisible(true);
    state = applyMode(getState(forced), prefixState);
    showAssets();
    dispatch(EVENT_UPDATE_GRID);
}

void MenuController::setState(std::string_view newState)
{
    state = std::string(newState);
    showAssets();
}

void MenuController::showAssets()
{
    if (!lessonView)
        return;
    const bool custom = lessonView->answerCardFacts().customContent;
    if (state == LECTURE) {
        lessonView->showAnswerContainer(false);
        return;
    }
    if (state == UNANSWERED) {
        lessonView->showTitleOnly();
        lessonView->showAnswerContainer(false);
        return;
    }
    const bool correct = state == DONE_CORRECT || state == NO_SECOND_CHANCE_CORRECT;
    const bool wrong = state == DONE_WRONG || state == NO_SECOND_CHANCE_WRONG;
    const bool second = state == PROMPT_SECOND_CHANCE || state == FIRST_TRIAL;
    // Any other state text leaves the menu side as it was and raises no event.
    if (!correct && !wrong && !second)
        return;
    lessonView->showTitleOnly();
    lessonView->showAnswerContainer(true);
    lessonView->feedbackSetup(second, custom);
    dispatch(EVENT_PREP_CORRECT_ANSWER);
    dispatch(correct ? EVENT_GOT_CORRECT_ANSWER : EVENT_GOT_WRONG_ANSWER);
}

void MenuController::hide()
{
    currentView = MOVIE_PLAYER_VIEW;
    if (menuContainer)
        menuContainer->setVisible(false);
}

// The mode is stored before the turn because showMenu reads it at the end. currentView changes at
// once, so the result is true while the card is still turning.
bool MenuController::swapView(std::string_view mode)
{
    prefixState = std::string(mode);
    if (currentView == MOVIE_PLAYER_VIEW) {
        playFlipAnim();
        currentView = MENU_VIEW;
    } else if (lessonView && lessonView->hasCurrentPlayer()) {
        hide();
        lessonView->unhideCurrentPlayer();
    }
    return isMenuView();
}

void MenuController::updateMenu()
{
    if (lessonView && !lessonView->notecardOnFront())
        showMenu(true);
}

void MenuController::quickFlip()
{
    if (lessonView)
        lessonView->hideCurrentPlayer();
    showMenu(true);
    dispatch(EVENT_FLIPPED);
}

void MenuController::playFlipAnim()
{
    // Without a menu area there is no tween whose end could finish the turn, so it is finished
    // here directly.
    if ((_performance && _performance->isLowQualityMode()) || !menuContainer) {
        quickFlip();
        return;
    }
    auto& tweener = platform::Tweener::shared();
    for (int* id : {&_flipTween, &_playerTween})
        if (*id)
            tweener.kill(*id);
    const int sequence = ++_flipSequence;
    const double delta = FLIP_SCALE * minScaleRatio();
    // The player area turns alongside; only the menu area's halves are acted on.
    _playerTween = scaleAboutCentre(contentContainer, -delta, FLIP_FIRST_MS, {});
    platform::TweenOptions first;
    first.onStart = [this, sequence] {
        if (sequence == _flipSequence && lessonView)
            lessonView->enableFlip(false);
    };
    first.onComplete = [this, sequence, delta] {
        if (sequence != _flipSequence)
            return;
        onFlip1();
        // The same delta is added back: with a ratio of 1 the scale runs from 1 to 0.1 in 300 ms
        // and back to 1 in 150 ms.
        _playerTween = scaleAboutCentre(contentContainer, delta, FLIP_SECOND_MS, {});
        platform::TweenOptions second;
        second.onComplete = [this, sequence] {
            if (sequence == _flipSequence)
                onFlip2();
        };
        _flipTween = scaleAboutCentre(menuContainer, delta, FLIP_SECOND_MS, second);
    };
    _flipTween = scaleAboutCentre(menuContainer, -delta, FLIP_FIRST_MS, first);
}

void MenuController::onFlip1()
{
    if (lessonView)
        lessonView->hideCurrentPlayer();
}

void MenuController::onFlip2()
{
    // Cleared before EVENT_FLIPPED goes out, so flipping() is already false for its listeners.
    _flipTween = _playerTween = 0;
    if (lessonView)
        lessonView->enableFlip(true);
    showMenu(true);
    dispatch(EVENT_FLIPPED);
}

} // namespace qv

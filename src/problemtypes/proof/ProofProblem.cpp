/*
 * Runs a proof exercise from the entering wipe to teardown. The constructor builds blanks,
 * buttons, scroller and wipes and replays a stored answer; events drive the rest. Opening or
 * accepting a blank leads to goCheck(), which decides on GO; GO asks the owner to submit, and the
 * owner's confirmAnswers() leads to grade(). The attempt count is shared by all of this: it gates
 * GO and grading and tells the blanks what to reveal. dispose() drops the blanks, so answers must
 * be read before it.
 */
#include "problemtypes/proof/ProofProblem.h"

#include <algorithm>

#include "components/ui/Scroller.h"
#include "components/ui/UIEvent.h"
#include "constants/Layout.h"
#include "constants/QVEvents.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"
#include "popups/AlertUtil.h"
#include "popups/PopupManager.h"
#include "problemtypes/proof/ProofNavi.h"
#include "problemtypes/proof/ProofTabsFrame.h"
#include "problemtypes/proof/ProofTransition.h"

namespace qv {

using platform::Clip;

ProofProblem::ProofProblem(std::weak_ptr<PopupManager> popups, std::shared_ptr<Clip> design,
    std::vector<std::string> correctArray, std::optional<std::vector<int>> storedAnswer, int attempts, bool hasHint,
    bool autoStart)
    : _design(design ? std::move(design) : std::make_shared<Clip>())
    , _correctArray(std::move(correctArray))
    , _hasHint(hasHint)
    , _autoStart(autoStart)
    , _attempts(attempts)
    , _popups(std::move(popups))
{
    _design->gotoAndStop(1);
    // Catches the taps meant for the screen below and gives the panel its size.
    _catcher = std::make_shared<platform::Shape>();
    _catcher->drawing().beginFill(0xFFFFFF, 0.0);
    _catcher->drawing().drawRect(0, 0, Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT);
    _catcher->drawing().endFill();
    addChild(_catcher);
    addChild(_design);
    // Shifts the design so that its "back" child, or else its first child, lands on the panel's
    // origin: a child at (-40, 25) moves the design to (40, -25).
    std::shared_ptr<platform::DisplayItem> origin = _design->childByName("back");
    if (!origin && _design->numChildren() > 0)
        origin = _design->childAt(0);
    if (origin)
        _design->moveTo(-origin->x(), -origin->y());

    _navi = std::make_shared<ProofNavi>(_design, _hasHint);
    _listeners.listen(*_navi, ProofNavi::CLEAR, [this](platform::Event&) {
        enableScroller(false);
        // The resets send no event, so goCheck() has to be called afterwards to withdraw GO.
        AlertUtil(_popups).clearProofType(
            [this] {
                for (const auto& blank : _blanks)
                    blank->reset(true);
                goCheck();
                closePopup();
            },
            [this] { closePopup(); });
    });
    _listeners.listen(*_navi, ProofNavi::EXIT, [this](platform::Event&) { exit(); });
    _listeners.listen(*_navi, ProofNavi::HINT, [this](platform::Event&) {
        enableScroller(false);
        send(ProofNavi::HINT, false);
    });
    _listeners.listen(*_navi, ProofNavi::GO, [this](platform::Event&) { send(ProofNavi::CONFIRM, false); });

    _proofText = _design->childAs<platform::Container>("proofText");
    _proofMask = _design->childByName("proofMask");
    if (_proofText && _proofMask && _proofText->height() > _proofMask->height()) {
        // The content is doubled and the scroller shown at about half, so the two nearly cancel: 2
        // × 0.501 = 1.002. The viewport is doubled to match; a mask 432 wide gives (432 − 32) × 2
        // = 800.
        Json settings = {{"masked", false}, {"direction", "vertical"}, {"width", (_proofMask->width() - 32) * 2},
            {"height", _proofMask->height() * 2}, {"vScrollOffset", {{"x", -2}, {"y", 10}}}, {"zoomable", false},
            {"gap", 30}, {"dragFPS", 24}, {"weakHitCheck", true}};
        _scroller = std::make_shared<Scroller>(settings);
        _scroller->setScale(0.501);
        _scroller->moveTo(_proofMask->x(), _proofMask->y());
        _design->addChild(_scroller);
        _proofText->moveTo(0, 0);
        _proofText->setScale(2);
        _scroller->setContent(_proofText);
        _listeners.listen(*_scroller, UIEvent::SCROLLED, [this](platform::Event&) {
            // A real drag keeps taps off the statements until the scroll ends.
            if (_proofText)
                _proofText->setMouseChildren(!(_scroller && _scroller->isDragging()));
        });
    }
    if (_proofText && _proofMask)
        _proofText->setMask(_proofMask);

    // Blanks are numbered from 1, and the first missing number ends the search. Blank n pairs with
    // entry n − 1 of the answer key; one beyond the key's end keeps 0.
    for (int n = 1; _proofText; ++n) {
        auto blank = _proofText->childAs<Clip>("question" + std::to_string(n));
        if (!blank)
            break;
        int expected = 0;
        if (static_cast<size_t>(n - 1) < _correctArray.size()) {
            try {
                expected = std::stoi(_correctArray[static_cast<size_t>(n - 1)]);
            } catch (const std::exception&) {
                expected = 0; // never matched: such a blank can't grade right
            }
        }
        auto frame = std::make_shared<ProofTabsFrame>(n, expected, blank,
            platform::ClassLibrary::instance().createAs<Clip>("insertProofBTN"));
        std::weak_ptr<ProofTabsFrame> weak = frame;
        _listeners.listen(*frame, ProofTabsFrame::ACTIVATE, [this, weak](platform::Event&) {
            auto opened = weak.lock();
            // Opening one blank closes the others, so their tabs don't overlap. A plain reset()
            // keeps the statements they have accepted.
            for (const auto& other : _blanks) {
                if (other != opened)
                    other->reset();
            }
            goCheck();
        });
        _listeners.listen(*frame, ProofTabsFrame::CONFIRM, [this](platform::Event&) { goCheck(); });
        _blanks.push_back(frame);
    }

    _enter = std::make_shared<ProofTransition>();
    _exit = std::make_shared<ProofTransition>();
    addChild(_enter);
    addChild(_exit);
    _listeners.listen(*_enter, ProofTransition::MIDDLE_STATE, [this](platform::Event&) { showDesign(true); });
    _listeners.listen(*_enter, ProofTransition::EXIT_STATE, [this](platform::Event&) {
        send(QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_STARTED.data(), true);
    });
    _listeners.listen(*_exit, ProofTransition::MIDDLE_STATE, [this](platform::Event&) { _design->setVisible(false); });
    _listeners.listen(*_exit, ProofTransition::EXIT_STATE, [this](platform::Event&) { dispose(); });
    showDesign(false);

    if (auto manager = _popups.lock()) {
        _listeners.listen(*manager, std::string(QVEvents::EVENT_VIEW_POPUP_REMOVED),
                          [this](platform::Event&) { enableScroller(true); });
    }

    if (storedAnswer) {
        for (size_t i = 0; i < _blanks.size() && i < storedAnswer->size(); ++i) {
            // A stored number without a statement on its blank leaves the blank empty.
            int number = (*storedAnswer)[i];
            if (number < 1 || number + 1 > _blanks[i]->blank()->totalFrames())
                continue;
            // select() must come first, as it sets the current answer that confirm() grades. It
            // also sends CONFIRM, so goCheck() already runs during this loop.
            _blanks[i]->select(number + 1);
            _blanks[i]->confirm(_attempts > 0);
        }
        if (_attempts <= 0)
            _navi->setCompleted();
        // A restored exercise has at most one try left: 2 becomes 1, while 0 stays 0.
        _attempts = std::min(_attempts, 1);
    }
    // Holds for a fresh exercise given one attempt; a restored one on its last try doesn't count.
    _singleAttempt = !storedAnswer && _attempts == 1;

    _listeners.listen(*this, platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            addedToStage();
    });
}

ProofProblem::~ProofProblem() = default;

void ProofProblem::send(const char* event, bool toView)
{
    // Screen events bubble from the overlay to the view; requests stay with the owner.
    dispatch(event, toView);
}

void ProofProblem::showDesign(bool on)
{
    _design->setVisible(on);
    _design->setMouseEnabled(on);
    _design->setMouseChildren(on);
}

// Cancels the parent's offset: in a holder at (120, 80) the panel moves to (-120, -80).
void ProofProblem::addedToStage()
{
    if (auto* holder = parent())
        moveTo(-holder->x(), -holder->y());
    if (_scroller)
        _scroller->enable(true);
    if (_autoStart)
        launch();
}

void ProofProblem::launch()
{
    if (_enter->isLaunched())
        return;
    _enter->launch();
    send(QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_START.data(), true);
}

// Refused until the entering wipe has finished and again once the leaving one has started, so the
// two don't overlap. Teardown follows at the end of the leaving wipe, not here.
void ProofProblem::exit()
{
    if (!_enter->isCompleted() || _exit->isLaunched())
        return;
    enableScroller(false);
    _design->setMouseChildren(false);
    _exit->launch();
    send(QVEvents::EVENT_VIEW_LESSON_CUSTOM_CONTENT_EXIT.data(), true);
}

// all_of is true for an empty list, hence the separate test: a design without blanks doesn't offer
// GO.
void ProofProblem::goCheck()
{
    bool all = !_blanks.empty()
        && std::all_of(_blanks.begin(), _blanks.end(), [](const auto& b) { return b->isSelected(); });
    _navi->setReady(all && _attempts > 0);
}

void ProofProblem::enableScroller(bool on)
{
    if (_scroller)
        _scroller->enable(on);
}

void ProofProblem::closePopup()
{
    enableScroller(true);
    if (auto manager = _popups.lock())
        manager->removePopup();
}

// Asks first when a graded blank has not moved on: a wrong answer 3 still selected counts as
// unchanged, while a switch to 2 or a right blank doesn't. In a fresh exercise no blank is
// confirmed yet, so the first grading starts directly.
void ProofProblem::confirmAnswers()
{
    // Nothing is left to grade once the attempts are spent (or given up).
    if (_attempts <= 0 || _forceCompleted)
        return;
    bool unchanged = std::any_of(_blanks.begin(), _blanks.end(),
        [](const auto& b) { return b->isConfirmed() && !b->usedAttempt(); });
    if (unchanged) {
        AlertUtil(_popups).attemptProofType([this] { grade(); }, [this] { closePopup(); });
        return;
    }
    grade();
}

// The attempt is spent before the blanks are marked, so they are told what is left after this one.
// With 2 attempts a wrong answer leaves 1 and keeps Clear and GO; with 1 it leaves 0 and ends the
// exercise.
void ProofProblem::grade()
{
    if (_attempts <= 0)
        return;
    --_attempts;
    for (const auto& blank : _blanks) {
        // confirm() records right or wrong first; reset() then closes the blank on that statement,
        // and checkAnswers() below reads the records.
        blank->confirm(_attempts > 0);
        blank->reset();
    }
    goCheck();
    bool right = checkAnswers();
    bool secondChance = !right && !_singleAttempt && _attempts > 0;
    if (!secondChance)
        _navi->setCompleted();
    AlertUtil(_popups).resultProofType(right, _attempts > 0, _singleAttempt, [this] { closePopup(); },
        [this] { forceComplete(); });
}

// Gives up the remaining attempts. Confirming with none left lets a wrong blank show the right
// statement when browsed. The flag is set before CONFIRM goes out, so an owner that answers with
// confirmAnswers() doesn't grade again.
void ProofProblem::forceComplete()
{
    for (const auto& blank : _blanks) {
        blank->confirm(false);
        blank->reset();
    }
    _attempts = 0;
    _navi->setCompleted();
    closePopup();
    _forceCompleted = true;
    send(ProofNavi::CONFIRM, false);
}

// Reads the recorded grading, so a new selection doesn't affect it until confirm() runs;
// getAnswers() below judges the present selection, graded or not.
bool ProofProblem::checkAnswers() const
{
    return !_blanks.empty() && std::all_of(_blanks.begin(), _blanks.end(), [](const auto& b) { return b->isCorrect(); });
}

bool ProofProblem::getAnswers() const
{
    return !_blanks.empty()
        && std::all_of(_blanks.begin(), _blanks.end(), [](const auto& b) { return b->isCorrectSelection(); });
}

// One number per blank in order, with 0 for a blank never answered: answers 2, none and 4 give
// "2@0@4".
std::string ProofProblem::serializeUserAnswer() const
{
    std::string text;
    for (size_t i = 0; i < _blanks.size(); ++i)
        text += (i ? "@" : "") + std::to_string(_blanks[i]->getUserAnswer());
    return text;
}

void ProofProblem::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // Leaving the parent may drop the last outside reference, so the panel holds itself until the
    // final dispatch is done.
    auto keep = weak_from_this().lock();
    _listeners.clear();
    _navi->dispose();
    for (const auto& transition : {_enter, _exit})
        transition->dispose();
    for (const auto& blank : _blanks)
        blank->dispose();
    _blanks.clear();
    if (_design->parent())
        _design->parent()->removeChild(_design.get());
    if (_scroller)
        _scroller->dispose();
    if (parent())
        parent()->removeChild(this);
    dispatch(ProofNavi::EXIT);
}

} // namespace qv

/*
 * Carries one problem at a time from the player's frame to a recorded and displayed answer. start
 * reads the configuration for the frame's label into PSUtility, and setProblemClassObject builds
 * the input panel and the problem object and listens to it. A submitted answer comes back through
 * onSubmitAnswer, processSubmitAnswer records it, and processSubmitAnswerDisplay picks the voice
 * and the card's mode. workingAnswer carries a half-finished answer over the times when the panel
 * is taken away, and the submit handlers are attached only while input is open. The problem list
 * itself belongs to the active lesson's grade.
 */
#include "views/screens/components/lesson/ProblemNavi.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "components/FauxTextInputs.h"
#include "components/movieplayer/IPSPlayer.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/PSProbConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "model/valueobjects/LessonInfo.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "popups/PopupUserInput.h"
#include "problemtypes/IProblemSet.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/SubmitAnswerEvent.h"
#include "problemtypes/mixed/MIX_PARENT.h"
#include "testing/Debug.h"
#include "utils/AnnouncerFeedback.h"
#include "utils/LayoutUtil.h"
#include "utils/PSPuzzle.h"
#include "utils/QVUtils.h"
#include "utils/SFX.h"
#include "views/base/ScreenUtils.h"

namespace qv {

namespace {

using platform::Clip;

void log(const std::string& text) { Debug::msg("ProblemNavi: " + text); }

std::string ev(std::string_view name) { return std::string(name); }

// Three spellings stand for "not started"; processSubmitAnswer replaces them with today's date and
// keeps any other text.
bool isEmptyStartDate(const std::string& date)
{
    return date.empty() || date == "0" || date == "1/1/0001";
}

std::string today()
{
    using namespace std::chrono;
    // A double holds whole numbers exactly up to 2^53, about 9e15, far above the present count of
    // milliseconds, so nothing is lost in the conversion.
    const double ms = static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    return QVUtils::formatData(ms, "m/d/y");
}

} // namespace

ProblemNavi::ProblemNavi(std::shared_ptr<ScreenServices> services)
    : _services(std::move(services)), _announcer(std::make_shared<AnnouncerFeedback>())
{
    // The announcer's end-of-sound event is sent on as the navigator's own, so listeners need to
    // know the navigator alone.
    _announcerListeners.listen(*_announcer, ev(QVEvents::EVENT_VIEW_PROBNAV_FEEDBACK_SOUND_COMPLETE),
                               [this](platform::Event& e) { eventReDispatch(e); });
}

ProblemNavi::~ProblemNavi()
{
    // The pending timeout captures this, so it is cancelled first. The run loop may already be
    // gone when the navigator is.
    if (_specialContentTimer)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(static_cast<platform::RunLoop::TimerId>(_specialContentTimer));
    _announcerListeners.clear();
    // Reads PSUtility's shared input slot, which is why LessonSession drops the navigator before
    // it unbinds the problem state.
    endFauxInputs();
    if (_problemClassObj)
        _problemClassObj->dispose();
}

// ---------------------------------------------------------------- problem list

std::shared_ptr<LessonGrade> ProblemNavi::lessonGrade() const
{
    auto* m = model.get();
    return m ? m->activeLessonGrade() : nullptr;
}

void ProblemNavi::refreshData(int gridIndex)
{
    auto grade = lessonGrade();
    // With no active lesson the collection fetched earlier stays in place.
    if (!grade) {
        log("refreshData: no active lesson");
        return;
    }
    _problemDataCollection = grade->getProblemDataCollection(true, true);
    // A negative index keeps the selection the collection already has.
    if (_problemDataCollection && gridIndex > -1)
        _problemDataCollection->setSelectedIndexForGrid(gridIndex);
}

Json ProblemNavi::getSelectedPSGridItem() const
{
    if (!_problemDataCollection)
        return Json::object();
    const Json& list = _problemDataCollection->getProblemNaviProblemList();
    const int index = _problemDataCollection->getSelectedIndexForGrid();
    // An empty object stands for "nothing selected": for a list of 10, the indexes -1 and 10 both
    // give it, and 0 to 9 give an entry.
    if (!list.is_array() || index < 0 || index >= static_cast<int>(list.size()))
        return Json::object();
    return list[static_cast<size_t>(index)];
}

std::shared_ptr<ProblemData> ProblemNavi::currentProblem() const
{
    return _problemDataCollection ? _problemDataCollection->getCurrentProblem() : nullptr;
}

void ProblemNavi::updateLessonConfig(std::optional<UserPreference> prefs)
{
    // No preferences passed means keep those already held, not reset them.
    if (prefs)
        _userPrefs = std::make_unique<UserPreference>(*prefs);
}

void ProblemNavi::updateMainMC(IPSPlayer* player)
{
    // Player and clip change together, so _mainMC belongs to the player in _moviePlayer. Null
    // clears both, and the methods below test each before use.
    _moviePlayer = player;
    _mainMC = player ? player->getMainMC() : nullptr;
}

// With a prefix "A_" and a frame label "b" the key is "A_Userb". _currentFrameLabel is used as it
// stands, so it must be up to date before a panel is made.
std::string ProblemNavi::panelKey() const
{
    auto* m = model.get();
    return (m ? m->lessonSpecificPrefix() : std::string()) + "User" + _currentFrameLabel;
}

bool ProblemNavi::isProblemComplete() const
{
    // With no current problem the answer is false, so input is then treated as still open.
    auto problem = currentProblem();
    return problem && problem->hasBeenAnswered();
}

// ---------------------------------------------------------------- problem start

void ProblemNavi::start(IPSPlayer* player, std::function<bool()> playingChecker)
{
    // The player comes first because the label below is read from its clip. Without a clip the
    // label is empty and the configuration is looked up under that.
    updateMainMC(player);
    if (_mainMC)
        if (auto bg = _mainMC->childByName("questionbg"))
            bg->setVisible(false);
    const std::string label = _mainMC ? _mainMC->currentLabel() : std::string();
    _playingChecker = std::move(playingChecker);
    auto* m = model.get();
    const PSProbConfig* config = m ? m->problemConfig(label) : nullptr;
    try {
        PSUtility::extractProblemDataForLabel(config);
    } catch (const std::exception& error) {
        // A damaged configuration: the problem starts without one.
        log("the configuration of " + label + " is unreadable: " + error.what());
        PSUtility::extractProblemDataForLabel(nullptr);
    }
    // The type is read back from what PSUtility has just extracted, so it must follow the
    // extraction; without a problem it is cleared and does not keep the last one's.
    auto problem = PSUtility::getProblemData();
    _problemType = problem ? problem->problemType : std::string();
    if (m && m->traceProbConfig())
        traceProblemConfig();
    // Sent last, so a listener that builds the problem object finds the type and the problem data
    // in place.
    dispatch(ev(QVEvents::EVENT_VIEW_PROBNAV_STARTED));
}

std::optional<ProblemClassFactory::ProblemClass> ProblemNavi::createProblemClass(const std::string& typeName) const
{
    return _factory.createClass(typeName);
}

std::shared_ptr<Clip> ProblemNavi::getMainUserInput(bool reuse)
{
    // Reuse keeps the panel with what it holds; if there is none yet, a new one is made all the
    // same. The result is never null, because a missing class yields an empty clip.
    std::shared_ptr<Clip> panel = reuse ? _currentUserInput : nullptr;
    if (!panel) {
        auto* m = model.get();
        const std::string key = panelKey();
        const std::string className = m ? m->panelClassName(key) : key;
        panel = m ? m->createClip(className) : nullptr;
        if (!panel) {
            log("no input panel class " + className + "; the panel is empty");
            panel = std::make_shared<Clip>();
        }
    }
    // Needed for a reused panel too: startFromScratchpad moves it to 0, 0 inside its own holder.
    panel->moveTo(PANEL_X, PANEL_Y);
    if (_moviePlayer) {
        auto& holder = _moviePlayer->userInputHolder();
        // Emptied first, so a former panel does not stay under the new one.
        holder.removeChildren();
        holder.addChild(panel);
    }
    _currentUserInput = panel;
    return panel;
}

void ProblemNavi::setProblemClassObject(std::optional<ProblemClassFactory::ProblemClass> problemClass)
{
    workingAnswer.clear();
    _noSwap = false;
    _noSecondChanceProof = false;
    // The old object loses its listeners before it is disposed, so nothing it raises while closing
    // reaches the navigator.
    if (_problemClassObj) {
        removeAllListeners();
        _problemClassObj->dispose();
        _problemClassObj.reset();
    }
    auto panel = getMainUserInput(false);
    // The count is clamped before the cast: a -1 would turn into a huge unsigned number and
    // setupFauxInputs would take it for text boxes.
    _textCount = static_cast<unsigned>(std::max(0, PSUtility::getTextCount(panel)));
    // Two tests: the optional may be empty, and the function in it may be empty as well. Both lead
    // to the locked, empty panel below.
    if (problemClass && *problemClass) {
        try {
            _problemClassObj = (*problemClass)(_mainMC, panel, true);
        } catch (const std::exception& error) {
            log("the problem type " + _problemType + " could not be built: " + error.what());
            _problemClassObj.reset();
        }
    }
    if (!_problemClassObj) {
        // Nothing can be answered here; the problem shows locked over an
        // empty panel so that the arrows still lead away from it.
        if (auto* m = model.get())
            m->sendLog("ProblemNavi:setProblemClassObject",
                       "no problem type for \"" + _problemType + "\" at " + panelKey());
        panel->removeChildren();
        _textCount = 0;
        _hasPSFrameButtons = false;
        _isTwoFrame = false;
        _twoPageStartFrame = 0;
        _doneWrong = false;
        return;
    }
    _problemClassObj->useServices(_services);
    _problemClassObj->setPlayingChecker(_playingChecker);
    setupFauxInputs();
    // A "pageNext" child on the current frame marks a problem of two pages, and this frame is kept
    // as its first page. panelVisibility and the page clicks compare against it later.
    if (_mainMC && _mainMC->childByName("pageNext")) {
        _isTwoFrame = true;
        _twoPageStartFrame = _mainMC->currentFrame();
        dispatch(ev(QVEvents::EVENT_VIEW_PROBNAV_2PAGE_INIT));
    } else {
        _twoPageStartFrame = 0;
        _isTwoFrame = false;
    }
    _doneWrong = false;
    // A finished problem is locked and shows its stored answer and mark. The return comes before
    // any handler is attached, so it raises no submission through this method.
    if (isProblemComplete()) {
        _problemClassObj->lock();
        PSUtility::resetFauxInputAssets();
        if (_moviePlayer) {
            _moviePlayer->setFuncAfterSoundEnds(nullptr);
        }
        auto problem = currentProblem();
        _problemClassObj->setUserAnswer(problem ? problem->userAnswer : std::string());
        if (_moviePlayer)
            _moviePlayer->showWatermark(problem ? problem->field_problems : std::string());
        return;
    }
    // disablePagePrev acts only when this is set, that is, when the problem object reports no
    // input elements of its own.
    _hasPSFrameButtons = !_problemClassObj->hasUserElements();
    _isKeyboardQuestion = false;
    // Heard before init, so a keypad request made by init is not lost.
    _keypadHandler.clear();
    _keypadHandler.listen(_problemClassObj->events(), ev(QVEvents::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD),
                          [this](platform::Event&) {
                              _isKeyboardQuestion = true;
                              dispatch(ev(QVEvents::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD));
                          });
    // A mixed problem that starts over drops the answer kept for its panel.
    _keypadHandler.listen(_problemClassObj->events(), MIX_PARENT::EVENT_CLEAR_WORKING_ANSWER,
                          [this](platform::Event&) { clearWorkingAnswer(); });
    // The submit handlers follow init, so an answer event raised during init is not taken for the
    // student's.
    _problemClassObj->init();
    attachSubmitHandlers();
}

void ProblemNavi::endFauxInputs()
{
    // The listeners go first, so closing the inputs cannot raise a text change. A second call
    // finds nothing left to do.
    _fauxListeners.clear();
    if (_fauxTextInputs) {
        _fauxTextInputs->exit();
        // The shared slot is emptied only if it still holds this navigator's inputs; a set put
        // there by other code stays.
        if (PSUtility::fauxTextInputs() == _fauxTextInputs)
            PSUtility::fauxTextInputs().reset();
        _fauxTextInputs.reset();
    }
}

void ProblemNavi::setupFauxInputs()
{
    // A finished problem gets no inputs, and neither does a panel without text boxes.
    if (_textCount == 0 || !PSUtility::isUsingFauxInput() || isProblemComplete())
        return;
    endFauxInputs();
    PSUtility::resetFauxInputAssets();
    // The stage is asked of the movie first and of the panel second. If neither is on a stage, the
    // former inputs are already closed and no new ones are made.
    platform::Stage* stage = _mainMC ? _mainMC->stage() : nullptr;
    if (!stage && _currentUserInput)
        stage = _currentUserInput->stage();
    if (!stage)
        return;
    // Turns the raw pointer into a shared one, which works only while the stage is itself owned by
    // a shared pointer.
    auto sharedStage = std::dynamic_pointer_cast<platform::Stage>(stage->shared_from_this());
    _fauxTextInputs = std::make_shared<FauxTextInputs>(sharedStage);
    if (Config::COURSE_NUMBER < 5)
        _fauxTextInputs->restrictToNumericalInput();
    auto problem = PSUtility::getProblemData();
    const auto boxes = PSUtility::getFauxInputAssets();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The limit for a box comes from cursorArray, with 100 where the entry is missing or not
        // positive: three boxes with the array {3, 0} get 3, 100 and 100.
        int max = 100;
        if (problem && i < problem->cursorArray.size() && problem->cursorArray[i] > 0)
            max = problem->cursorArray[i];
        _fauxTextInputs->addInput(boxes[i], "", false, max);
    }
    _fauxListeners.listen(*_fauxTextInputs, FauxTextInputs::EVENT_ENTER_PRESS, [](platform::Event&) {});
    _fauxListeners.listen(*_fauxTextInputs, FauxTextInputs::EVENT_KEY_PRESS, [this](platform::Event&) {
        dispatch(ev(QVEvents::EVENT_VIEW_PROBNAV_FAUX_TEXT_CHANGE));
    });
    // init runs once all boxes are added. The first box is then selected, and the set is put in
    // the shared slot only when it is ready.
    _fauxTextInputs->init();
    _fauxTextInputs->manualSelect(0);
    PSUtility::fauxTextInputs() = _fauxTextInputs;
}

// ---------------------------------------------------------------- two pages

bool ProblemNavi::getIsTwoFrameStartPage() const
{
    // Looks at the clip as it is now, whereas _isTwoFrame was fixed when the problem was set up
    // and holds on both pages.
    return _mainMC && _mainMC->childByName("pageNext") != nullptr;
}

void ProblemNavi::showTwoPageAssets(bool show)
{
    if (!_isTwoFrame || !_mainMC)
        return;
    // A frame may carry just one of the two buttons; a missing one is passed over.
    for (const char* name : {"pageNext", "pagePrev"})
        if (auto button = _mainMC->childByName(name))
            button->setVisible(show);
}

void ProblemNavi::panelVisibility()
{
    // With a first page at frame 12, frame 12 hides the panel and looks for toggles, and frame 13
    // shows the panel. A problem of one page counts as regular content throughout.
    const bool firstPage = _isTwoFrame && _mainMC && _mainMC->currentFrame() == _twoPageStartFrame;
    if (firstPage) {
        if (_currentUserInput)
            _currentUserInput->setVisible(false);
        lookForToggleButtons();
        return;
    }
    if (_currentUserInput)
        _currentUserInput->setVisible(true);
    dispatch(ev(QVEvents::EVENT_VIEW_PROBNAV_REGULAR_CONTENT), true);
}

void ProblemNavi::armButton(const std::string& childName, const std::string& eventName)
{
    if (!_mainMC)
        return;
    auto button = _mainMC->childByName(childName);
    if (!button)
        return;
    // shared_from_this needs the navigator to be owned by a shared pointer, as LessonSession makes
    // it, so this cannot be called from the constructor.
    ScreenUtils::buttonDispatch(shared_from_this(), button, eventName);
    button->setButtonMode(true);
    button->setUseHandCursor(true);
}

void ProblemNavi::initTwoPageNext()
{
    panelVisibility();
    armButton("pageNext", ev(QVEvents::EVENT_VIEW_PROBNAV_2PAGE_NEXT));
}

void ProblemNavi::initTwoPagePrev()
{
    panelVisibility();
    armButton("pagePrev", ev(QVEvents::EVENT_VIEW_PROBNAV_2PAGE_PREV));
}

void ProblemNavi::twoPageNextClick()
{
    if (!_mainMC)
        return;
    // A listener left from an earlier page turn is dropped, so quick clicks do not add up.
    _frameListeners.clear();
    _frameListeners.listen(*_mainMC, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) {
        // Heard once: the first frame event ends the listening, whether or not the clip has moved.
        // "pagePrev" is armed only past the first page, but the event below is sent in both cases.
        _frameListeners.clear();
        if (_mainMC && _mainMC->currentFrame() > _twoPageStartFrame)
            initTwoPagePrev();
        dispatch(ev(QVEvents::EVENT_VIEW_PROBNAV_2PAGE_ENTERFRAME));
    });
    // Called after the listener is in place, so the frame event that follows it is caught.
    _mainMC->nextFrame();
    if (_problemClassObj)
        _problemClassObj->refocus();
}

void ProblemNavi::twoPagePrevClick()
{
    if (!_mainMC)
        return;
    _frameListeners.clear();
    _frameListeners.listen(*_mainMC, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) {
        // Unlike the step forward, this keeps listening until the first page is really reached,
        // and only then arms "pageNext" again.
        if (_mainMC && _mainMC->currentFrame() == _twoPageStartFrame) {
            _frameListeners.clear();
            initTwoPageNext();
        }
    });
    _mainMC->prevFrame();
}

void ProblemNavi::lookForToggleButtons()
{
    if (!_mainMC)
        return;
    auto button = _mainMC->childByName("buttonToggle");
    // Without this button the method ends here, so the delayed event below is not sent either.
    if (!button)
        return;
    auto toggle = _mainMC->childAs<Clip>("toggleMovieClip");
    if (toggle) {
        toggle->gotoAndStop(1);
        // This runs on each return to the first page. Two click listeners would cancel out, the
        // first going from frame 1 to 2 and the second straight back, so one is added only if the
        // button has none.
        if (!button->hasEventListener(platform::InputEvents::CLICK)) {
            // Held weakly, so the button's listener does not keep the clip alive.
            std::weak_ptr<Clip> weakToggle = toggle;
            _toggleListeners.listen(*button, platform::InputEvents::CLICK, [weakToggle](platform::Event&) {
                if (auto clip = weakToggle.lock()) {
                    if (clip->currentFrame() == 1)
                        clip->nextFrame();
                    else
                        clip->prevFrame();
                }
            });
        }
    }
    if (auto* loop = platform::RunLoop::currentOrNull()) {
        // A repeated call within the 100 ms starts the wait again, so one event is sent and not
        // two.
        if (_specialContentTimer)
            loop->clearTimer(static_cast<platform::RunLoop::TimerId>(_specialContentTimer));
        std::weak_ptr<platform::EventDispatcher> weak = weak_from_this();
        _specialContentTimer = static_cast<uint64_t>(loop->setTimeout(100, [this, weak] {
            if (!weak.lock())
                return;
            // The timer has fired, so its number is forgotten and is not cancelled later by
            // mistake.
            _specialContentTimer = 0;
            sendSpecialContentEvent();
        }));
    }
}

void ProblemNavi::sendSpecialContentEvent(const std::string& name) { dispatch(name, true); }

// ---------------------------------------------------------------- puzzle

bool ProblemNavi::hasPuzzle() const { return PSPuzzle::isPuzzle(_mainMC.get()); }

void ProblemNavi::initPuzzle() { PSPuzzle::initPuzzle(_mainMC.get()); }

// ---------------------------------------------------------------- panel away and back

void ProblemNavi::showProblemAssets(bool show)
{
    if (_mainMC)
        if (auto image = _mainMC->childByName("problemImage"))
            image->setVisible(show);
    // Independent of show: an open problem gets its kept answer back whether the image is being
    // shown or hidden.
    if (!workingAnswer.empty() && !isProblemComplete() && _problemClassObj)
        _problemClassObj->setUserAnswer(workingAnswer, true);
}

void ProblemNavi::removeUI(bool scratchpadCopy)
{
    if (scratchpadCopy) {
        // Only the popup around the panel leaves the scratchpad. _currentUserInput still holds the
        // panel, so its answer can be read afterwards and recreateUI can use it again.
        removeScratchpadAnswer();
        if (_problemClassObj)
            workingAnswer = _problemClassObj->getWorkingAnswer();
    } else if (_moviePlayer) {
        _moviePlayer->userInputHolder().removeChildren();
        // In the player a finished problem's answer is not taken over as a working answer, as it
        // is already on record.
        if (!isProblemComplete() && _problemClassObj)
            workingAnswer = _problemClassObj->getWorkingAnswer();
    }
    lockProblemInput();
}

void ProblemNavi::removeScratchpadAnswer()
{
    if (_popupUI) {
        if (auto* parent = _popupUI->parent())
            parent->removeChild(_popupUI.get());
    }
    _popupUI.reset();
}

void ProblemNavi::recreateUI()
{
    // Undoes removeUI: handlers and panel come back, the problem object is pointed at the panel,
    // and then the inputs are made anew.
    unlockProblemInput();
    auto panel = getMainUserInput(true);
    _textCount = static_cast<unsigned>(std::max(0, PSUtility::getTextCount(panel)));
    if (_problemClassObj)
        _problemClassObj->setUserInput(panel);
    setupFauxInputs();
    if (_problemClassObj) {
        // A finished problem is locked again and shows its recorded answer; an open one is
        // initialised and gets its working answer at the end, once the panel and the inputs exist.
        if (isProblemComplete()) {
            _problemClassObj->lock();
            PSUtility::resetFauxInputAssets();
            auto problem = currentProblem();
            _problemClassObj->setUserAnswer(problem ? problem->userAnswer : std::string());
        } else {
            _problemClassObj->init();
        }
    }
    panelVisibility();
    if (_moviePlayer)
        _moviePlayer->restore();
    if (!workingAnswer.empty() && !isProblemComplete() && _problemClassObj)
        _problemClassObj->setUserAnswer(workingAnswer, true);
}

void ProblemNavi::startFromScratchpad(std::shared_ptr<platform::Container> group, double x, double y)
{
    _scratchpad = std::move(group);
    auto panel = getMainUserInput(true);
    // getMainUserInput has just put the panel into the player. It is taken out again here because
    // the popup is to hold it.
    if (_moviePlayer)
        _moviePlayer->userInputHolder().removeChild(panel.get());
    panel->moveTo(0, 0);
    auto* links = model.peek();
    auto holder = PopupUserInput::create(panel, links ? links->popups() : nullptr);
    LayoutUtil::scaleContent(*holder);
    const double scale = holder->scaleX();
    // Rounded up and moved by one: a scaled offset of 50.5 becomes 51, then 52, and x is added to
    // that.
    holder->moveTo(1 + std::ceil(PANEL_X * scale) + x, 1 + std::ceil(PANEL_Y * scale) + y);
    if (_scratchpad) {
        const int top = _scratchpad->numChildren();
        // Goes in just below the topmost child: with three children the index is 2, and an empty
        // scratchpad takes it at 0.
        _scratchpad->addChildAt(holder, top > 0 ? top - 1 : 0);
    }
    _popupUI = holder;
    _textCount = static_cast<unsigned>(std::max(0, PSUtility::getTextCount(panel)));
    if (_problemClassObj)
        _problemClassObj->setUserInput(panel);
    setupFauxInputs();
    // Comes after setupFauxInputs, so it is the new inputs that are unlocked.
    unlockProblemInput();
    if (_problemClassObj) {
        if (isProblemComplete())
            _problemClassObj->lock();
        else
            _problemClassObj->init();
        // Here a finished problem gets its working answer too, to match removeUI, which stores one
        // for the scratchpad even when the problem is finished.
        if (!workingAnswer.empty())
            _problemClassObj->setUserAnswer(workingAnswer, true);
    }
}

void ProblemNavi::setWorkingAnswer()
{
    if (_problemClassObj)
        workingAnswer = _problemClassObj->getWorkingAnswer();
}

void ProblemNavi::lockProblemInput()
{
    // With the handlers gone, an answer event from the problem object reaches nobody until the
    // input is unlocked.
    removeSubmitHandlers();
    if (_fauxTextInputs)
        _fauxTextInputs->setLock(true);
}

void ProblemNavi::unlockProblemInput()
{
    restoreSubmitHandlers();
    if (_fauxTextInputs)
        _fauxTextInputs->setLock(false);
}

void ProblemNavi::attachSubmitHandlers()
{
    // Cleared first, so attaching twice does not report one answer twice.
    _submitHandlers.clear();
    if (!_problemClassObj)
        return;
    auto& events = _problemClassObj->events();
    _submitHandlers.listen(events, ev(SubmitAnswerEvent::SUBMIT_ANSWER), [this](platform::Event& e) { onSubmitAnswer(e); });
    // Both kinds of warning take the same path and differ in the event passed on.
    _submitHandlers.listen(events, ev(SubmitAnswerEvent::ERROR_ANSWER), [this](platform::Event& e) {
        onErrorAnswer(e, ev(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_ERROR));
    });
    _submitHandlers.listen(events, ev(SubmitAnswerEvent::COMMA_WARNING), [this](platform::Event& e) {
        onErrorAnswer(e, ev(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_COMMA_WARNING));
    });
}

void ProblemNavi::restoreSubmitHandlers()
{
    // The three go together, so "the ones missing" are all or none.
    if (_problemClassObj && _submitHandlers.empty())
        attachSubmitHandlers();
}

void ProblemNavi::removeSubmitHandlers() { _submitHandlers.clear(); }

void ProblemNavi::removeAllListeners()
{
    if (_problemClassObj) {
        _submitHandlers.clear();
        _keypadHandler.clear();
        log("removeAllListeners: the problem object lets go of its listeners");
        // A failure here is logged and swallowed, so the caller can still dispose of the object
        // and the inputs below are still closed.
        try {
            _problemClassObj->removeListeners();
        } catch (const std::exception& error) {
            Debug::msg(std::string("ProblemNavi: removeListeners failed: ") + error.what());
        }
    } else {
        log("removeAllListeners: no problem object");
    }
    endFauxInputs();
}

void ProblemNavi::traceProblemConfig()
{
    if (!_mainMC)
        return;
    const std::string label = _mainMC->currentLabel();
    if (label.empty())
        return;
    auto* m = model.get();
    const PSProbConfig* config = m ? m->problemConfig(label) : nullptr;
    auto grade = lessonGrade();
    const std::string lesson = grade && grade->getLessonInfo() ? std::to_string(grade->getLessonInfo()->id) : "?";
    std::string text = "problem configuration " + lesson + "_" + label + ": ";
    if (config) {
        text += "type " + config->name.value_or("") + ", answer " + config->answer.value_or("");
    } else {
        text += "none";
    }
    Debug::msg(text);
    Debug::msg("check: a " + _problemType + " over the panel " + panelKey() +
               " scores the configured answer (unescaped) as 1");
}

// ---------------------------------------------------------------- submission

bool ProblemNavi::checkSecondChance(const std::optional<LessonInfo>& entry, const std::optional<UserPreference>& prefs)
{
    // Second chances are allowed unless a preference forbids them: without an entry, or for a type
    // that is neither lesson nor quiz, the answer is true. Missing preferences count as a default
    // UserPreference.
    if (!entry)
        return true;
    const UserPreference p = prefs ? *prefs : UserPreference();
    if (entry->type == LessonInfo::LESSONTYPE)
        return p.secondChanceAssignment();
    if (entry->type == LessonInfo::QUIZTYPE)
        return p.secondChanceQuiz();
    return true;
}

void ProblemNavi::onSubmitAnswer(platform::Event& e)
{
    // Both flags may be left over from customAnswerSubmit; an ordinary answer turns the card
    // again.
    _noSwap = false;
    _noSecondChanceProof = false;
    if (_playingChecker && _playingChecker())
        return; // the card is turning
    auto* submit = dynamic_cast<SubmitAnswerEvent*>(&e);
    // An event of another class counts as score 0, which is not a right answer.
    _submittedScore = submit ? submit->score : 0;
    // Prepared before the event goes out, because getUpdatedGrade and restoreProblem read it from
    // the grade.
    if (auto grade = lessonGrade())
        grade->preparedUserAnswer = _problemClassObj ? _problemClassObj->serializeUserAnswer() : std::string();
    dispatch(ev(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT));
    // What was typed is now the prepared answer.
    clearWorkingAnswer();
}

void ProblemNavi::onErrorAnswer(platform::Event& e, const std::string& eventName)
{
    auto* submit = dynamic_cast<SubmitAnswerEvent*>(&e);
    // Set before the event, and emptied when there is no label, so a listener does not read the
    // label of an earlier error. Nothing is scored and the handlers stay.
    _errorAnswerLabel = submit && submit->errorLabel ? *submit->errorLabel : std::string();
    dispatch(eventName);
}

void ProblemNavi::customAnswerSubmit(int score, const std::string& answer, bool forceCompleted)
{
    _submittedScore = score;
    if (auto grade = lessonGrade())
        grade->preparedUserAnswer = answer;
    // Makes processSubmitAnswerDisplay leave the panel, the voice and the card's mode alone. The
    // flag lasts until the next answer event or a new problem object.
    _noSwap = true;
    _noSecondChanceProof = forceCompleted;
    dispatch(ev(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT));
}

std::shared_ptr<ProblemData> ProblemNavi::getUpdatedGrade(std::optional<int> score) const
{
    auto grade = lessonGrade();
    if (!grade)
        return nullptr;
    // All changes below are made to a copy, so the caller learns how the problem would stand after
    // this answer while the lesson's own collection is untouched.
    auto copy = grade->getProblemDataCollectionClone(true);
    if (!copy)
        return nullptr;
    const int index = _problemDataCollection ? _problemDataCollection->getSelectedIndexForGrid() : 0;
    copy->setSelectedIndexForGrid(index);
    copy->updateCurrentAnswer(grade->preparedUserAnswer);
    // After a give-up the record is never a right answer, whatever was
    // submitted last on another problem.
    const int used = score ? *score : (_doneWrong ? 0 : _submittedScore);
    const std::optional<UserPreference> prefs =
        _userPrefs ? std::optional<UserPreference>(*_userPrefs) : std::nullopt;
    // Only a score of exactly 1 is right, the same test as in processSubmitAnswer, so preview and
    // record agree.
    copy->updateCurrentProblem(used == 1, checkSecondChance(grade->getLessonInfo(), prefs), proofViewAnswer());
    copy->getAndBuildProblemDataList(true);
    // The selection is set again after the rebuild, and the entry is then read from the rebuilt
    // list.
    copy->setSelectedIndexForGrid(index);
    return copy->getProblemDataForGridIndex(index);
}

void ProblemNavi::processSubmitAnswer(const std::optional<LessonInfo>& entry)
{
    // First of all, so a second submission cannot be counted while this one is being recorded.
    removeSubmitHandlers();
    auto grade = lessonGrade();
    if (_problemDataCollection) {
        const std::optional<UserPreference> prefs =
            _userPrefs ? std::optional<UserPreference>(*_userPrefs) : std::nullopt;
        _problemDataCollection->updateCurrentProblem(_submittedScore == 1, checkSecondChance(entry, prefs),
                                                     proofViewAnswer());
        // Only the first recorded answer dates the lesson; a start date already present is kept.
        if (grade && grade->gradeData && isEmptyStartDate(grade->gradeData->datestarted))
            grade->gradeData->datestarted = today();
        if (grade)
            grade->setProblemDataCollection(_problemDataCollection);
    }
    dispatch(ev(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_PROCESSED));
}

void ProblemNavi::processSubmitAnswerDisplay(const std::optional<LessonInfo>& entry)
{
    // removeUI also locks the input. Without a swap the panel stays where it is.
    if (!_noSwap)
        removeUI();
    if (_moviePlayer)
        _moviePlayer->stopProblemSound();
    const bool correct = _submittedScore == 1;
    _playAnnouncer = true;
    // Either the buddy reacts or the announcer speaks, not both.
    if (auto* m = model.get(); m && m->buddyShouldReact(correct)) {
        _playAnnouncer = false;
        m->buddyReact(correct);
    }
    auto problem = currentProblem();
    const std::optional<UserPreference> prefs = _userPrefs ? std::optional<UserPreference>(*_userPrefs) : std::nullopt;
    // Needs both the problem's own mark and the preference for this type of lesson.
    const bool secondChance = problem && problem->hasSecondChance && checkSecondChance(entry, prefs);
    // The voice follows the problem as it now stands: a try is still open
    // only while it is marked "I", so a second wrong try hears the
    // no-more-chances voice though the card keeps its second-chance mode.
    const unsigned voice = problem && problem->field_problems == ProblemData::PROB_INCOMPLETE
                               ? AnnouncerFeedback::WITH_SECOND_CHANCE
                               : AnnouncerFeedback::NO_SECOND_CHANCE;
    if (_playAnnouncer && !_noSwap)
        _announcer->getVoiceFeedback(_submittedScore, voice);
    if (secondChance) {
        // Keeps the student from paging back during the retry; showAnswer enables the button
        // again.
        disablePagePrev(true);
        if (!_noSwap)
            _swapViewMode = PROMPT_SECOND_CHANCE;
    } else if (!_noSwap) {
        _swapViewMode = NO_SECOND_CHANCE;
    }
    dispatch(ev(_noSwap ? QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_NO_SWAP_PROCESSED
                        : QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_PROCESSED));
}

void ProblemNavi::disablePagePrev(bool disable)
{
    if (!_hasPSFrameButtons || !_mainMC)
        return;
    if (auto prev = _mainMC->childByName("pagePrev"))
        prev->setMouseEnabled(!disable);
}

std::string ProblemNavi::availableAnswer() const
{
    // The recorded answer goes before the one kept in the grade. With neither, the text is empty.
    auto problem = currentProblem();
    if (problem && !problem->userAnswer.empty())
        return problem->userAnswer;
    auto grade = lessonGrade();
    return grade ? grade->currentUserAnswer : std::string();
}

bool ProblemNavi::submittedCorrect() const
{
    // A finished problem is judged by its record; an open one is checked anew by its problem
    // object, and without one it is not correct.
    if (isProblemComplete()) {
        auto problem = currentProblem();
        return problem && problem->field_problems == ProblemData::PROB_CORRECT;
    }
    return _problemClassObj && _problemClassObj->checkCorrect(availableAnswer()) == 1;
}

void ProblemNavi::fillScoreLine(const std::shared_ptr<Clip>& display) const
{
    auto grade = lessonGrade();
    auto field = display ? display->childAs<platform::TextBox>("totalScore") : nullptr;
    if (!field || !grade || !grade->gradeData)
        return;
    // Appends a line such as "Total score: 7 out of 10" to the text already there, so a caller
    // that fills the field again must empty it first.
    field->setText(field->text() + "Total score: " + std::to_string(grade->gradeData->probscorrect) + " out of " +
                   std::to_string(grade->gradeData->probstotal) + "\n");
}

void ProblemNavi::showAnswer(const std::optional<LessonInfo>& entry)
{
    const std::optional<UserPreference> prefs = _userPrefs ? std::optional<UserPreference>(*_userPrefs) : std::nullopt;
    const bool rule = checkSecondChance(entry, prefs);
    if (_problemDataCollection) {
        // Recorded as wrong whatever was submitted before.
        _problemDataCollection->updateCurrentProblem(false, rule, true);
        // The display below must see the problem as given up, not as it
        // stood before: the entries change only with a rebuild.
        const int index = _problemDataCollection->getSelectedIndexForGrid();
        _problemDataCollection->getAndBuildProblemDataList(true);
        _problemDataCollection->setSelectedIndexForGrid(index);
    }
    removeSubmitHandlers();
    removeUI();
    if (_moviePlayer)
        _moviePlayer->stopProblemSound();
    closePopupAndSound();
    disablePagePrev(false);
    if (answerDisplay && _problemClassObj) {
        _answerPopupSWC = answerDisplay;
        _problemClassObj->setDisplay(answerDisplay, availableAnswer(), submittedCorrect(), isProblemComplete());
        auto problem = currentProblem();
        // A practice problem gets no score line.
        if (problem && !problem->isPracticeProblem)
            fillScoreLine(answerDisplay);
    }
    // Set before the event, so a listener that calls getUpdatedGrade without a score gets 0. A new
    // problem object resets it.
    _doneWrong = true;
    dispatch(ev(QVEvents::EVENT_VIEW_PROBNAV_SAVE_GRADE));
}

void ProblemNavi::restoreProblem()
{
    // Without a swap the panel was not taken away, so there is nothing to bring back.
    if (_noSwap)
        return;
    unlockProblemInput();
    setupFauxInputs();
    if (!isProblemComplete()) {
        // For the retry, the answer just submitted is put back; the grade's current answer serves
        // only when none was prepared.
        if (auto grade = lessonGrade())
            workingAnswer = !grade->preparedUserAnswer.empty() ? grade->preparedUserAnswer : grade->currentUserAnswer;
        if (_problemClassObj)
            _problemClassObj->init();
    }
    panelVisibility();
    if (!workingAnswer.empty() && _problemClassObj)
        _problemClassObj->setUserAnswer(workingAnswer, true);
}

void ProblemNavi::hintSolutionViewed(bool hint)
{
    if (_problemDataCollection)
        _problemDataCollection->updateHintSolution(hint);
}

void ProblemNavi::playAnswerErrorSound()
{
    SFX::play(SFX::blurp03Cls);
    if (_moviePlayer)
        _moviePlayer->stopProblemSound();
}

// Stops the announcer's voice; no popup is touched here.
void ProblemNavi::closePopupAndSound() { _announcer->stopSound(); }

void ProblemNavi::refocus()
{
    closePopupAndSound();
    if (_problemClassObj)
        _problemClassObj->refocus();
}

void ProblemNavi::prepareCorrectAnswer(const std::shared_ptr<Clip>& display)
{
    if (!display)
        return;
    if (_problemClassObj) {
        _answerPopupSWC = display;
        _problemClassObj->setDisplay(display, availableAnswer(), submittedCorrect(), isProblemComplete());
    }
    if (auto field = display->childAs<platform::TextBox>("totalScore")) {
        field->setMouseEnabled(false);
        if (isProblemComplete()) {
            // Emptied first, so repeated calls do not pile up score lines. For an open problem the
            // text is left as it is.
            field->setText("");
            fillScoreLine(display);
        }
    }
}

void ProblemNavi::setPopupAnswer(const std::shared_ptr<platform::Container>& dialogBox)
{
    if (!dialogBox || !answerDisplay)
        return;
    // The display is filled as neither right nor finished, whatever the record says, because the
    // dialog shows the student's own answer without the solution.
    if (_problemClassObj)
        _problemClassObj->setDisplay(answerDisplay, availableAnswer(), false, false);
    if (auto correct = answerDisplay->childByName("correctAnswer"))
        correct->setVisible(false);
    answerDisplay->setVisible(true);
    dialogBox->addChild(answerDisplay);
    answerDisplay->setY(128);
    // Centred under the dialog's first button.
    if (auto button = dialogBox->childByName("btn1")) {
        // Measured in the display's own coordinates, so its present position does not count: a
        // width of 200 and a button at 300 put it at 200.
        const auto own = answerDisplay->bounds(answerDisplay.get());
        answerDisplay->setX(button->x() - own.width / 2);
    }
    // Looks exactly two levels down, at the children of the display's containers, and hides those
    // named "c1".
    for (int i = 0; i < answerDisplay->numChildren(); ++i)
        if (auto holder = std::dynamic_pointer_cast<platform::Container>(answerDisplay->childAt(i)))
            for (int j = 0; j < holder->numChildren(); ++j)
                if (auto child = holder->childAt(j); child && child->name() == "c1")
                    child->setVisible(false);
}

} // namespace qv

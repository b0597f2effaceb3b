#include "views/LessonView.h"
#include "platform/movie/MovieLoader.h"
#include "wallpaper/WPController.h"
#include "views/WallpaperView.h"

#include "components/movieplayer/CongratsPlayer.h"
#include "components/movieplayer/CourseCongratsPlayer.h"
#include "components/movieplayer/ILecturePlayer.h"
#include "components/movieplayer/IPSPlayer.h"
#include "components/movieplayer/LecturePlayer.h"
#include "components/movieplayer/PSPlayer.h"
#include "components/movieplayer/SolutionPlayer.h"
#include "testing/DebugPopup.h"
#include "constants/QVEvents.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/HintSoundVO.h"
#include "model/valueobjects/LessonInfo.h"
#include "model/valueobjects/RestoreLesson.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "popups/AlertUtil.h"
#include "popups/PopupManager.h"
#include "constants/Config.h"
#include "testing/Debug.h"
#include "utils/LayoutUtil.h"
#include "utils/QVUtils.h"
#include "utils/SFX.h"
#include "views/base/IScreenHost.h"
#include "views/screens/LoadingWithProgressView.h"
#include "views/screens/components/lesson/ControlPanel.h"
#include "views/screens/components/lesson/LessonProblemNavigation.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/scratchpad/IScratchpadProblem.h"
#include "views/screens/components/scratchpad/Scratchpad.h"
#include "views/screens/components/lesson/UI/LessonUI.h"
#include "views/screens/components/lesson/UI/Notepad.h"

namespace qv {

namespace {

// Back to front: the wallpaper lies behind everything, the overlays above the content.
// The chrome lies over the players: the card's front is open where the
// problem shows, and the arrows and the card's buttons stay in reach.
constexpr const char* LAYERS[] = {
    "wallpaperContainer", "wallpaperViewContainer", "contentContainer", "menuContainer",
    "playerContainer",    "UIContent",              "watermarkContainer", "naviButtonContainer",
    "controlPanelContainer", "overlapContainer",    "navigationContainer", "sketchContainer",
    "hintContainer",      "loadingContainer",       "congratsContainer",
};

// The layers above the wallpaper chooser that show the lesson itself, and
// the control panel, whose buttons would open the grid or the scratchpad
// over the chooser.
constexpr const char* WALLPAPER_CHOOSER_COVERS[] = {
    "contentContainer", "menuContainer", "playerContainer", "UIContent", "watermarkContainer", "naviButtonContainer",
    "controlPanelContainer",
};

// The developer panel sits in the bottom-left corner beside the online mark,
// where no lesson part lies: the top bar holds long titles and the pad's pens.
constexpr double DEBUG_BUTTON_X = 28;
constexpr double DEBUG_BUTTON_Y = 527;
constexpr double DEBUG_LABEL_X = 28;
constexpr double DEBUG_LABEL_Y = 532;

void log(const std::string& text) { Debug::msg("LessonView: " + text); }

std::string ev(std::string_view name) { return std::string(name); }

bool isPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char c : name) {
        const bool ok = std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ' ';
        if (!ok)
            return false;
    }
    return true;
}

// What the scratchpad borrows of the lesson: the problem-set player, moved
// into the scratchpad's holder while it is open and given back after.
class LessonScratchpadProblem : public IScratchpadProblem {
public:
    LessonScratchpadProblem(LessonView& view, std::shared_ptr<platform::DisplayItem> player)
        : _viewWatch(view.weak_from_this()), _view(&view), _player(std::move(player))
    {
    }
    std::shared_ptr<platform::DisplayItem> problemPlayer() override { return _player; }
    // Where the lesson shows the problem: the players' layer. The card's
    // content layer holds nothing here and sits centred on its empty width,
    // which put the copy half off the bottom right.
    platform::Point contentPosition() const override
    {
        if (_viewWatch.expired())
            return {};
        auto& players = _view->layer("playerContainer");
        return {players.x(), players.y()};
    }
    void setToScratchpadMode(bool on) override
    {
        if (!_viewWatch.expired())
            if (auto* ps = _view->getProblemSetPlayer())
                ps->setToScratchpadMode(on);
    }
    void returnProblemPlayer(std::shared_ptr<platform::DisplayItem> player) override
    {
        // Back on top of the players' layer, above the lecture and solution.
        if (!_viewWatch.expired() && player)
            _view->layer("playerContainer").addChild(player);
    }

private:
    std::weak_ptr<platform::EventDispatcher> _viewWatch;
    LessonView* _view;
    std::shared_ptr<platform::DisplayItem> _player;
};

} // namespace

bool LessonView::s_onlineContent = Config::USE_ONLINE_CONTENT;

LessonView::LessonView(std::shared_ptr<ScreenServices> services)
    : QVScreenView("LessonView"),
      _session(std::make_unique<LessonSession>(
          services, [this] { dispatch(ev(QVEvents::EVENT_VIEW_LESSON_REQUEST_LECTURE_AUDIO)); }))
{
    // Handed at once: the session's card is made with the screen.
    useServices(std::move(services));
    for (const char* name : LAYERS) {
        auto layer = std::make_shared<platform::Container>();
        layer->setName(name);
        addChild(layer);
    }
    // The developer panel above the layers, its button and label in the top
    // bar's free stretch between the lesson's title and the Hint button.
    _debugPopup = std::make_shared<DebugPopup>();
    _debugPopup->placeOpenButton(DEBUG_BUTTON_X, DEBUG_BUTTON_Y);
    _debugPopup->placeVersionLabel(DEBUG_LABEL_X, DEBUG_LABEL_Y);
    addChild(_debugPopup);
    layer("watermarkContainer").setMouseEnabled(false);
    layer("watermarkContainer").setMouseChildren(false);
    // The presses of the chrome bubble up to the content layer.
    _listeners.listen(layer("UIContent"), LessonUI::PREVIOUS_PRESSED,
                      [this](platform::Event&) { dispatch(ev(QVEvents::EVENT_VIEW_LESSON_PREV_BUTTON)); });
    _listeners.listen(layer("UIContent"), LessonUI::NEXT_PRESSED,
                      [this](platform::Event&) { dispatch(ev(QVEvents::EVENT_VIEW_LESSON_NEXT_BUTTON)); });
    _listeners.listen(layer("UIContent"), LessonUI::BACK_PRESSED, [this](platform::Event&) { homePressed(); });
}

LessonView::~LessonView()
{
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _endOfLessonTimer)
        loop->clearTimer(_endOfLessonTimer);
    _wallpaperListeners.clear();
    _congratsListeners.clear();
    _listeners.clear();
}

platform::Container& LessonView::layer(const std::string& name) const
{
    auto child = childAs<platform::Container>(name);
    if (!child)
        throw std::logic_error("LessonView has no layer " + name);
    return *child;
}

// ---------------------------------------------------------------- creation

void LessonView::initializePlayers(bool restore, const RestoreLesson* saved)
{
    // A record is adopted only when it holds all three players of the right
    // kinds; anything less would leave the screen with a player missing.
    if (restore && saved) {
        auto* lecture = dynamic_cast<ILecturePlayer*>(saved->lecturePlayer.get());
        auto* ps = dynamic_cast<IPSPlayer*>(saved->psPlayer.get());
        auto* solution = dynamic_cast<IMoviePlayer*>(saved->solutionPlayer.get());
        if (lecture && ps && solution) {
            _lectureItem = saved->lecturePlayer;
            _psItem = saved->psPlayer;
            _solutionItem = saved->solutionPlayer;
            _lecturePlayer = lecture;
            _psPlayer = ps;
            _solutionPlayer = solution;
            return;
        }
        log("initializePlayers: the saved lesson lacks a player; new players are made");
    }
    auto lecture = std::make_shared<LecturePlayer>();
    auto ps = std::make_shared<PSPlayer>();
    auto solution = std::make_shared<SolutionPlayer>();
    _lecturePlayer = lecture.get();
    _psPlayer = ps.get();
    _solutionPlayer = solution.get();
    _lectureItem = lecture;
    _psItem = ps;
    _solutionItem = solution;
}

void LessonView::setPreferences(const UserPreference& prefs) { _userPreferences = std::make_unique<UserPreference>(prefs); }

void LessonView::initializeView()
{
    if (auto* loop = platform::RunLoop::currentOrNull())
        _createdAt = loop->now();
    _debugPopup->hear(services().debug);
    // The short online indicator, switched while the screen lives.
    try {
        services().watch(std::static_pointer_cast<platform::Container>(shared_from_this()));
    } catch (const std::exception& e) {
        log(std::string("no online indicator: ") + e.what());
    }
    // Plain paper under the wallpaper, shown until the wallpaper has loaded.
    auto paper = std::make_shared<platform::Shape>();
    paper->setName("WallpaperBackgroundImage");
    QVUtils::drawShape(paper.get(), 960, 550, 0xFFFFFF, 1);
    _wpBackground = paper;
    layer("wallpaperContainer").addChild(_wpBackground);

    auto& players = layer("playerContainer");
    for (auto& item : {_lectureItem, _psItem, _solutionItem}) {
        if (!item)
            continue;
        players.addChild(item);
        item->setVisible(false);
    }
    auto& navi = layer("naviButtonContainer");
    auto& content = layer("contentContainer");
    const double v = LayoutUtil::getVerticalCenter(navi.bounds(&navi).height);
    content.moveTo(LayoutUtil::getHorizontalCenter(content.bounds(&content).width) - 2, v + 22);
    navi.moveTo(LayoutUtil::getHorizontalCenter(navi.bounds(&navi).width) - 2, v);
    layer("menuContainer").moveTo(content.x(), content.y());
    wireControlPanel();

    _hintWindow = platform::ClassLibrary::instance().createAs<platform::Clip>("hintButtonWindow");
    if (_hintWindow) {
        _hintWindow->setMouseEnabled(false);
        _hintWindow->setMouseChildren(false);
    }
    // The grid's layer catches every tap around the grid; its look is the
    // grid's own half-dark backdrop, so the lesson stays in sight under it.
    auto background = std::make_shared<platform::Shape>();
    QVUtils::drawShape(background.get(), 960, 550, 0x000000, 0);
    layer("navigationContainer").addChild(background);
    layer("navigationContainer").setVisible(false);

    _assetForm = std::make_shared<platform::Container>();
    layer("UIContent").addChild(_assetForm);
    _body = platform::ClassLibrary::instance().createAs<platform::Clip>(BODY_CLASS);
    if (!_body) {
        log("no body clip " + std::string(BODY_CLASS) + "; the lesson shows without its chrome");
        _body = std::make_shared<platform::Clip>();
    }
    _assetForm->addChild(_body);
    // The body lies over the players: only its buttons take the pointer,
    // a press anywhere else reaches the problem below.
    for (platform::DisplayItem* open : {static_cast<platform::DisplayItem*>(_body.get()),
                                        static_cast<platform::DisplayItem*>(_assetForm.get()),
                                        static_cast<platform::DisplayItem*>(&layer("UIContent"))})
        open->setMouseEnabled(false);
    auto watermarks = childAs<platform::Container>("watermarkContainer");
    _lessonViewUI = std::make_unique<LessonUI>(_body, watermarks, services().performance);
    if (auto* card = notepad()) {
        // The wallpaper controller dyes it from now on.
        auto* view = services().view;
        _session->setNotecard(card, view ? view->wallpaperController() : nullptr);
        _session->navigator()->answerDisplay = card->answerContainer();
    }
    if (auto* bar = _lessonViewUI->playback())
        for (IMoviePlayer* player : {static_cast<IMoviePlayer*>(_psPlayer), static_cast<IMoviePlayer*>(_lecturePlayer),
                                     _solutionPlayer})
            if (player)
                player->initControls(bar);
}

void LessonView::initializeData(std::shared_ptr<LessonGrade> lesson) { _currentLessonInfo = std::move(lesson); }

bool LessonView::usingProblemSetPlayer() const { return _currentPlayer && _currentPlayer == _psPlayer; }
bool LessonView::usingLecturePlayer() const { return _currentPlayer && _currentPlayer == _lecturePlayer; }
bool LessonView::usingSolutionPlayer() const { return _currentPlayer && _currentPlayer == _solutionPlayer; }

void LessonView::setCurrent(IMoviePlayer* player) { _currentPlayer = player; }

platform::DisplayItem* LessonView::itemOf(IMoviePlayer* player) const
{
    if (player && player == _lecturePlayer)
        return _lectureItem.get();
    if (player && player == _psPlayer)
        return _psItem.get();
    if (player && player == _solutionPlayer)
        return _solutionItem.get();
    return nullptr;
}

// ---------------------------------------------------------------- selection

Notepad* LessonView::notepad() const { return _lessonViewUI ? _lessonViewUI->notepadComponent() : nullptr; }

IPopupView::LessonPlacement LessonView::lessonPlacement() const
{
    IPopupView::LessonPlacement placement;
    if (_lessonViewUI)
        placement.notepadArea = _lessonViewUI->notepadArea();
    const auto& content = layer("contentContainer");
    placement.contentOrigin = {content.x(), content.y()};
    return placement;
}

std::shared_ptr<ProblemDataCollection> LessonView::problemData() const { return _session->navigator()->getProblemData(); }

void LessonView::changeProblem()
{
    const Json item = _session->navigator()->getSelectedPSGridItem();
    const std::string type = item.is_object() && item.contains("type") && item["type"].is_string()
                                 ? item["type"].get<std::string>()
                                 : std::string();
    Notepad* card = notepad();
    if (type == "lecture") {
        setCurrent(_lecturePlayer);
        if (card) {
            card->hideWatermark();
            card->disableFlip();
        }
        if (_psPlayer)
            _psPlayer->showTitleOnly(false);
    } else {
        setCurrent(_psPlayer);
        auto list = problemData();
        const bool answered = list && list->getCurrentProblem()->hasBeenAnswered();
        if (card) {
            if (answered)
                card->enableFlip();
            else
                card->disableFlip();
        }
    }
    if (!_currentPlayer)
        return;
    if (_currentPlayer->isHidden()) {
        _currentPlayer->unhide();
        return;
    }
    _currentPlayer->setVisible(true, false);
    dispatch(ev(QVEvents::EVENT_VIEW_LESSON_LOAD_PS_LECTURE_QUIZ));
}

void LessonView::loadLessonLectureQuiz(const LessonInfo& lesson)
{
    Debug::msg("loadLessonLectureQuiz:id=" + std::to_string(lesson.id), true);
    const Json item = _session->navigator()->getSelectedPSGridItem();
    const bool lecture = item.is_object() && item.value("type", Json("")).is_string() &&
                         item.value("type", Json("")).get<std::string>() == "lecture";
    auto* content = LessonSession::paths.get();
    if (_currentPlayer && content)
        _currentPlayer->loadMovie(content->movieFile(lesson, lecture));
    if (lecture) {
        if (_controlPanel) {
            _controlPanel->setScratchPadButtonEnabled(false);
            _controlPanel->setWallpapersButtonEnabled(!_userPreferences || _userPreferences->wallpapersAllowed() != "none");
        }
        hideHintButton();
    }
}

void LessonView::loadSound(const LessonInfo& lesson, bool alternate, bool hintSound, bool pausedOnLoad)
{
    if (!_currentPlayer) {
        log("loadSound: no current player");
        return;
    }
    // The solution movie carries its own sound; a sound asked of it (a late
    // repair fetch) has nowhere to play.
    if (usingSolutionPlayer()) {
        log("loadSound: the solution player plays no separate sound; nothing is loaded");
        return;
    }
    auto* content = LessonSession::paths.get();
    if (!content)
        return;
    std::string path = content->audioFolder(lesson);
    if (usingProblemSetPlayer()) {
        path += content->problemAudioFile(lesson, alternate);
        _psPlayer->loadSound(path);
        _psPlayer->setIsHintSound(hintSound);
        _psPlayer->setIsPausedOnLoad(pausedOnLoad);
        return;
    }
    path += content->lectureAudioFile(lesson);
    _currentPlayer->loadSound(path);
}

void LessonView::selectIndex(int index)
{
    auto list = problemData();
    if (!list)
        return;
    bool bonus = false;
    list->setSelectedIndexForGrid(index, [&bonus](bool isBonusRound) { bonus = isBonusRound; });
    dispatch(ev(bonus ? QVEvents::EVENT_VIEW_PROBLEM_SELECT_GRID_BONUS : QVEvents::EVENT_VIEW_PROBLEM_SELECT_GRID_CHANGE));
}

void LessonView::processNavigationArrow(bool previous)
{
    stopCurrentQuestion();
    if (auto* card = notepad())
        card->showCardFront();
    auto list = problemData();
    if (!list)
        return;
    const int cur = list->getSelectedIndexForGrid();
    const bool isTest = _currentLessonInfo && _currentLessonInfo->lessonConfig && _currentLessonInfo->lessonConfig->isQuiz;
    auto grade = list->grade();
    if (!isTest && cur != 0 && grade && !grade->getLectureViewed()) {
        grade->setLectureViewed(true);
        selectIndex(0);
        return;
    }
    const int first = list->getFirstIndexForGrid();
    const int last = list->getLastIndexForGrid();
    int target = previous ? list->getPrevUnansweredInRange(cur - 1, first, last)
                          : list->getNextUnansweredInRange(cur + 1, first, last);
    if (target == -1) {
        if (previous)
            target = cur > first ? cur - 1 : last;
        else
            target = cur < last ? cur + 1 : first;
    }
    selectIndex(target);
}

void LessonView::startQuiz()
{
    auto list = problemData();
    if (!list)
        return;
    const int cur = list->getSelectedIndexForGrid();
    selectIndex(list->getNextUnansweredInRange(cur, list->getFirstIndexForGrid(), list->getLastIndexForGrid()));
}

void LessonView::startLessonAfterLecture()
{
    for (auto& item : {_lectureItem, _psItem, _solutionItem})
        if (item)
            item->setVisible(false);
    selectIndex(1);
}

// ---------------------------------------------------------------- solutions

void LessonView::watchSolution()
{
    if (auto* card = notepad())
        card->showCardFront();
    dispatch(ev(QVEvents::EVENT_VIEW_LESSON_LOAD_SOLUTION));
    setCurrent(_solutionPlayer);
}

void LessonView::loadSolution() { dispatch(ev(QVEvents::EVENT_VIEW_LESSON_LOAD_SOLUTION)); }

void LessonView::loadSolutionByFileName(const std::string& path)
{
    if (_psPlayer)
        _psPlayer->hide(true);
    _createMainUIAfterRemove = true;
    if (_solutionPlayer) {
        _solutionPlayer->setVisible(true, false);
        _solutionPlayer->loadMovie(path);
    }
}

void LessonView::restoreProblem()
{
    if (_solutionPlayer) {
        _solutionPlayer->unloadMovie();
        _solutionPlayer->hide(true);
    }
    setCurrent(_psPlayer);
}

void LessonView::stopCurrentPlayerSound()
{
    if (_currentPlayer)
        _currentPlayer->stopSound();
}

void LessonView::stopAndRewindCurrentPlayerSound()
{
    if (_currentPlayer)
        _currentPlayer->stopAndRewind();
}

void LessonView::stopCurrentQuestion()
{
    if (!_currentPlayer)
        return;
    _currentPlayer->hide(true);
    _currentPlayer->stopSound();
}

void LessonView::externalPause()
{
    if (_currentPlayer && _currentPlayer->soundPlaying()) {
        _externalPaused = true;
        _currentPlayer->pause();
    }
}

void LessonView::externalResume()
{
    if (!_externalPaused)
        return;
    _externalPaused = false;
    if (_currentPlayer)
        _currentPlayer->resume();
}

void LessonView::enableNavButtons(bool flag)
{
    if (_lessonViewUI)
        _lessonViewUI->enableNavButtons(flag);
}

void LessonView::enable(bool flag)
{
    if (_lessonViewUI)
        _lessonViewUI->enable(flag);
    greyParts({&layer("wallpaperContainer"), &layer("controlPanelContainer"), &layer("naviButtonContainer"),
               &layer("contentContainer"), &layer("menuContainer"), &layer("sketchContainer"),
               &layer("hintContainer"), &layer("loadingContainer"), &layer("UIContent")},
              flag);
}

// ---------------------------------------------------------------- hints

std::optional<std::string> LessonView::hintSoundAddress(const std::string& name)
{
    if (!isPlainFileName(name))
        return std::nullopt;
    return "package/sounds/" + name + ".mp3";
}

void LessonView::showHintButton(const std::optional<std::vector<bool>>& soundFlags,
                                const std::vector<HintSoundVO>& sounds, bool animated, bool useSounds)
{
    _hintBtnActive = true;
    if (_scratchpad)
        _scratchpad->showHintButton(true);
    if (_hintWindow) {
        layer("hintContainer").addChild(_hintWindow);
        LayoutUtil::scaleContent(*_hintWindow);
        // It stands where the chrome's hint button comes in.
        if (auto button = _lessonViewUI ? _lessonViewUI->hintBtn() : nullptr) {
            const auto r = button->bounds(&layer("hintContainer"));
            _hintWindow->moveTo(r.x, r.y);
        }
    }
    if (_lessonViewUI)
        _lessonViewUI->hintButtonVisible(true, animated);
    if (useSounds) {
        const std::vector<bool> flags = soundFlags.value_or(std::vector<bool>{});
        std::vector<std::string> enabled;
        for (size_t i = 0; i < sounds.size(); ++i)
            if (i < flags.size() && flags[i])
                enabled.push_back(sounds[i].name());
        if (!enabled.empty()) {
            const std::string& name = enabled[static_cast<size_t>(QVUtils::randomInt(0, static_cast<int>(enabled.size()) - 1))];
            if (auto address = hintSoundAddress(name))
                SFX::playSoundLoopByFile(*address, 1);
            else
                log("hint sound name refused: " + name);
        }
    }
    if (animated && _hintWindow)
        _hintWindow->setVisible(false);
}

void LessonView::hideHintButton()
{
    _hintBtnActive = false;
    if (_scratchpad)
        _scratchpad->showHintButton(false);
    if (_hintWindow) {
        if (_hintWindow->parent() != &layer("hintContainer"))
            return; // already hidden
        layer("hintContainer").removeChild(_hintWindow.get());
    }
    if (_lessonViewUI)
        _lessonViewUI->hintButtonVisible(false);
}

// ---------------------------------------------------------------- overlays

void LessonView::wireControlPanel()
{
    _controlPanel = ControlPanel::create();
    _controlPanel->moveTo(CONTROL_PANEL_X, CONTROL_PANEL_Y);
    layer("controlPanelContainer").addChild(_controlPanel);
    // The panel's scratchpad-close is not heard: the scratchpad closes
    // through its own back button.
    const std::pair<const char*, std::string_view> relays[] = {
        {ControlPanel::OPEN_SCRATCHPAD, QVEvents::EVENT_VIEW_LESSON_SHOW_SCRATCHPAD},
        {ControlPanel::OPEN_WALLPAPERS, QVEvents::EVENT_VIEW_LESSON_SHOW_WALLPAPER},
        {ControlPanel::OPEN_NAVIGATION, QVEvents::EVENT_VIEW_LESSON_SHOW_NAV},
        {ControlPanel::CLOSE_NAVIGATION, QVEvents::EVENT_VIEW_LESSON_CLOSE_NAV},
    };
    for (const auto& [from, to] : relays)
        _listeners.listen(*_controlPanel, from, [this, name = ev(to)](platform::Event&) { dispatch(name); });
    _controlPanel->setScratchPadButtonEnabled(false);
    _controlPanel->setWallpapersButtonEnabled(false);
}

void LessonView::enableWPButton(bool flag)
{
    if (_controlPanel)
        _controlPanel->setWallpapersButtonEnabled(flag);
}

void LessonView::processShowScratchpad()
{
    if (_scratchpad)
        processRemoveScratchpad();
    _scratchpad = std::make_shared<Scratchpad>();
    _scratchpad->setProblemSource(std::make_shared<LessonScratchpadProblem>(*this, _psItem));
    layer("sketchContainer").addChild(_scratchpad);
    _scratchpad->showHintButton(_hintBtnActive);
}

void LessonView::removeScratchpad(bool recreate)
{
    _createMainUIAfterRemove = recreate;
    dispatch(ev(QVEvents::EVENT_VIEW_LESSON_HIDE_SCRATCHPAD));
}

void LessonView::processRemoveScratchpad()
{
    if (!_scratchpad)
        return;
    auto pad = std::move(_scratchpad);
    pad->unload();
    layer("sketchContainer").removeChild(pad.get());
    // A player the scratchpad never took (it was not initialised) stays where it is.
    if (_psItem && !_psItem->parent())
        layer("playerContainer").addChild(_psItem);
    if (_controlPanel)
        _controlPanel->setScratchPadButtonDown(false);
}

void LessonView::processShowWallpaperView()
{
    if (_wallpaperView)
        processHideWallpaperView();
    auto chooser = std::make_shared<WallpaperView>();
    _wallpaperView = chooser;
    _wallpaperListeners.listen(*_wallpaperView, ev(QVEvents::EVENT_VIEW_BACK), [this](platform::Event& e) {
        // Elsewhere this event removes the screen: here it only closes the chooser.
        e.stopImmediatePropagation();
        resizeWallpaper();
        _createMainUIAfterRemove = true;
        dispatch(ev(QVEvents::EVENT_VIEW_LESSON_HIDE_WALLPAPER));
    });
    layer("wallpaperViewContainer").addChild(_wallpaperView);
    showLessonOverWallpaperChooser(false);
    // Over the lesson the chooser has no picture of its own; the controller
    // builds its menu on this.
    chooser->hideBackground();
    platform::Event created(ev(QVEvents::EVENT_VIEW_WALLPAPER_CREATION_COMPLETE), true);
    _wallpaperView->dispatchEvent(created);
}

std::shared_ptr<WallpaperView> LessonView::wallpaperChooser() const
{
    return std::dynamic_pointer_cast<WallpaperView>(_wallpaperView);
}

void LessonView::processHideWallpaperView()
{
    _wallpaperListeners.clear();
    if (!_wallpaperView)
        return;
    layer("wallpaperViewContainer").removeChild(_wallpaperView.get());
    _wallpaperView.reset();
    showLessonOverWallpaperChooser(true);
}

void LessonView::showLessonOverWallpaperChooser(bool show)
{
    // The chooser lies just above the wallpaper, so that the wallpaper shows
    // through it: the lesson's own layers above it go while it is open, or
    // they would cover its Back and its pictures. Each comes back as it was
    // (the answer card shows one of its two sides).
    if (!show) {
        _layersUnderChooser.clear();
        for (const char* name : WALLPAPER_CHOOSER_COVERS) {
            _layersUnderChooser.push_back(layer(name).visible());
            layer(name).setVisible(false);
        }
        return;
    }
    for (size_t i = 0; i < _layersUnderChooser.size(); ++i)
        layer(WALLPAPER_CHOOSER_COVERS[i]).setVisible(_layersUnderChooser[i]);
    _layersUnderChooser.clear();
}

void LessonView::resizeWallpaper()
{
    // The student's wallpaper, as the wallpaper controller loaded it, fitted
    // to the screen behind everything; until it has loaded the plain paper shows.
    auto* view = services().view;
    auto* controller = view ? view->wallpaperController() : nullptr;
    auto& holder = layer("wallpaperContainer");
    if (auto item = controller ? controller->wallpaperItem() : nullptr) {
        if (item->parent() != &holder) {
            if (item->parent())
                item->parent()->removeChild(item.get());
            holder.addChild(item);
        }
        platform::Rect size{0, 0, 0, 0};
        if (auto* loader = dynamic_cast<platform::MovieLoader*>(item.get()))
            size = loader->stageRect();
        else
            size = item->bounds(item.get());
        item->setScaleX(size.width > 0 ? 960 / size.width : 1);
        item->setScaleY(size.height > 0 ? 550 / size.height : 1);
        item->moveTo(0, 0);
        controller->initReactions();
    }
    // The embedded background stays at the bottom of its layer.
    if (_wpBackground && _wpBackground->parent() == &layer("wallpaperContainer"))
        layer("wallpaperContainer").setChildIndex(_wpBackground.get(), 0);
}

void LessonView::showLoadingAnimation(bool show)
{
    if (!s_onlineContent)
        return;
    auto& holder = layer("loadingContainer");
    if (show) {
        // A view already shown is replaced, so that one removal always clears it.
        if (_loadingView && _loadingView->parent() == &holder)
            holder.removeChild(_loadingView.get());
        _loadingView = std::make_shared<LoadingWithProgressView>();
        holder.addChild(_loadingView);
        return;
    }
    if (!_loadingView)
        return;
    if (_loadingView->parent() == &holder)
        holder.removeChild(_loadingView.get());
    else
        log("showLoadingAnimation: the loading view is not in its layer");
    _loadingView.reset();
}

void LessonView::updateLoadingMessage(const std::string& text)
{
    if (s_onlineContent && _loadingView)
        _loadingView->updateLoadingMessage(text);
}

void LessonView::hideForDownload() { showDownloadHiddenParts(false); }

void LessonView::showAfterDownload() { showDownloadHiddenParts(true); }

void LessonView::showDownloadHiddenParts(bool show)
{
    for (platform::DisplayItem* part : {static_cast<platform::DisplayItem*>(_assetForm.get()),
                                        static_cast<platform::DisplayItem*>(&layer("wallpaperContainer")),
                                        static_cast<platform::DisplayItem*>(&layer("naviButtonContainer")),
                                        static_cast<platform::DisplayItem*>(&layer("contentContainer")),
                                        static_cast<platform::DisplayItem*>(&layer("controlPanelContainer"))})
        if (part)
            part->setVisible(show);
}

// ---------------------------------------------------------------- end of the lesson

bool LessonView::isUsingEffect() const
{
    auto* loop = platform::RunLoop::currentOrNull();
    return loop && _createdAt >= 0 && loop->now() - _createdAt < BODY_EFFECT_MS;
}

void LessonView::homePressed()
{
    if (isUsingEffect())
        return;
    stopCurrentPlayerSound();
    dispatch(ev(QVEvents::EVENT_VIEW_LESSON_BACK_BUTTON));
}

void LessonView::afterDelay(int delayMs, std::function<void()> step)
{
    auto* loop = platform::RunLoop::currentOrNull();
    if (!loop) {
        step();
        return;
    }
    if (_endOfLessonTimer)
        loop->clearTimer(_endOfLessonTimer);
    std::weak_ptr<platform::EventDispatcher> alive = weak_from_this();
    _endOfLessonTimer = loop->setTimeout(std::max(0, delayMs), [this, alive, step = std::move(step)] {
        if (alive.expired())
            return;
        _endOfLessonTimer = 0;
        step();
    });
}

void LessonView::showEndOfLesson(int type, int delayMs)
{
    if (type <= 0) {
        layer("congratsContainer").removeChildren();
        return;
    }
    afterDelay(delayMs, [this, type] { endOfLesson(type); });
}

bool LessonView::hasBonusRound() const
{
    auto config = _currentLessonInfo ? _currentLessonInfo->lessonConfig : nullptr;
    if (!config || config->thenbonus <= 0)
        return false;
    // A round number whose problems are missing offers no round.
    auto* lesson = QVModel::services().lesson.peek();
    return lesson && !lesson->bonusProblemTexts().empty();
}

void LessonView::endOfLesson(int type)
{
    SFX::stopAllSounds();
    if (!hasBonusRound()) {
        launchCongrats(type);
        return;
    }
    std::weak_ptr<platform::EventDispatcher> alive = weak_from_this();
    auto removePopup = [services = sharedServices()] {
        if (services)
            services->removePopup();
    };
    auto bonus = [this, alive, removePopup] {
        removePopup();
        if (!alive.expired())
            dispatch(ev(QVEvents::EVENT_VIEW_LESSON_COMPLETE_BONUS_ROUND));
    };
    const AlertUtil alerts(services().popups());
    alerts.offerBonusRound(bonus, [this, alive, type, removePopup, bonus, alerts] {
        removePopup();
        alerts.remindBonusRound(bonus, [this, alive, type, removePopup] {
            removePopup();
            if (!alive.expired())
                launchCongrats(type);
        });
    });
}

void LessonView::launchCongrats(int type)
{
    enable(false);
    SFX::stopAllSounds();
    if (_currentPlayer) {
        _currentPlayer->stopAndRewind();
        _currentPlayer->enable(false);
    }
    auto config = _currentLessonInfo ? _currentLessonInfo->lessonConfig : nullptr;
    auto& holder = layer("congratsContainer");
    bool playing = false;
    // The application-wide players are asked for only when one plays; the
    // screen hears the first congratulation that ends, then no more.
    _congratsListeners.clear();
    auto onCongrats = [this](platform::Event& e) { congratsFinished(e); };
    if (type == 1) {
        auto player = CongratsPlayer::getInstance();
        _congratsListeners.listen(*player, ev(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE), onCongrats);
        holder.addChild(player);
        playing = player->playRandomMovie(config ? config->getLessonOrQuizNumber() : 1, config && config->isQuiz);
        if (!playing)
            player->dispose();
    } else {
        CourseCongratsPlayer::Settings course;
        course.course = Config::COURSE_ID;
        auto player = CourseCongratsPlayer::getInstance(course);
        _congratsListeners.listen(*player, ev(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE), onCongrats);
        auto* model = services().model;
        auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
        auto student = accounts ? accounts->loggedInStudent() : nullptr;
        holder.addChild(player);
        playing = player->playMovie(student ? student->userName() : std::string(), Config::PRODUCT_NAME);
        if (!playing)
            player->dispose();
    }
    if (playing)
        return;
    enable(true);
    platform::Event done(ev(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE));
    congratsFinished(done);
}

void LessonView::congratsFinished(platform::Event& event)
{
    _congratsListeners.clear();
    if (_currentPlayer)
        _currentPlayer->enable(true);
    enable(true);
    dispatch(event.type());
}

void LessonView::showEndOfLessonSelect(int delayMs)
{
    afterDelay(delayMs, [this] {
        SFX::stopAllSounds();
        enable(false);
        if (_psPlayer)
            _psPlayer->enable(false);
        dispatch(ev(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE));
    });
}

void LessonView::onRemoving()
{
    // Popped: the roads no longer find it, whoever still holds it.
    if (auto* view = services().view; view && view->getGlobalLessonView().get() == this)
        view->setGlobalLessonView(nullptr);
    PopupManager::onRemovingView(this);
    services().unwatch(*this);
    // Off the stack, its notecard is no longer the one the wallpaper dyes.
    _session->leaveWallpaper();
}

// ---------------------------------------------------------------- grid

void LessonView::processShowNavigation(const std::shared_ptr<LessonGrade>& lesson)
{
    auto config = _currentLessonInfo ? _currentLessonInfo->lessonConfig : nullptr;
    if (!_navigation) {
        _navigation = std::make_shared<LessonProblemNavigation>(config && config->isQuiz, hasBonusRound());
        _navigation->setLessonName((config ? config->lessonLabel : std::string()) + " Problems");
        _navigation->setup(lesson);
    }
    auto& holder = layer("navigationContainer");
    if (_navigation->parent() != &holder) {
        holder.addChild(_navigation);
        _navigation->layout();
    }
    holder.setVisible(true);
    // The grid's layer lies over the control panel: its buttons take no
    // taps until the grid has gone.
    layer("controlPanelContainer").setMouseChildren(false);
    Notepad* card = notepad();
    _createMainUIAfterRemove = card && card->isCardFront();
}

void LessonView::processCloseNavigation()
{
    auto& holder = layer("navigationContainer");
    if (_navigation && _navigation->parent() == &holder)
        holder.removeChild(_navigation.get());
    // The grid may be closing from inside its own tap: it is let go after
    // the send has returned.
    if (auto grid = std::move(_navigation))
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->setTimeout(0, [grid] {});
    holder.setVisible(false);
    layer("controlPanelContainer").setMouseChildren(true);
    if (_controlPanel)
        _controlPanel->setNavigationButtonDown(false);
}

void LessonView::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _endOfLessonTimer)
        loop->clearTimer(_endOfLessonTimer);
    _endOfLessonTimer = 0;
    dispatch(ev(QVEvents::EVENT_VIEW_LESSON_DISPOSE));
    _session->endInputs();
    _listeners.clear();
}

} // namespace qv

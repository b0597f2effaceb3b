/*
 * Looks up the named children of the lesson's body clip once, at construction, and drives them
 * from then on; a child that is absent stays null and the methods that touch it do nothing.
 * Presses on Home and Hint go through ScreenUtils, presses on the arrows through armArrow, and
 * they leave as events sent from the pressed item. The playback bar and the notecard each get a
 * controller object here, built only when their clips exist. The notecard also feeds back into the
 * arrows: while it turns, they send nothing.
 */
#include "views/screens/components/lesson/UI/LessonUI.h"

#include "components/movieplayer/PlaybackControl.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "utils/QVUtils.h"
#include "views/base/ScreenUtils.h"

namespace qv {

namespace {

// Walks down one name per level, so {"hintAnimator", "btnAnimator", "hintButton"} looks for
// hintButton inside btnAnimator inside hintAnimator. A missing name, or a step that is not a
// container, ends the walk with null; a null root does the same.
std::shared_ptr<platform::DisplayItem> find(const std::shared_ptr<platform::Clip>& root, std::initializer_list<const char*> path)
{
    std::shared_ptr<platform::DisplayItem> item = root;
    for (const char* name : path) {
        auto container = std::dynamic_pointer_cast<platform::Container>(item);
        item = container ? container->childByName(name) : nullptr;
        if (!item)
            return nullptr;
    }
    return item;
}

} // namespace

LessonUI::LessonUI(std::shared_ptr<platform::Clip> lessonViewer, std::shared_ptr<platform::Container> watermarkContainer,
                   const PerformanceModel* performance)
    : _lessonViewer(std::move(lessonViewer)), _watermarkContainer(std::move(watermarkContainer))
{
    // Without a body clip all the members stay null, which the public methods allow for.
    if (!_lessonViewer)
        return;
    _backBtn = find(_lessonViewer, {"backButton"});
    _hintAnim = std::dynamic_pointer_cast<platform::Clip>(find(_lessonViewer, {"hintAnimator"}));
    _hintBtn = find(_lessonViewer, {"hintAnimator", "btnAnimator", "hintButton"});
    _notepadMC = std::dynamic_pointer_cast<platform::Clip>(find(_lessonViewer, {"notepadComponent"}));
    _playbackMC = std::dynamic_pointer_cast<platform::Clip>(find(_lessonViewer, {"playerControls"}));
    _previousBtn = find(_lessonViewer, {"lastQuestionMC"});
    _nextBtn = find(_lessonViewer, {"nextQuestionMC"});
    if (auto panel = find(_lessonViewer, {"ControlPanelUI"}))
        panel->setVisible(false);
    if (_hintAnim) {
        _hintAnim->setVisible(false);
        _hintAnim->setMouseEnabled(false);
    }
    // The hint's sliding entrance starts on Home's spot: Home stays above it,
    // so the hint comes out from under Home and a press there is Home's.
    if (_backBtn && _hintAnim) {
        // Home moves only when the hint lies above it: with Home at 2 and the hint at 5, Home goes
        // to 5; with Home at 5 and the hint at 2 nothing changes.
        const int back = _lessonViewer->childIndex(_backBtn.get());
        const int hint = _lessonViewer->childIndex(_hintAnim.get());
        if (back >= 0 && hint > back)
            _lessonViewer->setChildIndex(_backBtn.get(), hint);
    }
    // The bar's own design lives in its clip file; the body only marks its place.
    if (_playbackMC && !_playbackMC->childByName("playbackScrub")) {
        if (auto bar = platform::ClassLibrary::instance().createAs<platform::Clip>("PlaybackControlsAsset")) {
            // Slid out (down by the slide), the bar sits on its place, the
            // stage's bottom edge; from the place itself it would slide its
            // buttons off the stage.
            bar->setY(-PlaybackControl::SLIDE_DISTANCE);
            _playbackMC->addChild(bar);
            _playbackMC = bar;
        }
    }
    // Tested again because the bar may not have been created. Without a scrub bar there is no
    // PlaybackControl, and playback() returns null.
    if (_playbackMC && _playbackMC->childByName("playbackScrub"))
        _playback = std::make_unique<PlaybackControl>(_playbackMC, performance);
    if (_notepadMC) {
        // The card's own surface when the design has one, else the whole clip.
        auto noteCard = _notepadMC->childAs<platform::Clip>("noteCard");
        auto surface = noteCard ? noteCard->childByName("cardColor") : nullptr;
        if (surface)
            _notepadArea = {_notepadMC->x() + surface->x(), _notepadMC->y() + surface->y(), surface->width(),
                            surface->height()};
        else
            _notepadArea = {_notepadMC->x(), _notepadMC->y(), _notepadMC->width(), _notepadMC->height()};
        _notepad = std::make_unique<Notepad>(_notepadMC, _watermarkContainer, performance);
        // The raw pointer stays good: _notepad is set only here, and the checker and the
        // listeners, declared after it, are destroyed before it.
        Notepad* card = _notepad.get();
        _isAnimating = [card] { return card->isAnimating(); };
    }
    // Every click counts: both are wired with repeats allowed.
    ScreenUtils::buttonDispatch(_lessonViewer, _backBtn, BACK_PRESSED, true, nullptr, true);
    ScreenUtils::buttonDispatch(_lessonViewer, _hintBtn, HINT_CLICK, true, nullptr, true);
    armArrow(_previousBtn, PREVIOUS_PRESSED);
    armArrow(_nextBtn, NEXT_PRESSED);
}

// Defined here because the header only declares PlaybackControl and Notepad, and unique_ptr needs
// the full types to delete them.
LessonUI::~LessonUI() = default;

void LessonUI::armArrow(const std::shared_ptr<platform::DisplayItem>& arrow, const char* eventName)
{
    if (!arrow)
        return;
    arrow->setButtonMode(true);
    arrow->setUseHandCursor(true);
    if (auto container = std::dynamic_pointer_cast<platform::Container>(arrow))
        container->setMouseChildren(false);
    // The listener is held for the arrow, so a strong pointer in it could keep the arrow alive;
    // the weak one is locked at each press.
    std::weak_ptr<platform::DisplayItem> weak = arrow;
    _listeners.listen(*arrow, platform::InputEvents::POINTER_DOWN, [this, weak, eventName](platform::Event&) {
        auto self = weak.lock();
        // The checker is read at press time, so one set later through setAnimatingChecker applies
        // without arming the arrows again.
        if (!self || !_navEnabled || (_isAnimating && _isAnimating()))
            return;
        platform::Event event(eventName, true, false);
        self->dispatchEvent(event);
    });
}

void LessonUI::initData(const std::vector<std::shared_ptr<StickerConfig>>& stickers, const UserPreference& prefs,
                        double unlockFraction)
{
    if (_notepad)
        _notepad->initData(stickers, prefs, unlockFraction);
}

void LessonUI::enable(bool on)
{
    if (_playback)
        _playback->enable(on);
}

void LessonUI::enableNavButtons(bool on)
{
    // The flag backs up the mouse setting below: a press event that still reaches an arrow is
    // dropped in armArrow's listener. The notecard's ribbon is switched along with the arrows.
    _navEnabled = on;
    if (_notepad)
        _notepad->enableNavButtons(on);
    for (auto* arrow : {_previousBtn.get(), _nextBtn.get()})
        if (arrow)
            arrow->setMouseEnabled(on);
}

void LessonUI::hintButtonVisible(bool show, bool animated)
{
    if (!_hintAnim)
        return;
    _hintAnim->setVisible(show);
    if (!show) {
        // Back to the first frame, which also stops an entrance that is still playing.
        _hintAnim->gotoAndStop(1);
        return;
    }
    // Two entrances drawn in the clip; a still button without animation.
    if (animated && _hintAnim->totalFrames() > 1)
        _hintAnim->gotoAndPlay(QVUtils::randomBoolean() ? "anim1" : "anim2");
    else
        _hintAnim->gotoAndStop(_hintAnim->totalFrames());
}

// True from the start of the entrance, since the clip is made visible before it plays.
bool LessonUI::hintButtonShown() const { return _hintAnim && _hintAnim->visible(); }

} // namespace qv

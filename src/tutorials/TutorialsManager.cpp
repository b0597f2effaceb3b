/*
 * Runs one guided tour at a time over a screen. showTutorial() attaches the overlay to the screen
 * and starts the first frame; each press of Next hides the current frame and shows the following
 * one, sending their action codes to the target. A tour ends through hideTutorial(), which fades
 * the overlay out, or through abandon() when the overlay leaves the stage; both lead to cleanUp().
 * The overlay is built once and used again, so reset() must return it to its hidden state between
 * tours.
 */
#include "tutorials/TutorialsManager.h"

#include <fstream>
#include <sstream>

#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Colors.h"
#include "constants/Config.h"
#include "constants/UIMessages.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/storage/Storage.h"
#include "platform/tween/Tweener.h"
#include "testing/Debug.h"
#include "tutorials/TutorialArrowFrame.h"
#include "tutorials/TutorialHighlightsMovieArrowFrame.h"
#include "tutorials/TutorialMovieArrowFrame.h"
#include "tutorials/TutorialParentHomeHighlights.h"
#include "tutorials/TutorialPlainTextFrame.h"
#include "tutorials/TutorialRoundedBoxArrowFrame.h"
#include "tutorials/TutorialStudentHomeHighlights.h"
#include "tutorials/TutorialsConfig.h"
#include "tutorials/TutorialsKeys.h"

namespace qv {

namespace {

using K = TutorialsKeys;
const platform::Rect LAYOUT{0, 0, 960, 550};

// Every failure ends in a logged message rather than an exception, so a missing configuration
// leaves the manager running without tours.
std::string readConfig()
{
    try {
        auto path = platform::Storage::instance().nativePath(platform::Storage::Folder::Package, TutorialsManager::CONFIG_FILE);
        std::ifstream in(path.value_or(""), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in)
            Debug::msg(std::string("TutorialsManager: no tour configuration ") + TutorialsManager::CONFIG_FILE);
        return text.str();
    } catch (const std::exception& e) {
        Debug::msg(std::string("TutorialsManager: the tour configuration cannot be read: ") + e.what());
        return {};
    }
}

std::shared_ptr<platform::Container> design(const std::string& name)
{
    auto clip = platform::ClassLibrary::instance().createAs<platform::Container>(name);
    // An unknown design gives an empty container, so the frames and highlights built from it
    // always get a clip.
    return clip ? clip : std::make_shared<platform::Container>();
}

// Gives null for a type it does not know, including the default "blank". The highlights may be
// null too, when the tour has none.
std::shared_ptr<ITutorialFrame> makeFrame(const TutorialFrameConfig& frame,
                                          const std::shared_ptr<TutorialHighlights>& highlights)
{
    const std::string& type = frame.getType();
    auto clip = design(frame.clipName());
    if (type == K::FRAME_PLAIN_TEXT)
        return std::make_shared<TutorialPlainTextFrame>(clip, LAYOUT, highlights, frame);
    if (type == K::FRAME_ROUNDED_BOX_ARROW)
        return std::make_shared<TutorialRoundedBoxArrowFrame>(clip, LAYOUT, highlights, frame);
    if (type == K::FRAME_MOVIE_ARROW)
        return std::make_shared<TutorialMovieArrowFrame>(clip, LAYOUT, highlights, frame);
    if (type == K::FRAME_HIGHLIGHTS_MOVIE_ARROW)
        return std::make_shared<TutorialHighlightsMovieArrowFrame>(clip, LAYOUT, highlights, frame);
    if (type == K::FRAME_ARROW) {
        struct Plain : TutorialArrowFrame {
            Plain(std::shared_ptr<platform::Container> c, const TutorialFrameConfig& f,
                  std::shared_ptr<TutorialHighlights> h)
                : TutorialArrowFrame(std::move(c), LAYOUT, std::move(h), f)
            {
                // As in the other arrow frames, building waits for the subclass constructor.
                build();
            }
        };
        return std::make_shared<Plain>(clip, frame, highlights);
    }
    return nullptr;
}

std::shared_ptr<TutorialHighlights> makeHighlights(const std::string& id)
{
    if (id == K::HIGHLIGHTS_PARENT_HOME)
        return std::make_shared<TutorialParentHomeHighlights>(design("ParentHomeBody2"));
    if (id == K::HIGHLIGHTS_STUDENT_HOME)
        return std::make_shared<TutorialStudentHomeHighlights>(design("StudentHomeBody2"));
    return nullptr;
}

} // namespace

namespace {

std::unique_ptr<TutorialsManager>& instanceSlot()
{
    static std::unique_ptr<TutorialsManager> instance;
    return instance;
}

} // namespace

Seam<IMobileData>& TutorialsManager::mobileData()
{
    static Seam<IMobileData> seam("TutorialsManager::mobileData");
    return seam;
}

TutorialsManager& TutorialsManager::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
    {
        // With no mobile-data provider set, the flag is false. The flags are read only here, so a
        // later change reaches the tours only after destroyInstance().
        auto* mobile = mobileData().peek();
        slot = std::make_unique<TutorialsManager>(readConfig(), Config::DESKTOP_VERSION, mobile && mobile->present());
    }
    return *slot;
}

bool TutorialsManager::exists() { return instanceSlot() != nullptr; }

void TutorialsManager::destroyInstance() { instanceSlot().reset(); }

TutorialsManager::TutorialsManager(const std::string& configText, bool desktop, bool mobileData)
    : _config(std::make_unique<TutorialsConfig>(configText, desktop, mobileData))
{
}

TutorialsManager::~TutorialsManager()
{
    // Guarded callbacks and listeners are cut off first; otherwise taking the holder off the stage
    // below could call abandon() on an object being destroyed.
    _life.end();
    _listeners.clear();
    if (_holder) {
        // At the end of the program no run loop may be left, nor tweens.
        if (platform::RunLoop::currentOrNull())
            platform::Tweener::shared().killTweensOf(_holder.get());
        if (_holder->parent())
            _holder->parent()->removeChild(_holder.get());
    }
}

bool TutorialsManager::isAvailable(const std::string& id)
{
    return id == K::TUTORIAL_PARENT_SETTINGS || id == K::TUTORIAL_STUDENT_HOME || id == K::TUTORIAL_PARENT_HOME;
}

// Runs at the first tour and returns at once on later ones.
void TutorialsManager::build()
{
    if (_built)
        return;
    _built = true;
    _holder = std::make_shared<platform::Container>();
    _holder->setName("tutorialsHolder");
    _hitArea = std::make_shared<platform::Shape>();
    _hitArea->drawing().beginFill(0xFFFF00, 0);
    _hitArea->drawing().drawRect(0, 0, LAYOUT.width, LAYOUT.height);
    _hitArea->drawing().endFill();
    _frameLayer = std::make_shared<platform::Container>();
    _frameLayer->setMouseEnabled(false);
    _frameLayer->setMouseChildren(false);
    _navLayer = std::make_shared<platform::Container>();
    // Added bottom to top: the invisible full-size area, the frames, then the buttons. The frame
    // layer takes no mouse input, so its pictures do not get in the way of clicks.
    _holder->addChild(_hitArea);
    _holder->addChild(_frameLayer);
    _holder->addChild(_navLayer);
    // The screen under the tour went (logout, the back key): the tour ends
    // with it, so the next screen's tour is not refused as still open.
    _listeners.listen(*_holder, platform::DisplayEvents::REMOVED_FROM_STAGE, _life.guard([this](platform::Event& e) {
        // Only the holder's own removal counts, and not the one showTutorial() causes when it
        // moves the holder to a new parent.
        if (e.target() == _holder.get() && _tour && !_moving)
            abandon();
    }));

    auto button = [this](const std::string& name, std::string_view label, const ColorData& tint) {
        auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>("tutorials_ui_button");
        if (!clip)
            clip = std::make_shared<platform::Clip>();
        clip->setName(name);
        auto b = std::make_shared<DynamicButton2>(clip);
        b->removeStroke();
        b->say(std::string(label));
        b->dye(tint);
        _listeners.listen(*clip, platform::InputEvents::CLICK,
                          _life.guard([this, name](platform::Event&) { onButton(name); }));
        return b;
    };
    _next = button(NEXT_KEY, UIMessages::BUTTON_NEXT, Colors::COLORDATA_RED_BUTTON);
    _next->clip()->setX(480 - _next->clip()->width() / 2);
    _next->clip()->setY(LAYOUT.height - _next->clip()->height() - BUTTONS_PADDING_BOTTOM);
    _navLayer->addChild(_next->clip());
    _exit = button(EXIT_KEY, UIMessages::BUTTON_EXIT, Colors::COLORDATA_PARENT_BUTTON);
    _exit->clip()->setX(LAYOUT.width - _exit->clip()->width() - BUTTONS_PADDING_SIDE);
    // Uses Next's height on the screen, so Next has to be placed first. The exit and the cross are
    // not added to the layer here; setExitMode() does that.
    _exit->clip()->setY(_next->clip()->y());
    _cross = platform::ClassLibrary::instance().createAs<platform::Clip>("tutorials_cross_button");
    if (!_cross)
        _cross = std::make_shared<platform::Clip>();
    _cross->setName(CROSS_KEY);
    _cross->setX(LAYOUT.width - _cross->width() - BUTTONS_PADDING_SIDE);
    _cross->setY(BUTTONS_PADDING_TOP);
    _listeners.listen(*_cross, platform::InputEvents::CLICK,
                      _life.guard([this](platform::Event&) { onButton(CROSS_KEY); }));
    // Needs the holder and all three buttons to exist.
    reset();
}

// Returns the overlay to hidden and deaf to the mouse. It also drops the exit callback and the
// exit button, so a caller that needs either sets it afterwards.
void TutorialsManager::reset()
{
    if (!_holder)
        return;
    platform::Tweener::shared().killTweensOf(_holder.get());
    _holder->setMouseEnabled(false);
    _holder->setMouseChildren(false);
    _holder->setVisible(false);
    _holder->setAlpha(0);
    _next->enable(true);
    _exit->enable(true);
    setExitMode(K::NO_EXIT);
    _exitCallback = nullptr;
}

void TutorialsManager::setExitMode(int mode)
{
    // Both buttons are taken off before one is added, so at most one is shown and NO_EXIT shows
    // none.
    _exitMode = mode;
    if (_exit->clip()->parent())
        _navLayer->removeChild(_exit->clip().get());
    if (_cross->parent())
        _navLayer->removeChild(_cross.get());
    if (mode == K::PURPLE_EXIT)
        _navLayer->addChild(_exit->clip());
    else if (mode == K::CROSS_EXIT)
        _navLayer->addChild(_cross);
}

void TutorialsManager::send(int code)
{
    // A code of -1, the default in the frame's configuration, means there is nothing to send.
    if (_target && code != -1)
        _target(code);
}

void TutorialsManager::showTutorial(const std::string& key, std::shared_ptr<platform::Container> parent, Target target,
                                    int exit, double delay, std::function<void()> exitCallback)
{
    if (!isAvailable(key)) {
        Debug::msg("TutorialsManager: " + key + " is no tour");
        return;
    }
    // The tour stays set until the closing fade ends, so a request made during the fade is turned
    // away as well.
    if (_tour) {
        // One tour at a time; the screen that asked gets its "?" back.
        Debug::msg("TutorialsManager: " + key + " not shown: a tour is open");
        if (exitCallback)
            exitCallback();
        return;
    }
    TutorialConfig* tour = _config->getTutorial(key);
    if (!tour) {
        // Nothing to show: the screen still hears that the tour is over.
        Debug::msg("TutorialsManager: the tour " + key + " is not configured");
        if (exitCallback)
            exitCallback();
        return;
    }
    // Belongs to the configuration, which the manager keeps for its whole life.
    _tour = tour;
    _tour->reset();
    _target = std::move(target);
    _shownFrames.clear();
    _nextAt.reset();
    build();
    _highlights = makeHighlights(_tour->getHighlightsID());
    if (_highlights) {
        // Moves before it scales, because scale() corrects the sheet's place as move() left it.
        _highlights->move(_tour->getHighlightsPos().x, _tour->getHighlightsPos().y);
        _highlights->scale(_tour->getHighlightsScale());
    }
    if (parent) {
        // The tour is already set, so without this flag leaving the old parent would count as the
        // screen going away and end the new tour.
        _moving = true;
        if (_holder->parent())
            _holder->parent()->removeChild(_holder.get());
        parent->addChild(_holder);
        _moving = false;
        if (_highlights)
            _highlights->followScreen(parent);
    }
    reset();
    // The callback, the exit mode and the fade all come after reset(), which would otherwise clear
    // or stop them.
    _exitCallback = std::move(exitCallback);
    setExitMode(exit);
    // The tween's callbacks own the holder and do not touch the manager, so they need no life
    // guard.
    auto holder = _holder;
    platform::TweenOptions options{nullptr, delay};
    options.onStart = [holder] { holder->setVisible(true); };
    options.onComplete = [holder] {
        holder->setMouseEnabled(true);
        holder->setMouseChildren(true);
    };
    platform::Tweener::shared().to(_holder, SHOW_TIME, {{"alpha", 1}}, options);
    // Comes last because a tour without frames closes at once and needs the exit callback in
    // place.
    showNextFrame(FIRST_FRAME_START);
}

void TutorialsManager::showNextFrame(double t)
{
    if (!_tour)
        return;
    if (_frame) {
        // Read before nextFrame(), while the tour still stands on the frame being left.
        const TutorialFrameConfig* leaving = _tour->currentFrame();
        const int hideAction = leaving ? leaving->getHideAction() : -1;
        auto frame = _frame;
        _frame.reset();
        // The end of the hiding is the start of the next showing. A plain text frame left at 0
        // returns 0.1; if another follows, it is fully shown at about 0.277, and only then does
        // Next work again.
        t = frame->hide(t, _life.guard([this, hideAction] { send(hideAction); }));
    }
    const TutorialFrameConfig* next = _tour->nextFrame();
    if (!next) {
        hideTutorial(t);
        return;
    }
    auto frame = makeFrame(*next, _highlights);
    if (!frame)
        return;
    _shownFrames.push_back(next->getID());
    send(next->getShowAction());
    _next->enable(false);
    _frame = frame;
    auto item = std::dynamic_pointer_cast<platform::DisplayItem>(frame);
    if (item)
        _frameLayer->addChild(item);
    frame->show(t, _life.guard([this] {
        if (_tour)
            _next->enable(true);
    }));
    // On the last frame Next becomes the only way out, under a new label.
    if (!_tour->hasNextFrame()) {
        setExitMode(K::NO_EXIT);
        _next->say(std::string(UIMessages::BUTTON_GOT_IT));
    }
    // Placed after the label and exit mode are settled, since both change how much room there is.
    placeNext(item.get());
}

void TutorialsManager::placeNext(const platform::DisplayItem* frame)
{
    auto clip = _next->clip();
    // The clip's drawing may stand off its origin (a centred label).
    const auto drawn = clip->bounds(_navLayer.get());
    const double w = drawn.width, h = drawn.height;
    // Spots are tested by the drawn corner, but the clip is moved by its origin. With the origin
    // at 400 and the drawing starting at 390, the offset is -10, so a drawn corner at 20 needs the
    // origin at 30.
    const double offX = drawn.x - clip->x(), offY = drawn.y - clip->y();
    // What Next must not lie on: the tiles the tour shows and the note.
    std::vector<platform::Rect> busy;
    if (_highlights) {
        // The copies stand where the screen's tiles stand now, shown or not.
        _highlights->alignWithScreen();
        busy = _highlights->allGroupBounds(_navLayer.get());
    }
    platform::Rect note;
    if (const auto* parts = frame ? frame->asContainer() : nullptr)
        for (const auto& part : parts->children()) {
            // The highlights layer is left out because its tiles were added one by one above; its
            // sheet would otherwise block the whole screen.
            if (!part || !part->visible() || part == _highlights)
                continue;
            const auto r = part->bounds(_navLayer.get());
            // A part at least 864 wide and 495 high is taken for a background sheet and does not
            // count as something to avoid.
            if (r.width < 0.9 * LAYOUT.width || r.height < 0.9 * LAYOUT.height) {
                busy.push_back(r);
                note = note.united(r);
            }
        }
    if (_exit && _exit->clip()->parent())
        busy.push_back(_exit->clip()->bounds(_navLayer.get()));
    if (_cross && _cross->parent())
        busy.push_back(_cross->bounds(_navLayer.get()));
    constexpr double GAP = 8;
    // Takes the drawn corner. The button itself must lie within the layout, while the 8-unit
    // margin around it only has to miss the busy rectangles and may reach past the edge.
    auto clear = [&](double x, double y) {
        const platform::Rect r{x - GAP, y - GAP, w + 2 * GAP, h + 2 * GAP};
        if (x < 0 || y < 0 || x + w > LAYOUT.width || y + h > LAYOUT.height)
            return false;
        for (const auto& b : busy)
            if (!b.isEmpty() && !r.intersected(b).isEmpty())
                return false;
        return true;
    };
    const double bottom = LAYOUT.height - h - BUTTONS_PADDING_BOTTOM;
    const platform::Point foot{480 - clip->width() / 2 + offX,
                               LAYOUT.height - clip->height() - BUTTONS_PADDING_BOTTOM + offY};
    // One place for the whole tour: a button that jumps at each step is
    // looked for anew each time. It is found at the first step, at the foot
    // of the screen clear of every tile the tour shows, and kept while it
    // stays clear of the note shown.
    if (_nextAt && clear(_nextAt->x + offX, _nextAt->y + offY)) {
        clip->moveTo(_nextAt->x, _nextAt->y);
        return;
    }
    // The foot's corners: the notes beside the lower tiles reach towards
    // the right one.
    const std::vector<platform::Point> fixed = {
        foot, {BUTTONS_PADDING_SIDE, bottom}, {LAYOUT.width - w - BUTTONS_PADDING_SIDE, bottom}};
    // Only a spot found here is remembered. If none is clear, the next step tries again.
    if (!_nextAt)
        for (const platform::Point& p : fixed)
            if (clear(p.x, p.y)) {
                _nextAt = platform::Point{p.x - offX, p.y - offY};
                clip->moveTo(_nextAt->x, _nextAt->y);
                return;
            }
    // First its own place at the foot of the screen (set by the clip's origin).
    std::vector<platform::Point> spots = {foot};
    // Beside the note: under it, above it, right of it, left of it.
    if (!note.isEmpty()) {
        const double cx = note.x + note.width / 2 - w / 2;
        // Two gaps away, so the button's own margin does not touch the note. For a note at (300,
        // 200) of 200 x 100 and a button of 120 x 40, this gives (380, 316).
        spots.push_back({note.right() - w, note.bottom() + GAP * 2});
        spots.push_back({cx, note.bottom() + GAP * 2});
        spots.push_back({note.right() - w, note.y - h - GAP * 2});
        spots.push_back({note.right() + GAP * 2, note.bottom() - h});
        spots.push_back({note.x - w - GAP * 2, note.bottom() - h});
    }
    spots.push_back({LAYOUT.width - w - BUTTONS_PADDING_SIDE, bottom});
    spots.push_back({BUTTONS_PADDING_SIDE, bottom});
    for (const auto& p : spots)
        if (clear(p.x, p.y)) {
            clip->moveTo(p.x - offX, p.y - offY);
            return;
        }
    // With no clear spot, the foot of the screen is used even though something lies there.
    clip->moveTo(spots.front().x - offX, spots.front().y - offY);
}

void TutorialsManager::onButton(const std::string& name)
{
    // During the closing fade the tour is still set, so the closing flag is what stops a second
    // press.
    if (!_tour || _closing)
        return;
    if (name == NEXT_KEY) {
        if (_next->enabled())
            showNextFrame(0);
    } else if (name == EXIT_KEY || name == CROSS_KEY) {
        hideTutorial(0);
    }
}

void TutorialsManager::hideTutorial(double t)
{
    if (!_tour || _closing)
        return;
    _closing = true;
    // The exit action tells the target that the tour was left early, so it is not sent once no
    // frame remains.
    if (_tour->getExitAction() >= 0 && _tour->hasNextFrame())
        send(_tour->getExitAction());
    auto& tweener = platform::Tweener::shared();
    tweener.killTweensOf(_holder.get());
    _holder->setMouseEnabled(false);
    _holder->setMouseChildren(false);
    platform::TweenOptions options{nullptr, t};
    // The tour and its target stay in place until the fade ends; cleanUp() then releases them.
    options.onComplete = _life.guard([this] { cleanUp(); });
    tweener.to(_holder, HIDE_TIME, {{"alpha", 0}}, options);
    // Taken out of the member before the call. If the callback removes the screen and so reaches
    // abandon(), no callback is left there and it runs only once.
    auto callback = std::move(_exitCallback);
    _exitCallback = nullptr;
    if (callback)
        callback();
}

void TutorialsManager::abandon()
{
    // Saved first because cleanUp() clears it through reset(). It is called last, when no tour is
    // set, so the callback may start another one.
    auto callback = std::move(_exitCallback);
    _exitCallback = nullptr;
    cleanUp();
    if (callback)
        callback();
}

void TutorialsManager::cleanUp()
{
    if (_tour)
        _tour->reset();
    _tour = nullptr;
    _closing = false;
    _target = nullptr;
    if (_frame) {
        _frame->dispose();
        _frame.reset();
    }
    if (_highlights) {
        _highlights->dispose();
        _highlights.reset();
    }
    // The last frame changed this label, and the same button serves the next tour.
    _next->say(std::string(UIMessages::BUTTON_NEXT));
    // Also stops a closing fade still under way, so its completion cannot clean up a tour started
    // later.
    reset();
}

} // namespace qv

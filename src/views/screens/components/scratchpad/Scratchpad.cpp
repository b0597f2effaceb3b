/*
 * Builds a pannable, zoomable drawing sheet over a problem and turns pointer input into strokes,
 * erasures and drags. The constructor assembles the layers and wires the buttons; initializeView
 * then fits them to the screen's ratio, builds the papers and borrows the problem's player, which
 * unload gives back. A press on the background sends an event whose listener is expected to call
 * beginDrawing, processErase or beginDragging; these set _gesture and start stage listeners that
 * run until stopGesture. Strokes are DrawShape children of _drawUI, and one without a style relies
 * on a stroke below it, so an erasure hands the style upwards.
 */
#include "views/screens/components/scratchpad/Scratchpad.h"

#include <algorithm>
#include <cmath>

#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleButtonStateType.h"
#include "components/ui/button/ToggleLessButton.h"
#include "constants/Colors.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/PointerEvent.h"
#include "platform/movie/ClassLibrary.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/base/IScreenHost.h"
#include "views/base/ScreenUtils.h"
#include "views/screens/components/scratchpad/AsyncSketchConverter.h"
#include "views/screens/components/scratchpad/DrawControls.h"
#include "views/screens/components/scratchpad/Eraser.h"
#include "views/screens/components/scratchpad/IScratchpadProblem.h"
#include "views/screens/components/scratchpad/ScratchpadDrawer.h"
#include "views/screens/components/scratchpad/SketchText.h"

namespace qv {

using platform::InputEvents;
using platform::Point;
using platform::PointerEvent;

namespace {

// Three views wide and three high (3 * 960 = 2880, 3 * 550 = 1650), starting one view left of and
// above the origin, so an unmoved sheet at scale 1 shows its middle part.
constexpr double SHEET_X = -960;
constexpr double SHEET_Y = -550;
constexpr double SHEET_W = 2880;
constexpr double SHEET_H = 1650;

// The nearest tenth; an exact half rounds up.
double tenth(double v) { return std::floor(v * 10 + 0.5) / 10; }

std::shared_ptr<platform::Container> named(std::string name)
{
    auto c = std::make_shared<platform::Container>();
    c->setName(std::move(name));
    return c;
}

// A missing key, or a value that is not a number, gives the fallback, so callers need no check of
// their own.
template <typename T>
T number(const Json& o, const char* key, T fallback)
{
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<T>() : fallback;
}

// Builds the first frame of a design clip and of every clip inside it, so
// its named children exist before the clip reaches the stage.
void buildFrames(platform::DisplayItem& item)
{
    if (auto* clip = dynamic_cast<platform::Clip*>(&item))
        clip->constructFrame();
    if (auto* c = dynamic_cast<platform::Container*>(&item))
        for (const auto& child : c->children())
            buildFrames(*child);
}

} // namespace

Scratchpad::Scratchpad() { build(); }

// Drops the stage and cursor listeners but does not call unload, so the owner has to call unload
// itself for the borrowed problem player to go back.
Scratchpad::~Scratchpad()
{
    listenToStage(false, false);
    watchCursor(false);
}

bool Scratchpad::dispatch(std::string_view name) { return EventDispatcher::dispatch(std::string(name), true); }

void Scratchpad::build()
{
    // The sheet reaches far beyond the view, so the whole layer is masked to one view's rectangle.
    _mask = std::make_shared<platform::Shape>();
    _mask->drawing().beginFill(0);
    _mask->drawing().drawRect(0, 0, VIEW_WIDTH, VIEW_HEIGHT);
    _mask->drawing().endFill();
    setMask(_mask);

    _sketchGroup = named("sketchGroup");
    _background = named("scratchpadBackground");
    // With its children closed to the pointer, the white shape inside reports _background as the
    // event target, which is what watchCursor compares with.
    _background->setMouseChildren(false);
    // Shapes hand presses to their container, so the paper sits in one that passes them on.
    _paperHolder = named("sketchPaper");
    _paperHolder->setMouseEnabled(false);
    _sketchPaper = std::make_shared<platform::Shape>();
    _paperHolder->addChild(_sketchPaper);
    // The problem is shown here but takes no input: with both flags off, a press over it reaches
    // _background instead. _drawUI is set the same way, so drawing can start on top of an existing
    // stroke.
    _psContainer = named("psContainer");
    _psContainer->setMouseEnabled(false);
    _psContainer->setMouseChildren(false);
    _drawUI = named("drawUI");
    // Stroke coordinates therefore count from the sheet's corner: at scale 1 the view's origin is
    // (960, 550) in _drawUI.
    _drawUI->moveTo(SHEET_X, SHEET_Y);
    _drawUI->setMouseEnabled(false);
    _drawUI->setMouseChildren(false);
    _eraseShape = std::make_shared<Eraser>();
    // The order of adding is the stacking order: paper over white, the problem over the paper,
    // strokes over the problem, and the eraser on top.
    _sketchGroup->addChild(_background);
    _sketchGroup->addChild(_paperHolder);
    _sketchGroup->addChild(_psContainer);
    _sketchGroup->addChild(_drawUI);
    _sketchGroup->addChild(_eraseShape);
    addChild(_sketchGroup);

    _uiContainer = named("uiContainer");
    std::string error;
    _design = platform::ClassLibrary::instance().createAs<platform::Clip>("ScratchPadUI", &error);
    // build runs inside the constructor, so throwing here means that no Scratchpad comes into
    // being. A missing hint button is merely logged by makeHintButton.
    if (!_design)
        throw std::runtime_error("the scratchpad's design is missing: " + error);
    _uiContainer->addChild(_design);
    buildFrames(*_design);
    auto drawerClip = _design->childAs<platform::Container>("drawer");
    auto controlsClip = _design->childAs<platform::Container>("drawControls");
    _backBtnClip = _design->childAs<platform::Container>("backBtn");
    _hintButton = _design->childAs<platform::Container>("hintbutton");
    if (!drawerClip || !controlsClip || !_backBtnClip || !_hintButton)
        throw std::runtime_error("the scratchpad's design lacks one of its four parts");
    _drawer = std::make_shared<ScratchpadDrawer>(drawerClip);
    _backToggle = std::make_shared<ToggleButton>(_backBtnClip);
    _backToggle->setState(ToggleButtonStateType::UP);
    _listeners.listen(*_backBtnClip, InputEvents::CLICK,
                      [this](platform::Event&) { dispatch(QVEvents::EVENT_VIEW_SCRATCHPAD_BACK_BUTTON); });
    // The back button leaves the design for _uiContainer with its place kept. From then on it is
    // positioned and scaled apart from the design, and it is not taken away when unload removes
    // _design.
    const Point backPos{_backBtnClip->x(), _backBtnClip->y()};
    _design->removeChild(_backBtnClip.get());
    _backBtnClip->moveTo(backPos.x, backPos.y);
    _uiContainer->addChild(_backBtnClip);

    _hintButton->setY(backPos.y + _backBtnClip->height() + 6);
    makeHintButton();
    ScreenUtils::buttonDispatch(_design, _hintButton, std::string(QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK), true,
                                nullptr, true);
    _hintButton->setVisible(false);

    addChild(_uiContainer);
    _drawControls = std::make_shared<DrawControls>(controlsClip);
    struct Wire {
        std::shared_ptr<ToggleButton> button;
        std::string_view event;
    };
    const Wire wires[] = {{_drawControls->clearButton(), QVEvents::EVENT_VIEW_SCRATCHPAD_CLEAR_DRAWING},
                          {_drawControls->eraseButton(), QVEvents::EVENT_VIEW_SCRATCHPAD_ERASER_BUTTON},
                          {_drawControls->writeButton(), QVEvents::EVENT_VIEW_SCRATCHPAD_PENCIL_BUTTON},
                          {_drawControls->scrollButton(), QVEvents::EVENT_VIEW_SCRATCHPAD_HAND_BUTTON},
                          {_drawControls->answerButton(), QVEvents::EVENT_VIEW_SCRATCHPAD_USER_INPUT_BUTTON},
                          {_drawControls->restoreButton(), QVEvents::EVENT_VIEW_SCRATCHPAD_RESTORE_BUTTON}};
    // A toggle becomes an event, and the tool or the sheet changes when a listener calls back.
    // Undo and redo below skip that round trip and work on the buffer directly.
    for (const auto& w : wires) {
        std::string event(w.event);
        _listeners.listen(*w.button, ToggleButton::TOGGLE, [this, event](platform::Event&) { dispatch(event); });
    }
    _listeners.listen(*_drawControls->undoButton(), ToggleButton::TOGGLE, [this](platform::Event&) { undo(); });
    _listeners.listen(*_drawControls->redoButton(), ToggleButton::TOGGLE, [this](platform::Event&) { redo(); });

    _listeners.listen(*_background, InputEvents::POINTER_DOWN, [this](platform::Event& e) {
        if (auto* p = dynamic_cast<PointerEvent*>(&e))
            onBackgroundPress(*p);
    });
    // The target check keeps an event about another item from running the set-up and announcing
    // completion again.
    _listeners.listen(*this, platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == this)
            onAddedToStage();
    });
}

// The hint button is the application's labelled button in the student
// header's tint, placed in the design's slot with its top-left corner there.
void Scratchpad::makeHintButton()
{
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>(HINT_BUTTON_CLASS, &error);
    if (!clip) {
        Debug::msg("Scratchpad: the hint button's design is missing: " + error);
        return;
    }
    buildFrames(*clip);
    auto record = ButtonsFactory::getExistingDynamic("", clip, true, Colors::COLORDATA_STUDENT_HEADER_BUTTON, true);
    record.button->say(" Hint  ");
    // The label is set before measuring so that the bounds can take it in. Moving by the negated
    // corner puts the top left on the slot's origin: bounds that start at (-40, -12) move the clip
    // to (40, 12).
    const platform::Rect b = clip->bounds(clip.get());
    clip->moveTo(-b.x, -b.y);
    _hintButton->addChild(clip);
    _hintDynamic = record.button;
}

void Scratchpad::onAddedToStage()
{
    // The stage has to be stored before the event goes out: a listener may choose the hand tool at
    // once, and watchCursor does nothing without a stage.
    if (stage())
        _stageRef = stage()->sharedSelf();
    dispatch(QVEvents::EVENT_VIEW_SCRATCHPAD_CREATION_COMPLETE);
}

// Needs the parts made by build, and the problem source if there is one. Without a view the ratio
// is 1 and no popup listener is added.
void Scratchpad::initializeView(IScreenHost* view, bool problemComplete)
{
    const double m = view ? view->ratios().minScaleRatio : 1;
    _prefsHaveChanged = false;
    _backBtnClip->moveTo(5 * m, 5 * m);
    // Leaves a 48 unit strip of the drawer in view at the left edge: a width of 200 gives x =
    // -152.
    _drawer->setX(48 - _drawer->width());
    _drawer->setY(_backBtnClip->height() + 10 * m);
    _drawControls->setX(VIEW_WIDTH - _drawControls->width() - 8);
    _drawControls->setY(5 * m);
    _hintButton->moveTo(_backBtnClip->x(), _backBtnClip->y() + _backBtnClip->height() + 6);
    _background->removeChildren();
    auto white = std::make_shared<platform::Shape>();
    white->drawing().beginFill(0xFFFFFF);
    white->drawing().drawRect(SHEET_X, SHEET_Y, SHEET_W, SHEET_H);
    white->drawing().endFill();
    _background->addChild(white);

    _backBtnClip->setScale(m);
    setupZoom(m);

    // A finished problem can still be looked at but not drawn on: it gets the reduced controls,
    // the hand tool and no drawer.
    if (!problemComplete) {
        _drawControls->setFull(true);
        processPencilButtonToggle();
    } else {
        _drawControls->setFull(false);
        processHandButtonToggle();
        setCursor(Cursor::Hand);
        _drawer->setVisible(false);
    }
    if (view) {
        _popupManager = view->getPopupManager();
        // When a popup closes, the hand cursor comes back without waiting for the next pointer
        // move, provided the scroll tool is still selected.
        if (_popupManager)
            _listeners.listen(*_popupManager, std::string(QVEvents::EVENT_VIEW_POPUP_REMOVED),
                              [this](platform::Event&) {
                                  if (_drawControls && _drawControls->scrollButton()->isSelected())
                                      setCursor(Cursor::Hand);
                              });
    }

    // The drawer receives _paperArray on the next line, so the papers have to exist first.
    buildPapers();
    _drawer->initializePapers(_paperArray);
    _drawer->initializePencil();

    // The player is borrowed: it moves into _psContainer at the problem's own content position,
    // and the problem is told that it is in scratchpad mode. unload undoes these steps.
    if (_problem) {
        const Point at = _problem->contentPosition();
        _psContainer->moveTo(at.x, at.y);
        _currentPSPlayer = _problem->problemPlayer();
        _problem->setToScratchpadMode(true);
        if (_currentPSPlayer)
            _psContainer->addChild(_currentPSPlayer);
    }
    _psContainer->setScale(m);
    _drawUI->setScale(m);
    _paperHolder->setScale(m);
    // Read after the scaling above, because panBounds uses it to work out how large the sheet
    // appears.
    _baseDrawScale = _drawUI->scaleX();
}

// Renders the pattern clips into pixel buffers that repaintPaper can tile. Class names count from
// 1 and the array from 0, so "ScratchPadPattern3" lands at index 2.
void Scratchpad::buildPapers()
{
    _paperArray.clear();
    for (int i = 1; i <= PAPER_COUNT; ++i) {
        std::string error;
        auto tile = platform::ClassLibrary::instance().create("ScratchPadPattern" + std::to_string(i), &error);
        if (!tile) {
            Debug::msg("Scratchpad: paper " + std::to_string(i) + " is missing: " + error);
            // The empty place keeps later papers at their own index; repaintPaper checks for it.
            _paperArray.push_back(nullptr);
            continue;
        }
        buildFrames(*tile);
        const platform::Rect b = tile->bounds(tile.get());
        // Sizes round up so that a fractional edge is not cut, 19.2 becoming 20, and an empty tile
        // still gets a buffer of one pixel.
        auto pixels = platform::PixelBuffer::create(std::max(1, static_cast<int>(std::ceil(b.width))),
                                                    std::max(1, static_cast<int>(std::ceil(b.height))), false);
        pixels->fill(0xFFFFFFFF);
        pixels->draw(*tile);
        _paperArray.push_back(pixels);
    }
}

// Takes the layer apart once; a second call returns at the flag. Gestures and listeners end before
// the parts are disposed, so no handler registered here runs on a disposed control.
void Scratchpad::unload()
{
    if (_unloaded)
        return;
    _unloaded = true;
    setCursor(Cursor::Auto);
    watchCursor(false);
    stopGesture();
    _pressEnabled = false;
    _listeners.clear();
    if (_problem) {
        _problem->setToScratchpadMode(false);
        // The player has to leave _psContainer before the problem takes it back, or it would still
        // be a child here.
        if (_currentPSPlayer) {
            _psContainer->removeChild(_currentPSPlayer.get());
            _problem->returnProblemPlayer(_currentPSPlayer);
        }
        _currentPSPlayer.reset();
    }
    _drawControls->dispose();
    _backToggle->dispose();
    _drawer->dispose();
    _uiContainer->removeChild(_design.get());
    _paperArray.clear();
    if (_asyncConverter)
        _asyncConverter->dispose();
}

// ---- Tools and cursor

void Scratchpad::setPressTool(Tool tool)
{
    _tool = tool;
    // Presses are ignored until a tool has been chosen for the first time, and again after unload.
    _pressEnabled = true;
}

void Scratchpad::processPencilButtonToggle()
{
    watchCursor(false);
    setCursor(Cursor::Auto);
    setPressTool(Tool::Pencil);
}

void Scratchpad::processEraserButtonToggle()
{
    watchCursor(false);
    setCursor(Cursor::Auto);
    setPressTool(Tool::Eraser);
}

// The hand is the one tool that follows the pointer to change the cursor; the pencil and the
// eraser switch that watching off.
void Scratchpad::processHandButtonToggle()
{
    setPressTool(Tool::Hand);
    watchCursor(true);
}

void Scratchpad::setCursor(Cursor c)
{
    if (_cursor != c)
        _cursor = c;
}

// Switching on needs a stage; without one the call behaves like switching off.
void Scratchpad::watchCursor(bool on)
{
    auto st = _stageRef.lock();
    if (!on || !st) {
        _cursorListeners.clear();
        return;
    }
    // Choosing the hand twice must not register a second move listener.
    if (!_cursorListeners.empty())
        return;
    _cursorListeners.listen(*st, InputEvents::POINTER_MOVE, [this](platform::Event& e) {
        // The hand shows while the pointer is over the bare sheet and gives way to the normal
        // cursor over buttons and other parts.
        setCursor(e.target() == _background.get() ? Cursor::Hand : Cursor::Auto);
    });
}

bool Scratchpad::userInputButtonSelected() const
{
    return _drawControls && _drawControls->answerButton()->isSelected();
}

void Scratchpad::resetUserInputButton()
{
    if (_drawControls)
        _drawControls->answerButton()->setState(ToggleButtonStateType::UP);
}

void Scratchpad::showHintButton(bool flag) { _hintButton->setVisible(flag); }

// ---- Gestures

void Scratchpad::onBackgroundPress(PointerEvent& e)
{
    // Stored before the event is sent, because beginDrawing and beginDragging run inside dispatch
    // and read the position through pointerIn.
    _pointer = e.stagePoint();
    // A press during a running gesture, such as a second pointer, starts nothing new.
    if (!_pressEnabled || _gesture != Gesture::None)
        return;
    switch (_tool) {
    case Tool::Pencil:
        dispatch(QVEvents::EVENT_VIEW_SCRATCHPAD_BEGIN_DRAWING);
        break;
    case Tool::Eraser:
        // Kept apart from _pointer, which later moves overwrite; processErase starts from this
        // point.
        _eraserEventData = e.stagePoint();
        dispatch(QVEvents::EVENT_VIEW_SCRATCHPAD_ERASE);
        break;
    case Tool::Hand:
        setCursor(Cursor::Hand);
        dispatch(QVEvents::EVENT_VIEW_SCRATCHPAD_BEGIN_DRAGGING);
        break;
    }
}

// Registers the stage listeners of a gesture, which sit on the stage so that moves and releases
// outside the background still arrive. With on false, moves is ignored and both listeners go; the
// two flags prevent double registration.
void Scratchpad::listenToStage(bool moves, bool on)
{
    auto st = _stageRef.lock();
    if (!st)
        return;
    if (!on) {
        _gestureListeners.clear();
        _stageMoves = _stageRelease = false;
        return;
    }
    if (moves && !_stageMoves) {
        _stageMoves = true;
        _gestureListeners.listen(*st, InputEvents::POINTER_MOVE, [this](platform::Event& e) {
            auto* p = dynamic_cast<PointerEvent*>(&e);
            if (!p)
                return;
            _pointer = p->stagePoint();
            if (_gesture == Gesture::Draw)
                onDrawMove(*p);
            else if (_gesture == Gesture::Drag)
                onDragMove(*p);
            else if (_gesture == Gesture::Erase)
                dispatch(QVEvents::EVENT_VIEW_SCRATCHPAD_ERASE_GRAPHIC);
        });
    }
    if (!_stageRelease) {
        _stageRelease = true;
        _gestureListeners.listen(*st, InputEvents::POINTER_UP, [this](platform::Event& e) {
            if (auto* p = dynamic_cast<PointerEvent*>(&e))
                _pointer = p->stagePoint();
            // Remembered because the listener's answer, endDrawing or endDragging, changes
            // _gesture during dispatch. An erase has no closing event, so it ends through the
            // comparison below.
            const Gesture g = _gesture;
            if (g == Gesture::Draw)
                dispatch(QVEvents::EVENT_VIEW_SCRATCHPAD_END_DRAWING);
            else if (g == Gesture::Drag)
                dispatch(QVEvents::EVENT_VIEW_SCRATCHPAD_END_DRAGGING);
            // Whoever answered the event ended the gesture; otherwise it ends here.
            if (_gesture == g)
                stopGesture();
        });
    }
}

void Scratchpad::stopGesture()
{
    _gesture = Gesture::None;
    listenToStage(false, false);
}

Point Scratchpad::pointerIn(const platform::DisplayItem& item) const { return item.globalToLocal(_pointer); }

// ---- Zoom and pan

void Scratchpad::setupZoom(double m)
{
    // Cuts the ratio to a tenth and holds it at 1 or more: m = 2 gives 2 / 1.3 = 1.53..., so 1.5,
    // while m = 1 gives 0.7 and then 1.
    _dipRatio = std::trunc(m / BASE_SCALE * 10) / 10;
    if (_dipRatio < 1)
        _dipRatio = 1;
    // With _dipRatio 1 the base is 2, the minimum 2 - 4 * 0.25 = 1 and the maximum 2 + 2 * 0.25 =
    // 2.5. As the base is at least 2, zoomRatio never divides by zero.
    _scaleRatio = _baseScaleRatio = 2 * _dipRatio;
    _scaleStep = BASE_SCALE_STEP;
    _minimumScale = _baseScaleRatio - 4 * _scaleStep;
    _maximumScale = _baseScaleRatio + 2 * _scaleStep;
    applyZoom();
}

// Limits for the position of _sketchGroup at zoom r. With b = 1 and r = 1, x runs from 960 - 1920
// = -960 to 960 and y from -550 to 550, one view either way. The minimum stays at or below the
// maximum while b * r is at least 1/3, which std::clamp in applyZoom requires.
Scratchpad::PanBounds Scratchpad::panBounds(double r) const
{
    const double b = _baseDrawScale;
    return {std::trunc(VIEW_WIDTH - 1920 * b * r), std::trunc(VIEW_WIDTH * b * r),
            std::trunc(VIEW_HEIGHT - 1100 * b * r), std::trunc(VIEW_HEIGHT * b * r)};
}

void Scratchpad::applyZoom()
{
    const double r = zoomRatio();
    // Scaling the distance from the view's centre by the change in zoom keeps the point at the
    // centre in place. From scale 1 to 1.125 with x = 0, the new x is 480 - 480 * 1.125 = -60, and
    // local 480 still appears at 480.
    const double f = r / _sketchGroup->scaleX();
    const Point pivot{VIEW_WIDTH / 2, VIEW_HEIGHT / 2};
    double x = pivot.x + (_sketchGroup->x() - pivot.x) * f;
    double y = pivot.y + (_sketchGroup->y() - pivot.y) * f;
    _sketchGroup->setScale(r);
    const PanBounds bounds = panBounds(r);
    // Zooming out narrows the limits, so a position that was allowed before may have to be pulled
    // in.
    x = std::clamp(x, bounds.minX, bounds.maxX);
    y = std::clamp(y, bounds.minY, bounds.maxY);
    _sketchGroup->moveTo(x, y);
    _prefsHaveChanged = true;
}

// The bar's middle, 0.5, is the base scale; each side is measured against its own limit. With base
// 2, minimum 1 and maximum 2.5, a bar at 0.75 gives 2 + 0.5 * 0.25 = 2.125 and one at 0.25 gives 2
// - 1 * 0.25 = 1.75.
void Scratchpad::setZoomByBar()
{
    const double d = _drawControls->getScrollPercent() - 0.5;
    double target = _baseScaleRatio;
    if (d > 0)
        target = _baseScaleRatio + (_maximumScale - _baseScaleRatio) * d;
    else if (d < 0)
        target = _baseScaleRatio + (_baseScaleRatio - _minimumScale) * d;
    _scaleRatio = target;
    applyZoom();
}

void Scratchpad::resetZoomScroll()
{
    _drawControls->setScrollPercent(0.5);
    _sketchGroup->moveTo(0, 0);
}

void Scratchpad::beginDragging()
{
    const double r = zoomRatio();
    const Point s = pointerIn(*_sketchGroup);
    // The local point times the zoom is the distance from the group's origin in the layer's units,
    // which onDragMove subtracts from the pointer. At zoom 1.125, a grab at local 80 gives an
    // offset of 90; a pointer at 200 then puts the group at 110.
    _dragOffset = {s.x * r, s.y * r};
    _gesture = Gesture::Drag;
    listenToStage(true, true);
}

void Scratchpad::onDragMove(PointerEvent& e)
{
    const Point p = globalToLocal(e.stagePoint());
    const PanBounds b = panBounds(zoomRatio());
    // Whole units first, then the limits, which are whole as well, so a drag leaves the sheet at a
    // whole position.
    double x = std::trunc(p.x - _dragOffset.x);
    double y = std::trunc(p.y - _dragOffset.y);
    x = x < b.minX ? b.minX : (x > b.maxX ? b.maxX : x);
    y = y < b.minY ? b.minY : (y > b.maxY ? b.maxY : y);
    _sketchGroup->moveTo(x, y);
    e.updateAfterEvent();
}

void Scratchpad::endDragging()
{
    _prefsHaveChanged = true;
    stopGesture();
}

// ---- Paper and pencil

void Scratchpad::setSketchPaper(int index)
{
    // No index, or one outside the six, shows the first paper and is always applied.
    if (index < 0 || index >= PAPER_COUNT) {
        index = 0;
    } else if (index == _paperIndex) {
        return;
    }
    _paperIndex = index;
    _drawer->setSeletedPaperIndex(index);
    _prefsHaveChanged = true;
    repaintPaper();
}

void Scratchpad::repaintPaper()
{
    auto& d = _sketchPaper->drawing();
    d.clear();
    // With no paper built, or one missing, the drawing stays cleared and the white background
    // shows.
    if (_paperIndex < 0 || _paperIndex >= static_cast<int>(_paperArray.size()) || !_paperArray[_paperIndex])
        return;
    d.beginBitmapFill(_paperArray[_paperIndex]);
    d.drawRect(SHEET_X, SHEET_Y, SHEET_W, SHEET_H);
    d.endFill();
}

void Scratchpad::setSketchPaperFromDrawer() { setSketchPaper(_drawer->seletedPaperIndex()); }

void Scratchpad::setThickByBar()
{
    _lineThickness = _drawer->getSelectedThickness();
    _prefsHaveChanged = true;
}

void Scratchpad::setColorByFolder()
{
    _colorValue = _drawer->getSelectedColor();
    _prefsHaveChanged = true;
}

// ---- Strokes

int Scratchpad::strokeCount() const { return _drawUI->numChildren(); }

// Gives null when the child at that index is not a DrawShape.
std::shared_ptr<DrawShape> Scratchpad::stroke(int index) const
{
    return std::dynamic_pointer_cast<DrawShape>(_drawUI->childAt(index));
}

// Starts a stroke at the last pointer position. A stroke still running is finished first, so that
// its records and undo entry are not lost.
void Scratchpad::beginDrawing()
{
    if (_gesture == Gesture::Draw)
        endDrawing();
    const Point p = pointerIn(*_drawUI);
    _prevPoint = p;
    _currentShape = std::make_shared<DrawShape>();
    _currentShape->drawing().lineStyle(_lineThickness, _colorValue);
    _currentShape->drawing().moveTo(p.x, p.y);
    _drawUI->addChild(_currentShape);

    if (Config::SKETCH_DRAW_LIMIT > 0 && strokeCount() > Config::SKETCH_DRAW_LIMIT) {
        // The new stroke went over the limit, so the lowest one goes. Its style has to be handed
        // on while both strokes are still in place. The removal is stored before the draw action
        // that endDrawing adds, and undo and redo count on that order.
        handOverStyle(0);
        auto oldest = stroke(0);
        _drawUI->removeChildAt(0);
        _undoBuffer.storeAction(oldest, 0, ScratchpadUndoBuffer::AUTO_REMOVE);
    }

    _redrawStyle.reset();
    // A style is recorded with the stroke only when it differs from the last one recorded. Two
    // strokes in the same colour and thickness leave the second without a style, to take it from
    // the first.
    if (!_currentFillStroke || _currentFillStroke->thickness != _lineThickness ||
        _currentFillStroke->color != _colorValue) {
        auto style = std::make_shared<SketchStyle>();
        style->thickness = _lineThickness;
        style->color = _colorValue;
        _currentFillStroke = style;
        _redrawStyle = style;
        _prefsHaveChanged = true;
    }
    // Commands and coordinates run in parallel, two numbers for each command: 1 goes with moveTo
    // here and 2 with lineTo in onDrawMove.
    _currentCommands = {1};
    _currentCoordinates = {p.x, p.y};
    _gesture = Gesture::Draw;
    listenToStage(true, true);
}

void Scratchpad::onDrawMove(const PointerEvent& e)
{
    // At the point limit the stroke stops growing, but the gesture goes on until the release.
    if (!_currentShape || _currentCommands.size() >= SketchText::MAX_STROKE_POINTS)
        return;
    const Point q = _drawUI->globalToLocal(e.stagePoint());
    // Goes half way from the previous point to the pointer, which smooths the line and lets it
    // trail a little. From x = 100 with the pointer at 110.5, the middle 105.25 becomes 105.3. The
    // drawn and the recorded point are the same rounded one.
    const Point n{tenth((_prevPoint.x + q.x) / 2), tenth((_prevPoint.y + q.y) / 2)};
    _prevPoint = n;
    _currentShape->drawing().lineTo(n.x, n.y);
    _currentCommands.push_back(2);
    _currentCoordinates.push_back(n.x);
    _currentCoordinates.push_back(n.y);
}

void Scratchpad::endDrawing()
{
    // Ending the gesture first tells the release handler that its event was answered. Moving
    // _currentShape out below makes a repeated call return early.
    stopGesture();
    if (!_currentShape)
        return;
    _drawingHasChanged = true;
    auto shape = std::move(_currentShape);
    shape->setCacheAsBitmap(true);
    // A press without a move leaves a lone moveTo, so the shape is dropped without an undo entry.
    // It may have been the one carrying a new style, so the next stroke has to record its style
    // again.
    if (_currentCommands.size() < 2) {
        _drawUI->removeChild(shape.get());
        _currentFillStroke.reset();
    } else {
        StrokeRecords records;
        records.style = _redrawStyle;
        records.path.commands = std::move(_currentCommands);
        records.path.data = std::move(_currentCoordinates);
        shape->setRedrawGraphic(std::move(records));
        _undoBuffer.storeDrawAction(_drawUI->childIndex(shape.get()));
    }
    _currentCommands.clear();
    _currentCoordinates.clear();
    _redrawStyle.reset();
}

// Empties the sheet but leaves the undo entries, which is why insertStroke and takeStrokeOut clamp
// their indexes.
void Scratchpad::clearDrawing()
{
    _drawingHasChanged = true;
    _drawUI->removeChildren();
    _currentFillStroke.reset();
}

// Gives the style of the stroke at index to the one above, if that has none. Call it before
// removing the lower stroke: if A is red and B relies on it, erasing A alone would leave B without
// its colour.
void Scratchpad::handOverStyle(int index)
{
    auto below = stroke(index);
    auto above = stroke(index + 1);
    if (!below || !above)
        return;
    const StrokeRecords& from = below->redrawGraphic();
    if (from.style && !above->redrawGraphic().style) {
        StrokeRecords to = above->redrawGraphic();
        to.style = from.style;
        above->setRedrawGraphic(std::move(to));
    }
}

// ---- Eraser

void Scratchpad::processErase()
{
    _drawingHasChanged = true;
    _gesture = Gesture::Erase;
    // The first erasure happens at the press itself; later ones follow the moves seen by the stage
    // listener.
    _pointer = _eraserEventData;
    dispatch(QVEvents::EVENT_VIEW_SCRATCHPAD_ERASE_GRAPHIC);
    // The listener may have ended the gesture while answering, in which case nothing should be
    // registered.
    if (_gesture == Gesture::Erase)
        listenToStage(true, true);
}

void Scratchpad::processEraseGraphic()
{
    const int n = strokeCount();
    const Point local = pointerIn(*_drawUI);
    // The eraser is a sibling of _drawUI, so the local point is converted to the group's
    // coordinates: with _drawUI at -960 and scale 1.3, local 1000 becomes 340.
    _eraseShape->move(_drawUI->x() + local.x * _drawUI->scaleX(), _drawUI->y() + local.y * _drawUI->scaleY());
    const double r = zoomRatio();
    // Searches from the top down and stops at the first hit, so one call removes at most one
    // stroke, the uppermost under the eraser.
    for (int i = n - 1; i >= 0; --i) {
        auto s = stroke(i);
        if (!s || !_eraseShape->colorHitShape(*_drawUI, r, *s))
            continue;
        if (i < n - 1)
            handOverStyle(i);
        _drawUI->removeChildAt(i);
        _undoBuffer.storeAction(s, i, ScratchpadUndoBuffer::ERASE);
        // The last recorded style may have gone with this stroke, so the next one drawn records
        // its own.
        _currentFillStroke.reset();
        return;
    }
}

// ---- Undo and redo

void Scratchpad::insertStroke(const std::shared_ptr<DrawShape>& s, int index)
{
    if (!s)
        return;
    // An index equal to the count puts the stroke on top; with two strokes left, a stored index of
    // 5 becomes 2.
    _drawUI->addChildAt(s, std::clamp(index, 0, strokeCount()));
}

std::shared_ptr<DrawShape> Scratchpad::takeStrokeOut(int index)
{
    // After a clearing the sheet may hold fewer strokes than the entry names, or none.
    if (strokeCount() == 0)
        return nullptr;
    // The count is at least 1 here, so the range is valid: index 3 with two strokes takes the one
    // at 1.
    auto s = stroke(std::clamp(index, 0, strokeCount() - 1));
    _drawUI->removeChild(s.get());
    return s;
}

// Reverses the last action: a removed stroke is put back, a drawn one is taken out. A draw entry
// was stored with its index alone, so the shape is handed to the buffer here for redo to insert.
void Scratchpad::undo()
{
    while (true) {
        const int a = _undoBuffer.getLastAction();
        if (a == -1)
            return;
        auto [s, index] = _undoBuffer.getLastObject();
        if (a == ScratchpadUndoBuffer::ERASE || a == ScratchpadUndoBuffer::AUTO_REMOVE)
            insertStroke(s, index);
        else
            _undoBuffer.storeObjectOnly(takeStrokeOut(index));
        _undoBuffer.commitUndoAction();
        _currentFillStroke.reset();
        // An automatic removal belongs to the stroke drawn after it. Once that stroke is undone,
        // the loop runs again to bring back the oldest one, so one undo covers both.
        if (_undoBuffer.getLastAction() != ScratchpadUndoBuffer::AUTO_REMOVE)
            return;
    }
}

// Mirrors undo: an automatic removal does not end the loop, so the stroke whose drawing caused it
// follows in the same call. Styles are not handed over again, since the stroke above kept the one
// it received at the first removal.
void Scratchpad::redo()
{
    while (true) {
        const int a = _undoBuffer.getNextAction();
        if (a == -1)
            return;
        auto [s, index] = _undoBuffer.getLastObject();
        if (a == ScratchpadUndoBuffer::ERASE || a == ScratchpadUndoBuffer::AUTO_REMOVE)
            _undoBuffer.storeObjectOnly(takeStrokeOut(index));
        else
            insertStroke(s, index);
        if (a != ScratchpadUndoBuffer::AUTO_REMOVE)
            return;
    }
}

// ---- Preferences

Json Scratchpad::getScratchpadPrefs() const
{
    return Json{{"paperIndex", _paperIndex},
                {"lineThickness", _lineThickness},
                {"colorValue", _colorValue},
                {"zoom", _drawControls->getScrollPercent()},
                {"scrollX", _sketchGroup->x()},
                {"scrollY", _sketchGroup->y()}};
}

void Scratchpad::setScratchpadPrefs(const Json* given)
{
    // Null, or anything but an object, reapplies the current values. An object without a paper
    // index selects the first paper through -1.
    const Json prefs = given && given->is_object() ? *given : getScratchpadPrefs();
    setSketchPaper(number<int>(prefs, "paperIndex", -1));
    _drawControls->setScrollPercent(number<double>(prefs, "zoom", 0.5));
    if (prefs.contains("scrollX") && prefs["scrollX"].is_number())
        _sketchGroup->setX(prefs["scrollX"].get<double>());
    if (prefs.contains("scrollY") && prefs["scrollY"].is_number())
        _sketchGroup->setY(prefs["scrollY"].get<double>());
    // Zero stands for a missing value; it and non-finite numbers keep the current thickness, which
    // the drawer is then shown.
    const double thickness = number<double>(prefs, "lineThickness", 0);
    if (thickness != 0 && std::isfinite(thickness))
        _lineThickness = thickness;
    _drawer->updateThickness(_lineThickness);
    const Json* color = prefs.contains("colorValue") ? &prefs["colorValue"] : nullptr;
    // The range is checked on the 64-bit value, because a negative number would turn into a large
    // colour in the cast. The colour is taken over only if the drawer's answer is not negative.
    if (color && color->is_number_integer() && color->get<std::int64_t>() >= 0 &&
        color->get<std::int64_t>() <= 0xFFFFFF) {
        const auto rgb = static_cast<uint32_t>(color->get<std::int64_t>());
        if (_drawer->setColorByNumber(rgb) >= 0)
            _colorValue = rgb;
    }
}

// ---- Sketch text

void Scratchpad::getSaveDataAsync(std::function<void(const std::string& text)> callback)
{
    // One conversion runs at a time; a new request disposes the earlier one.
    if (_asyncConverter)
        _asyncConverter->dispose();
    _asyncConverter = std::make_unique<AsyncSketchConverter>();
    _asyncConverter->setUserData(std::move(callback));
    _asyncConverter->launch(_drawUI, static_cast<size_t>(Config::SKETCH_DATA_LIMIT),
                            [](AsyncSketchConverter& converter, const std::string& text) {
                                std::function<void(const std::string&)> done;
                                // The cast matches only the exact function type stored above. The
                                // function is copied out before dispose so that the call no longer
                                // depends on what the converter holds.
                                if (auto* fn = std::any_cast<std::function<void(const std::string&)>>(
                                        &converter.getUserData()))
                                    done = *fn;
                                converter.dispose();
                                if (done)
                                    done(text);
                            });
}

// Adds the strokes of a stored sketch on top of whatever _drawUI already holds, without undo
// entries. No text means no strokes.
void Scratchpad::performRedraw(const std::optional<std::string>& text)
{
    _drawingHasChanged = false;
    // The first stroke drawn after a reading always carries its own style.
    _currentFillStroke.reset();
    if (!text)
        return;
    const auto reading = SketchText::read(*text, static_cast<size_t>(Config::SKETCH_DATA_LIMIT),
                                          Config::SKETCH_DRAW_LIMIT > 0 ? Config::SKETCH_DRAW_LIMIT : 0);
    const SketchStyle fallback;
    for (size_t i = 0; i < reading.strokes.size(); ++i) {
        auto s = std::make_shared<DrawShape>();
        s->setRedrawGraphic(reading.strokes[i]);
        // The record keeps its own, perhaps absent, style for saving, while drawStyles gives the
        // one to draw with; the default serves when there is neither.
        s->drawFromRecords(reading.drawStyles[i] ? *reading.drawStyles[i] : fallback);
        _drawUI->addChild(s);
    }
    // Strokes read before the error stay on the sheet, and the user is told.
    if (!reading.error.empty()) {
        Debug::msg("Scratchpad: the stored sketch stops early: " + reading.error);
        Debug::msgPopup(ERROR_READING);
        return;
    }
    // The sheet now holds something other than the stored text, so it counts as changed.
    if (reading.overLimit)
        _drawingHasChanged = true;
}

} // namespace qv

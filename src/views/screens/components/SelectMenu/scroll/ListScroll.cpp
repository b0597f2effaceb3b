/*
 * Holds a scroll value and keeps the grip's place on the track in line with it. Dragging the grip,
 * clicking an arrow and selectStep change the value, move the grip and send the position signal,
 * whose listener reads the value back. setCurrentValue moves the grip without the signal. The
 * owner calls setSteps first, because the arrows and selectStep work in units of the step size it
 * works out.
 */
#include "views/screens/components/SelectMenu/scroll/ListScroll.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/PointerEvent.h"
#include "platform/movie/ClassLibrary.h"

namespace qv {

using platform::InputEvents;

namespace {

constexpr const char* DESIGN_CLASS = "SelectMenuScrollbar";
std::shared_ptr<platform::DisplayItem> part(const platform::Clip& clip, const char* name)
{
    auto item = clip.childByName(name);
    if (!item)
        throw std::logic_error(std::string(DESIGN_CLASS) + ": no child \"" + name + "\"");
    return item;
}

} // namespace

ListScroll::ListScroll(std::shared_ptr<platform::Clip> design) : _graphics(std::move(design))
{
    if (!_graphics) {
        std::string error;
        _graphics = platform::ClassLibrary::instance().createAs<platform::Clip>(DESIGN_CLASS, &error);
        if (!_graphics)
            throw std::logic_error(std::string("ListScroll: no design clip ") + DESIGN_CLASS + ": " + error);
    }
    addChild(_graphics);
    _trackAsset = part(*_graphics, "trak");
    _thumbAsset = part(*_graphics, "grip");
    _upArrow = part(*_graphics, "btnplus");
    _downArrow = part(*_graphics, "btnminus");
    _scrollHeight = _trackAsset->height();
    // The grip's top edge can travel this far: a track of 400 and a grip of 50 leave 350. Needed
    // before setMaxValue, which places the grip by it.
    _maxThumbPosition = _scrollHeight - _thumbAsset->height();
    setMaxValue(100);
    listenForPress();
    watchButton(*_upArrow, -1);
    watchButton(*_downArrow, 1);
}

ListScroll::~ListScroll()
{
    stopDrag();
}

void ListScroll::setMaxValue(double value)
{
    _maxValue = value;
    placeGrip();
}

void ListScroll::setCurrentValue(double value)
{
    _currentValue = value;
    placeGrip();
}

void ListScroll::setSteps(int count)
{
    // Depends on the maximum, so setMaxValue has to come before. With 100 and a count of 8 a step
    // is 12.5; a count of 0 gives 0 instead of a division by zero.
    _stepSize = count > 0 ? _maxValue / count : 0;
}

void ListScroll::selectStep(int step)
{
    // With a step of 12.5, step -4 is raised to 0 and step 13, at 162.5, is cut to 100.
    _currentValue = std::min(100.0, _stepSize * std::max(step, 0));
    placeGrip();
    announce();
}

void ListScroll::enableDrag(bool flag)
{
    if (flag == _enableDrag)
        return;
    _enableDrag = flag;
    if (flag) {
        listenForPress();
        return;
    }
    stopDrag();
    _pressListener.clear();
}

Signal& ListScroll::positionChangedSignal()
{
    if (!_positionChangedSignal)
        _positionChangedSignal = std::make_unique<Signal>();
    return *_positionChangedSignal;
}

void ListScroll::dispose()
{
    stopDrag();
    if (_positionChangedSignal)
        _positionChangedSignal->removeAll();
    _pressListener.clear();
    // These handlers hold plain references to the arrows, so they go before the arrows are
    // released.
    _buttonListeners.clear();
    _thumbAsset.reset();
    _trackAsset.reset();
    _upArrow.reset();
    _downArrow.reset();
    if (_graphics)
        removeChild(_graphics.get());
    _graphics.reset();
}

void ListScroll::placeGrip()
{
    if (_thumbAsset && _maxValue != 0)
        _thumbAsset->setY(_currentValue / _maxValue * _maxThumbPosition);
}

void ListScroll::announce()
{
    // A listener may drop the last reference to the bar; this one keeps it until the dispatch
    // returns.
    auto keep = weak_from_this().lock();
    if (_positionChangedSignal)
        _positionChangedSignal->dispatch();
}

void ListScroll::listenForPress()
{
    if (!_pressListener.empty() || !_thumbAsset)
        return;
    _pressListener.listen(*_thumbAsset, InputEvents::POINTER_DOWN, [this](platform::Event& e) { startDrag(e); });
}

void ListScroll::startDrag(platform::Event& press)
{
    auto* pointer = dynamic_cast<platform::PointerEvent*>(&press);
    platform::Stage* stage = this->stage();
    if (!pointer || !stage || _dragging)
        return;
    // Remembers how far below the grip's top the pointer took hold, so the grip does not jump when
    // moved.
    _startDragThumbLocalY = _graphics->globalToLocal(pointer->stagePoint()).y - _thumbAsset->y();
    _dragging = true;
    // Listening on the stage lets the drag go on when the pointer slips off the grip.
    _dragListeners.listen(*stage, InputEvents::POINTER_MOVE, [this](platform::Event& e) { dragMove(e); });
    for (const char* end : {InputEvents::POINTER_UP, InputEvents::RELEASE_OUTSIDE, InputEvents::MIDDLE_DOWN,
                            InputEvents::MIDDLE_UP, InputEvents::RIGHT_DOWN, InputEvents::RIGHT_UP,
                            InputEvents::STAGE_LEAVE})
        _dragListeners.listen(*stage, end, [this](platform::Event&) { stopDrag(); });
}

void ListScroll::dragMove(platform::Event& move)
{
    auto* pointer = dynamic_cast<platform::PointerEvent*>(&move);
    if (!pointer || !_thumbAsset)
        return;
    // A pointer at 185 that took hold 10 below the grip's top gives 175, and on a travel of 350
    // the value 50.
    const double y = _graphics->globalToLocal(pointer->stagePoint()).y - _startDragThumbLocalY;
    const double gripY = std::clamp(y, 0.0, std::max(_maxThumbPosition, 0.0));
    _thumbAsset->setY(gripY);
    _currentValue = _maxThumbPosition > 0 ? 100 * gripY / _maxThumbPosition : 0;
    announce();
}

void ListScroll::stopDrag()
{
    if (!_dragging)
        return;
    _dragging = false;
    _dragListeners.clear();
}

void ListScroll::step(double delta)
{
    const double next = std::clamp(_currentValue + delta * _stepSize, 0.0, 100.0);
    // At an end nothing is sent; short of it the step is cut, 93.75 plus 12.5 giving 100.
    if ((delta < 0 && _currentValue <= 0) || (delta > 0 && _currentValue >= 100))
        return;
    _currentValue = next;
    placeGrip();
    announce();
}

void ListScroll::watchButton(platform::DisplayItem& button, double delta)
{
    auto scaleTo = [&button](double scale) { return [&button, scale](platform::Event&) { button.setScale(scale); }; };
    _buttonListeners.listen(button, InputEvents::POINTER_OVER, scaleTo(BUTTON_ROLLOVER_SCALE));
    // On release the pointer is still over the arrow, so it goes back to the rollover size.
    _buttonListeners.listen(button, InputEvents::POINTER_UP, scaleTo(BUTTON_ROLLOVER_SCALE));
    _buttonListeners.listen(button, InputEvents::POINTER_DOWN, scaleTo(BUTTON_SCALE));
    _buttonListeners.listen(button, InputEvents::POINTER_OUT, scaleTo(BUTTON_SCALE));
    _buttonListeners.listen(button, InputEvents::RELEASE_OUTSIDE, scaleTo(BUTTON_SCALE));
    _buttonListeners.listen(button, InputEvents::CLICK, [this, delta](platform::Event&) { step(delta); });
}

} // namespace qv

#pragma once

#include <memory>

#include "platform/display/Container.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"
#include "views/screens/components/SelectMenu/scroll/Signal.h"

namespace qv::platform {
class Clip;
class Stage;
} // namespace qv::platform

namespace qv {

// The select menu's scroll bar over the design clip "SelectMenuScrollbar":
// a track "trak", a grip "grip" to drag along it, and the step buttons
// "btnplus" (towards the start) and "btnminus" (towards the end). Its value
// runs from 0 to maxValue (100); every change made by the user, or by
// selectStep, is announced through positionChangedSignal. A drag follows
// the pointer over the whole stage until the release, a middle or right
// button, or the pointer leaving the stage ends it.
class ListScroll : public platform::Container {
public:
    static constexpr double BUTTON_ROLLOVER_SCALE = 2.2;
    static constexpr double BUTTON_SCALE = 2;

    // Without a design the bar takes a new "SelectMenuScrollbar".
    explicit ListScroll(std::shared_ptr<platform::Clip> design = nullptr);
    ~ListScroll() override;

    double maxValue() const { return _maxValue; }
    // Moves the grip to match the current value.
    void setMaxValue(double value);
    double currentValue() const { return _currentValue; }
    // Moves the grip; announces nothing.
    void setCurrentValue(double value);
    // One step is maxValue / count.
    void setSteps(int count);
    double stepSize() const { return _stepSize; }
    // A negative step counts as 0; the value is at most 100. Announced.
    void selectStep(int step);
    // Off also ends a drag in progress.
    void enableDrag(bool flag);
    bool isDragging() const { return _dragging; }
    Signal& positionChangedSignal();
    void dispose();

    const std::shared_ptr<platform::DisplayItem>& grip() const { return _thumbAsset; }
    const std::shared_ptr<platform::DisplayItem>& track() const { return _trackAsset; }
    const std::shared_ptr<platform::DisplayItem>& plusButton() const { return _upArrow; }
    const std::shared_ptr<platform::DisplayItem>& minusButton() const { return _downArrow; }

private:
    void placeGrip();
    void announce();
    void listenForPress();
    void startDrag(platform::Event& press);
    void dragMove(platform::Event& move);
    void stopDrag();
    void step(double delta);
    void watchButton(platform::DisplayItem& button, double delta);

    std::shared_ptr<platform::DisplayItem> _thumbAsset;
    std::shared_ptr<platform::DisplayItem> _trackAsset;
    std::shared_ptr<platform::DisplayItem> _upArrow;
    std::shared_ptr<platform::DisplayItem> _downArrow;
    std::shared_ptr<platform::Clip> _graphics;
    bool _enableDrag = true;
    std::unique_ptr<Signal> _positionChangedSignal;
    double _maxValue = 0;
    double _currentValue = 0;
    double _startDragThumbLocalY = 0;
    double _maxThumbPosition = 0;
    double _scrollHeight = 0;
    double _stepSize = 0;
    bool _dragging = false;
    platform::ListenerScope _pressListener; // the grip's press
    platform::ListenerScope _dragListeners; // the stage's, while a drag runs
    platform::ListenerScope _buttonListeners; // the arrows'
};

} // namespace qv

#pragma once

#include <memory>

#include "components/ui/display/StageSpriteComponent.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class SliderHorizontal;
class ToggleButton;
class ToggleButtonGroup;
class ToggleLessButton;

// The scratchpad's tool bar over its design clip: the eraser, pencil and
// hand tools (one group), undo, redo, clear, restore, the answer button and
// the zoom slider. It decides nothing: the layer listens to its buttons. The
// reduced layout of an answered problem shows only restore and the slider.
class DrawControls : public StageSpriteComponent {
public:
    static constexpr const char* EVENT_VIEW_SCRATCHPAD_BAR_ZOOM = "EVENT_VIEW_SCRATCHPAD_BAR_ZOOM";
    static constexpr platform::Point REDUCED_RESTORE_POSITION{23, 30};
    static constexpr platform::Point REDUCED_SLIDER_POSITION{62, 13};

    explicit DrawControls(std::shared_ptr<platform::Container> clip);
    ~DrawControls() override;

    const std::shared_ptr<ToggleLessButton>& undoButton() const { return _undo; }
    const std::shared_ptr<ToggleLessButton>& redoButton() const { return _redo; }
    const std::shared_ptr<ToggleLessButton>& clearButton() const { return _clear; }
    const std::shared_ptr<ToggleLessButton>& restoreButton() const { return _restore; }
    const std::shared_ptr<ToggleButton>& eraseButton() const { return _erase; }
    const std::shared_ptr<ToggleButton>& writeButton() const { return _write; }
    const std::shared_ptr<ToggleButton>& scrollButton() const { return _scroll; }
    const std::shared_ptr<ToggleButton>& answerButton() const { return _answer; }
    SliderHorizontal* zoomSlider() const { return _slider.get(); }

    // 0 to 1; 0.5 is the base zoom. The slider reports every set, so the zoom event follows.
    double getScrollPercent() const;
    void setScrollPercent(double value);
    bool full() const { return _full; }
    void setFull(bool flag) { applyLayout(flag, false); }
    bool disposed() const { return _disposed; }
    void dispose() override;

private:
    void onAddedToStage();
    void applyLayout(bool flag, bool force);

    bool _full = true;
    bool _disposed = false;
    std::shared_ptr<ToggleLessButton> _undo, _redo, _clear, _restore;
    std::shared_ptr<ToggleButton> _erase, _write, _scroll, _answer;
    std::unique_ptr<ToggleButtonGroup> _tools;
    std::unique_ptr<SliderHorizontal> _slider;
    std::shared_ptr<platform::Container> _clip; // kept past dispose of the base
    platform::Point _restoreDesign;
    platform::Point _sliderDesign;
    platform::ListenerScope _listeners;
};

} // namespace qv

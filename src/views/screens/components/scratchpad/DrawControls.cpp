/*
 * Builds the tool bar's buttons from named parts of a design clip and switches between a full and
 * a reduced layout. The constructor makes the buttons and notes the design positions, but the
 * slider is made only once the clip is on the stage. From then on slider changes leave the clip as
 * zoom events. Leaving the stage disposes the bar for good.
 */
#include "views/screens/components/scratchpad/DrawControls.h"

#include "components/sliders/SliderUI.h"
#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleButtonGroup.h"
#include "components/ui/button/ToggleButtonStateType.h"
#include "components/ui/button/ToggleLessButton.h"
#include "platform/display/DisplayItem.h"

namespace qv {
namespace {

// Throws on a missing part, so a faulty design stops the constructor instead of leaving a null
// button behind.
std::shared_ptr<platform::Container> part(const platform::Container& clip, const char* name)
{
    auto c = clip.childAs<platform::Container>(name);
    if (!c)
        throw std::invalid_argument(std::string("the tool bar's design has no \"") + name + "\"");
    return c;
}

template <typename T>
std::shared_ptr<T> button(const platform::Container& clip, const char* name)
{
    auto b = std::make_shared<T>(part(clip, name));
    b->setState(ToggleButtonStateType::UP);
    return b;
}

} // namespace

DrawControls::DrawControls(std::shared_ptr<platform::Container> clip) : StageSpriteComponent(clip), _clip(clip)
{
    _undo = button<ToggleLessButton>(*_clip, "undoButton");
    _redo = button<ToggleLessButton>(*_clip, "redoButton");
    _clear = button<ToggleLessButton>(*_clip, "clearButton");
    _restore = button<ToggleLessButton>(*_clip, "restoreButton");
    _erase = button<ToggleButton>(*_clip, "eraseButton");
    _write = button<ToggleButton>(*_clip, "writeButton");
    _scroll = button<ToggleButton>(*_clip, "scrollButton");
    _answer = button<ToggleButton>(*_clip, "answerButton");
    _tools = std::make_unique<ToggleButtonGroup>(std::vector<std::shared_ptr<ToggleButton>>{_erase, _write, _scroll});
    // Index 1 is _write, by the order of the list above; applyLayout relies on the same order.
    _tools->selectByIndex(1);
    // Noted before any layout moves the parts, so that the full layout can put them back.
    _restoreDesign = {_restore->clip()->x(), _restore->clip()->y()};
    _sliderDesign = {part(*_clip, "zoomSlider")->x(), part(*_clip, "zoomSlider")->y()};
    _listeners.listen(*_clip, platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event& e) {
        // Lets through just the clip's own arrival, not an event whose target is another item.
        if (e.target() == _clip.get())
            onAddedToStage();
    });
    _listeners.listen(*_clip, platform::DisplayEvents::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == _clip.get())
            dispose();
    });
    // A clip already on the stage will not announce its arrival, so the step is taken here.
    if (_clip->stage())
        onAddedToStage();
}

DrawControls::~DrawControls() { dispose(); }

void DrawControls::onAddedToStage()
{
    // An existing slider means the clip has been set up before; a second one would listen to the
    // same art twice.
    if (_disposed || _slider)
        return;
    auto art = part(*_clip, "zoomSlider");
    _slider = std::make_unique<SliderHorizontal>(art);
    _listeners.listen(*art, SliderUI::CHANGE_EVENT,
                      [this](platform::Event&) { _clip->dispatch(EVENT_VIEW_SCRATCHPAD_BAR_ZOOM, true); });
    // Forced because _full has not changed: setFull may have run while there was no slider to
    // move.
    applyLayout(_full, true);
}

double DrawControls::getScrollPercent() const { return _slider ? _slider->getval() : 0.5; }

void DrawControls::setScrollPercent(double value)
{
    if (_slider)
        _slider->setval(value);
}

void DrawControls::applyLayout(bool flag, bool force)
{
    if (_disposed || (flag == _full && !force))
        return;
    _full = flag;
    // The casts give the braced list a single element type, which its deduction needs.
    for (auto* b : {static_cast<ToggleButton*>(_answer.get()), static_cast<ToggleButton*>(_undo.get()),
                    static_cast<ToggleButton*>(_redo.get()), _scroll.get(), static_cast<ToggleButton*>(_clear.get()),
                    _erase.get(), _write.get()})
        b->setVisible(flag);
    const platform::Point restore = flag ? _restoreDesign : REDUCED_RESTORE_POSITION;
    const platform::Point slider = flag ? _sliderDesign : REDUCED_SLIDER_POSITION;
    _restore->move(restore.x, restore.y);
    if (_slider)
        _slider->asset->moveTo(slider.x, slider.y);
    // Each applied layout also picks the tool again: the pencil (1) when full, the hand (2) when
    // reduced.
    _tools->selectByIndex(flag ? 1 : 2);
}

void DrawControls::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // Listeners go first, as their callbacks use this object and the slider's art.
    _listeners.clear();
    _slider.reset();
    _tools->dispose();
    // The eraser, pencil and hand are not in this list; they belong to the group disposed above.
    for (ToggleButton* b : {static_cast<ToggleButton*>(_undo.get()), static_cast<ToggleButton*>(_redo.get()),
                            static_cast<ToggleButton*>(_clear.get()), static_cast<ToggleButton*>(_restore.get()),
                            _answer.get()})
        b->dispose();
    StageSpriteComponent::dispose();
}

} // namespace qv

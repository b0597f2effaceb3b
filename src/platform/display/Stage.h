#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Container.h"

namespace qv::platform {

// The root of the display tree: a design size in points, the keyboard focus,
// and the frame tick that reaches every item listening for enter-frame.
class Stage : public Container {
public:
    Stage(double width = 960, double height = 550);
    ~Stage() override;

    double stageWidth() const { return _stageWidth; }
    double stageHeight() const { return _stageHeight; }
    void setStageSize(double w, double h);
    // Painted under the tree over the stage's area (0xAARRGGBB).
    uint32_t backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(uint32_t argb);

    // The item with keyboard focus, or nullptr (also once it left this stage);
    // only an item held by a shared_ptr can take the focus.
    DisplayItem* focus() const;
    void setFocus(DisplayItem* item);

    // One frame of the items on this stage; the order of its steps is written
    // in Clip.h. Items off the stage hear no frame events.
    void tick();
    // Sends a plain event of the type to every item on the stage that listens for it.
    void broadcast(const char* type);

    // Whether anything changed since the last render.
    bool needsRender() const;
    void markRendered() { _dirty = false; }
    void markDirty() { _dirty = true; }

protected:
    Pick pick(Point local) override;

private:
    double _stageWidth;
    double _stageHeight;
    uint32_t _backgroundColor = 0xFFFFFFFF;
    std::weak_ptr<EventDispatcher> _focus;
    bool _dirty = true;
};

} // namespace qv::platform

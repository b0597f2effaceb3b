#pragma once

#include "platform/display/Geometry.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"

namespace qv::platform {

class DisplayItem;

// A pointer, button or wheel event: where it happened in the stage's and in
// the current target's space, the modifiers, the wheel delta.
class PointerEvent : public Event {
public:
    PointerEvent(std::string type, bool bubbles, Point stagePoint, Point localPoint, KeyModifiers modifiers = {},
                 bool buttonDown = false, double delta = 0, DisplayItem* relatedItem = nullptr)
        : Event(std::move(type), bubbles, false), _stage(stagePoint), _local(localPoint), _modifiers(modifiers),
          _buttonDown(buttonDown), _delta(delta), _related(relatedItem)
    {
    }

    Point stagePoint() const { return _stage; }
    double stageX() const { return _stage.x; }
    double stageY() const { return _stage.y; }
    // In the space of the item the event was sent on.
    Point localPoint() const { return _local; }
    double localX() const { return _local.x; }
    double localY() const { return _local.y; }
    const KeyModifiers& modifiers() const { return _modifiers; }
    bool shiftKey() const { return _modifiers.shift; }
    bool ctrlKey() const { return _modifiers.ctrl; }
    bool altKey() const { return _modifiers.alt; }
    bool commandKey() const { return _modifiers.command; }
    bool buttonDown() const { return _buttonDown; }
    // Wheel notches, positive away from the user.
    double delta() const { return _delta; }
    // Over and out: the item the pointer came from or went to. Valid during the send only.
    DisplayItem* relatedItem() const { return _related; }

    // Asks for the stage to be drawn right after this event instead of at the next frame.
    void updateAfterEvent() { _redraw = true; }
    bool redrawRequested() const { return _redraw; }

    std::shared_ptr<Event> clone() const override { return std::shared_ptr<Event>(new PointerEvent(*this)); }

protected:
    PointerEvent(const PointerEvent& other) = default;

private:
    Point _stage;
    Point _local;
    KeyModifiers _modifiers;
    bool _buttonDown = false;
    double _delta = 0;
    DisplayItem* _related = nullptr;
    bool _redraw = false;
};

} // namespace qv::platform

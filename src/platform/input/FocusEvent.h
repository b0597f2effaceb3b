#pragma once

#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"

namespace qv::platform {

class DisplayItem;

// Focus moving: FOCUS_OUT on the item that loses it, then FOCUS_IN on the one
// that gains it; both bubble. relatedItem is the other side of the move.
class FocusEvent : public Event {
public:
    FocusEvent(std::string type, DisplayItem* relatedItem) : Event(std::move(type), true, false), _related(relatedItem)
    {
    }

    // Valid during the send only.
    DisplayItem* relatedItem() const { return _related; }

    std::shared_ptr<Event> clone() const override { return std::shared_ptr<Event>(new FocusEvent(*this)); }

protected:
    FocusEvent(const FocusEvent& other) = default;

private:
    DisplayItem* _related = nullptr;
};

} // namespace qv::platform

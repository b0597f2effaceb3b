/*
 * Keeps a table of event names with their handlers in the order they were added and turns it into
 * listeners on demand, covering only the entries present when wire runs.
 */
#include "controllers/ControllerEventGroup.h"

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv {

void ControllerEventGroup::add(std::string_view event, Handler handler)
{
    for (auto& entry : _entries)
        if (entry.event == event) {
            // Replacing in place keeps the entry's position, and so the order in which wire
            // registers.
            entry.handler = std::move(handler);
            return;
        }
    _entries.push_back({std::string(event), std::move(handler)});
}

bool ControllerEventGroup::handles(std::string_view event) const
{
    // A name whose stored handler is empty counts as not handled.
    for (const auto& entry : _entries)
        if (entry.event == event)
            return entry.handler != nullptr;
    return false;
}

void ControllerEventGroup::wire(platform::EventDispatcher& source, platform::ListenerScope& listeners) const
{
    for (const auto& entry : _entries)
        listeners.listen(source, entry.event, entry.handler);
}

} // namespace qv

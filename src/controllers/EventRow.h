#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "views/RelayedEvent.h"

namespace qv::platform {
class Event;
}

namespace qv {


// One row of a handler object's table of screen events: the event, the
// member that answers it and, for an event sent from outside the screen
// stack, its sender. The controller wires the row to its member; a row
// without a member names an event that the view manager relays for a
// listener of its own (a screen, the set-up wizard) or that no code answers
// yet.
template <typename Owner, typename Member = void (Owner::*)(platform::Event&)>
struct EventRow {
    EventRow(std::string_view name, Member member = nullptr, EventSender from = EventSender::Screens)
        : event(name), handler(member), sender(from)
    {
    }
    EventRow(std::string_view name, EventSender from) : event(name), sender(from) {}

    std::string_view event;
    Member handler = nullptr;
    EventSender sender = EventSender::Screens;
};

// A road's table: `static const EventTable<MyRoad> EVENTS;`.
template <typename Owner>
using EventTable = std::vector<EventRow<Owner>>;

// handleEvent as a lookup: runs the event's row of the table with args;
// false when the table has no row for it.
template <typename Owner, typename Rows, typename... Args>
bool runRow(Owner& owner, const Rows& rows, std::string_view event, Args&&... args)
{
    for (const auto& row : rows)
        if (row.event == event) {
            if (row.handler)
                (owner.*row.handler)(std::forward<Args>(args)...);
            return true;
        }
    return false;
}

// The events of the table that have a member (wired) and those without (relayed only).
template <typename Rows>
std::vector<std::string_view> wiredEvents(const Rows& rows)
{
    std::vector<std::string_view> names;
    for (const auto& row : rows)
        if (row.handler)
            names.push_back(row.event);
    return names;
}

template <typename Rows>
std::vector<std::string_view> relayOnlyEvents(const Rows& rows)
{
    std::vector<std::string_view> names;
    for (const auto& row : rows)
        if (!row.handler)
            names.push_back(row.event);
    return names;
}

} // namespace qv

#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace qv::platform {
class Event;
}

namespace qv {

class QVController;

// One row of a handler object's table of screen events: the event and the
// member that answers it. A row without a member names an event that the
// view manager relays for a listener of its own (a screen, the set-up
// wizard) or that no code answers yet; the controller does not wire it.
template <typename Owner, typename Member = void (Owner::*)(QVController&, platform::Event&)>
struct EventRow {
    std::string_view event;
    Member handler = nullptr;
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

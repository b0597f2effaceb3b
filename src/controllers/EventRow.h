#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "controllers/ControllerEventGroup.h"
#include "views/base/RelayedEvent.h"

namespace qv::platform {
class Event;
}

namespace qv {

// One row of a handler object's table of screen events: the event, the
// member that answers it and, for an event sent from outside the screen
// stack, its sender. The row is the whole wiring: the controller wires it to
// its member on the road it holds, and the view manager relays its event. A
// row without a member names an event that the view manager relays for a
// listener of its own (a screen, the set-up wizard).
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

// Runs a row's member on its road, unless the road holds its rows back.
// A member takes the event, or nothing when it needs nothing of it.
template <typename Owner, typename Member>
void runMember(Owner& owner, Member member, platform::Event& e)
{
    if constexpr (requires { owner.readyForRow(); })
        if (!owner.readyForRow())
            return;
    if constexpr (requires { (owner.*member)(e); })
        (owner.*member)(e);
    else
        (owner.*member)();
}

// Wires each row with a member to it on the road, the first row of a name
// only; the road must outlive the group's listeners.
template <typename Owner, typename Rows>
void wireRows(ControllerEventGroup& group, Owner& owner, const Rows& rows)
{
    for (const auto& row : rows)
        if (row.handler && !group.handles(row.event))
            group.add(row.event, [&owner, member = row.handler](platform::Event& e) { runMember(owner, member, e); });
}

// What a road's rows run on: the road itself, or the helper it holds when
// its rows name the helper's members (`rowsOwner()`).
template <typename Road>
auto& rowsOwner(Road& road)
{
    if constexpr (requires { road.rowsOwner(); })
        return road.rowsOwner();
    else
        return road;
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

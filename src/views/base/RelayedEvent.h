#pragma once

#include <string_view>

namespace qv {

// Who sends a screen event. The view manager hears every relayed event from
// the screen stack; an event that an object outside the stack sends is heard
// from that object too.
enum class EventSender { Screens, Popups, ProblemNavigator, AnswerCard };

// One event the view manager relays, with its sender (from its table row).
struct RelayedEvent {
    std::string_view name;
    EventSender sender = EventSender::Screens;
    bool operator==(const RelayedEvent&) const = default;
};

} // namespace qv

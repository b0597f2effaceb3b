#pragma once

#include <string>

#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"

namespace qv::platform {

// Text typed while text input is on (the soft-keyboard request), UTF-8; sent to
// the focused item and bubbling. Key events still come for the keys themselves.
class TextInputEvent : public Event {
public:
    explicit TextInputEvent(std::string text) : Event(InputEvents::TEXT_INPUT, true, true), _text(std::move(text)) {}

    const std::string& text() const { return _text; }

    std::shared_ptr<Event> clone() const override { return std::shared_ptr<Event>(new TextInputEvent(*this)); }

protected:
    TextInputEvent(const TextInputEvent& other) = default;

private:
    std::string _text;
};

} // namespace qv::platform

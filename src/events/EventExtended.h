#pragma once

#include <memory>
#include <string>

#include "platform/codec/JsonFwd.h"
#include "platform/events/Event.h"

namespace qv {

// A named event that carries one data object. Clones share the object (the
// same pointer), so relays and forwards hand on the sender's data itself.
class EventExtended : public platform::Event {
public:
    explicit EventExtended(std::string type, bool bubbles = false, bool cancelable = false,
                           std::shared_ptr<Json> data = nullptr);

    std::shared_ptr<Json> data;

    std::shared_ptr<platform::Event> clone() const override;
    std::string toString() const;

protected:
    EventExtended(const EventExtended& other) = default;
};

} // namespace qv

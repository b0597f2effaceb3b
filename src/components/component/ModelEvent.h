#pragma once

#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace qv::component {

// The one event a component module's models send: "updated", carrying the
// update key that says what changed. The views read the new state from the
// models when they handle the key.
class ModelEvent : public platform::ValueEvent {
public:
    static constexpr const char* UPDATED = "updated";

    explicit ModelEvent(std::string key);

    const std::string& key() const;
    // The same key, under the name the messages module reads it by.
    const std::string& data() const { return key(); }

    // The update key of an "updated" event, "" for any other event.
    static std::string keyOf(const platform::Event& e);

    std::shared_ptr<platform::Event> clone() const override;
};

} // namespace qv::component

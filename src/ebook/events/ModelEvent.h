#pragma once

#include <string>

#include "platform/events/Event.h"

namespace qv::ebook {

// The one event of the reader's models: "updated", carrying the update key.
class ModelEvent : public platform::ValueEvent {
public:
    static constexpr const char* UPDATED = "updated";

    explicit ModelEvent(std::string key) : platform::ValueEvent(UPDATED, std::move(key)) {}

    // The update key of an "updated" event, "" for any other event.
    static std::string keyOf(const platform::Event& e)
    {
        auto* value = dynamic_cast<const platform::ValueEvent*>(&e);
        auto* key = value ? value->valueAs<std::string>() : nullptr;
        return key ? *key : std::string();
    }
};

} // namespace qv::ebook

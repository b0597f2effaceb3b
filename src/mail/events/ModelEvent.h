#pragma once

#include <string>

#include "platform/events/Event.h"

namespace qv::mail {

// What a model of the messages module sends on every change: "updated", with
// the update key that says what changed.
class ModelEvent : public platform::Event {
public:
    static constexpr const char* UPDATED = "updated";

    explicit ModelEvent(std::string data) : platform::Event(UPDATED, false, false), _data(std::move(data)) {}
    const std::string& data() const { return _data; }

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<ModelEvent>(_data); }

private:
    std::string _data;
};

} // namespace qv::mail

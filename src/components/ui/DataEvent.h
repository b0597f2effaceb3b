#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace qv {

// The event of loaders and data holders: a type and one data value, sent from
// the holder itself, never bubbling.
class DataEvent : public platform::ValueEvent {
public:
    static constexpr const char* DISPOSED = "disposed";
    static constexpr const char* LOADING = "loading";
    static constexpr const char* LOADED = "loaded";
    static constexpr const char* COMPLETED = "completed";
    static constexpr const char* SORING_CHANGED = "soring-changed";

    explicit DataEvent(std::string type, bool bubbles = false, bool cancelable = false, std::any data = {});

    const std::any& data() const { return value(); }
    template <typename T>
    const T* dataAs() const
    {
        return valueAs<T>();
    }

    std::shared_ptr<platform::Event> clone() const override;

protected:
    DataEvent(const DataEvent& other) = default;
};

} // namespace qv

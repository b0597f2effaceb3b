/*
 * Carries the update key as the value of an "updated" event and reads it back, giving an empty key
 * when the value is not a string.
 */
#include "components/component/ModelEvent.h"

namespace qv::component {

ModelEvent::ModelEvent(std::string key) : platform::ValueEvent(UPDATED, std::move(key)) {}

const std::string& ModelEvent::key() const
{
    static const std::string none;
    auto* key = valueAs<std::string>();
    return key ? *key : none;
}

std::string ModelEvent::keyOf(const platform::Event& e)
{
    auto* value = dynamic_cast<const platform::ValueEvent*>(&e);
    // The type is tested too, since another kind of ValueEvent may also carry a string.
    auto* key = value && e.type() == UPDATED ? value->valueAs<std::string>() : nullptr;
    return key ? *key : std::string();
}

std::shared_ptr<platform::Event> ModelEvent::clone() const { return std::make_shared<ModelEvent>(key()); }

} // namespace qv::component

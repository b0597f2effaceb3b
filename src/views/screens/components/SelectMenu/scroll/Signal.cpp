/*
 * Keeps the listeners in a map under rising ids, so walking the map gives the order of adding, and
 * dispatch works from a copy of the ids.
 */
#include "views/screens/components/SelectMenu/scroll/Signal.h"

#include <vector>

namespace qv {

Signal::Id Signal::add(std::function<void()> listener)
{
    const Id id = _nextId++;
    _listeners.emplace(id, std::move(listener));
    return id;
}

void Signal::remove(Id id)
{
    _listeners.erase(id);
}

void Signal::removeAll()
{
    _listeners.clear();
}

void Signal::dispatch()
{
    std::vector<Id> ids;
    for (const auto& [id, fn] : _listeners)
        ids.push_back(id);
    for (Id id : ids) {
        // Looked up again because an earlier listener may have erased this id.
        auto it = _listeners.find(id);
        if (it == _listeners.end())
            continue;
        auto fn = it->second; // the listener may remove itself
        fn();
    }
}

} // namespace qv

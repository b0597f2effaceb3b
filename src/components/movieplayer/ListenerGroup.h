#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace qv {

// Listeners a player puts on objects it does not own (the movie, the bar's
// controls, the stage), removed together by clear() or when the group goes.
// Targets are held weakly: one that went first has taken its listeners along.
class ListenerGroup {
public:
    ListenerGroup() = default;
    ~ListenerGroup() { clear(); }
    ListenerGroup(const ListenerGroup&) = delete;
    ListenerGroup& operator=(const ListenerGroup&) = delete;

    void add(platform::EventDispatcher& target, const std::string& type, platform::EventDispatcher::Listener fn,
             bool capture = false)
    {
        auto id = target.addEventListener(type, std::move(fn), capture);
        _entries.push_back({target.weak_from_this(), &target, id});
    }
    void clear()
    {
        auto entries = std::move(_entries);
        _entries.clear();
        for (auto& e : entries)
            if (auto target = e.target.lock())
                target->removeEventListener(e.id);
    }
    bool empty() const { return _entries.empty(); }

private:
    struct Entry {
        std::weak_ptr<platform::EventDispatcher> target;
        platform::EventDispatcher* raw;
        platform::EventDispatcher::ListenerId id;
    };
    std::vector<Entry> _entries;
};

} // namespace qv

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace qv::platform {

// The listeners an object puts on others, removed together when the scope
// goes (or on clear), so that no id is kept and removed by hand. A source
// held by a shared pointer may go first: its listeners are then skipped. A
// source that is not must outlive the scope (its owner sees to it).
class ListenerScope {
public:
    ListenerScope() = default;
    ~ListenerScope() { clear(); }
    ListenerScope(const ListenerScope&) = delete;
    ListenerScope& operator=(const ListenerScope&) = delete;

    EventDispatcher::ListenerId listen(EventDispatcher& source, const std::string& type,
                                       EventDispatcher::Listener listener, bool useCapture = false,
                                       int priority = 0);
    // Removes one listener of this scope early; an id it does not hold is ignored.
    void remove(EventDispatcher::ListenerId id);
    // Removes every listener of this scope.
    void clear();
    bool holds(EventDispatcher::ListenerId id) const;
    bool empty() const { return _entries.empty(); }

private:
    struct Entry {
        EventDispatcher* source;
        std::weak_ptr<EventDispatcher> shared; // empty for a source not held by a shared pointer
        bool wasShared;
        EventDispatcher::ListenerId id;
    };
    static void detach(const Entry& entry);

    std::vector<Entry> _entries;
};

} // namespace qv::platform

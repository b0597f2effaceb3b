#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace qv {

// A notification without arguments for any number of listeners, called in
// the order they were added. A listener removed during a send is not called
// after its removal; one added during a send waits for the next.
class Signal {
public:
    using Id = uint64_t;

    Id add(std::function<void()> listener);
    void remove(Id id);
    void removeAll();
    void dispatch();
    size_t numListeners() const { return _listeners.size(); }

private:
    std::map<Id, std::function<void()>> _listeners;
    Id _nextId = 1;
};

} // namespace qv

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/events/Event.h"

namespace qv::platform {

// Named events on any object. A send is synchronous: every listener has run
// when dispatchEvent returns. Listeners run by priority (higher first), then in
// the order they were added. A listener removed during a send is not called
// after its removal; one added during a send waits for the next send.
//
// Display items override eventParent() so that an event is captured from the
// stage down to the target and bubbles back up.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = uint64_t;

    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // owner tags the listener so that removeListenersOf(owner) can drop all of
    // an object's listeners when it is disposed.
    ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                                int priority = 0, const void* owner = nullptr);
    void removeEventListener(ListenerId id);
    void removeListenersOf(const void* owner);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;
    // Counts the listeners added to any dispatcher, so that a list of who
    // listens can be kept until someone else does.
    static uint64_t additionsToAll();
    // Whether this object or one on its parent chain listens for the type.
    bool willTrigger(const std::string& type) const;

    // Returns false when a listener prevented the default action.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(const std::shared_ptr<Event>& event) { return dispatchEvent(*event); }
    // Sends a plain event of the given type.
    bool dispatch(const std::string& type, bool bubbles = false);

    virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    // A listener and its life: a send under way holds the call and skips it
    // once it has been removed.
    struct Call {
        explicit Call(Listener f) : fn(std::move(f)) {}
        Listener fn;
        LifeToken life;
    };
    struct Entry {
        ListenerId id;
        std::string type;
        std::shared_ptr<Call> call;
        bool capture;
        int priority;
        const void* owner;
    };

    void deliver(Event& event, bool capturePhase);

    std::vector<Entry> _entries; // kept sorted by priority, stable
    ListenerId _nextId = 1;
};

} // namespace qv::platform

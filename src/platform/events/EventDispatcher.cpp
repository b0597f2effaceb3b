/*
 * Keeps listeners in one list ordered by priority and sends events through it. A send first fixes
 * the parent chain, then calls deliver on one object after another: capture from the outermost
 * parent inward, then the target, then for bubbling events the parents outward. Each listener sits
 * in a shared Call whose life token is ended on removal, so a send already holding the Call passes
 * over it.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>
#include <atomic>

namespace qv::platform {

// A listener may destroy this object during a send; ending the lives stops the calls still waiting
// in that send.
EventDispatcher::~EventDispatcher()
{
    for (auto& e : _entries)
        e.call->life.end();
}

namespace {
std::atomic<uint64_t> gAdditions{0};
} // namespace

uint64_t EventDispatcher::additionsToAll() { return gAdditions.load(std::memory_order_relaxed); }

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                                              bool useCapture, int priority, const void* owner)
{
    gAdditions.fetch_add(1, std::memory_order_relaxed);
    ListenerId id = _nextId++;
    Entry entry{id, type, std::make_shared<Call>(std::move(listener)), useCapture, priority, owner};
    // Goes in front of the first lower priority: with 5, 0, 0 in the list, a 3 lands second and a
    // new 0 last.
    auto pos = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.priority < priority; });
    _entries.insert(pos, std::move(entry));
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id)
{
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == id; });
    if (it == _entries.end())
        return;
    it->call->life.end();
    _entries.erase(it);
}

void EventDispatcher::removeListenersOf(const void* owner)
{
    std::erase_if(_entries, [&](Entry& e) {
        if (e.owner != owner)
            return false;
        e.call->life.end();
        return true;
    });
}

void EventDispatcher::removeAllEventListeners()
{
    for (auto& e : _entries)
        e.call->life.end();
    _entries.clear();
}

// Capture listeners count too, so true does not promise that a send from here would call one.
bool EventDispatcher::hasEventListener(const std::string& type) const
{
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::willTrigger(const std::string& type) const
{
    for (const EventDispatcher* d = this; d; d = d->eventParent())
        if (d->hasEventListener(type))
            return true;
    return false;
}

bool EventDispatcher::dispatch(const std::string& type, bool bubbles)
{
    Event event(type, bubbles);
    return dispatchEvent(event);
}

void EventDispatcher::deliver(Event& event, bool capturePhase)
{
    // Snapshot: listeners added now wait for the next send; removed ones are
    // skipped once their life has ended.
    std::vector<std::shared_ptr<Call>> calls;
    for (auto& e : _entries)
        if (e.capture == capturePhase && e.type == event.type())
            calls.push_back(e.call);
    event._currentTarget = this;
    for (auto& call : calls) {
        if (!call->life.alive())
            continue;
        call->fn(event);
        // stopPropagation alone lets the rest of this object's listeners run; dispatchEvent checks
        // that flag between objects.
        if (event._stoppedImmediate)
            break;
    }
}

bool EventDispatcher::dispatchEvent(Event& incoming)
{
    std::shared_ptr<Event> copy;
    Event* ev = &incoming;
    // When a clone is sent, flags set by listeners land on the clone, and the return value comes
    // from it, not from the event passed in.
    if (incoming._sent) {
        copy = incoming.clone();
        ev = copy.get();
    }
    Event& event = *ev;
    event.resetDispatchState();
    event._sent = true;
    event._target = this;

    // Keep every object on the chain alive while the send runs; a listener may
    // release any of them.
    std::vector<EventDispatcher*> chain;
    std::vector<std::shared_ptr<EventDispatcher>> keep;
    // Read before any listener runs, so moving an object to another parent during the send does
    // not change the path.
    for (EventDispatcher* d = eventParent(); d; d = d->eventParent())
        chain.push_back(d);
    keep.reserve(chain.size() + 1);
    if (auto self = weak_from_this().lock())
        keep.push_back(std::move(self));
    // A parent not held by a shared pointer gives nothing to lock here and must stay alive by
    // other means.
    for (auto* d : chain)
        if (auto s = d->weak_from_this().lock())
            keep.push_back(std::move(s));

    event._phase = EventPhase::Capturing;
    for (auto it = chain.rbegin(); it != chain.rend() && !event._stopped; ++it)
        (*it)->deliver(event, true);

    if (!event._stopped) {
        event._phase = EventPhase::AtTarget;
        // Capture listeners on the target itself are not called; capture runs on the parents only.
        deliver(event, false);
    }

    if (event.bubbles()) {
        event._phase = EventPhase::Bubbling;
        for (auto* d : chain) {
            if (event._stopped)
                break;
            d->deliver(event, false);
        }
    }

    event._phase = EventPhase::None;
    event._currentTarget = nullptr;
    return !event._defaultPrevented;
}

} // namespace qv::platform

/*
 * Records each listener it adds together with its source, so that removal can tell a source that
 * has gone from one still there. Entries leave the list before detach runs on their source.
 */
#include "platform/events/ListenerScope.h"

#include <algorithm>

namespace qv::platform {

EventDispatcher::ListenerId ListenerScope::listen(EventDispatcher& source, const std::string& type,
                                                  EventDispatcher::Listener listener, bool useCapture, int priority)
{
    std::weak_ptr<EventDispatcher> shared = source.weak_from_this();
    // An expired pointer alone cannot tell a source that was never shared from one already
    // destroyed, so this is noted now. A source still in its constructor counts as not shared.
    const bool wasShared = !shared.expired();
    EventDispatcher::ListenerId id = source.addEventListener(type, std::move(listener), useCapture, priority);
    _entries.push_back({&source, std::move(shared), wasShared, id});
    return id;
}

void ListenerScope::remove(EventDispatcher::ListenerId id)
{
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == _entries.end())
        return;
    Entry entry = *it;
    _entries.erase(it);
    detach(entry);
}

void ListenerScope::clear()
{
    // Emptied first, so a listener removed meanwhile is not removed twice.
    std::vector<Entry> entries;
    entries.swap(_entries);
    for (const Entry& entry : entries)
        detach(entry);
}

bool ListenerScope::holds(EventDispatcher::ListenerId id) const
{
    return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
}

void ListenerScope::detach(const Entry& entry)
{
    // The lock keeps the source alive through the removal; the raw pointer is used only where no
    // shared owner existed at listen time.
    if (entry.wasShared) {
        if (auto source = entry.shared.lock())
            source->removeEventListener(entry.id);
        return;
    }
    entry.source->removeEventListener(entry.id);
}

} // namespace qv::platform

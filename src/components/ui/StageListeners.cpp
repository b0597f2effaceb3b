/*
 * Collects listener ids for one dispatcher at a time and removes them together, skipping the
 * removal when a shared dispatcher has already gone.
 */
#include "components/ui/StageListeners.h"

namespace qv {

void StageListeners::add(platform::EventDispatcher& on, const std::string& type,
                         platform::EventDispatcher::Listener fn)
{
    if (!_ids.empty() && target() != &on)
        removeAll();
    if (_ids.empty()) {
        // Without an owning shared_ptr the weak pointer is empty, so the raw address is kept; such
        // a dispatcher must outlive these listeners.
        _weak = on.weak_from_this();
        _shared = !_weak.expired();
        _raw = _shared ? nullptr : &on;
    }
    _ids.push_back(on.addEventListener(type, std::move(fn)));
}

platform::EventDispatcher* StageListeners::target() const
{
    if (_shared)
        return _weak.lock().get();
    return _raw;
}

void StageListeners::removeAll()
{
    if (auto* on = target())
        for (auto id : _ids)
            on->removeEventListener(id);
    _ids.clear();
    _weak.reset();
    _raw = nullptr;
    _shared = false;
}

} // namespace qv

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace qv::platform {
class Stage;
}

namespace qv {

// Listeners a widget keeps on a stage (or any dispatcher it does not own),
// removed together. The dispatcher is held weakly when it is shared, so a
// stage that went first is simply forgotten.
class StageListeners {
public:
    StageListeners() = default;
    ~StageListeners() { removeAll(); }
    StageListeners(const StageListeners&) = delete;
    StageListeners& operator=(const StageListeners&) = delete;

    // Adding to another dispatcher first removes those on the previous one.
    void add(platform::EventDispatcher& on, const std::string& type, platform::EventDispatcher::Listener fn);
    void removeAll();
    bool empty() const { return _ids.empty(); }

private:
    platform::EventDispatcher* target() const;

    std::weak_ptr<platform::EventDispatcher> _weak;
    platform::EventDispatcher* _raw = nullptr; // a dispatcher not held by a shared_ptr (a test's stack stage)
    bool _shared = false;
    std::vector<platform::EventDispatcher::ListenerId> _ids;
};

} // namespace qv

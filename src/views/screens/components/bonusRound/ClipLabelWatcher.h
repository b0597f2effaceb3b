#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// Calls back once, on the first frame at which the clip's label (on that
// frame or the last one passed) is the one awaited.
class ClipLabelWatcher {
public:
    ClipLabelWatcher(const std::shared_ptr<platform::Clip>& clip, std::string label, std::function<void()> callback);
    bool done() const { return _done; }

private:
    void check();

    std::weak_ptr<platform::Clip> _clip;
    std::string _label;
    std::function<void()> _callback;
    bool _done = false;
    platform::ListenerScope _listeners;
};

} // namespace qv

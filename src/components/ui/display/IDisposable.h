#pragma once

namespace qv::display {

// Marks a display widget that releases itself (listeners, timers, children)
// with dispose. The component base has an interface of the same name in
// qv::base.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void dispose() = 0;
};

} // namespace qv::display

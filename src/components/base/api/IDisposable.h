#pragma once

namespace qv::base {

// The release operation of the component base's pieces. The display widgets
// have an interface of the same name in qv::display.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void dispose() = 0;
};

} // namespace qv::base

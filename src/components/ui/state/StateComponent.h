#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "components/ui/display/IDisposable.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv {

// Shows exactly one of several looks by state name; subclasses fill the map.
class StateComponent : public display::IDisposable {
public:
    ~StateComponent() override;

    const std::string& state() const { return _state; }
    // A name without a look is ignored.
    virtual void setState(std::string_view name);
    void dispose() override;

protected:
    std::string _state;
    std::map<std::string, std::shared_ptr<platform::DisplayItem>, std::less<>> _stateMap;
};

} // namespace qv

/*
 * Switches looks by name through one shared map. Once dispose has emptied it, setState ignores
 * every name and the last state stays.
 */
#include "components/ui/state/StateComponent.h"

#include "platform/display/DisplayItem.h"

namespace qv {

StateComponent::~StateComponent() = default;

void StateComponent::setState(std::string_view name)
{
    if (_stateMap.find(name) == _stateMap.end())
        return;
    for (auto& [stateName, look] : _stateMap)
        if (look)
            look->setVisible(stateName == name);
    _state = std::string(name);
}

void StateComponent::dispose()
{
    _stateMap.clear();
}

} // namespace qv

/*
 * Lets ancestors of the holder hear an event sent from it.
 */
#include "views/base/AssetContainer.h"

namespace qv {

void AssetContainer::dispatch(const std::string& name)
{
    platform::Event event(name, true, false);
    dispatchEvent(event);
}

} // namespace qv

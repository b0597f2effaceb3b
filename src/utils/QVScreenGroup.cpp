#include "utils/QVScreenGroup.h"

namespace qv {

void QVScreenGroup::dispatch(const std::string& name)
{
    platform::Event event(name, true, false);
    dispatchEvent(event);
}

void QVScreenGroup::eventReDispatch(platform::Event& event)
{
    platform::Event copy(event.type(), true, false);
    dispatchEvent(copy);
}

} // namespace qv

#include "views/QVBaseClass.h"

namespace qv {

void QVBaseClass::dispatch(const std::string& name, bool bubbles)
{
    platform::Event event(name, bubbles, false);
    dispatchEvent(event);
}

void QVBaseClass::eventReDispatch(platform::Event& event)
{
    // The copy is a new event: stopping it cannot stop the one passed on.
    auto copy = event.clone();
    dispatchEvent(*copy);
}

} // namespace qv

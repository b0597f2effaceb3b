/*
 * Puts up to four pointer listeners on one clip and takes them off together through the listener
 * scope.
 */
#include "components/dynamicButton/ButtonPointerHandlers.h"

#include "platform/input/InputEvents.h"

namespace qv {

using platform::InputEvents;

void ButtonPointerHandlers::attach(platform::DisplayItem& clip, const Hooks& hooks)
{
    // A new clip drops the old listeners first. The same clip keeps them, and the loop then skips
    // the kinds already listened for, so a repeated attach doubles nothing.
    if (_clip != &clip)
        detach();
    _clip = &clip;
    const std::pair<const char*, const std::function<void()>*> kinds[] = {
        {InputEvents::POINTER_DOWN, &hooks.press},
        {InputEvents::POINTER_UP, &hooks.release},
        {InputEvents::POINTER_OVER, &hooks.over},
        {InputEvents::POINTER_OUT, &hooks.out},
    };
    for (const auto& [type, hook] : kinds) {
        if (!*hook || clip.hasEventListener(type))
            continue;
        _listeners.listen(clip, type, [fn = *hook](platform::Event&) { fn(); });
    }
}

void ButtonPointerHandlers::detach()
{
    _listeners.clear();
    _clip = nullptr;
}

} // namespace qv

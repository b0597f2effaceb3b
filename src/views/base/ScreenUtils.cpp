/*
 * Switches buttons on and off together with their look, and ties a click to a named event.
 */
#include "views/base/ScreenUtils.h"

#include "constants/ColorData.h"
#include "platform/display/Clip.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"

namespace qv {

void ScreenUtils::enableButton(platform::DisplayItem* button, bool enabled)
{
    if (!button)
        return;
    if (auto* clip = dynamic_cast<platform::Clip*>(button)) {
        clip->setEnabled(enabled);
        clip->setMouseEnabled(enabled);
        clip->setMouseChildren(enabled);
    } else if (auto* simple = dynamic_cast<platform::StateButton*>(button)) {
        simple->setEnabled(enabled);
        simple->setMouseEnabled(enabled);
    }
    // Replaces every other filter: a glow is gone for good.
    button->setFilters({ColorData(0, 0, 0, enabled ? 0 : -100).getFilterData()});
}

bool ScreenUtils::isButtonEnabled(const platform::StateButton* button)
{
    // Both flags must be set, as enableButton sets them; null counts as disabled.
    return button && button->enabled() && button->mouseEnabled();
}

void ScreenUtils::buttonDispatch(const std::shared_ptr<platform::EventDispatcher>& target,
                                 const std::shared_ptr<platform::DisplayItem>& button, const std::string& eventName,
                                 bool bubbles, std::function<void()> callback, bool repeatAllowed)
{
    // A second call on a wired button adds nothing, so one click cannot send the event twice.
    if (!button || button->hasEventListener(platform::InputEvents::CLICK))
        return;
    // The id is known only after addEventListener returns, yet the listener needs it to remove
    // itself; the shared box, filled afterwards, carries it in.
    auto id = std::make_shared<platform::EventDispatcher::ListenerId>(0);
    std::weak_ptr<platform::EventDispatcher> weakTarget = target;
    std::weak_ptr<platform::DisplayItem> weakButton = button;
    *id = button->addEventListener(platform::InputEvents::CLICK, [=](platform::Event&) {
        // The listener may be the last thing holding these; keep them for the step.
        auto keepButton = weakButton.lock();
        if (callback)
            callback();
        // With the target gone the callback has still run, but no event is sent.
        if (auto sender = weakTarget.lock()) {
            platform::Event event(eventName, bubbles, true);
            sender->dispatchEvent(event);
        }
        // Unwired last, so a callback that calls buttonDispatch on this button again finds it
        // still wired and changes nothing.
        if (!repeatAllowed && keepButton)
            keepButton->removeEventListener(*id);
    });
}

} // namespace qv

/*
 * Reaches the model, the view and the popups through the controller's steps at each call and keeps
 * no copy, so a road gets what the controller holds at that moment. Calls on empty links end in a
 * log line rather than a crash.
 */
#include "controllers/RoadContext.h"

#include <set>
#include <string>

#include "controllers/IControllerSteps.h"
#include "controllers/IScreenEntry.h"
#include "platform/events/Event.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/QVView.h"

namespace qv {

QVModel* RoadContext::model() const { return _steps.model(); }

QVView* RoadContext::view() const { return _steps.view(); }

std::shared_ptr<PopupManager> RoadContext::popups() const
{
    auto* view = _steps.view();
    return view ? view->getPopupManager() : nullptr;
}

std::function<void()> RoadContext::closePopup() const
{
    // The popup manager is looked up when the step runs, not when it is made, so a button pressed
    // after the view has gone does nothing.
    return _life.guard([this] {
        if (PopupManager::exists())
            if (auto manager = popups())
                manager->removePopup();
    });
}

namespace {

std::set<std::string>& loggedUnanswered()
{
    // One set for the whole process, because unanswered() is static and has no context to keep it
    // in.
    static std::set<std::string> logged;
    return logged;
}

} // namespace

RoadContext::RoadContext(IControllerSteps& steps, const Services& services) : _steps(steps), _services(services)
{
    loggedUnanswered().clear();
}

void RoadContext::unanswered(std::string_view link, std::string_view call)
{
    // Link and call together form the key: one link with two different calls gives two log lines,
    // the same pair twice gives one.
    std::string key = std::string(link) + " " + std::string(call);
    if (loggedUnanswered().insert(key).second)
        Debug::msg("programming error: no road answers " + key);
}

void RoadContext::openThrough(IScreenEntry* link, std::string_view name, platform::Event& e)
{
    if (link)
        link->openScreen(e);
    else
        unanswered(name, e.type());
}

} // namespace qv

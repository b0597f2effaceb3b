/*
 * Handles the events of the messages screen and drives the view that is shown when they arrive.
 * The handlers keep no pointer to that view: they look it up through screen() and skip its steps
 * when another one is active. The loading event locks the screen under a loading popup, and the
 * loaded and sorted events undo both. An archive or a restore ends in confirm(), which puts up a
 * notice and leaves the screen locked and shaded.
 */
#include "controllers/MessagesRoad.h"

#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/QVController.h"
#include "controllers/RoadContext.h"
#include "model/QVModel.h"
#include "platform/shell/ScreenNavigator.h"
#include "testing/Debug.h"
#include "views/MessagesView2.h"
#include "views/QVView.h"

namespace qv {

using E = QVEvents;

MessagesRoad::MessagesRoad(RoadContext& roads) : _controller(roads.steps()) {}

const EventTable<MessagesRoad> MessagesRoad::EVENTS = {
    {E::EVENT_VIEW_MESSAGES_CREATION_COMPLETE, &MessagesRoad::onCreationComplete},
    {E::EVENT_VIEW_MESSAGES_INITIALIZED, &MessagesRoad::onInitialized},
    {E::EVENT_VIEW_MESSAGES_LOADING, &MessagesRoad::onLoading},
    {E::EVENT_VIEW_MESSAGES_LOADED, &MessagesRoad::onLoaded},
    {E::EVENT_VIEW_MESSAGES_SORTED, &MessagesRoad::onLoaded},
    {E::EVENT_VIEW_MESSAGES_ARCHIVED, &MessagesRoad::onArchived},
    {E::EVENT_VIEW_MESSAGES_RESTORED, &MessagesRoad::onRestored},
};

// Null stands both for no main view and for an active view of another type, so callers need one
// test.
std::shared_ptr<MessagesView2> MessagesRoad::screen(IControllerSteps& c)
{
    auto* view = c.view();
    return view ? view->activeViewAs<MessagesView2>() : nullptr;
}

void MessagesRoad::onOpen(platform::Event&)
{
    if (auto* view = _controller.view())
        view->viewNavigator()->pushScreen<MessagesView2>();
}

void MessagesRoad::onCreationComplete(platform::Event&)
{
    // The mailbox has no source of its own yet: made-up messages are shown
    // only where the developer switch asks for them, never as a family's own.
    auto* model = _controller.model();
    auto s = screen(_controller);
    if (!s)
        return;
    try {
        // A missing model counts as the switch being off.
        s->init(model && model->showDebugButton());
    } catch (const std::exception& e) {
        // A package without the screen's parts: back to the home, not stuck on a blank screen.
        Debug::msg(std::string("messages: the screen cannot be built: ") + e.what());
        // The main view cannot be null here, since screen() reached s through it.
        _controller.view()->removeCurrentView();
    }
}

void MessagesRoad::onInitialized(platform::Event&)
{
    if (auto s = screen(_controller))
        s->gotoMainMenu();
}

void MessagesRoad::onLoading(platform::Event&)
{
    if (auto s = screen(_controller))
        s->enable(false);
    _controller.roads().alerts().loading(true);
}

void MessagesRoad::onLoaded(platform::Event&)
{
    // Closed before the lookup, so that the popup goes even when the user has moved to another
    // screen.
    _controller.roads().alerts().loading(false);
    if (auto s = screen(_controller)) {
        s->enable(true);
        s->unshade();
    }
}

void MessagesRoad::confirm(IControllerSteps& c, std::string_view message)
{
    c.roads().alerts().loading(false);
    c.roads().alerts().mailArchiveRestore(std::string(message), nullptr, nullptr);
    // Within this class it is onLoaded() that lifts this lock and shade again.
    if (auto s = screen(c)) {
        s->enable(false);
        s->shade();
    }
}

void MessagesRoad::onArchived(platform::Event&) { confirm(_controller, UIMessages::ALERT_MAIL_ARCHIVED); }

void MessagesRoad::onRestored(platform::Event&) { confirm(_controller, UIMessages::ALERT_MAIL_RESTORED); }

} // namespace qv

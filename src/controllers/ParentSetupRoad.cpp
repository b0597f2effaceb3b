/*
 * Connects the parent area with the wizard that sets up new students. The setup-new event starts
 * the wizard through _area, and the wizard's "set up now?" question comes back as a yes or a no.
 * Yes marks the question as shown and sends the wizard its initialized event again, while no puts
 * the parent view back on screen. The road itself keeps no state between these events.
 */
#include "controllers/ParentSetupRoad.h"

#include <string>

#include "constants/QVEvents.h"
#include "controllers/QVController.h"
#include "controllers/RoadContext.h"
#include "controllers/SubscriptionSetupController.h"
#include "model/QVModel.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/events/Event.h"
#include "views/QVView.h"
#include "views/screens/SubscriptionsView.h"
#include "views/screens/parent/ParentView.h"

namespace qv {

namespace {

// Sent by the parent area and the set-up wizard; not in the shared table yet.
constexpr std::string_view EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW = "EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW";
constexpr std::string_view EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES =
    SubscriptionSetupController::EVENT_SETUP_NOW_YES;
constexpr std::string_view EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO =
    SubscriptionSetupController::EVENT_SETUP_NOW_NO;

} // namespace

const EventTable<ParentSetupRoad> ParentSetupRoad::EVENTS = {
    {EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW, &ParentSetupRoad::setupNew},
    {EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES, &ParentSetupRoad::setupYes},
    {EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO, &ParentSetupRoad::setupNo},
};

ParentSetupRoad::ParentSetupRoad(RoadContext& roads) : _controller(roads.steps()), _area(roads.steps()) {}

void ParentSetupRoad::setupNew(platform::Event&) { _area.startSetup(); }

void ParentSetupRoad::setupYes(platform::Event&)
{
    // The wizard asked already: it starts the set-up when it hears again that it is ready.
    auto accounts = _controller.model()->getStudentSubscriptionData();
    auto wizard = _controller.view()->getSubscriptionsView();
    // Without the accounts or an open wizard there is nothing to start, and the yes is dropped.
    if (!accounts || !wizard)
        return;
    // Has to come before the dispatch below, so that whoever handles the repeated event already
    // finds the question marked as shown.
    accounts->setShortcutDialogShown(true);
    platform::Event again(std::string(QVEvents::EVENT_VIEW_SUBSCRIPTION_INITIALIZED), true);
    wizard->dispatchEvent(again);
}

void ParentSetupRoad::setupNo(platform::Event&) { _controller.view()->addView<ParentView>(); }

} // namespace qv

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "constants/QVEvents.h"
#include "controllers/ControllerRoads.h"
#include "controllers/ControllersModule.h"
#include "controllers/QVController.h"

using namespace qv;

namespace {

// The relay is the union of the handler objects' tables.
std::vector<std::string_view> relayed()
{
    ControllersModule::registerWith();
    return QVController::screenEvents();
}

} // namespace

// Four parent-area names were wired on the view but missing from the old
// hand-kept relay list; derived from the tables they are relayed too.
TEST(ScreenEventTables, theRelayHasItsCountAndNoRepeats)
{
    const auto names = relayed();
    std::set<std::string_view> values(QVEvents::ALL_EVENTS.begin(), QVEvents::ALL_EVENTS.end());
    std::set<std::string_view> bubbled(names.begin(), names.end());
    EXPECT_EQ(names.size(), 308u);
    EXPECT_EQ(bubbled.size(), 308u);
    size_t outsideTable = 0;
    for (auto name : names)
        outsideTable += !values.count(name);
    // The four set-up names of the parent area, the area's return and the Wi-Fi-only switch's TOGGLE.
    EXPECT_EQ(outsideTable, 6u);
    for (std::string_view parent : {"TOGGLE", "EVENT_VIEW_PARENT_RETURNED",
                                    "EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW", "EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET",
                                    "EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES",
                                    "EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO"})
        EXPECT_TRUE(bubbled.count(parent)) << parent;
}

TEST(ScreenEventTables, exactlyTheTenDirectNamesAreLeftOutOfTheRelay)
{
    const auto names = relayed();
    std::set<std::string_view> bubbled(names.begin(), names.end());
    std::set<std::string_view> missing;
    for (auto value : QVEvents::ALL_EVENTS) {
        if (!bubbled.count(value))
            missing.insert(value);
    }
    const std::set<std::string_view> expected = {
        "EVENT_MODEL_APP_DEACTIVATE",        "EVENT_MODEL_BONUS_TIMER_COMPLETE",
        "EVENT_MODEL_BONUS_TIMER_UPDATE",    "EVENT_MODEL_COMM_ERROR",
        "EVENT_MODEL_CONNECTION_DETECTED",   "EVENT_MODEL_INITIALIZED",
        "EVENT_MODEL_WALLPAPER_CHANGE_FROM_SYNC", "EVENT_VIEW_LECTURE_NEXT_INPUT",
        "EVENT_VIEW_POPUP_REMOVED",          "EVENT_SUBSCRIPTION_SETUP_STUDENTS_SAVED"};
    EXPECT_EQ(missing, expected);
    EXPECT_TRUE(bubbled.count(QVEvents::EVENT_MODEL_SHOW_DEBUG_UPDATED));
}

TEST(ScreenEventTables, relayRoutingFragmentsSurviveInTheValues)
{
    int probnav = 0, popup = 0, menu = 0;
    for (std::string_view v : relayed()) {
        if (v.find("_PROBNAV_") != std::string_view::npos)
            ++probnav;
        else {
            popup += v.find("EVENT_VIEW_POPUP") != std::string_view::npos;
            menu += v.find("EVENT_VIEW_MENU_CONTROLLER") != std::string_view::npos;
        }
    }
    EXPECT_EQ(probnav, 20);
    EXPECT_EQ(popup, 6); // the removed-popup name is heard directly
    EXPECT_EQ(menu, 5);
}

// A road's rows: the lookup runs the member of the event's row, a row without
// a member is relayed but never wired, and an event off the table is not its own.
namespace {
struct TableRoad {
    using Rows = std::vector<EventRow<TableRoad, void (TableRoad::*)()>>;
    static const Rows EVENTS;
    std::vector<std::string> ran;
    void onOpen() { ran.push_back("open"); }
    void onClose() { ran.push_back("close"); }
};
const TableRoad::Rows TableRoad::EVENTS = {
    {"OPEN", &TableRoad::onOpen},
    {"SHOWN"},
    {"CLOSE", &TableRoad::onClose},
};
} // namespace

TEST(ScreenEventTables, aRoadsTableIsWiredRelayedAndLookedUp)
{
    TableRoad road;
    EXPECT_TRUE(runRow(road, TableRoad::EVENTS, "CLOSE"));
    EXPECT_TRUE(runRow(road, TableRoad::EVENTS, "SHOWN"));
    EXPECT_FALSE(runRow(road, TableRoad::EVENTS, "ELSE"));
    EXPECT_EQ(road.ran, std::vector<std::string>{"close"});
    EXPECT_EQ(wiredEvents(TableRoad::EVENTS), (std::vector<std::string_view>{"OPEN", "CLOSE"}));
    EXPECT_EQ(relayOnlyEvents(TableRoad::EVENTS), std::vector<std::string_view>{"SHOWN"});

    using Road = ControllerRoads::Road;
    const auto standInWired = ControllerRoads::events(Road::Gradebook);
    const auto standInRelayed = ControllerRoads::relayOnly(Road::Gradebook);
    ControllerRoads::ownRows(Road::Gradebook, TableRoad::EVENTS);
    EXPECT_EQ(ControllerRoads::events(Road::Gradebook), (std::vector<std::string_view>{"OPEN", "CLOSE"}));
    const auto names = QVController::screenEvents();
    EXPECT_NE(std::find(names.begin(), names.end(), "SHOWN"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), QVEvents::EVENT_VIEW_GRADEBOOK_OVERVIEW), names.end());
    ControllerRoads::own(Road::Gradebook, standInWired, standInRelayed);
}

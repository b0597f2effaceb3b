#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "constants/QVEvents.h"
#include "controllers/AllRoads.h"
#include "controllers/QVController.h"
#include "platform/events/Event.h"
#include "controllers/SubscriptionSetupController.h"

using namespace qv;

namespace {

// The relay is the union of the handler objects' tables.
std::vector<RelayedEvent> relayed()
{
    return QVController::screenEvents();
}

std::set<std::string_view> relayedNames()
{
    std::set<std::string_view> names;
    for (const auto& event : relayed())
        names.insert(event.name);
    return names;
}

// Every row of every relayed table: its event and its sender.
std::vector<RelayedEvent> everyRow()
{
    std::vector<RelayedEvent> rows;
    for (const auto& row : QVController::EVENTS)
        rows.push_back({row.event, row.sender});
    std::apply(
        [&](const auto&... slot) {
            auto add = [&](const auto& table) {
                for (const auto& row : table)
                    rows.push_back({row.event, row.sender});
            };
            (add(std::remove_cvref_t<decltype(*slot)>::EVENTS), ...);
        },
        QVController::Roads{});
    for (const auto& row : SubscriptionSetupController::EVENTS)
        rows.push_back({row.event, row.sender});
    for (const auto& row : SubscriptionSetupStudents::EVENTS)
        rows.push_back({row.event, row.sender});
    return rows;
}

} // namespace

// A name a road spells on its own (the parent area's set-up names, its
// return, the Wi-Fi-only switch) is in the shared table too.
TEST(ScreenEventTables, everyRowsNameIsInTheTableAndRelayedOnce)
{
    const std::set<std::string_view> values(QVEvents::ALL_EVENTS.begin(), QVEvents::ALL_EVENTS.end());
    const auto rows = everyRow();
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows)
        EXPECT_TRUE(values.count(row.name)) << row.name << " has a row but no place in ALL_EVENTS";
    const auto events = relayed();
    EXPECT_EQ(relayedNames().size(), events.size()) << "a name is relayed twice";
}

// The view manager hears an event from the sender its row names, so two rows
// of one name must name the same sender; a sample of each sender's events.
TEST(ScreenEventTables, aNamesRowsAgreeOnItsSender)
{
    std::map<std::string_view, EventSender> senders;
    for (const auto& row : everyRow()) {
        auto [it, fresh] = senders.emplace(row.name, row.sender);
        EXPECT_TRUE(fresh || it->second == row.sender) << row.name << " has rows of two senders";
    }
    const std::pair<std::string_view, EventSender> cases[] = {
        {QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT, EventSender::ProblemNavigator},
        {QVEvents::EVENT_VIEW_PROBNAV_FAUX_TEXT_CHANGE, EventSender::ProblemNavigator},
        {QVEvents::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD, EventSender::ProblemNavigator},
        {QVEvents::EVENT_VIEW_MENU_CONTROLLER_FLIPPED, EventSender::AnswerCard},
        {QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK, EventSender::Popups},
        {QVEvents::EVENT_VIEW_POPUP_HINT_NOTIFY_REMOVED, EventSender::Popups},
        {QVEvents::EVENT_VIEW_LESSON_NEXT_BUTTON, EventSender::Screens},
    };
    for (auto [name, sender] : cases) {
        ASSERT_TRUE(senders.count(name)) << name;
        EXPECT_EQ(senders[name], sender) << name;
    }
}

// Every name of the table is relayed, or heard directly from the model, the
// popup manager or the set-up wizard.
TEST(ScreenEventTables, everyNameIsRelayedOrOnTheListOfDirectNames)
{
    const auto bubbled = relayedNames();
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

// A road's rows: each row with a member is wired to it on the road (one
// that needs nothing of the event too), a row without a member is relayed
// but never wired, and the relay list is the rows of the roads' tables.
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
    {"TURNED", EventSender::AnswerCard},
};
} // namespace

TEST(ScreenEventTables, aRoadsTableIsWiredAndRelayed)
{
    TableRoad road;
    ControllerEventGroup group("table");
    wireRows(group, road, TableRoad::EVENTS);
    std::vector<std::string> wired;
    for (const auto& entry : group.entries())
        wired.push_back(entry.event);
    EXPECT_EQ(wired, (std::vector<std::string>{"OPEN", "CLOSE"}));
    platform::Event close("CLOSE");
    group.entries()[1].handler(close);
    EXPECT_EQ(road.ran, std::vector<std::string>{"close"});
    EXPECT_EQ(wiredEvents(TableRoad::EVENTS), (std::vector<std::string_view>{"OPEN", "CLOSE"}));
    EXPECT_EQ(relayOnlyEvents(TableRoad::EVENTS), (std::vector<std::string_view>{"SHOWN", "TURNED"}));

    const auto events = QVController::screenEvents();
    auto relayedAs = [&](std::string_view name) {
        auto it = std::find_if(events.begin(), events.end(), [&](const RelayedEvent& e) { return e.name == name; });
        return it == events.end() ? std::optional<EventSender>() : it->sender;
    };
    // A row without a member is relayed; the sender comes from the row.
    EXPECT_EQ(relayedAs(QVEvents::EVENT_VIEW_SCRATCHPAD_NEXT_PAPER), EventSender::Screens);
    EXPECT_EQ(relayedAs(QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT), EventSender::ProblemNavigator);
    EXPECT_EQ(relayedAs("SHOWN"), std::nullopt);
}

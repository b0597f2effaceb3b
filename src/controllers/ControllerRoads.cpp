#include "controllers/ControllerRoads.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "constants/QVEvents.h"
#include "controllers/LessonSelectionRoad.h"
#include "testing/Debug.h"

namespace qv {

namespace {

// Indexed by the Road value, so the order must match the enum: Road::Gradebook is 4 and finds
// "controller.gradebook". A road added in the middle of one list has to go to the same place in
// the other, and ROAD_COUNT must grow with them.
constexpr std::array<std::string_view, ControllerRoads::ROAD_COUNT> ROAD_NAMES = {
    "controller.setupWizard", "controller.studentLogin", "controller.studentHome",
    "controller.lessonSelection", "controller.gradebook", "controller.lesson",
    "controller.scratchpad", "controller.bonusRound", "controller.parentArea",
    "controller.lessonStart", "controller.lessonNavigation", "controller.ebook", "controller.messages",
    "controller.rewards", "controller.parentStudents", "controller.parentSetup", "controller.answer",
};

using E = QVEvents;


using RoadRows = std::vector<ControllerRoads::Row>;

// The stand-ins' tables: the roads not built yet log the wired names; the
// relay-only ones are their screens' events that nothing sends yet.
std::array<RoadRows, ControllerRoads::ROAD_COUNT> standInEvents()
{
    std::array<RoadRows, ControllerRoads::ROAD_COUNT> tables;
    return tables;
}

std::array<RoadRows, ControllerRoads::ROAD_COUNT>& roadEvents()
{
    static std::array<RoadRows, ControllerRoads::ROAD_COUNT> tables = standInEvents();
    return tables;
}

std::vector<std::string_view> namesOf(const RoadRows& rows, bool wired)
{
    std::vector<std::string_view> names;
    for (const auto& row : rows)
        if (row.wired == wired)
            names.push_back(row.event);
    return names;
}

// The keys notBuilt has already reported; they last until reset clears them.
std::set<std::string>& loggedOnce()
{
    static std::set<std::string> logged;
    return logged;
}

class NotBuiltRoad : public IControllerRoad {
public:
    explicit NotBuiltRoad(std::string_view name) : _name(name) {}
    void handleEvent(std::string_view event, platform::Event&) override
    {
        ControllerRoads::notBuilt(_name, event);
    }

private:
    std::string_view _name;
};

class NotBuiltDownloads : public IDownloadController {
public:
    void updateWifiDownloadsOnlySetting() override { ControllerRoads::notBuilt("controller.downloads", "wifiOnly"); }
    void prepareBackgroundDownloads() override { ControllerRoads::notBuilt("controller.downloads", "prepare"); }
    void closeWorker() override {}
};

class NotBuiltLessonScreen : public ILessonScreenControl {
public:
    void stopCurrentSound() override {}
    bool currentProblemIsProof() override { return false; }
    void setPopupAnswer() override {}
    // The one call a student can ask for without a lesson screen.
    void processShowScratchpad() override { ControllerRoads::notBuilt("controller.lessonScreen", "processShowScratchpad"); }
};

class NotBuiltSetupWizard : public ISubscriptionSetupFactory {
public:
    // Null tells the caller that there is no wizard to listen to, so the result must be checked
    // before use.
    std::shared_ptr<platform::EventDispatcher> create(QVModel*, QVView*) override { return nullptr; }
};

// One seam per road, named after it.
template <size_t... I>
std::array<Seam<IControllerRoad>, sizeof...(I)> seamsNamed(std::index_sequence<I...>)
{
    return {Seam<IControllerRoad>(std::string(ROAD_NAMES[I]))...};
}

} // namespace

// The value indexes the array unchecked, so it must be one of the enum's roads.
Seam<IControllerRoad>& ControllerRoads::road(Road which)
{
    static std::array<Seam<IControllerRoad>, ROAD_COUNT> seams = seamsNamed(std::make_index_sequence<ROAD_COUNT>{});
    return seams[static_cast<size_t>(which)];
}

std::string_view ControllerRoads::roadName(Road which) { return ROAD_NAMES[static_cast<size_t>(which)]; }

Seam<IDownloadController>& ControllerRoads::downloads()
{
    static Seam<IDownloadController> seam("controller.downloads");
    return seam;
}

Seam<ILessonScreenControl>& ControllerRoads::lessonScreen()
{
    static Seam<ILessonScreenControl> seam("controller.lessonScreen");
    return seam;
}

Seam<ISubscriptionSetupFactory>& ControllerRoads::setupWizard()
{
    static Seam<ISubscriptionSetupFactory> seam("controller.subscriptionSetup");
    return seam;
}

// Replaces the road's whole table rather than adding to it. Rows hold their event names as views,
// so the names must stay alive as long as the table does.
void ControllerRoads::own(Road which, std::vector<Row> rows) { roadEvents()[static_cast<size_t>(which)] = std::move(rows); }

void ControllerRoads::own(Road which, const std::vector<std::string_view>& wired,
                          const std::vector<std::string_view>& relayOnly)
{
    // The wired names come first, then the relayed ones. Their run stays empty, which makes run()
    // hand the wired events to handleEvent.
    RoadRows rows;
    for (std::string_view name : wired)
        rows.push_back({name, EventSender::Screens, true, {}});
    for (std::string_view name : relayOnly)
        rows.push_back({name, EventSender::Screens, false, {}});
    own(which, std::move(rows));
}

// Refers to the live table: a later own() for the same road changes what the caller sees and
// invalidates references to single rows.
const std::vector<ControllerRoads::Row>& ControllerRoads::rows(Road which)
{
    return roadEvents()[static_cast<size_t>(which)];
}

std::vector<std::string_view> ControllerRoads::events(Road which) { return namesOf(rows(which), true); }

std::vector<std::string_view> ControllerRoads::relayOnly(Road which) { return namesOf(rows(which), false); }

void ControllerRoads::run(Road which, const Row& row, platform::Event& e)
{
    // peek, not get: a tap on a screen whose road is not built must not throw.
    IControllerRoad* road = ControllerRoads::road(which).peek();
    if (!road) {
        notBuilt(roadName(which), row.event);
        return;
    }
    // The fallback by name is taken in two cases: the row has no member, or the member's owner is
    // not the object in the seam. An owner that is not ready for the row also returns true, so its
    // event is dropped here and does not reach handleEvent.
    if (!row.run || !row.run(*road, e))
        road->handleEvent(row.event, e);
}

void ControllerRoads::forward(Road which, std::string_view event, platform::Event& e)
{
    // peek, not get: a tap on a screen whose road is not built must not throw.
    if (IControllerRoad* road = ControllerRoads::road(which).peek()) {
        road->handleEvent(event, e);
        return;
    }
    notBuilt(roadName(which), event);
}

void ControllerRoads::notBuilt(std::string_view what, std::string_view event)
{
    std::string key = std::string(what) + " " + std::string(event);
    // insert reports true only for a new key, so repeated taps log one line. The key joins road
    // and event: the same event on two roads is logged once for each.
    if (loggedOnce().insert(key).second)
        Debug::msg("not built yet: " + key);
}

void ControllerRoads::fillNotBuilt()
{
    for (int i = 0; i < ROAD_COUNT; ++i) {
        auto which = static_cast<Road>(i);
        // Only empty seams are filled, so this may run before or after the real roads are put in,
        // and running it twice changes nothing.
        if (!road(which).peek())
            road(which).fillStandIn(std::make_shared<NotBuiltRoad>(roadName(which)));
    }
    if (!downloads().peek())
        downloads().fillStandIn(std::make_shared<NotBuiltDownloads>());
    if (!lessonScreen().peek())
        lessonScreen().fillStandIn(std::make_shared<NotBuiltLessonScreen>());
    if (!setupWizard().peek())
        setupWizard().fillStandIn(std::make_shared<NotBuiltSetupWizard>());
}

bool ControllerRoads::built(Road which)
{
    IControllerRoad* implementation = road(which).peek();
    return implementation && !dynamic_cast<NotBuiltRoad*>(implementation);
}

void ControllerRoads::reset()
{
    for (int i = 0; i < ROAD_COUNT; ++i)
        road(static_cast<Road>(i)).fill(nullptr);
    downloads().fill(nullptr);
    lessonScreen().fill(nullptr);
    setupWizard().fill(nullptr);
    // This seam belongs to another class and fillNotBuilt does not refill it, so after a reset it
    // stays empty until its own code fills it.
    LessonSelectionRoad::lessonDownloads().fill(nullptr);
    // Without this, a test would miss the log line for an event that an earlier test had already
    // reported.
    loggedOnce().clear();
}

} // namespace qv

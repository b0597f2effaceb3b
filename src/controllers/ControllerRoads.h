#pragma once

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/IDownloadController.h"
#include "controllers/ILessonScreenControl.h"
#include "controllers/ISubscriptionSetupFactory.h"
#include "utils/Seam.h"

namespace qv {

// The seams through which the controller reaches the roads that their own
// code serves. A road not built yet leaves its seam empty: its events are
// logged once each and the screen stays usable.
class ControllerRoads {
public:
    enum class Road {
        SetupWizard,
        StudentLogin,
        StudentHome,
        LessonSelection,
        Gradebook,
        Lesson,
        Scratchpad,
        BonusRound,
        ParentArea,
        // The lesson screen's opening, its players, the answer card and the
        // problem navigator's display steps.
        LessonStart,
        // Lecture questions, the arrows, solutions, the keypad and wallpapers.
        LessonNavigation,
        // The textbook: its host screen, saved reader data, Back and PDF.
        Ebook,
        // The messages screen.
        Messages,
        // The sticker book and the wallpaper chooser.
        Rewards,
        // The parent area's panels for this device's students.
        ParentStudents,
        // The set-up of new students from the parent area.
        ParentSetup,
        // The problem navigator's answers: submitted, graded, given up.
        Answer,
    };
    static constexpr int ROAD_COUNT = 17;

    ControllerRoads() = delete;

    static Seam<IControllerRoad>& road(Road which);
    static std::string_view roadName(Road which);
    static Seam<IDownloadController>& downloads();
    static Seam<ILessonScreenControl>& lessonScreen();
    static Seam<ISubscriptionSetupFactory>& setupWizard();

    // Runs a row's member on the road in the seam; false when the seam holds
    // another object than the table's owner (a stand-in, a test's fake).
    using RowRun = std::function<bool(IControllerRoad&, platform::Event&)>;
    // One row of a road's table as the controller wires it.
    struct Row {
        std::string_view event;
        EventSender sender = EventSender::Screens;
        // Wired rows have a listener; the others are relayed only.
        bool wired = false;
        // Empty on a wired row: the event goes to the road's handleEvent by name.
        RowRun run;
    };

    // The road's screen events: the controller wires each wired row to the
    // row's member on the road in the seam, and the view manager relays
    // every row. A road's module registers its table (ownRows); until then a
    // road owns the rows of its stand-in. Kept across reset.
    template <typename Rows>
    static void ownRows(Road which, const Rows& rows)
    {
        std::vector<Row> table;
        for (const auto& row : rows)
            table.push_back({row.event, row.sender, row.handler != nullptr, memberRun(row.handler)});
        own(which, std::move(table));
    }
    static void own(Road which, std::vector<Row> rows);
    // Names without members: the wired ones go to handleEvent by name.
    static void own(Road which, const std::vector<std::string_view>& wired,
                    const std::vector<std::string_view>& relayOnly = {});
    static const std::vector<Row>& rows(Road which);
    // The names of the wired rows and of the relayed-only ones.
    static std::vector<std::string_view> events(Road which);
    static std::vector<std::string_view> relayOnly(Road which);
    // The wired row's event on the road in the seam: its member, or the
    // road's handleEvent when the seam holds another object.
    static void run(Road which, const Row& row, platform::Event& e);

    // Hands the event to its road; an empty road logs one line per event name.
    static void forward(Road which, std::string_view event, platform::Event& e);
    // The logging stand-in of a road not built yet.
    static void notBuilt(std::string_view what, std::string_view event);
    // Fills every seam still empty with a stand-in that logs and does
    // nothing, so a road not built yet is a known state rather than a
    // wiring fault; a road's own code replaces its stand-in.
    static void fillNotBuilt();
    // The road has its own code, not the stand-in.
    static bool built(Road which);
    // Empties every seam (tests).
    static void reset();

private:
    template <typename Owner, typename... Args>
    static RowRun memberRun(void (Owner::*member)(Args...))
    {
        if (!member)
            return {};
        return [member](IControllerRoad& road, platform::Event& e) {
            auto* owner = dynamic_cast<Owner*>(&road);
            if (!owner)
                return false;
            if constexpr (std::is_base_of_v<IControllerRoad, Owner>)
                if (!owner->readyForRow())
                    return true;
            if constexpr (sizeof...(Args) == 0)
                (owner->*member)();
            else
                (owner->*member)(e);
            return true;
        };
    }
};

} // namespace qv

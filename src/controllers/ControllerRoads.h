#pragma once

#include <string_view>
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
        // problem navigator's answers.
        LessonStart,
        // Lecture questions, the arrows, solutions, the keypad and wallpapers.
        LessonNavigation,
        // The textbook: its host screen, saved reader data, Back and PDF.
        Ebook,
        // The messages screen.
        Messages,
        // The sticker book and the wallpaper chooser.
        Rewards,
    };
    static constexpr int ROAD_COUNT = 14;

    ControllerRoads() = delete;

    static Seam<IControllerRoad>& road(Road which);
    static std::string_view roadName(Road which);
    static Seam<IDownloadController>& downloads();
    static Seam<ILessonScreenControl>& lessonScreen();
    static Seam<ISubscriptionSetupFactory>& setupWizard();

    // The road's screen events: the controller wires each wired name to the
    // road's seam, and the view manager relays them and the relay-only ones.
    // A road's module registers its table (ownRows); until then a road owns
    // the names of its stand-in. Kept across reset.
    static void own(Road which, std::vector<std::string_view> wired, std::vector<std::string_view> relayOnly = {});
    template <typename Rows>
    static void ownRows(Road which, const Rows& rows)
    {
        own(which, wiredEvents(rows), relayOnlyEvents(rows));
    }
    static const std::vector<std::string_view>& events(Road which);
    static const std::vector<std::string_view>& relayOnly(Road which);

    // Hands the event to its road; an empty road logs one line per event name.
    static void forward(Road which, QVController& controller, std::string_view event, platform::Event& e);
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
};

} // namespace qv

// The guided tours read through to their ends as a parent and a student meet
// them on their first visits: Next tapped frame after frame, every note whole
// on the screen, every callout pointing at what its note explains, Next on
// no tile and not on the note, and each step passing the layout check.

#include <cmath>
#include <set>

#include "ParentAreaKit.h"
#include "TourReading.h"
#include "tutorials/ITutorialFrame.h"
#include "tutorials/TutorialConfig.h"
#include "tutorials/TutorialFrameConfig.h"
#include "tutorials/TutorialsConfig.h"

using namespace qv;
using namespace qv::lessonroadtest;
using namespace qv::parentareatest;
namespace tr = qv::controllertest::tourreading;

namespace {

class ToursE2E : public ParentAreaE2E {
protected:
    // What the frame on screen points at, or an empty rectangle for a plain note.
    using Target = std::function<platform::Rect(const TutorialFrameConfig&, const platform::Container& frame)>;

    static platform::Rect tileOf(const TutorialFrameConfig& f, const platform::Container&)
    {
        return tours().highlights() ? tr::highlighted(*tours().highlights(), f.getHighlight()) : platform::Rect{};
    }
    static platform::Rect openingOf(const TutorialFrameConfig& f, const platform::Container& frame)
    {
        const auto r = f.getInfoFrame();
        const auto a = frame.localToGlobal({r.x, r.y});
        const auto b = frame.localToGlobal({r.x + r.width, r.y + r.height});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    // Reads the open tour to its end; the faults of each frame, by its id.
    // check adds a frame's own faults.
    std::string readTour(const std::string& tourId, std::vector<std::string>& seen,
                         const std::function<std::string(const TutorialFrameConfig&, const platform::Container&)>&
                             check = nullptr)
    {
        std::string out;
        auto* tour = tours().config().getTutorial(tourId);
        if (!tour)
            return "no tour " + tourId + "\n";
        for (int guard = 0; guard < 20 && tours().isOpen(); ++guard) {
            if (!waitForTour())
                return out + "the tour stopped taking taps\n";
            pass(800); // the frame's fades and its arrow's turn end
            const auto* config = tour->currentFrame();
            auto frame = std::dynamic_pointer_cast<platform::Container>(tours().currentFrame());
            if (!config || !frame)
                return out + "no frame shown\n";
            seen.push_back(config->getID());
            std::string faults = tr::noteFaults(*frame, shell->stage().stageWidth(), shell->stage().stageHeight());
            if (config->getType() != "plain-text") {
                const auto target =
                    config->getType() == "rounded-box-arrow" ? openingOf(*config, *frame) : tileOf(*config, *frame);
                faults += target.isEmpty() ? "nothing to point at\n" : tr::pointingFaults(*frame, target);
            }
            faults += tr::buttonFaults(*tours().nextButton()->clip(), *frame, tours().highlights().get());
            if (check)
                faults += check(*config, *frame);
            if (!faults.empty())
                out += config->getID() + " \"" + config->getText() + "\":\n" + faults;
            const size_t shown = tours().shownFrames().size();
            tap(*tours().nextButton()->clip());
            settle([&] { return !tours().isOpen() || tours().shownFrames().size() > shown; }, 3000, 10);
        }
        return out;
    }
};

// The home page's tour, from its welcome to its last tile.
TEST_F(ToursE2E, theParentHomesTourShowsEveryNoteWholeBesideItsTile)
{
    startToSelector();
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    ASSERT_NO_FATAL_FAILURE(enterPassword("sample-parent"));
    ASSERT_NE(reachParentHome(false), nullptr) << tail();
    ASSERT_TRUE(waitForTour()) << tail();
    std::vector<std::string> seen;
    // Next stays where the parent found it at the first step.
    std::set<std::pair<long, long>> places;
    std::string where;
    auto place = [&](const TutorialFrameConfig& f, const platform::Container&) {
        const auto at = tours().nextButton()->clip()->localToGlobal({0, 0});
        places.insert({std::lround(at.x), std::lround(at.y)});
        where += " " + f.getID() + " (" + std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)) + ")";
        return std::string();
    };
    EXPECT_EQ(readTour("parent-home", seen, place), "");
    EXPECT_EQ(places.size(), 1u) << "Next stands in one place at every step:" << where;
    EXPECT_EQ(seen, (std::vector<std::string>{"ph-frame-1", "ph-frame-2", "ph-frame-3", "ph-frame-4", "ph-frame-5",
                                              "ph-frame-6"}));
    EXPECT_FALSE(tours().isOpen()) << "Next on the last frame ends the tour";
}

// A student's first home: its tour, from the welcome to the last tile.
TEST_F(ToursE2E, theStudentHomesTourShowsEveryNoteWholeBesideItsTile)
{
    startToSelector();
    ASSERT_TRUE(signInStudent(1, "apple", false)) << tail();
    ASSERT_TRUE(waitForTour()) << tail();
    std::vector<std::string> seen;
    EXPECT_EQ(readTour("student-home", seen), "");
    EXPECT_EQ(seen, (std::vector<std::string>{"sh-frame-1", "sh-frame-2", "sh-frame-3", "sh-frame-4", "sh-frame-5",
                                              "sh-frame-6", "sh-frame-7"}));
    EXPECT_FALSE(tours().isOpen());
}

// The settings' tour on the parent's first visit: each framed sheet's opening
// holds the settings its note explains, and the arrow points at it.
TEST_F(ToursE2E, theSettingsTourFramesWhatEachNoteExplains)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    auto choice = settingsChoice(home);
    ASSERT_NE(choice, nullptr);
    auto ann = choice->picker()->clip()->childByName("nametag0");
    ASSERT_NE(ann, nullptr);
    tap(*ann);
    ASSERT_TRUE(waitForTour(5000)) << tail();
    std::vector<std::string> seen;
    // The wallpapers' frame holds all three of their options.
    std::function<const platform::TextBox*(const platform::DisplayItem&, const std::string&)> textOf;
    textOf = [&](const platform::DisplayItem& item, const std::string& start) -> const platform::TextBox* {
        if (auto* box = dynamic_cast<const platform::TextBox*>(&item); box && box->text().rfind(start, 0) == 0)
            return box;
        if (const auto* c = item.asContainer())
            for (const auto& child : c->children())
                if (const auto* found = child ? textOf(*child, start) : nullptr)
                    return found;
        return nullptr;
    };
    auto wallpapers = [&](const TutorialFrameConfig& f, const platform::Container& frame) {
        if (f.getID() != "ps-frame-7")
            return std::string();
        std::string out;
        const auto opening = openingOf(f, frame);
        for (const char* option : {"Allow All Wallpapers", "Only Simple Wallpapers", "No Wallpapers"}) {
            const auto* box = textOf(shell->stage(), option);
            if (!box)
                out += std::string("no option ") + option + "\n";
            else if (!tr::inside(tr::inkOf(*box), opening))
                out += std::string("the frame cuts ") + option + "\n";
        }
        return out;
    };
    EXPECT_EQ(readTour("parent-settings", seen, wallpapers), "");
    EXPECT_EQ(seen, (std::vector<std::string>{"ps-frame-1", "ps-frame-2", "ps-frame-3", "ps-frame-4", "ps-frame-5",
                                              "ps-frame-6", "ps-frame-7", "ps-frame-10"}));
    EXPECT_FALSE(tours().isOpen());
}

} // namespace

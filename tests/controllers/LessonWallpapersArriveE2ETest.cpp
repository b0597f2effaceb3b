// The wallpapers still coming while Ann works on a problem of her lesson: the
// lesson's wallpaper button is off while they come, and switches on the
// moment the last one is on the device, on the problem she is on; it then
// opens the wallpaper chooser.

#include "ContentFiles.h"
#include "LessonRoadKit.h"
#include "downloading/FileOperations.h"
#include "components/ui/button/ToggleButton.h"
#include "model/valueobjects/UserPreference.h"
#include "views/WallpaperView.h"

namespace qv::lessonroadtest {
namespace {

class LessonWallpapersArriveE2E : public LessonRoadE2E {
protected:
    // A content host that keeps one wallpaper thumbnail back until the story
    // lets it go: the background downloads are still on the wallpapers when
    // the lesson opens, however long opening it takes.
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions o;
        o.contentGate = gate;
        return o;
    }
    void SetUp() override
    {
        // The held thumbnail's transfer waits on the story, not on the network.
        transferBound = FileOperations::TRANSFER_TIMEOUT_MS;
        FileOperations::TRANSFER_TIMEOUT_MS = 3600 * 1000;
        ASSERT_NO_FATAL_FAILURE(LessonRoadE2E::SetUp());
        ASSERT_TRUE(fs::exists(server->dir() / "content" / HELD));
    }
    void TearDown() override
    {
        gate->open();
        LessonRoadE2E::TearDown();
        FileOperations::TRANSFER_TIMEOUT_MS = transferBound;
    }
    static constexpr const char* HELD = "wallpaper/WP_SUNSET.T.jpg";
    const std::shared_ptr<courseserver::ContentGate> gate = std::make_shared<courseserver::ContentGate>(
        std::vector<std::string>{HELD});
    int64_t transferBound = 0;

    // The lesson's problem shown while the held thumbnail is still asked for.
    void expectTheWallpapersStillComing()
    {
        ASSERT_TRUE(settle([&] { return gate->waiting() > 0; }, 60000, 10)) << "the thumbnail is asked for";
        ASSERT_FALSE(model()->allWallPapersAvailable);
    }

    ToggleButton* wallpaperButton() const
    {
        auto* panel = lessonScreen() ? lessonScreen()->controlPanel() : nullptr;
        return panel ? panel->wallpapersButton() : nullptr;
    }
};

TEST_F(LessonWallpapersArriveE2E, theLessonsWallpaperButtonSwitchesOnWhenTheLastWallpaperArrives)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    // Past the lecture (whose button does not wait for the wallpapers) to a problem.
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(PRACTICE_A - 1)); // the grid lists the problems after the lecture
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PRACTICE_A));
    ToggleButton* button = wallpaperButton();
    ASSERT_NE(button, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectTheWallpapersStillComing());
    EXPECT_FALSE(button->enabled()) << "no wallpapers to choose from yet";
    const int item = selected();
    const auto player = lessonScreen()->currentPlayer();

    gate->open();
    ASSERT_TRUE(settle([&] { return model()->allWallPapersAvailable; }, 600000, 10)) << tail();
    EXPECT_TRUE(button->enabled()) << "on as the last wallpaper lands";
    EXPECT_EQ(selected(), item) << "on the same lesson item";
    EXPECT_EQ(lessonScreen()->currentPlayer(), player) << "without the next problem";

    pass(300);
    tap(*button->clip());
    pass(500);
    EXPECT_TRUE(lessonScreen()->layer("wallpaperViewContainer").visible());
    ASSERT_NE(lessonScreen()->wallpaperChooser(), nullptr) << "the chooser opens";
}

// The parent allows no wallpapers: their arrival leaves the button off.
TEST_F(LessonWallpapersArriveE2E, withNoWallpapersAllowedTheButtonStaysOffWhenTheyArrive)
{
    // The parent's choice as the server holds it; the device takes it at the next start.
    ASSERT_NO_FATAL_FAILURE(qv::testing::sqlRun(server->dir() / "server.db",
        "UPDATE subscription SET app_prefs = '%7B%22wpAllowed%22%3A%22none%22%7D' WHERE id = 201"));
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    // The home's closed wallpaper tile is its own road's to check: taken as seen here.
    qv::testing::LayoutCheck::reportOnce(shell->stage());
    ASSERT_NO_FATAL_FAILURE(openLessonOneFromTheBook());
    ASSERT_EQ(model()->getStudentSubscriptionData()->getLoggedInStudentPreferences().wallpapersAllowed(),
              UserPreference::WALLPAPER_ALLOW_NONE);
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(PRACTICE_A - 1));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PRACTICE_A));
    ToggleButton* button = wallpaperButton();
    ASSERT_NE(button, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectTheWallpapersStillComing());

    gate->open();
    ASSERT_TRUE(settle([&] { return model()->allWallPapersAvailable; }, 600000, 10)) << tail();
    pass(300);
    EXPECT_FALSE(button->enabled()) << "the parent allows none";
}

} // namespace
} // namespace qv::lessonroadtest

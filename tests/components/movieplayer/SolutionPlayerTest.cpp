/*
 * Movies are written to a temporary storage folder, loaded by name into a solution player and run
 * frame by frame against a real playback bar. The player reports its end and its load failures as
 * events, which the fixture counts on the stage. A load completes in the run loop, so tests go
 * through load(), which waits for a movie or a failure before any frame is counted. Dragging is
 * done with pointer input, so the scrubber, the bar and the movie are tested together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "components/movieplayer/NestedTimelineMovie.h"
#include "components/movieplayer/PlaybackControl.h"
#include "components/movieplayer/PlayerKit.h"
#include "components/movieplayer/SolutionPlayer.h"
#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "platform/movie/MovieWriter.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFolders.h"

using namespace qv;
using namespace qv::playerkit;
namespace fs = std::filesystem;

namespace {

// Stands in for the popup handlers that players reach through a static table, so that no popup is
// needed on this stage.
class QuietPopups : public IPlayerPopups {
public:
    void removePopup() override {}
    void removeSmallKeyboard() override {}
    void showKeyboardIcon(bool) override {}
};

struct SolutionFixture : StageFixture {
    fs::path dir;
    std::shared_ptr<platform::Clip> barClipItem = barClip();
    std::unique_ptr<PlaybackControl> bar;
    std::shared_ptr<SolutionPlayer> player = std::make_shared<SolutionPlayer>();
    // Both counters only grow during a test, so the expected values are totals since the fixture
    // was built.
    int finished = 0;
    int failed = 0;

    SolutionFixture()
    {
        BaseMoviePlayer::popups.fill(std::make_shared<QuietPopups>());
        std::random_device rd;
        // The random suffix keeps test processes running side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("qv-solution-" + std::to_string(rd()));
        fs::create_directories(dir / "storage");
        platform::Storage::setInstance(
            std::make_shared<platform::Storage>(platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"}));
        // 40 frames; a second solution of one frame over three scene clips of 10.
        platform::MovieWriter w;
        w.shape("bg").fill(0xFFFFFF).rect(0, 0, 500, 450);
        w.clip("Solution", 40).place("bg", "", 1);
        w.setRoot("Solution");
        write("s.movie", w.toBytes());
        platform::MovieWriter n;
        n.shape("bg").fill(0xFFFFFF).rect(0, 0, 500, 450);
        for (const char* scene : {"A", "B", "C"})
            n.clip(scene, 10).place("bg", "", 1);
        // A root of one frame makes its children play as scenes, here 3 times 10, or 30 frames in
        // all.
        auto& root = n.clip("Nested", 1);
        root.place("A", "", 1);
        root.place("B", "", 2);
        root.place("C", "", 3);
        n.setRoot("Nested");
        write("n.movie", n.toBytes());

        stage->addChild(player);
        barClipItem->moveTo(300, 500);
        stage->addChild(barClipItem);
        bar = std::make_unique<PlaybackControl>(barClipItem);
        player->setPlayerVisible(false);
        player->initControls(bar.get());
        stage->addEventListener(std::string(QVEvents::EVENT_VIEW_SPLAYER_FINISHED_PLAYING),
                                [this](platform::Event&) { ++finished; });
        stage->addEventListener(std::string(QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_SOLUTION),
                                [this](platform::Event&) { ++failed; });
    }
    ~SolutionFixture() override
    {
        // The movie goes first, while the popups and the storage it was loaded with are still set.
        // The folder goes last, and the error code keeps a failed removal from throwing out of the
        // destructor.
        player->unloadMovie();
        BaseMoviePlayer::popups.fill(nullptr);
        platform::Storage::setInstance(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load can read it. Binary mode keeps the bytes unchanged on every platform.
        std::ofstream(dir / "storage" / name, std::ios::binary) << bytes;
    }
    void load(const std::string& name)
    {
        player->loadMovie(name);
        // Waiting for either outcome lets a missing file end the wait too. A failed ASSERT leaves
        // only this helper, not the calling test.
        ASSERT_TRUE(loop.runUntil([&] { return player->mainMovie() != nullptr || failed > 0; }));
        stage->tick();
    }
};

} // namespace

TEST_F(SolutionFixture, playsToItsEndAndTellsItOncePerLoad)
{
    barClipItem->setVisible(false);
    player->setPlayerVisible(true);
    EXPECT_TRUE(barClipItem->visible()) << "showing the player shows the bar";
    load("s.movie");
    // 45 frames overrun the 40 of the movie, so a player that failed to stop or told its end twice
    // would show here.
    frame(45);
    EXPECT_EQ(player->mainMovie()->currentFrame(), 40);
    EXPECT_FALSE(player->mainMovie()->isPlaying());
    EXPECT_EQ(finished, 1);
    player->pause();
    player->resume();
    EXPECT_FALSE(player->mainMovie()->isPlaying()) << "complete: pause and resume do nothing";

    player->stopAndRewind();
    // The movie is started directly, so it reaches its last frame a second time within the same
    // load.
    player->mainMovie()->play();
    frame(45);
    EXPECT_EQ(finished, 1) << "not again before an unload";
    player->unloadMovie();
    load("s.movie");
    frame(45);
    EXPECT_EQ(finished, 2);
}

TEST_F(SolutionFixture, theMovieFollowsTheDraggedScrubberAndPlaysOnFromTheRelease)
{
    player->setPlayerVisible(true);
    load("s.movie");
    frame(3);
    auto scrub = bar->scrubber()->bounds(stage.get());
    // The scrubber is a 10 by 10 square drawn around its own origin, so adding 5 both ways grips
    // its middle.
    input.pointerDown({scrub.x + 5, scrub.y + 5});
    EXPECT_FALSE(player->mainMovie()->isPlaying());
    // The extra half frame keeps coordinate rounding away from a frame boundary. 20.5 of 40 is
    // 124.23 points along the track, x 206.58 in the bar and 506.58 on the stage.
    double x20 = barClipItem->localToGlobal({82.35 + 242.4 * 20.5 / 40, 14}).x;
    input.pointerMove({x20, scrub.y + 5});
    EXPECT_EQ(player->mainMovie()->currentFrame(), 20);
    // Far beyond the track, the scrubber is held at the right end.
    input.pointerMove({x20 + 1000, scrub.y + 5});
    EXPECT_EQ(player->mainMovie()->currentFrame(), 40) << "the right end of the drag is the last frame";
    // The drag returns to frame 20 before the release, so the movie has something left to play.
    // Having passed over frame 40 during the drag must not count as finishing.
    input.pointerMove({x20, scrub.y + 5});
    input.pointerUp({x20, scrub.y + 5});
    EXPECT_TRUE(player->mainMovie()->isPlaying());
    EXPECT_EQ(finished, 0);
}

TEST_F(SolutionFixture, aOneFrameSolutionPlaysItsChildrenAsScenes)
{
    player->setPlayerVisible(true);
    load("n.movie");
    frame(35);
    EXPECT_EQ(player->mainMovie()->currentScene().name, "Scene 3");
    EXPECT_EQ(finished, 1);
    // The cast proves that the nested adapter was chosen and gives access to the clip of the
    // current scene, whose first child is the background.
    auto* current = dynamic_cast<NestedTimelineMovie*>(player->mainMovie());
    ASSERT_TRUE(current);
    EXPECT_FALSE(current->currentMovie()->childAt(0)->visible()) << "each scene's background is hidden";

    load("missing.movie");
    EXPECT_EQ(failed, 1);
}

/*
 * Tutorial movies are played through a storage whose package folder is the real one in the source
 * tree, while whatever is written goes to a temporary folder. The player takes a rectangle and two
 * callbacks, one for the end and one for failure, which the fixture counts. Loading runs in the
 * loop, so each test step waits for a timeline or a failure before it checks anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "components/movieplayer/LecturePlayer.h"
#include "components/movieplayer/PlayerKit.h"
#include "components/movieplayer/TutorialPlayer.h"
#include "platform/display/Clip.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFolders.h"

using namespace qv;
using namespace qv::playerkit;
namespace fs = std::filesystem;

namespace {

struct TutorialFixture : StageFixture {
    fs::path dir;
    int played = 0;
    int failed = 0;
    std::shared_ptr<TutorialPlayer> tutorial;

    TutorialFixture()
    {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("qv-tutorial-" + std::to_string(rd()));
        // Without the variable, the package is looked for under the working directory, so the test
        // must then be started from the source root.
        const char* root = std::getenv("QV_SOURCE_DIR");
        platform::Storage::setInstance(std::make_shared<platform::Storage>(platform::StorageFolders{
            fs::path(root ? root : ".") / "package", dir / "storage", dir / "cache"}));
        tutorial = std::make_shared<TutorialPlayer>(platform::Rect{-10, -20, 960, 550}, [this] { ++played; },
                                                    [this] { ++failed; });
        stage->addChild(tutorial);
    }
    ~TutorialFixture() override
    {
        // Both callbacks point into this fixture, so the player is disposed of while the counters
        // still exist.
        tutorial->dispose();
        platform::Storage::setInstance(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

} // namespace

TEST_F(TutorialFixture, thePackagesTutorialPlaysOnceCentredAndFailuresAreTold)
{
    EXPECT_DOUBLE_EQ(tutorial->x(), -10);
    EXPECT_DOUBLE_EQ(tutorial->y(), -20);
    tutorial->play(LecturePlayer::BONUS_ROUND_TUTORIAL_PATH);
    // The second request comes before the first has loaded and must not lead to a second ending.
    tutorial->play(LecturePlayer::BONUS_ROUND_TUTORIAL_PATH);
    ASSERT_TRUE(loop.runUntil([&] { return tutorial->timeline() != nullptr || failed > 0; }));
    ASSERT_TRUE(tutorial->timeline()) << "the package holds the tutorial";
    // (960 - 800) / 2 is 80 and (550 - 450) / 2 is 50. The offsets are relative to the player, so
    // its own -10 and -20 do not enter.
    EXPECT_DOUBLE_EQ(tutorial->timeline()->x(), 80) << "its 800 by 450 stage is centred on the panel";
    EXPECT_DOUBLE_EQ(tutorial->timeline()->y(), 50);
    frame(80);
    EXPECT_EQ(played, 1) << "once, at its last frame";
    EXPECT_EQ(failed, 0);

    auto missing = std::make_shared<TutorialPlayer>(platform::Rect{0, 0, 960, 550}, [this] { ++played; },
                                                    [this] { ++failed; });
    missing->play("./package/bonusRoundTutorial/none.movie");
    // failed was just checked to be 0, so this wait can only end through the new player.
    ASSERT_TRUE(loop.runUntil([&] { return failed > 0; }));
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(missing->inited()) << "a failed play may be asked again";
}

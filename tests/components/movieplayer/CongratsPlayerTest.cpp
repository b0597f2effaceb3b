/*
 * Tests the player of congratulation movies: it lists a folder, picks a movie, titles it, plays it
 * and sends one completion event at the end. The player is a single shared instance that reads
 * through the shared storage, so each test sets up both and the fixture takes them down. Listing
 * and loading finish on the run loop, which is why the tests wait there before looking at the
 * movie. The cases differ mainly in whether a request comes before or after the listing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "components/movieplayer/CongratsPlayer.h"
#include "components/movieplayer/PlayerKit.h"
#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFolders.h"
#include "platform/text/TextBox.h"

using namespace qv;
using namespace qv::playerkit;
namespace fs = std::filesystem;

namespace {

fs::path repository()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return root ? fs::path(root) : fs::current_path();
}

// The package's congratulation movies, or a scratch package of our own.
struct CongratsFixture : StageFixture {
    // The random part of the name keeps test programs running at the same time out of each other's
    // files.
    fs::path dir;
    std::shared_ptr<platform::Container> layer = std::make_shared<platform::Container>();
    int completes = 0;

    CongratsFixture()
    {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("qv-congrats-" + std::to_string(rd()));
        fs::create_directories(dir / "package" / "broken");
        fs::create_directories(dir / "package" / "none");
        // Its name puts it in the listing, but its content can't be loaded, so the failure appears
        // only once it is picked.
        std::ofstream(dir / "package" / "broken" / "bad.swf") << "{ not a movie";
        std::ofstream(dir / "package" / "none" / "readme.txt") << "no movies";
        stage->addChild(layer);
    }
    ~CongratsFixture() override
    {
        // The player goes first, while its storage is still set, and the files go last. The
        // error_code form of remove_all reports a failure without throwing, which matters in a
        // destructor.
        CongratsPlayer::destroyInstance();
        platform::Storage::setInstance(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::shared_ptr<CongratsPlayer> make(const fs::path& package, const std::string& root = "package/congrats/")
    {
        // Storage has to be in place before getInstance: the listing starts without any further
        // call and reads the package folder given here.
        platform::Storage::setInstance(std::make_shared<platform::Storage>(
            platform::StorageFolders{package, dir / "storage", dir / "cache"}));
        CongratsPlayer::Settings settings;
        settings.root = root;
        auto player = CongratsPlayer::getInstance(settings);
        player->addEventListener(std::string(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE),
                                 [this](platform::Event&) { ++completes; });
        return player;
    }
    // Stops at the next completion or after the given number of frames, so a movie that never ends
    // fails the test instead of hanging it.
    void playToTheEnd(int frames = 120)
    {
        int before = completes;
        for (int i = 0; i < frames && completes == before; ++i)
            frame();
    }
};

} // namespace

TEST_F(CongratsFixture, aRequestBeforeTheListingPlaysTitledAndEndsWithItsEvent)
{
    auto player = make(repository() / "package");
    EXPECT_TRUE(player->playRandomMovie(3, true)) << "asked before the listing came";
    layer->addChild(player);
    ASSERT_TRUE(loop.runUntil([&] { return player->movie() != nullptr; }));
    EXPECT_EQ(player->movies()->size(), 2u);
    auto title = player->movie()->childAs<platform::TextBox>("txt_h2_r");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "You're done with Quiz 3");
    EXPECT_FALSE(title->selectable());
    EXPECT_DOUBLE_EQ(player->movie()->scaleX(), 1.2);
    EXPECT_DOUBLE_EQ(player->movie()->x(), -258);

    // The movie keeps playing; the flag alone switches the wording from Quiz to Lesson.
    EXPECT_TRUE(player->playRandomMovie(12, false)) << "a second request only changes the title";
    EXPECT_EQ(title->text(), "You're done with Lesson 12");
    int first = player->lastMovie();
    playToTheEnd();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(player->parent()) << "it left the screen before the event";

    // The player took itself off the layer at the end, so it has to be added again for the second
    // play.
    layer->addChild(player);
    player->playRandomMovie(4);
    ASSERT_TRUE(loop.runUntil([&] { return player->movie() != nullptr; }));
    // With two movies listed, ruling out the last one leaves just one choice, so this holds on
    // every run despite the random pick.
    EXPECT_NE(player->lastMovie(), first) << "never the same movie twice in a row";
    playToTheEnd();
    EXPECT_EQ(completes, 2);
}

TEST_F(CongratsFixture, aMovieThatCannotBePlayedStillEndsThePlay)
{
    auto player = make(dir / "package", "package/broken/");
    layer->addChild(player);
    EXPECT_TRUE(player->playRandomMovie(1));
    ASSERT_TRUE(loop.runUntil([&] { return completes > 0; }));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(player->parent());
}

TEST_F(CongratsFixture, aFolderWithoutMoviesShowsNothing)
{
    auto player = make(dir / "package", "package/none/");
    // Waiting for the listing makes the difference to the next test: the player now knows the
    // folder has no movie and refuses at once, so no completion event is owed.
    ASSERT_TRUE(loop.runUntil([&] { return player->movies().has_value(); }));
    EXPECT_FALSE(player->playRandomMovie(1));
    frame(10);
    EXPECT_EQ(completes, 0);
}

// Asked before the listing came, of a folder without a movie: the play
// still ends, or the greyed lesson would wait for its end for good.
TEST_F(CongratsFixture, aRequestBeforeAnEmptyListingStillEndsThePlay)
{
    auto player = make(dir / "package", "package/none/");
    layer->addChild(player);
    EXPECT_TRUE(player->playRandomMovie(1)) << "asked before the listing came";
    ASSERT_TRUE(loop.runUntil([&] { return completes > 0; }));
    EXPECT_EQ(completes, 1);
}

TEST_F(CongratsFixture, clearingTheLayerDuringAPlaySendsNothing)
{
    auto player = make(repository() / "package");
    layer->addChild(player);
    player->playRandomMovie(2);
    ASSERT_TRUE(loop.runUntil([&] { return player->movie() != nullptr; }));
    frame(10);
    // Removes the player from outside in the middle of a movie. The frames run afterwards would
    // bring out an event that was merely delayed.
    layer->removeChildren();
    EXPECT_FALSE(player->movie());
    frame(80);
    EXPECT_EQ(completes, 0);
}

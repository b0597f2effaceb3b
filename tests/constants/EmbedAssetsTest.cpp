/*
 * Checks the catalogue of embedded pictures, movies and sounds against the files in the
 * repository's package folder. The fixture points InstallFolders at that folder, and each entry
 * then creates a display object or a sound according to its kind. Further tests cover sharing of
 * decoded pixels, names put together at run time, playback on the simulated clock, movie sizes
 * before loading, and what happens when a file or the sound system is absent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "ScreenKit.h"
#include "constants/EmbedAssets.h"
#include "constants/EmbeddedMovie.h"
#include "constants/EmbeddedSound.h"
#include "constants/SystemConfig.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundSystem.h"
#include "utils/InstallFolders.h"

using namespace qv;
using namespace qv::platform;
namespace fs = std::filesystem;
using Kind = EmbeddedAsset::Kind;

namespace {

// Without QV_SOURCE_DIR the path is relative to the working directory, so the tests then have to
// start from the repository root.
fs::path repositoryPackage()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return fs::path(root ? root : ".") / "package";
}

// The install folders are shared through a seam, so the destructor empties it again. That also
// covers the test that swaps in a different folder halfway.
struct CatalogueTest : screenkit::StageFixture {
    CatalogueTest() { InstallFolders::seam().fill(InstallFolders::at(repositoryPackage())); }
    ~CatalogueTest() override { InstallFolders::seam().fill(nullptr); }
};

} // namespace

TEST_F(CatalogueTest, everyEntryMapsToAPackageFileThatLoads)
{
    // Sounds need a living SoundSystem to be playable. As a local it is destroyed before the
    // fixture's loop, which it was given.
    SoundSystem sounds(loop);
    std::set<std::string_view> names;
    int pictures = 0, movies = 0, feedback = 0;
    for (const EmbeddedAsset* entry : EmbedAssets::entries()) {
        SCOPED_TRACE(std::string(entry->name));
        // insert reports false in second when the name is already in the set, which exposes
        // duplicates that a lookup by name would hide.
        EXPECT_TRUE(names.insert(entry->name).second) << "named twice";
        EXPECT_TRUE(fs::is_regular_file(repositoryPackage() / entry->file)) << entry->file;
        // Each kind answers one of the two factory calls: pictures and movies give a display
        // object, sounds give a sound. For pictures and sounds the other call is checked to return
        // null.
        switch (entry->kind) {
        case Kind::Picture: {
            ++pictures;
            auto bitmap = std::dynamic_pointer_cast<Bitmap>(entry->newDisplay());
            // The ASSERT checks leave the whole test at once, which keeps the following lines from
            // using a null pointer.
            ASSERT_TRUE(bitmap);
            ASSERT_TRUE(bitmap->pixels());
            EXPECT_GT(bitmap->width(), 0);
            EXPECT_EQ(entry->newSound(), nullptr);
            break;
        }
        case Kind::Movie:
            ++movies;
            EXPECT_TRUE(entry->picture());
            EXPECT_TRUE(std::dynamic_pointer_cast<EmbeddedMovie>(entry->newDisplay()));
            break;
        case Kind::Sound: {
            ++feedback;
            auto sound = entry->newSound();
            ASSERT_TRUE(sound);
            EXPECT_TRUE(sound->isPlayable());
            EXPECT_GT(sound->length(), 200);
            EXPECT_EQ(entry->newDisplay(), nullptr);
            break;
        }
        }
        // Every entry but the gradebook header and the spoken feedback may be watched.
        EXPECT_EQ(entry->bindable, entry->kind != Kind::Sound && entry->name != "gbHeaderCls");
        EXPECT_TRUE(entry->name == "systemWallpaper" || entry->name.ends_with("Cls"));
        // Looking the name up must lead back to this same object, not to an equal copy.
        EXPECT_EQ(EmbedAssets::get(entry->name), entry);
    }
    // The three counts add up to the number of distinct names, 45 + 2 + 20 = 67; adding or
    // removing an asset means changing them here.
    EXPECT_EQ(names.size(), 67u);
    EXPECT_EQ(pictures, 45);
    EXPECT_EQ(movies, 2);
    EXPECT_EQ(feedback, 20);
    EXPECT_EQ(EmbedAssets::get("noSuchCls"), nullptr);
}

// Bitmaps of one picture share one decoded copy while any is kept; with the
// last gone (the login's wallpaper, megabytes) the copy goes too.
TEST_F(CatalogueTest, aPictureIsDecodedOnceWhileShownAndNotKeptAfter)
{
    const EmbeddedAsset* wallpaper = EmbedAssets::get("systemWallpaper");
    ASSERT_NE(wallpaper, nullptr);
    auto first = std::dynamic_pointer_cast<Bitmap>(wallpaper->newDisplay());
    auto second = std::dynamic_pointer_cast<Bitmap>(wallpaper->newDisplay());
    ASSERT_TRUE(first && second && first->pixels());
    // Equal pointers show that both bitmaps use one buffer, not two with the same content.
    EXPECT_EQ(first->pixels(), second->pixels());
    // A weak pointer observes the buffer without keeping it alive; a shared one would make the
    // final expiry check fail.
    std::weak_ptr<PixelBuffer> decoded = first->pixels();
    first.reset();
    EXPECT_FALSE(decoded.expired()) << "the second bitmap still shows it";
    second.reset();
    EXPECT_TRUE(decoded.expired());
    // After the buffer has been released, a new bitmap has to decode the picture again and not
    // find a dead cache entry.
    auto again = std::dynamic_pointer_cast<Bitmap>(wallpaper->newDisplay());
    ASSERT_TRUE(again && again->pixels());
    EXPECT_GT(again->pixels()->width(), 0);
}

TEST_F(CatalogueTest, theSpokenFeedbackNamesBuiltAtRunTimeResolveToSounds)
{
    // This local struct hides the file's Kind alias inside the test, which is why the asset kind
    // is written out in full below.
    struct Kind {
        std::string prefix;
        int count;
    } kinds[] = {{"correct", SystemConfig::MAXCORRECT},
                 {"wrong1", SystemConfig::MAXWRONGWITHCHANCE},
                 {"wrong2", SystemConfig::MAXWRONGNOCHANCE},
                 {"wrong3", SystemConfig::MAXWRONGVIEWSOLUTION}};
    for (const auto& k : kinds) {
        // Numbering starts at 1 and goes one past the count, so the loop also proves that the
        // count is not too small. Prefix "wrong2" with n = 1 gives "wrong21Cls", the first variant
        // of the second group.
        for (int n = 1; n <= k.count + 1; ++n) {
            const std::string name = k.prefix + std::to_string(n) + "Cls";
            SCOPED_TRACE(name);
            const EmbeddedAsset* entry = EmbedAssets::get(name);
            if (n > k.count) {
                EXPECT_EQ(entry, nullptr); // no variant beyond the count
                continue;
            }
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->kind, EmbeddedAsset::Kind::Sound);
        }
    }
}

TEST_F(CatalogueTest, aFeedbackSoundPlaysToItsEndOnTheClock)
{
    SoundSystem sounds(loop);
    auto sound = EmbedAssets::correct3Cls.newSound();
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    bool complete = false;
    channel->addEventListener(MediaEvents::SOUND_COMPLETE, [&](Event&) { complete = true; });
    // Moving the clock by the sound's length plus 10 passes its end without real waiting; the
    // completion event has to fire during this call.
    loop.advance(static_cast<int64_t>(sound->length()) + 10);
    EXPECT_TRUE(complete);
}

TEST_F(CatalogueTest, theTwoMoviesReportTheirDesignSizesBeforeTheyLoad)
{
    struct Case {
        const EmbeddedAsset& entry;
        double width, height;
    } cases[] = {{EmbedAssets::bgImageCls, 960, 600}, {EmbedAssets::bgGradebookCls, 856.7, 542.95}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry.name));
        auto movie = std::dynamic_pointer_cast<EmbeddedMovie>(c.entry.newDisplay());
        ASSERT_TRUE(movie);
        // The design size must be available while the movie is still unloaded, since layout may
        // ask for it early. Adding the movie to the stage triggers the load, and the size must not
        // shift when the two children appear.
        EXPECT_FALSE(movie->isLoaded());
        EXPECT_NEAR(movie->width(), c.width, 1e-9);
        EXPECT_NEAR(movie->height(), c.height, 1e-9);
        stage->addChild(movie);
        EXPECT_TRUE(movie->isLoaded());
        EXPECT_EQ(movie->numChildren(), 2);
        EXPECT_NEAR(movie->width(), c.width, 1e-9);
        EXPECT_NEAR(movie->height(), c.height, 1e-9);
    }
}

TEST_F(CatalogueTest, aMissingSoundPlaysNothingLogsOneLineAndRaisesNothing)
{
    const fs::path empty = fs::temp_directory_path() / ("embed-assets-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    // Replaces the fixture's package with an empty folder, so that every asset file is missing.
    InstallFolders::seam().fill(InstallFolders::at(empty));
    int uncaught = 0;
    // Counts exceptions that escape into the loop, since a failure raised later would not surface
    // at the call itself.
    loop.setUncaughtErrorHandler([&](std::exception_ptr) { ++uncaught; });
    SoundSystem sounds(loop);

    auto sound = EmbedAssets::wrong21Cls.newSound();
    // A missing file still yields a sound object, so callers need not test for null here; it is
    // play that returns null, and the length is 0.
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->isPlayable());
    EXPECT_EQ(sound->play(), nullptr);
    EXPECT_EQ(sound->length(), 0);
    loop.advance(1000);
    EXPECT_EQ(uncaught, 0);
    // Several calls were made on the broken sound, yet exactly one line may be logged.
    EXPECT_EQ(screenkit::logLinesWith("EmbedAssets: wrong21Cls plays nothing"), 1);

    // A missing picture shows an empty bitmap, also with one line.
    auto picture = std::dynamic_pointer_cast<Bitmap>(EmbedAssets::correctIconCls.newDisplay());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels(), nullptr);
    EXPECT_EQ(screenkit::logLinesWith("EmbedAssets: correctIconCls shows nothing"), 1);
    fs::remove_all(empty);
}

// Uses plain TEST without the fixture, and creates no SoundSystem.
TEST(EmbedAssetsWithoutSound, aSoundWithoutASoundSystemPlaysNothing)
{
    // Lines logged by earlier tests are dropped so that the count below covers this test alone.
    Debug::clearBuffer();
    auto sound = EmbedAssets::correct1Cls.newSound();
    EXPECT_EQ(sound->play(), nullptr);
    EXPECT_EQ(screenkit::logLinesWith("EmbedAssets: correct1Cls plays nothing"), 1);
}

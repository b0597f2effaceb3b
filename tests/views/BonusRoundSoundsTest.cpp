/*
 * Holds the bonus round's sounds against the recordings in the package and follows the form's
 * opening music through time. The fixture points the install folder at the package directory and
 * runs a sound system on a hand-advanced loop. The first test looks up, times and starts each
 * sound of a table; the second puts a recording lookup in front of the real one, so that each
 * start of the music can be counted. Both replaced settings are shared by the process and are
 * cleared when the fixture goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ComponentsFixtures.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundSystem.h"
#include "utils/InstallFolders.h"
#include "utils/SFX.h"
#include "views/screens/components/bonusRound/BonusRoundForm.h"
#include "views/screens/components/bonusRound/BonusSound.h"

using namespace qv;

namespace {

namespace fs = std::filesystem;

fs::path repositoryPackage()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    // Without the variable the package is looked for under the working directory.
    return fs::path(root ? root : ".") / "package";
}

// The sound library as the program has it, noting every name asked for.
struct AskedSounds : SFX::SoundLookup {
    explicit AskedSounds(std::vector<std::string>& asked) : names(asked) {}
    std::shared_ptr<platform::Sound> find(const std::string& name, std::string& error) override
    {
        names.push_back(name);
        // Asks the system's sounds directly; going through soundLookup(), which this object fills,
        // would lead back here.
        return SFX::systemSounds()->find(name, error);
    }
    // The test's own list; this object only appends to it.
    std::vector<std::string>& names;
};

class BonusRoundSoundsTest : public ::testing::Test {
protected:
    BonusRoundSoundsTest() { InstallFolders::seam().fill(InstallFolders::at(repositoryPackage())); }
    ~BonusRoundSoundsTest() override
    {
        // Cleared in the destructor, so it happens after a failed assertion too, and while the
        // loop and the sound system still exist.
        SFX::soundLookup().fill(nullptr);
        InstallFolders::seam().fill(nullptr);
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    platform::SoundSystem sounds{loop};
};

struct Named {
    std::string stem; // the name, or its stem when numbered
    int count;        // 0: the name alone; n: stem1 .. stemN
    double ms;        // how long the show times it
};

TEST_F(BonusRoundSoundsTest, everySoundOfTheShowIsInThePackageAtTheLengthTheShowTimes)
{
    ASSERT_TRUE(sounds.mixerOpen()) << "the dummy driver opens a silent mixer";
    const std::vector<Named> table = {
        {"announcer", 2, 3000},         {"startMusic", 0, 3000},           {"superlongcrowdquiet2", 0, 15000},
        {"crowdlowbuild", 0, 15000},    {"superlongcrowdquiet3", 0, 15000}, {"_321showtime", 0, 4000},
        {"backgroundMusic", 0, 4000},   {"bonusCountDown", 0, 10000},      {"soldieryellshort", 0, 2000},
        {"clapstomp", 0, 2000},         {"carnwin4", 0, 2000},             {"tadamusic", 0, 2000},
        {"intro", 10, 4000},            {"bonus_correct", 27, 1200},       {"bonus_idle", 4, 1500},
        {"timesup", 0, 1500},           {"scorePrompt", 0, 1500},          {"blurp03", 0, 500},
        {"earn", 4, 1500},              {"compliment", 4, 1500},           {"ccue", 3, 1500},
    };
    BonusSound::usePackage();
    size_t named = 0;
    for (const Named& row : table) {
        // A count of 0 runs once with n = 0 and uses the bare stem; a count of 2 runs for 1 and 2.
        for (int n = row.count ? 1 : 0; n <= row.count; ++n) {
            const std::string name = row.count ? row.stem + std::to_string(n) : row.stem;
            SCOPED_TRACE(name);
            ++named;
            std::string error;
            auto sound = SFX::systemSounds()->find(name, error);
            ASSERT_TRUE(sound) << error;
            EXPECT_NEAR(sound->length(), row.ms, 20);
            // The usual length is asked for by name, apart from the recording's own length. Both
            // must agree with the table, or the show's timing would depend on whether the
            // recording is present.
            EXPECT_NEAR(BonusSound::usualLength(name), row.ms, 20) << "a missing file would be timed differently";
            auto channel = SFX::playSoundByClassName(name);
            EXPECT_TRUE(channel) << "plays through the shared sound player";
            if (channel) {
                channel->stop();
            }
        }
    }
    // The 21 rows expand to 68 names. A sound added to the show without a row here makes the
    // counts differ.
    EXPECT_EQ(named, BonusSound::names().size()) << "the show names no sound the table lacks";
}

TEST_F(BonusRoundSoundsTest, theStartMusicPlaysTwiceThroughAndThenStops)
{
    ASSERT_EQ(qv::testing::loadPackageClips("bonusRound.json"), "");
    std::vector<std::string> asked;
    SFX::soundLookup().fill(std::make_shared<AskedSounds>(asked));
    auto form = std::make_unique<BonusRoundForm>();
    for (const auto& name : BonusSound::names()) {
        EXPECT_TRUE(sounds.hasEmbedded(name)) << name << ": the form makes its recordings known";
    }
    // Starts are counted by lookups: playing the music again asks for its name again.
    auto times = [&] { return std::count(asked.begin(), asked.end(), "startMusic"); };
    form->start();
    EXPECT_EQ(times(), 1);
    EXPECT_EQ(form->musicPlaying(), "startMusic");
    loop.advance(2900);
    EXPECT_EQ(times(), 1) << "the first time through is not over";
    // Now at 3100, past the recording's end near 3000; the second run ends near 6000, before the
    // check at 6100.
    loop.advance(200);
    EXPECT_EQ(times(), 2) << "it ended and starts again";
    EXPECT_EQ(form->musicPlaying(), "startMusic");
    loop.advance(3000);
    EXPECT_EQ(times(), 2);
    EXPECT_EQ(form->musicPlaying(), "") << "after twice through the music is silent";
    loop.advance(5000);
    EXPECT_EQ(times(), 2) << "and stays so until the host's turn";
}

} // namespace

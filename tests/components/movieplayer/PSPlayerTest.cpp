/*
 * Tests the problem-set player, whose timeline is a sound: the movie stands on the current
 * problem's frame while the bar follows and seeks the audio. The fixture writes a small movie and
 * one second of silence to a scratch storage folder, fills the static hooks the player uses, and
 * wires a playback bar. A test usually calls start, which answers the player's load event as the
 * controller would, then acts through the bar or the player. Results are read from the events
 * collected on the stage, the sound position, the masks and the host's watermark.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "components/movieplayer/PSPlayer.h"
#include "components/movieplayer/PlaybackControl.h"
#include "components/movieplayer/PlayerKit.h"
#include "constants/QVEvents.h"
#include "constants/Tracker.h"
#include "model/PerformanceModel.h"
#include "platform/display/Clip.h"
#include "platform/media/SoundSystem.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MovieLoader.h"
#include "platform/movie/MovieWriter.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFolders.h"
#include "model/QVModel.h"

using namespace qv;
using namespace qv::playerkit;
namespace fs = std::filesystem;

namespace {

// One second of silence as 16-bit mono WAV at 22.05 kHz.
std::string wavSecond()
{
    const uint32_t rate = 22050, bytes = rate * 2;
    // Writes the lowest byte first, as WAV requires: le(44100, 4) gives 44 AC 00 00 in hex.
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char((v >> (8 * i)) & 0xFF);
        return s;
    };
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the headers plus 44100 of
    // samples. With one 16-bit channel a sample takes 2 bytes, hence the rate * 2 bytes per second
    // and the block size of 2.
    return "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) + le(rate * 2, 4) +
           le(2, 2) + le(16, 2) + "data" + le(bytes, 4) + std::string(bytes, '\0');
}

// Gives the player something to call; no test here looks at popups.
class QuietPopups : public IPlayerPopups {
public:
    void removePopup() override {}
    void removeSmallKeyboard() override {}
    void showKeyboardIcon(bool) override {}
};

// Lesson 12, problem 3; the notecard's watermark as a number.
class TestHost : public IPSPlayerHost {
public:
    // These answers have to fit the movie built in the fixture: the label selects frame 3, and the
    // prefix with the number matches the names L12_user3 and L12_hint3.
    std::string frameLabel() const override { return "problem3"; }
    std::string frameLabelNumber() const override { return "3"; }
    std::string lessonSpecificPrefix() const override { return "L12_"; }
    void setWatermark(bool correct) override { watermark = correct ? 1 : 0; }
    void hideWatermark() override { watermark = 2; }
    int visibleWatermark() const override { return watermark; }
    platform::DisplayItem* problemInputPanel() const override { return nullptr; }
    // 1 is correct, 0 is wrong and 2 is hidden, which is also the start value.
    int watermark = 2;
};

struct PSFixture : StageFixture {
    // Declared ahead of the player and so destroyed after it, as members go in reverse order.
    platform::SoundSystem sounds{loop};
    fs::path dir;
    platform::ClassLibrary classes;
    std::shared_ptr<TestHost> testHost = std::make_shared<TestHost>();
    std::shared_ptr<platform::Clip> barClipItem = barClip();
    std::unique_ptr<PlaybackControl> bar;
    std::shared_ptr<PSPlayer> player;
    std::vector<std::string> events;

    PSFixture()
    {
        // The hooks and the class library are set before the player is created, so it finds them
        // from its first call on.
        BaseMoviePlayer::popups.fill(std::make_shared<QuietPopups>());
        PSPlayer::host.fill(testHost);
        // A plain pointer to a member of this fixture; the destructor has to clear it or it would
        // dangle for the next test.
        QVModel::APP_DOMAIN = &classes;
        player = std::make_shared<PSPlayer>();
        std::random_device rd;
        dir = fs::temp_directory_path() / ("qv-ps-" + std::to_string(rd()));
        fs::create_directories(dir / "storage");
        platform::Storage::setInstance(
            std::make_shared<platform::Storage>(platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"}));
        platform::MovieWriter w;
        w.shape("bg").fill(0xFFFFFF).rect(0, 0, 500, 450);
        auto& root = w.clip("ProblemSet", 4);
        // Three children stand on one shape and differ by name, since the tests look them up by
        // name: the first two are hidden on the problem and the third is hidden in scratchpad
        // mode.
        root.place("bg", "questionbg", 1);
        root.place("bg", "puzzle1", 2);
        root.place("bg", "L12_user3", 3);
        root.label("problem1", 1);
        root.label("problem3", 3);
        w.setRoot("ProblemSet");
        w.clip("hint3").place("bg");
        // The hint is offered only if a class of this name is defined, so without the export the
        // hint event would not come.
        w.exportClass("L12_hint3", "hint3");
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything loads it.
        std::ofstream(dir / "storage" / "ps.movie", std::ios::binary) << w.toBytes();
        std::ofstream(dir / "storage" / "p3.wav", std::ios::binary) << wavSecond();

        stage->addChild(player);
        barClipItem->moveTo(300, 500);
        stage->addChild(barClipItem);
        bar = std::make_unique<PlaybackControl>(barClipItem, &PerformanceModel::getInstance());
        player->initControls(bar.get());
        for (auto name : {QVEvents::EVENT_VIEW_PS_PLAYER_LOAD_LESSON, QVEvents::EVENT_VIEW_LESSON_LOAD_PS_AUDIO,
                          QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO, QVEvents::EVENT_VIEW_PS_PLAYER_SHOW_HINT,
                          QVEvents::EVENT_VIEW_PS_PLAYER_HIDE, QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_PS_AUDIO})
            stage->addEventListener(std::string(name), [this](platform::Event& e) { events.push_back(e.type()); });
    }
    ~PSFixture() override
    {
        // Unloads while the host, the class library and the storage are still set. The steps after
        // it reset state shared by the whole program, including the two flags that single tests
        // switch on.
        player->unloadMovie();
        BaseMoviePlayer::popups.fill(nullptr);
        PSPlayer::host.fill(nullptr);
        QVModel::APP_DOMAIN = nullptr;
        platform::Storage::setInstance(nullptr);
        PerformanceModel::getInstance().setIsLowQualityMode(false);
        Tracker::showHintAnim = false;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Counts since the fixture was built, so a test that expects an event again has to look for 2
    // and not for 1.
    size_t count(std::string_view name) const { return std::count(events.begin(), events.end(), std::string(name)); }
    // Loads the movie and the audio as the controller would on the load event.
    void start()
    {
        // The order matters: the load event must have come before startAfterLoad, and the sound is
        // loaded after that. A failed ASSERT here returns from start alone, and the test itself
        // goes on.
        player->loadMovie("ps.movie");
        ASSERT_TRUE(loop.runUntil([&] { return count(QVEvents::EVENT_VIEW_PS_PLAYER_LOAD_LESSON) > 0; }));
        player->startAfterLoad();
        player->loadSound("p3.wav");
        ASSERT_TRUE(loop.runUntil([&] { return count(QVEvents::EVENT_VIEW_LESSON_LOAD_PS_AUDIO) > 0; }));
        stage->tick();
    }
    void pressTrack(double fraction)
    {
        auto b = barClipItem->childByName("ffBar")->bounds(stage.get());
        input.tap({b.x + b.width * fraction, b.y + b.height / 2});
    }
};

} // namespace

TEST_F(PSFixture, theMovieRestsOnTheProblemAndTheAudioIsTheTimeline)
{
    start();
    auto movie = player->getMainMC();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->currentFrame(), 3);
    EXPECT_FALSE(movie->isPlaying());
    EXPECT_FALSE(movie->childByName("questionbg")->visible());
    EXPECT_FALSE(movie->childByName("puzzle1")->visible());

    // The controller's answer to the end of the audio.
    stage->addEventListener(std::string(QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO),
                            [this](platform::Event&) { player->checkForHints(); });
    Tracker::showHintAnim = true;
    player->initialPlayProblemSound();
    EXPECT_TRUE(player->soundPlaying());
    EXPECT_FALSE(bar->paused());
    frame(12);
    // The track starts at 82.35 and is 242.4 long, so the scrubber has to be past 82.35 + 96.96 =
    // 179.31, which is 40% of the sound.
    EXPECT_GT(bar->scrubber()->x(), 82.35 + 242.4 * 0.4) << "the scrubber follows the audio";
    EXPECT_FALSE(movie->isPlaying()) << "the movie itself never plays";

    // With the 12 before, 26 frames are more than the sound's one second, so it has ended by now.
    frame(14);
    EXPECT_FALSE(player->soundPlaying());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_PS_PLAYER_SHOW_HINT), 1u) << "L12_hint3 is defined";
    EXPECT_FALSE(player->funcAfterSoundEnds());
    EXPECT_GE(count(QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO), 1u);
    player->resume();
    EXPECT_FALSE(player->soundPlaying()) << "resume after the end does nothing";
}

TEST_F(PSFixture, seeksOfTheTrackAndTheScrubberSetTheAudioPosition)
{
    start();
    bar->showHidePlayback();
    frame(14);
    pressTrack(0.5);
    EXPECT_TRUE(player->soundPlaying());
    // Positions are in milliseconds: half of the one-second sound is 500.
    EXPECT_NEAR(player->pausedPosition(), 500, 1);

    auto scrub = bar->scrubber()->bounds(stage.get());
    // Pressing the scrubber stops the sound, and the release sets the position. The move goes 2000
    // to the right and is held at the track's end, so the position is the full 1000.
    input.pointerDown({scrub.x + 5, scrub.y + 5});
    EXPECT_FALSE(player->soundPlaying());
    input.pointerMove({scrub.x + 2000, scrub.y + 5});
    input.pointerUp({scrub.x + 2000, scrub.y + 5});
    EXPECT_DOUBLE_EQ(player->pausedPosition(), 1000) << "a release at the end plays from the end itself";

    // Pause and resume continue from the position.
    player->stopAndRewind();
    // Started from the beginning again, so a position above 0 at the pause can only come from the
    // frames in between.
    player->initialPlayProblemSound();
    frame(6);
    player->pause();
    double at = player->pausedPosition();
    EXPECT_GT(at, 0);
    player->resume();
    EXPECT_TRUE(player->soundPlaying());
}

TEST_F(PSFixture, aHideOrTheTitleStripCancelsTheDelayedFullDisplay)
{
    start();
    player->showTitleOnly(true);
    // The mask on the loader is what tells the two displays apart: the title strip while it is
    // set, the full problem and the bar once it is gone.
    EXPECT_EQ(player->mainMovieLoader().mask().get(), &player->titleMask());
    auto b = player->titleMask().bounds(nullptr);
    EXPECT_EQ(b, (platform::Rect{0, -8, 205, 55}));
    EXPECT_FALSE(barClipItem->visible());

    player->hide();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_PS_PLAYER_HIDE), 1u);
    player->unhide();
    // Unhiding sends the load event a second time and leaves the full display for later, so there
    // is a delay in which another call can step in.
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_PS_PLAYER_LOAD_LESSON), 2u);
    EXPECT_TRUE(player->restorePending());
    player->hide();
    // Longer than the delay, so the mask could not still be set unless the second hide had
    // cancelled the restore.
    loop.advance(700);
    EXPECT_TRUE(player->mainMovieLoader().mask()) << "the hide cancelled the restore";
    EXPECT_FALSE(barClipItem->visible());

    player->unhide();
    player->showTitleOnly(true);
    loop.advance(700);
    EXPECT_TRUE(player->mainMovieLoader().mask()) << "title only cancelled it too";

    // In low quality mode the full display is back within 60 ms. This also shows that the restore
    // does take place when nothing cancels it.
    PerformanceModel::getInstance().setIsLowQualityMode(true);
    player->unhide();
    loop.advance(60);
    EXPECT_FALSE(player->mainMovieLoader().mask());
    EXPECT_TRUE(barClipItem->visible());
}

TEST_F(PSFixture, scratchpadModeGivesEverythingBackAsItWas)
{
    start();
    player->showTitleOnly(true);
    // Mask, watermark and bar are each put in a state other than the full display's, so leaving
    // scratchpad mode by simply showing everything would fail below.
    testHost->watermark = 0;
    barClipItem->setVisible(false);
    player->setToScratchpadMode(true);
    EXPECT_FALSE(player->getMainMC()->childByName("L12_user3")->visible());
    EXPECT_EQ(testHost->watermark, 2);
    EXPECT_FALSE(player->mainMovieLoader().mask());
    player->setToScratchpadMode(false);
    EXPECT_TRUE(player->getMainMC()->childByName("L12_user3")->visible());
    EXPECT_EQ(testHost->watermark, 0);
    EXPECT_EQ(player->mainMovieLoader().mask().get(), &player->titleMask());
    EXPECT_FALSE(barClipItem->visible());

    player->loadSound("p3.wav");
    // Set by hand so there is something to clear. The second load clears it at once, before its
    // file is known to be missing; the failure event comes later on the loop.
    player->setIsHintSound(true);
    player->loadSound("missing.wav");
    EXPECT_FALSE(player->isHintSound()) << "every load clears the flags";
    EXPECT_TRUE(player->funcAfterSoundEnds());
    ASSERT_TRUE(loop.runUntil([&] { return count(QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_PS_AUDIO) > 0; }));
}

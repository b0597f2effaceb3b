/*
 * Tests the movie player's base class together with the playback bar: seeking, hiding a
 * background, wiring the bar, dragging the scrubber and reporting failed loads. A small subclass
 * supplies the event names and takes a hand-made movie instead of a loaded one. Taps go through
 * the stage's pointer input to the bar, whose handlers act on the player and its movie. The
 * player's events are collected on the stage.
 */
#include <gtest/gtest.h>

#include <regex>

#include "components/movieplayer/BaseMoviePlayer.h"
#include "components/movieplayer/PlaybackControl.h"
#include "components/movieplayer/PlayerKit.h"
#include "components/movieplayer/TimeLineMovie.h"
#include "platform/display/Clip.h"
#include "platform/movie/MovieLoader.h"

using namespace qv;
using namespace qv::playerkit;
using platform::Clip;

namespace {

// Counts the removals, so a test can tell that one press ran its handler once.
class RecordingPopups : public IPlayerPopups {
public:
    void removePopup() override { ++removed; }
    void removeSmallKeyboard() override { ++keyboards; }
    void showKeyboardIcon(bool) override {}
    int removed = 0;
    int keyboards = 0;
};

// The base with names of its own and a movie put in by hand.
class TestPlayer : public BaseMoviePlayer {
public:
    void unloadMovie() override {}
    void stopSound() override {}
    void stopAndRewind() override {}
    // The clip goes into the loader first, as a loaded movie would sit there, and is then wrapped
    // as the main movie. The pointer is moved in the last step because addChild still needs it.
    void use(std::shared_ptr<Clip> root)
    {
        _mainMovieLoader->addChild(root);
        setMainMovie(TimeLineMovie::wrap(std::move(root)));
    }
    using BaseMoviePlayer::gotoFrameAndPlayStop;
    using BaseMoviePlayer::hideBackground;

protected:
    std::string_view movieLoaderCompleteEvent() const override { return "LOADED"; }
    std::string_view errorEvent() const override { return "FAILED"; }
};

struct PlayerFixture : StageFixture {
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    std::shared_ptr<Clip> barClipItem = barClip();
    std::unique_ptr<PlaybackControl> bar;
    std::shared_ptr<TestPlayer> player = std::make_shared<TestPlayer>();
    std::vector<std::string> events;

    PlayerFixture()
    {
        // The popups are held statically and outlive the fixture, so the destructor empties them;
        // otherwise the next test would start with this one's object.
        BaseMoviePlayer::popups.fill(popups);
        stage->addChild(player);
        barClipItem->moveTo(300, 500);
        stage->addChild(barClipItem);
        bar = std::make_unique<PlaybackControl>(barClipItem);
        for (const char* name : {"LOADED", "FAILED"})
            stage->addEventListener(name, [this](platform::Event& e) { events.push_back(e.type()); });
    }
    ~PlayerFixture() override { BaseMoviePlayer::popups.fill(nullptr); }

    // The nested movie of scenes of 20, 30 and 40 frames; scene 2 has a 500 x 450 background.
    std::shared_ptr<Clip> nestedMovie()
    {
        auto root = timelineClip(1);
        // Scenes count from the topmost child down: c, added last, is scene 1 with 20 frames, b is
        // scene 2 and a is scene 3. The middle child is scene 2 either way.
        auto a = timelineClip(40), b = timelineClip(30), c = timelineClip(20);
        b->addChild(rect(500, 450));
        root->addChild(a);
        root->addChild(b);
        root->addChild(c);
        return root;
    }
    // The fraction runs along the item's width, from 0 at its left edge to 1 at its right, at half
    // its height.
    void pressAt(const char* child, double fraction)
    {
        auto item = barClipItem->childByName(child);
        auto b = item->bounds(stage.get());
        input.tap({b.x + b.width * fraction, b.y + b.height / 2});
    }
};

} // namespace

TEST_F(PlayerFixture, aTapOnTheBarSeeksIntoTheRightSceneAndHidesItsBackground)
{
    auto root = nestedMovie();
    player->use(root);
    player->initControls(bar.get());
    auto* movie = player->mainMovie();
    auto background = std::dynamic_pointer_cast<Clip>(root->childAt(1))->childAt(0);

    // The movie has 90 frames: 0.405 * 90 = 36.45 gives frame 36, and less the 20 of scene 1 that
    // is frame 16 of scene 2.
    pressAt("ffBar", 0.405);
    EXPECT_EQ(movie->currentScene().name, "Scene 2");
    EXPECT_EQ(movie->currentFrame(), 16) << "movie-wide 36";
    EXPECT_TRUE(movie->isPlaying());
    EXPECT_FALSE(background->visible()) << "the scene changed";

    // 0.999 * 90 = 89.91 is cut to 89. At the other end 0.001 * 90 = 0.09 would be frame 0 and is
    // raised to 1.
    pressAt("ffBar", 0.999);
    EXPECT_EQ(PlaybackControl::getCurrentFrame(*movie), 89) << "a tap never reaches the last frame";
    bar->scrubber()->setX(300); // off the track's left end
    pressAt("ffBar", 0.001);
    EXPECT_EQ(PlaybackControl::getCurrentFrame(*movie), 1);
}

TEST_F(PlayerFixture, backgroundIsQuestionbgOrAnExact500By450BottomChild)
{
    struct Case {
        double w, h;
        bool named;
        bool hidden;
    };
    for (Case c : {Case{500, 450, false, true}, Case{500, 451, false, false}, Case{300, 200, true, true}}) {
        auto root = timelineClip(10);
        auto bg = rect(c.w, c.h);
        if (c.named)
            bg->setName("questionbg");
        // A second rectangle of the same size. In the unnamed cases it lies above the background,
        // in the named case beneath it, so the name has to win over a matching bottom child.
        root->addChild(rect(500, 450, 0x00FF00));
        root->addChildAt(bg, c.named ? 1 : 0);
        player->use(root);
        player->hideBackground();
        EXPECT_EQ(!bg->visible(), c.hidden) << c.w << "x" << c.h;
        root->removeChildren();
    }
}

TEST_F(PlayerFixture, barHandlersAreWiredOnceAndOnlyWhileVisible)
{
    auto root = timelineClip(100);
    player->use(root);
    player->setPlayerVisible(false);
    player->initControls(bar.get());
    pressAt("ffBar", 0.5);
    EXPECT_EQ(root->currentFrame(), 1) << "hidden when given the bar: nothing wired";

    // Several calls that could each wire the bar come in a row. With a handler attached twice, the
    // one press on pause below would toggle twice and leave the movie playing.
    player->enable(true);
    player->restore();
    player->setPlayerVisible(true);
    bar->showHidePlayback();
    pressAt("ffBar", 0.505);
    EXPECT_EQ(root->currentFrame(), 50);
    EXPECT_TRUE(root->isPlaying());
    // Read after the tap on the track, so that only the pause press is measured.
    int popupsBefore = popups->removed;
    pressAt("pauseButton", 0.5);
    EXPECT_FALSE(root->isPlaying()) << "one toggle, not two";
    EXPECT_EQ(popups->removed, popupsBefore + 1);

    pressAt("rewindButton", 0.5);
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_FALSE(root->isPlaying());

    player->hide(false);
    EXPECT_TRUE(player->isHidden());
    EXPECT_FALSE(player->visible());
    player->setVisible(false, true);
    EXPECT_TRUE(player->visible()) << "setVisible always shows";
}

TEST_F(PlayerFixture, aScrubberDragEndsOnAReleaseAnywhereThatReachesNoItem)
{
    auto root = timelineClip(100);
    player->use(root);
    player->initControls(bar.get());
    int itemReleases = 0;
    bar->scrubber()->addEventListener(platform::InputEvents::POINTER_UP, [&](platform::Event&) { ++itemReleases; });

    auto scrub = bar->scrubber()->bounds(stage.get());
    input.pointerDown({scrub.x + 5, scrub.y + 5});
    EXPECT_TRUE(player->dragging());
    input.pointerMove({scrub.x + 1000, scrub.y + 300});
    // The pointer went 1000 to the right, but x stops at the rectangle's right end, 324.75. The
    // 300 downwards has no effect, as y stays 14.
    EXPECT_NEAR(bar->scrubber()->x(), 82.35 + 242.4, 1e-9) << "kept in the drag rectangle";
    EXPECT_DOUBLE_EQ(bar->scrubber()->y(), 14);
    // Released over empty stage, so the drag can end only through a listener on the stage itself.
    // That listener must go with the drag, or it would react to later releases.
    input.pointerUp({650, 150});
    EXPECT_FALSE(player->dragging());
    EXPECT_EQ(itemReleases, 0) << "the scrubber never hears the release";
    EXPECT_FALSE(stage->hasEventListener(platform::InputEvents::POINTER_UP)) << "the stage listeners are gone";
}

TEST_F(PlayerFixture, aLoadThatFailsOrIsRefusedSendsTheErrorEvent)
{
    player->loadMovie("");
    // The event is there before the loop has run at all. The next case waits on the loop for its
    // event.
    EXPECT_EQ(events, (std::vector<std::string>{"FAILED"})) << "refused at once";
    events.clear();
    player->loadMovie("../outside.movie");
    ASSERT_TRUE(loop.runUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"FAILED"})) << "a name that leaves its folder";

    // The whole string has to match, so nothing may follow the digits.
    EXPECT_TRUE(std::regex_match(BaseMoviePlayer::getLocalSource("a/b"), std::regex(R"(a/b\?cbrk=\d{13,})")));
}

/*
 * Drives a small movie tick by tick and checks what its timeline does: which sounds start and
 * stop, when frame actions run and which children are there. The movie is written as text, parsed
 * and built into a library, and its root clip is put on a Stage; a test then moves the playhead
 * with the clip's own calls and lets stage.tick() carry the change out. Sounds end up in a
 * RecordingSink, whose list of plays the sound checks read. The expected frames and offsets follow
 * from lessonWriter, so a change there shifts them.
 */
#include <gtest/gtest.h>

#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"
#include "platform/movie/MovieTestUtil.h"
#include "platform/movie/MovieWriter.h"

using namespace qv::platform;
using namespace qv::platform::testing;

namespace {

// A 30-frame lesson at 10 fps in two scenes, with narration from frame 1.
MovieWriter lessonWriter()
{
    MovieWriter w;
    w.shape("dot").fill(0xFF0000).circle(0, 0, 4);
    w.soundData("narration", "narration-bytes");
    w.soundData("ding", "ding-bytes");
    auto& main = w.clip("Main", 30);
    main.frameRate = 10;
    main.label("start", 1);
    main.label("middle", 15);
    main.label("later", 24);
    main.scene("A", 1, 20);
    // Starts at frame 21 and is 10 frames long, so it covers 21 to 30.
    main.scene("B", 21, 10);
    main.place("dot", "dot");
    // Absent before frame 18, so the jump from 25 back to "middle" at 15 has to take it away
    // again.
    main.place("dot", "late").span(18, 30);
    main.streamSound("narration", 1);
    main.eventSound("ding", 5, 2);
    main.action(MovieAction::playSound(7, "ding"));
    main.action(MovieAction::dispatch(10, "arrived10"));
    main.action(MovieAction::stop(10));
    main.action(MovieAction::show(12, "dot", false));
    main.action(MovieAction::show(13, "dot", true));
    main.action(MovieAction::dispatch(20, "reached", true));
    main.action(MovieAction::gotoLabel(25, "middle", true));
    // The 2 counts within scene B, not from the start of the movie.
    main.action(MovieAction::gotoFrame(28, 2, false, "B"));
    w.setRoot("Main");
    return w;
}

struct MovieTimelineTest : ::testing::Test {
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::shared_ptr<MovieLibrary> lib;
    Stage stage;
    std::shared_ptr<Clip> root;

    void SetUp() override
    {
        auto parsed = MovieParser::parse(lessonWriter().toText(), "lesson.movie");
        ASSERT_TRUE(parsed) << parsed.error;
        std::string error;
        // The sink is handed to this library directly, so the fixture does not depend on the
        // shared one.
        lib = MovieLibrary::build(parsed.document, {}, "lesson.movie", &error, sink);
        ASSERT_TRUE(lib) << error;
        root = std::static_pointer_cast<Clip>(lib->createRoot());
        stage.addChild(root);
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            stage.tick();
    }
    std::vector<RecordingSink::Play> narration() const
    {
        std::vector<RecordingSink::Play> out;
        // The dings land in the same list, so they are left out by key: the movie's name, a # and
        // the sound's name.
        for (const auto& p : sink->plays)
            if (p.key == "lesson.movie#narration")
                out.push_back(p);
        return out;
    }
};

} // namespace

TEST_F(MovieTimelineTest, streamSoundFollowsThePlayhead)
{
    stage.tick(); // frame 1 is shown: the narration starts at its beginning
    ASSERT_EQ(narration().size(), 1u);
    EXPECT_EQ(narration()[0].offset, 0);
    ticks(3);
    EXPECT_EQ(root->currentFrame(), 4);
    EXPECT_EQ(narration().size(), 1u) << "playing on keeps the one sound going";

    root->gotoAndPlay(15);
    stage.tick();
    ASSERT_EQ(narration().size(), 2u);
    EXPECT_TRUE(narration()[0].stopped);
    EXPECT_FALSE(narration()[1].stopped);
    EXPECT_DOUBLE_EQ(narration()[1].offset, 1.4) << "(15 - 1) / 10 seconds in";

    root->stop();
    stage.tick();
    EXPECT_TRUE(narration()[1].stopped) << "a stop silences the stream";

    root->gotoAndStop(17);
    stage.tick();
    EXPECT_EQ(narration().size(), 2u) << "scrubbing stopped stays silent";

    root->play();
    stage.tick();
    EXPECT_EQ(root->currentFrame(), 18);
    ASSERT_EQ(narration().size(), 3u);
    // The tick after play() moves from frame 17 to 18, and (18 - 1) / 10 is 1.7 seconds.
    EXPECT_DOUBLE_EQ(narration()[2].offset, 1.7);

    root->gotoAndPlay("start");
    stage.tick();
    ASSERT_EQ(narration().size(), 4u);
    EXPECT_EQ(narration()[3].offset, 0);
    EXPECT_TRUE(narration()[2].stopped);
}

TEST_F(MovieTimelineTest, leavingTheStageSilencesAndComingBackResumes)
{
    ticks(3);
    ASSERT_EQ(sink->playing().size(), 1u);
    stage.removeChild(root.get());
    EXPECT_TRUE(sink->playing().empty());
    stage.addChild(root);
    stage.tick();
    ASSERT_EQ(narration().size(), 2u);
    // The clip left on frame 3 and the tick takes it to 4, so the sound resumes at (4 - 1) / 10 =
    // 0.3 seconds.
    EXPECT_DOUBLE_EQ(narration()[1].offset, 0.3);

    lib->stopSounds();
    EXPECT_TRUE(sink->playing().empty()) << "unloading stops what the movie plays";
}

TEST_F(MovieTimelineTest, frameActionsRunWhenThePlayheadArrives)
{
    int arrived10 = 0, reached = 0;
    root->addEventListener("arrived10", [&](Event&) { ++arrived10; });
    stage.addEventListener("reached", [&](Event& e) {
        ++reached;
        EXPECT_EQ(e.target(), root.get());
    });

    ticks(5); // frames 1..5
    // The narration begun on frame 1 and the ding of frame 5.
    ASSERT_EQ(sink->plays.size(), 2u);
    EXPECT_EQ(sink->plays[1].key, "lesson.movie#ding");
    EXPECT_EQ(sink->plays[1].loops, 2) << "the event sound of frame 5";
    ticks(2);
    ASSERT_EQ(sink->plays.size(), 3u);
    EXPECT_EQ(sink->plays[2].key, "lesson.movie#ding") << "the playSound action of frame 7";
    EXPECT_EQ(sink->plays[2].loops, 1);

    // Three of these ticks lead from frame 7 to 10; the other seven must neither move the playhead
    // nor run the dispatch of frame 10 again.
    ticks(10);
    EXPECT_EQ(root->currentFrame(), 10) << "the stop action holds the playhead";
    EXPECT_FALSE(root->isPlaying());
    EXPECT_EQ(arrived10, 1);
    EXPECT_TRUE(narration()[0].stopped);

    root->gotoAndStop(10);
    stage.tick();
    EXPECT_EQ(arrived10, 1) << "a goto to the frame it stands on is no arrival";

    root->gotoAndStop(12);
    stage.tick();
    EXPECT_FALSE(root->childByName("dot")->visible());
    // Frame 13 shows again what frame 12 hid.
    root->nextFrame();
    stage.tick();
    EXPECT_TRUE(root->childByName("dot")->visible());

    root->gotoAndPlay(20);
    stage.tick();
    EXPECT_EQ(reached, 1) << "the dispatch bubbles to the stage";
    // Frame 20 is the last one of scene A.
    EXPECT_EQ(root->currentScene().name, "A");

    ticks(5); // 21..25: frame 25 goes back to "middle"
    EXPECT_EQ(root->currentFrame(), 15) << "a goto moves the playhead at once";
    EXPECT_TRUE(root->childByName("late")) << "the new frame's children come with the next tick";
    stage.tick();
    EXPECT_EQ(root->currentFrame(), 15);
    EXPECT_EQ(root->childByName("late"), nullptr);
    EXPECT_TRUE(root->isPlaying());

    // Landing on 27 passes over frame 25, whose goto would send the playhead back to 15.
    root->gotoAndPlay(27);
    ticks(2); // 27, 28: frame 28 goes to frame 2 of scene B and stops
    EXPECT_EQ(root->currentScene().name, "B");
    EXPECT_EQ(root->currentFrame(), 2);
    // Scene B begins at 21, so its frame 2 is 21 + 2 - 1 = 22 counted over the whole movie.
    EXPECT_EQ(root->currentFrameMovieWide(), 22);
    EXPECT_FALSE(root->isPlaying());
}

TEST_F(MovieTimelineTest, childrenAddedByCodeStayAboveTimelineChildren)
{
    auto mine = std::make_shared<Container>();
    mine->setName("mine");
    // Added before the jump, so "late" arrives when this child is already there and has to be put
    // beneath it.
    root->addChild(mine);
    root->gotoAndStop(18); // "late" joins
    stage.tick();
    ASSERT_TRUE(root->childByName("late"));
    EXPECT_EQ(root->childAt(root->numChildren() - 1), mine);
}

TEST(MovieSoundRouting, soundsGoToTheSinkPluggedInWhenTheyStart)
{
    // As the application's clips are: built before the program plugs in its sink.
    auto parsed = MovieParser::parse(lessonWriter().toText(), "lesson.movie");
    std::string error;
    // No sink is given here, so the narration has to find the shared one when frame 1 starts it.
    auto lib = MovieLibrary::build(parsed.document, {}, "lesson.movie", &error);
    ASSERT_TRUE(lib) << error;
    auto sink = std::make_shared<RecordingSink>();
    MovieSoundSink::setShared(sink);
    Stage stage;
    stage.addChild(lib->createRoot());
    stage.tick();
    EXPECT_EQ(sink->playing().size(), 1u);

    // Clearing the shared place also keeps this sink from receiving the sounds of later tests.
    MovieSoundSink::setShared(nullptr);
    sink.reset(); // unplugged and gone: stopping what it played is no fault
    lib->stopSounds();
}

/*
 * Drives a real lecture player through the fixture's 60-frame movie and checks where it stops,
 * what it announces and how the bar moves it. The tests share one pattern: load, play until the
 * playhead rests or a frame limit is reached, act by tap, key or call, then compare frame number
 * and recorded events. Much of it turns on the last label met, which the player does not stop at
 * again until a drop on the bar or a rewind. Sound, a new lesson and a tutorial are added by the
 * tests that need them.
 */
#include <gtest/gtest.h>

#include "LectureKit.h"
#include "components/FauxTextInputs.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureQuestions.h"
#include "platform/media/SoundSystem.h"
#include "platform/display/Clip.h"

using namespace qv;
using namespace qv::lecturekit;
using platform::Clip;

namespace {

// Presses the track of the bar where a movie-wide frame of 60 lies.
void tapTrackAt(LectureFixture& f, int frame)
{
    auto track = f.barClip->childByName("ffBar");
    auto b = track->bounds(f.stage.get());
    // The half frame aims at the middle of a frame's stretch of the track, away from its edges:
    // frame 25 lies at 25.5 / 60, or 0.425 of the width. The 60 has to match the movie's length.
    f.input.tap({b.x + b.width * (frame + 0.5) / 60.0, b.y + b.height / 2});
}

} // namespace

TEST_F(LectureFixture, stopsAtEachQuestionLabelAndARightAnswerPlaysOn)
{
    loadLecture();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LECTURE_PLAYER_LOAD_LECTURE), 1u);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LECTURE_STARTED), 1u);
    auto bg = player->mainMovie()->getChildByName("questionbg");
    ASSERT_TRUE(bg);
    EXPECT_FALSE(bg->visible()) << "the content's background is not shown";

    playUntilStopped();
    EXPECT_EQ(frameNow(), 10);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED), 1u);
    auto question = player->getUserInput();
    ASSERT_TRUE(question);
    EXPECT_TRUE(player->mainMovie()->contains(question.get()));
    EXPECT_EQ(player->getLectureProblem()->problemID, "1");

    tapChild(*question->childByName("button2"));
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
    EXPECT_EQ(question->childAs<Clip>("answer1")->currentFrame(), 2);

    clear();
    // The question leaves with the next frame and not inside this call, so one frame has to pass
    // before the checks.
    player->resumePlayback();
    frame();
    EXPECT_FALSE(player->mainMovie()->contains(question.get())) << "the question clip goes on the next frame";
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE), 1u);

    // X has no question: the lecture plays through it and says the question is done.
    playUntilStopped();
    EXPECT_EQ(frameNow(), 30);
    // Counted since clear(): one for LP1's question and one for X, which has none.
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE), 2u);
    EXPECT_EQ(player->getLectureProblem()->problemID, "2") << "the label's number, not the configuration's";

    // Typed: 12 fills input 1, "three" fills input 2 and judges.
    auto* faux = LectureUtility::fauxTextInputs();
    ASSERT_TRUE(faux);
    // The lengths decide when an input is full: two characters for 12 and five for three.
    EXPECT_EQ(player->getLectureProblem()->cursorArray, (std::vector<int>{2, 5}));
    for (char c : std::string("12"))
        faux->processKeyChar(std::string(1, c));
    EXPECT_EQ(faux->getActiveIndex(), 1) << "a full input moves on";
    // The five letters of the last word count as one response, given when the final letter fills
    // the last input.
    int before = LectureUtility::responseCount();
    for (char c : std::string("three"))
        faux->processKeyChar(std::string(1, c));
    EXPECT_EQ(LectureUtility::responseCount(), before + 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());

    // LP3 names a type there is none of, LP4 a clip the lecture lacks: both play on.
    clear();
    // From 30 the lecture passes 40 and 45 without a stop and rests on its last frame. Counting
    // from clear() shows that neither label announced a problem.
    player->resumePlayback();
    playUntilStopped();
    EXPECT_EQ(frameNow(), 60);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED), 0u);
    EXPECT_TRUE(player->isLectureComplete());
}

TEST_F(LectureFixture, aTapPassesTheLastLabelMetWhileADropStopsThere)
{
    loadLecture();
    playUntilStopped();
    player->resumePlayback();
    // Resuming from the question at 10 passes X at 20 and stops at LP2.
    playUntilStopped();
    ASSERT_EQ(frameNow(), 30);
    bar->showHidePlayback();
    frame(12);

    tapTrackAt(*this, 25);
    EXPECT_EQ(frameNow(), 25);
    // From 25, 14 frames lead to 39 at most: far enough to pass LP2 at 30, and short of LP3 at 40.
    playUntilStopped(14);
    EXPECT_GT(frameNow(), 31) << "LP2 was the last label met";

    // Drag the scrubber to frame 30 and drop it: the lecture stops at LP2 again.
    auto scrub = bar->scrubber()->bounds(stage.get());
    input.pointerDown({scrub.x + 5, scrub.y + 5});
    // Aiming at 30.2 instead of 30 keeps rounding from falling back to frame 29: 82.35 + 242.4 *
    // 30.2 / 60 is about 204.36 in the bar's own coordinates, then converted to the stage's.
    double x30 = barClip->localToGlobal({82.35 + 242.4 * 30.2 / 60, 14}).x;
    input.pointerMove({x30, scrub.y + 5});
    EXPECT_EQ(PlaybackControl::getCurrentFrame(*player->mainMovie()), 30);
    input.pointerUp({x30, scrub.y + 5});
    frame(2);
    EXPECT_FALSE(player->mainMovie()->isPlaying()) << "idle until the restart";
    // The restart after a drop comes from the run loop a little later, so time has to move before
    // the lecture can play to the label.
    loop.advance(100);
    playUntilStopped(10);
    EXPECT_EQ(frameNow(), 30);
    EXPECT_TRUE(player->inQuestion());
}

TEST_F(LectureFixture, aPressOnTheScrubberWithoutAMoveKeepsThePlace)
{
    loadLecture();
    frame(5);
    int at = frameNow();
    auto scrub = bar->scrubber()->bounds(stage.get());
    input.tap({scrub.x + 5, scrub.y + 5});
    loop.advance(100);
    // If the press came at frame 6, the lecture stands at 5 after the wait and is playing.
    EXPECT_EQ(frameNow(), at - 1) << "played on from one frame before where it stood";
    EXPECT_TRUE(player->mainMovie()->isPlaying());
}

TEST_F(LectureFixture, hidingReplaysFromTheStartPastTheLastLabelAndRewindMeetsItAgain)
{
    loadLecture();
    playUntilStopped();
    ASSERT_EQ(frameNow(), 10);
    player->hide();
    EXPECT_FALSE(player->getUserInput()->parent()) << "the question went with the hide";
    // Clearing here makes the counts below show that unhide() announces the lecture anew, as a
    // first load does.
    clear();
    player->unhide();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LECTURE_PLAYER_LOAD_LECTURE), 1u);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LECTURE_STARTED), 1u);
    // Starting again at frame 1, 15 frames go past LP1 at 10 but not as far as X at 20.
    playUntilStopped(15);
    EXPECT_GT(frameNow(), 11) << "LP1 is passed";

    // Unlike hide and unhide, a rewind forgets the last label met, so LP1 stops the lecture again.
    player->stopAndRewind();
    EXPECT_EQ(frameNow(), 1);
    player->resumePlayback();
    playUntilStopped();
    EXPECT_EQ(frameNow(), 10);
}

TEST_F(LectureFixture, aLectureThatCannotBeReadSendsItsErrorEvent)
{
    player->loadMovie("lessons/missing.movie");
    ASSERT_TRUE(loop.runUntil([&] { return !events.empty(); }));
    // The whole list is compared, which also shows that no loaded or started event came with the
    // error.
    EXPECT_EQ(events, (std::vector<std::string>{std::string(QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE)}));
    write("lessons/broken.movie", "{ not a movie");
    // Without this the old error event would end the next wait at once.
    clear();
    player->loadMovie("lessons/broken.movie");
    ASSERT_TRUE(loop.runUntil([&] { return !events.empty(); }));
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE), 1u);
}

TEST_F(LectureFixture, debugAidsClampToTheMovie)
{
    loadLecture();
    player->debug_jumpToNearEnd();
    EXPECT_EQ(frameNow(), 1) << "60 frames: nothing 75 before the end";
    player->debug_gotoLabel("LP2");
    // The jump lands ahead of the label, not on it: 30 - 24 = 6, which is one second earlier at 24
    // frames per second.
    EXPECT_EQ(frameNow(), 6);
    auto labels = player->debug_getLabels();
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[2].label, "LP2");
    EXPECT_EQ(labels[2].frame, 30);
}

namespace {

// A lesson without any attempt yet.
class NewLessonQuestions : public LectureQuestions {
public:
    bool isNewLesson() const override { return true; }
};

} // namespace

TEST_F(LectureFixture, theResponseAudioBlocksTheBarUntilItHasPlayed)
{
    platform::SoundSystem sounds(loop);
    // Two seconds of silence, 16-bit mono at 22.05 kHz.
    const uint32_t rate = 22050, bytes = rate * 4;
    // Writes the lowest n bytes of v, lowest first, as WAV headers want them: le(22050, 4) gives
    // the bytes 22 56 00 00 in hexadecimal.
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char((v >> (8 * i)) & 0xFF);
        return s;
    };
    // The content is a WAV file despite the mp3 name, so loading has to go by the bytes. The first
    // size is 36 + bytes because it covers the header after its own field as well as the samples.
    write("audio/QV.PC.L000.CO.01.mp3", "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                                            le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" +
                                            le(bytes, 4) + std::string(bytes, '\0'));
    loadLecture();
    playUntilStopped();
    ASSERT_EQ(frameNow(), 10);
    tapChild(*player->getUserInput()->childByName("button2"));
    player->loadSound("audio/QV.PC.L000.CO.01.mp3");
    ASSERT_TRUE(loop.runUntil([&] { return count(QVEvents::EVENT_VIEW_LESSON_LOAD_LECTURE_AUDIO) > 0; }));
    EXPECT_TRUE(player->isFeedbackMode());
    EXPECT_TRUE(bar->blocked());

    bar->showHidePlayback();
    frame(12);
    // Pause, track and rewind are each tried while the response plays. A rewind that got through
    // would show as frame 1, and a track press as a frame near 40.
    tapChild(*bar->pauseBtn());
    tapTrackAt(*this, 40);
    tapChild(*bar->rewindBtn());
    EXPECT_EQ(frameNow(), 10) << "no press acts while the response plays";
    EXPECT_FALSE(player->mainMovie()->isPlaying());

    EXPECT_TRUE(player->isFeedbackMode());
    loop.advance(1600);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO), 1u);
    EXPECT_FALSE(player->isFeedbackMode());
    EXPECT_FALSE(bar->blocked());

    // A response that cannot be loaded must not leave the bar blocked, since no end of playback
    // would come to free it.
    player->loadSound("audio/missing.mp3");
    ASSERT_TRUE(loop.runUntil([&] { return count(QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE_AUDIO) > 0; }));
    EXPECT_FALSE(bar->blocked());
}

TEST_F(LectureFixture, theEndOfANewLessonsLectureIsToldOncePerLoad)
{
    LecturePlayer::questions.fill(std::make_shared<NewLessonQuestions>());
    // With no configuration left, no label stops the lecture and it plays straight to frame 60.
    configs.clear();
    loadLecture();
    playUntilStopped();
    EXPECT_EQ(frameNow(), 60);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_ENDED), 1u);
    player->pause();
    player->resume();
    EXPECT_FALSE(player->mainMovie()->isPlaying()) << "complete: pause and resume do nothing";

    // The second play reaches the end too, but the event was already sent for this load.
    player->stopAndRewind();
    player->resumePlayback();
    playUntilStopped();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_ENDED), 1u) << "not again before an unload";
    player->unloadMovie();
    loadLecture();
    playUntilStopped();
    // The events were not cleared, so 2 means exactly one more after the new load.
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_ENDED), 2u);
}

TEST_F(LectureFixture, aCustomQuestionAsksForNoKeypadAndATutorialNeverPlaysAHiddenLecture)
{
    // Set before the lecture reaches LP1; the fixture's lookup reads the map at that moment.
    configs["LP1"] = config(1, "MC_CUSTOM", "");
    loadLecture();
    playUntilStopped();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LECTURE_CUSTOM_CONTENT), 1u);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED), 0u);

    // A tutorial label: the bar goes while it plays; hiding the lecture ends it and keeps the lecture still.
    auto root = std::make_shared<Clip>(std::make_shared<platform::Timeline>(30));
    root->setName("tutorialRoot");
    player->mainMovie()->root().addChild(root);
    // The movie has no tutorial label, so one is put at 15, between LP1 at 10, where the lecture
    // waits, and X at 20. The cast is needed because timeline() gives const access.
    const_cast<platform::Timeline&>(*player->mainMovie()->root().timeline()).addLabel("BONUS_ROUND_TUTORIAL", 15);
    player->resumePlayback();
    playUntilStopped();
    ASSERT_EQ(frameNow(), 15);
    ASSERT_TRUE(player->tutorialPlayer());
    EXPECT_FALSE(barClip->visible());
    player->hide(false);
    EXPECT_FALSE(player->tutorialPlayer());
    EXPECT_TRUE(barClip->visible());
    // The frames after the hide would show a lecture that the end of the tutorial had set going
    // again.
    frame(5);
    EXPECT_FALSE(player->mainMovie()->isPlaying());
}

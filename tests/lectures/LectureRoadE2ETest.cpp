// The lecture road on the sample course, the whole program against the
// course server on loopback: Ann signs in and opens lesson 1 from the book,
// which downloads it; the lecture movie plays behind the lesson's playback
// bar, stops at its question labels, takes a typed and a chosen answer by
// taps, plays the response audio the download stored and goes on; the bar
// plays, pauses and seeks, and the narration the movie carries follows the
// playhead. The problem set and its solution play behind the same bar, and
// the course's last lesson ends with the course's video, downloaded by the
// program. Manual clock, SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "LessonRoadKit.h"
#include "CourseTables.h"
#include "GradeRules.h"
#include "SampleCourse.h"
#include "SampleMedia.h"
#include "ServerStore.h"
#include "components/movieplayer/CourseCongratsPlayer.h"
#include "components/movieplayer/IMainMovie.h"
#include "components/movieplayer/LecturePlayer.h"
#include "components/movieplayer/PlaybackControl.h"
#include "constants/Config.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "platform/events/ListenerScope.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/VideoPlayer.h"
#include "platform/movie/MediaSoundSink.h"
#include "platform/movie/MovieSoundSink.h"

namespace qv {
namespace {

using namespace lessonroadtest;
namespace fs = std::filesystem;

// The media layer's sink, as the program's start plugs it, with a note of
// every start it was asked for.
class NotingSink : public platform::MovieSoundSink {
public:
    explicit NotingSink(platform::SoundSystem& system) : media(system) {}
    Channel play(const std::shared_ptr<const platform::MovieSoundAsset>& sound, double startSeconds,
                 int loops) override
    {
        Channel c = media.play(sound, startSeconds, loops);
        starts.push_back({startSeconds, c});
        return c;
    }
    void stop(Channel channel) override { media.stop(channel); }
    bool isPlaying(Channel channel) const override { return media.isPlaying(channel); }

    struct Start {
        double offset;
        Channel channel;
    };
    platform::MediaSoundSink media;
    std::vector<Start> starts;
};

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Ann's lesson 1 with the movies' sound plugged in; the events the screens
// send that a case counts, heard on the stage.
class LectureRoad : public LessonWorkE2E {
protected:
    void SetUp() override
    {
        LessonWorkE2E::SetUp();
        if (HasFatalFailure())
            return;
        sink = std::make_shared<NotingSink>(*sounds);
        platform::MovieSoundSink::setShared(sink);
    }
    void TearDown() override
    {
        heard.clear();
        // Its channels stop while the sound system still lives.
        platform::MovieSoundSink::setShared(nullptr);
        sink.reset();
        LessonWorkE2E::TearDown();
    }
    // Lesson 1 comes down from the server with the book's tap.
    bool lessonOneOnTheDevice() const override { return false; }

    void hear(std::initializer_list<std::string_view> names)
    {
        for (auto name : names)
            heard.listen(shell->stage(), std::string(name), [this](platform::Event& e) { events.push_back(e.type()); });
    }
    size_t count(std::string_view name) const { return std::count(events.begin(), events.end(), std::string(name)); }
    LecturePlayer& player() const { return *dynamic_cast<LecturePlayer*>(lecture()); }
    IMainMovie& movie() const { return *player().mainMovie(); }
    int movieFrame() const { return PlaybackControl::getCurrentFrame(movie()); }
    PlaybackControl& bar() const { return *lessonScreen()->lessonViewUI()->playback(); }
    // The bar slid out by its tab, unless it is out.
    void showTheBar()
    {
        if (bar().isHidden()) {
            // The tab the student sees over the bar's toggle area.
            auto tab = bar().clip().childByName("showHideButton");
            ASSERT_NE(tab, nullptr);
            tap(*tab);
            pass(600);
        }
        ASSERT_FALSE(bar().isHidden());
    }
    // The response to the lecture's answer: the bar is held while it plays,
    // then the lecture plays on.
    void respond()
    {
        ASSERT_TRUE(settle([&] { return player().isFeedbackMode(); }, 5000, 10)) << "the response plays\n" << tail();
        EXPECT_TRUE(bar().blocked());
        ASSERT_TRUE(settle([&] { return count(QVEvents::EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO) > 0; },
                           10000, 10))
            << tail();
        EXPECT_FALSE(bar().blocked());
        ASSERT_TRUE(settle([&] { return movie().isPlaying(); }, 10000, 10)) << "the lecture plays on\n" << tail();
        pass(100);
    }
    // The lesson's file as the server holds it, and as the download stored it.
    void expectStoredAsServed(const std::string& file)
    {
        const std::string served = bytesOf(server->dir() / "content" / "PC" / file);
        ASSERT_FALSE(served.empty()) << file;
        EXPECT_EQ(bytesOf(dir / "storage" / file), served) << file;
    }

    std::shared_ptr<NotingSink> sink;
    platform::ListenerScope heard;
    std::vector<std::string> events;
};

TEST_F(LectureRoad, theSampleLectureStopsForItsQuestionsAndTheBarDrivesIt)
{
    ASSERT_TRUE(sounds->mixerOpen()) << "the dummy driver opens";
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_TRUE(lessonScreen()->usingLecturePlayer()) << "the lecture first: it was never viewed";
    hear({QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED, QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE,
          QVEvents::EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO});
    ASSERT_TRUE(settle([&] { return player().mainMovie() && movie().isPlaying(); }, 20000, 10)) << tail();
    pass(100);
    ASSERT_FALSE(sink->starts.empty()) << "the narration starts with the lecture";
    EXPECT_NE(sink->starts.back().channel, 0u) << "it plays from the bytes the movie carries";

    // Bar: slide it out, pause and play.
    ASSERT_NO_FATAL_FAILURE(showTheBar());
    tap(*bar().pauseBtn());
    EXPECT_FALSE(movie().isPlaying());
    pass(50);
    EXPECT_TRUE(bar().paused()) << "the bar shows the paused look";
    const double scrubAt = bar().scrubber()->x();
    pass(200);
    EXPECT_DOUBLE_EQ(bar().scrubber()->x(), scrubAt) << "the time stands while paused";
    tap(*bar().playBtn());
    EXPECT_TRUE(movie().isPlaying());
    pass(200);
    EXPECT_GT(bar().scrubber()->x(), scrubAt) << "the scrubber shows the time played";

    // LP1: a typed answer on the keypad that comes up with it.
    const auto& lesson = courseserver::SampleCourse::description().lessons.at(0);
    const int responses = LectureUtility::responseCount();
    ASSERT_NO_FATAL_FAILURE(waitForLectureQuestion());
    ASSERT_EQ(movie().currentFrameLabel(), "LP1");
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED), 1u);
    EXPECT_TRUE(lecture()->getLectureProblem()->needsKeyboard());
    ASSERT_NO_FATAL_FAILURE(screenshot("lecture-question.png"));
    ASSERT_NO_FATAL_FAILURE(typeOnKeypad(lesson.questions.at(0).answer.at(0)));
    ASSERT_EQ(LectureUtility::responseCount(), responses + 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
    ASSERT_NO_FATAL_FAILURE(respond());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE), 1u);
    events.clear();
    // The right response, by the name the lesson download stored it under.
    EXPECT_NE(Debug::getBuffer().find("lesson001/audio/QV.PC.L001.CO.01.mp3"), std::string::npos) << tail();
    ASSERT_NO_FATAL_FAILURE(expectStoredAsServed("lesson001/audio/QV.PC.L001.CO.01.mp3"));

    // LP2: a chosen answer by a tap.
    ASSERT_NO_FATAL_FAILURE(waitForLectureChoice());
    ASSERT_EQ(movie().currentFrameLabel(), "LP2");
    auto question = lecture()->getUserInput();
    ASSERT_TRUE(question);
    tap(*question->childByName(lesson.questions.at(1).answer.at(0)));
    ASSERT_EQ(LectureUtility::responseCount(), responses + 2);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
    ASSERT_NO_FATAL_FAILURE(respond());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE), 1u);
    EXPECT_TRUE(movie().isPlaying());

    // A tap on the track jumps back, before the lecture's end asks for the
    // assignment; the narration starts again at that frame's time.
    ASSERT_NO_FATAL_FAILURE(showTheBar());
    auto track = bar().clip().childByName("ffBar");
    ASSERT_NE(track, nullptr);
    const auto b = track->bounds(track->root());
    size_t before = sink->starts.size();
    tapAt({b.x + b.width * 0.25, b.y + b.height / 2});
    const int jumped = movieFrame();
    pass(20);
    ASSERT_GT(sink->starts.size(), before);
    EXPECT_NEAR(sink->starts.back().offset, (jumped - 1) / 24.0, 1.0 / 24 + 1e-9);
    EXPECT_NE(sink->starts.back().channel, 0u);
    EXPECT_GE(sounds->playingCount(), 1u);

    // A drag of the scrubber shows the frames stopped and plays on from the
    // drop, short of the second question's frame again.
    pass(120);
    constexpr double DRAG = 15;
    const auto scrub = bar().scrubber()->bounds(bar().scrubber()->root());
    const platform::Point from{scrub.x + scrub.width / 2, scrub.y + scrub.height / 2};
    shell->input().pointerDown(from);
    shell->input().pointerMove({from.x + DRAG, from.y});
    loop.pump();
    const int dropped = movieFrame();
    EXPECT_FALSE(movie().isPlaying());
    before = sink->starts.size();
    shell->input().pointerUp({from.x + DRAG, from.y});
    ASSERT_TRUE(settle([&] { return sink->starts.size() > before; }, 1000, 10)) << "the narration starts again";
    EXPECT_TRUE(movie().isPlaying());
    EXPECT_NEAR(sink->starts.back().offset, (dropped - 1) / 24.0, 2.0 / 24 + 1e-9) << "the narration at the drop";

    // Paused: the narration is silent.
    ASSERT_TRUE(movie().isPlaying());
    tap(*bar().pauseBtn());
    pass(50);
    EXPECT_FALSE(movie().isPlaying());
    EXPECT_FALSE(sink->isPlaying(sink->starts.back().channel));
    ASSERT_NO_FATAL_FAILURE(screenshot("lecture-player.png"));
    // Seen: the lecture is marked viewed on the device.
    EXPECT_TRUE(settle(
        [&] { return rows(dir / "storage" / "qv_PC.db", "SELECT vl FROM lssngrade WHERE lti = 'QV.PC.L001'") == "1"; },
        5000, 10));
}

TEST_F(LectureRoad, theSampleProblemSetAndSolutionPlayBehindTheBar)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    hear({QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO, QVEvents::EVENT_VIEW_SPLAYER_FINISHED_PLAYING});
    ASSERT_NO_FATAL_FAILURE(open(3, PROBLEM_1));
    auto* ps = lessonScreen()->getProblemSetPlayer();
    ASSERT_TRUE(ps->getMainMC());
    EXPECT_EQ(ps->getMainMC()->currentFrameLabel(), "problem1");
    EXPECT_GT(ps->psBytesLoaded(), 1);

    // The problem's sound, from the lesson download, plays to its end; the
    // movie stays on its problem.
    EXPECT_NE(Debug::getBuffer().find("loading SOUND source:lesson001/audio/QV.PC.L001.P01.mp3"), std::string::npos)
        << tail();
    ASSERT_NO_FATAL_FAILURE(expectStoredAsServed("lesson001/audio/QV.PC.L001.P01.mp3"));
    ASSERT_TRUE(settle([&] { return count(QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO) > 0; }, 5000, 10))
        << tail();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO), 1u);
    EXPECT_FALSE(ps->soundPlaying());
    EXPECT_EQ(ps->getMainMC()->currentFrameLabel(), "problem1") << "the movie stays on its problem";

    // The worked solution of the problem, from the card after a right answer.
    ASSERT_NO_FATAL_FAILURE(fill({"15"}));
    ASSERT_NO_FATAL_FAILURE(submit());
    ASSERT_EQ(current()->field_problems, "C");
    ASSERT_NO_FATAL_FAILURE(watchTheSolution());
    ASSERT_TRUE(settle([&] { return count(QVEvents::EVENT_VIEW_SPLAYER_FINISHED_PLAYING) > 0; }, 10000, 10))
        << tail();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SPLAYER_FINISHED_PLAYING), 1u);
    ASSERT_NO_FATAL_FAILURE(expectStoredAsServed("lesson001/QV.PC.L001.P01.swf"));
    EXPECT_TRUE(settle(
        [&] {
            return rows(dir / "storage" / "qv_PC.db", "SELECT solutions FROM lssngrade WHERE lti = 'QV.PC.L001'") ==
                   "--- V----";
        },
        5000, 10));
}

// The course's last lesson: the server holds Ann's other lessons and tests
// done (as her work on another device left them), and the course's video as
// the test puts it in the server's content. The program downloads the video
// after the sign-in; the last answer of lesson 1 completes the course.
class CourseVideo : public LessonWorkE2E {
protected:
    void SetUp() override
    {
        LessonWorkE2E::SetUp();
        if (HasFatalFailure())
            return;
        auto tables = courseserver::CourseTables::load(server->dir() / "tables");
        courseserver::ServerStore store(server->dir());
        const double stamp = store.maxGradeStamp() + 1;
        for (const auto* list : {&tables.lessons(), &tables.quizzes()})
            for (const auto& unit : *list) {
                if (!unit.isQuiz && unit.number == 1)
                    continue;
                auto grade = courseserver::GradeRules::newGrade(unit, 201, 11);
                grade.vl = unit.isQuiz ? 0 : 1;
                for (size_t i = 0; i < grade.problems.size(); ++i)
                    if (grade.problems[i] != ' ') {
                        courseserver::GradeRules::setMark(grade, i, 'C');
                    }
                courseserver::GradeRules::recount(grade);
                grade.lastmod = stamp;
                store.putGrade(grade);
            }
        heard.listen(shell->stage(), std::string(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE),
                     [this](platform::Event&) { ++completes; });
    }
    void TearDown() override
    {
        heard.clear();
        shown.reset();
        LessonWorkE2E::TearDown();
    }
    fs::path servedVideo() const { return server->dir() / "content" / "PC" / (Config::congratsFileName() + ".mp4"); }
    fs::path storedVideo() const { return dir / "storage" / Config::congratsFilePath(); }

    // Signed in, the course's video downloaded as the server holds it, and
    // every problem of lesson 1 answered right; the Bonus Round left for later.
    void finishTheCourse(bool videoServed = true)
    {
        ASSERT_NO_FATAL_FAILURE(annInLessonOne());
        if (videoServed) {
            ASSERT_TRUE(settle([&] { return bytesOf(storedVideo()) == bytesOf(servedVideo()); }, 60000, 10))
                << "the course's video is downloaded\n" << tail();
        }
        ASSERT_NO_FATAL_FAILURE(answer(0, PRACTICE_A, {"7"}));
        ASSERT_NO_FATAL_FAILURE(choose(1, PRACTICE_A + 1, 2));
        ASSERT_NO_FATAL_FAILURE(answer(2, PRACTICE_A + 2, {"3", "0"}));
        ASSERT_NO_FATAL_FAILURE(answer(3, PROBLEM_1, {"15"}));
        ASSERT_NO_FATAL_FAILURE(answer(4, PROBLEM_2, {"3", "-3"}));
        ASSERT_NO_FATAL_FAILURE(answer(5, PROBLEM_2 + 1, {"3", "4"}));
        ASSERT_NO_FATAL_FAILURE(choose(6, PROBLEM_2 + 2, 1));
        ASSERT_NO_FATAL_FAILURE(answerTheTimeProblem());
        ASSERT_EQ(localGrade(), "CCC CCCCC");
        ASSERT_NO_FATAL_FAILURE(declineTheBonusRound());
    }
    // The course's video on the lesson screen, or the one seen there last.
    std::shared_ptr<CourseCongratsPlayer> video()
    {
        if (auto screen = lessonScreen())
            for (const auto& child : screen->layer("congratsContainer").children())
                if (auto player = std::dynamic_pointer_cast<CourseCongratsPlayer>(child))
                    shown = player;
        return shown;
    }
    // The course's video on the lesson screen, its file opened.
    void untilTheVideoPlays()
    {
        ASSERT_TRUE(settle([&] { return video() && video()->parent() && video()->video(); }, 20000, 10)) << tail();
        ASSERT_TRUE(settle([&] { return video()->video()->isReady(); }, 20000, 10)) << tail();
    }
    std::shared_ptr<CourseCongratsPlayer> shown;

    platform::ListenerScope heard;
    int completes = 0;
};

TEST_F(CourseVideo, theSampleVideoPlaysToItsEventWithoutTheTextBeforeItsMoment)
{
    ASSERT_NO_FATAL_FAILURE(finishTheCourse());
    ASSERT_NO_FATAL_FAILURE(untilTheVideoPlays());
    EXPECT_EQ(video()->text(), "Congratulations,\nAnn,\nfor finishing " + Config::PRODUCT_NAME + "!");
    bool launchedSeen = false;
    ASSERT_TRUE(settle(
        [&] {
            launchedSeen = launchedSeen || video()->textLaunched();
            return completes > 0;
        },
        8000, 10))
        << tail();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(launchedSeen) << "the sample video lasts 2 s, the course's moment is 28 s";
    EXPECT_FALSE(video()->parent()) << "the video leaves the screen";
    ASSERT_NO_FATAL_FAILURE(untilTheChoices());
}

// A video longer than the course's moment (28 s): the text pops in at the
// moment, not before, and fades before the end.
TEST_F(CourseVideo, aLongerVideoShowsTheTextWhenItsMomentComes)
{
    constexpr int FPS = 2;
    std::vector<courseserver::Picture> frames;
    for (int f = 0; f < 31 * FPS; ++f)
        frames.push_back(courseserver::Picture::draw(160, 90, [](cairo_t*) {}));
    courseserver::SampleMedia::mp4(servedVideo(), frames, FPS);
    ASSERT_NO_FATAL_FAILURE(finishTheCourse());
    ASSERT_NO_FATAL_FAILURE(untilTheVideoPlays());
    auto* player = video()->video();
    ASSERT_TRUE(settle([&] { return player->playheadTime() >= 27; }, 40000, 10)) << tail();
    EXPECT_FALSE(video()->textLaunched()) << "not before the moment";
    ASSERT_TRUE(settle([&] { return video()->textLaunched(); }, 3000, 10)) << tail();
    EXPECT_GE(player->playheadTime(), 28);
    bool hiddenSeen = false;
    ASSERT_TRUE(settle(
        [&] {
            if (!hiddenSeen && video()->textHidden()) {
                hiddenSeen = true;
                EXPECT_GE(player->totalTime() - player->playheadTime(), 0);
                EXPECT_LE(player->totalTime() - player->playheadTime(), CourseCongratsPlayer::HIDE_TEXT_BEFORE_END);
            }
            return completes > 0;
        },
        8000, 10))
        << tail();
    EXPECT_TRUE(hiddenSeen) << "the text fades a second before the end";
    EXPECT_EQ(completes, 1);
    ASSERT_NO_FATAL_FAILURE(untilTheChoices());
}

// The server's video is no video: the play ends, the lesson goes on.
TEST_F(CourseVideo, aVideoThatCannotBePlayedEndsThePlay)
{
    std::ofstream(servedVideo(), std::ios::binary | std::ios::trunc) << "not a video";
    ASSERT_NO_FATAL_FAILURE(finishTheCourse());
    ASSERT_TRUE(settle([&] { return completes > 0; }, 8000, 10)) << tail();
    EXPECT_EQ(completes, 1);
    ASSERT_NO_FATAL_FAILURE(untilTheChoices());
}

// The server has no video for the course: nothing is played, the choices come.
TEST_F(CourseVideo, aCourseWithoutItsVideoGoesStraightToTheChoices)
{
    fs::remove(servedVideo());
    ASSERT_NO_FATAL_FAILURE(finishTheCourse(false));
    ASSERT_NO_FATAL_FAILURE(untilTheChoices());
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(fs::exists(storedVideo()));
    EXPECT_FALSE(video() && video()->parent()) << "no video on the screen";
}

TEST_F(CourseVideo, aVideoThatStopsMakingProgressEndsThePlayAfterTheBound)
{
    ASSERT_NO_FATAL_FAILURE(finishTheCourse());
    ASSERT_NO_FATAL_FAILURE(untilTheVideoPlays());
    int64_t lastReport = -1;
    heard.listen(*video()->video(), std::string(platform::MediaEvents::VIDEO_PLAYHEAD),
                 [&](platform::Event&) { lastReport = loop.now(); });
    ASSERT_TRUE(settle([&] { return video()->video()->isPlaying() && lastReport >= 0; }, 2000, 1));
    video()->video()->stop(); // stuck: no more reports, no completion
    pass(lastReport + CourseCongratsPlayer::NO_PROGRESS_LIMIT_MS - 100 - loop.now());
    EXPECT_EQ(completes, 0) << tail();
    pass(200);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(video()->parent());
}

} // namespace
} // namespace qv

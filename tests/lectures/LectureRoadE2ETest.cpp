// The lecture road on the sample course: the lecture movie of lesson 1 comes
// from the course server's content over loopback, plays behind the package's
// playback bar, stops at its question labels, takes a typed and a chosen
// answer through the input layer, plays the response audio and goes on; the
// bar plays, pauses and seeks, and the narration the movie carries follows
// the playhead. Manual clock, SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "SampleContent.h"
#include "SampleCourse.h"
#include "SampleServer.h"
#include "components/movieplayer/BaseMoviePlayer.h"
#include "components/movieplayer/CourseCongratsPlayer.h"
#include "components/movieplayer/IMainMovie.h"
#include "components/movieplayer/LecturePlayer.h"
#include "components/movieplayer/PSPlayer.h"
#include "components/movieplayer/PlaybackControl.h"
#include "components/movieplayer/SolutionPlayer.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureQuestions.h"
#include "lectures/LectureUtility.h"
#include "lectures/LecturesModule.h"
#include "model/QVModel.h"
#include "model/data/LecProbConfig.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/media/SoundSystem.h"
#include "platform/media/VideoPlayer.h"
#include "platform/movie/ApplicationClips.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MediaSoundSink.h"
#include "platform/movie/MovieSoundSink.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFolders.h"
#include "platform/tween/Tweener.h"
#include "testing/LayoutCheck.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// A lecture configuration lookup over a function.
struct LookupFn : LectureUtility::IConfigLookup {
    explicit LookupFn(std::function<std::optional<LecProbConfig>(const std::string&)> f) : fn(std::move(f)) {}
    std::optional<LecProbConfig> find(const std::string& key) override { return fn(key); }
    std::function<std::optional<LecProbConfig>(const std::string&)> fn;
};


// The media layer's sink, with a note of every start it was asked for.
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

// Lesson 1's questions; its lectures' classes are LEC1_User<n>.
class LessonOneQuestions : public LectureQuestions {
public:
    std::string lectureSpecificPrefix() const override { return "LEC1_"; }
};

std::string answerText(const courseserver::SampleLectureQuestion& q)
{
    if (q.answer.size() == 1)
        return q.answer[0];
    return Json(q.answer).dump();
}

fs::path repository()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return root ? fs::path(root) : fs::current_path();
}

struct LectureRoad : ::testing::Test {
    static void SetUpTestSuite()
    {
        server = new qv::testing::SampleServer("qv-lecture-road");
        courseserver::SampleContent::write(server->dir() / "content");
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    static inline qv::testing::SampleServer* server = nullptr;

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    platform::SoundSystem sounds{loop};
    std::shared_ptr<NotingSink> sink = std::make_shared<NotingSink>(sounds);
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    platform::ClassLibrary classes;
    fs::path dir = fs::temp_directory_path() / ("qv-lecture-road-" + std::to_string(::getpid()));
    std::shared_ptr<platform::Clip> barClip;
    std::unique_ptr<PlaybackControl> bar;
    std::shared_ptr<LecturePlayer> player;
    std::vector<std::string> events;

    void SetUp() override
    {
        loop.setFrameRate(24);
        platform::Tweener::reset();
        Config::COURSE_ID = "PC";
        Config::COURSE_NUMBER = 9;
        platform::MovieSoundSink::setShared(sink);
        fs::create_directories(dir / "storage");
        fs::create_directories(dir / "cache");
        platform::Storage::setInstance(std::make_shared<platform::Storage>(
            platform::StorageFolders{repository() / "package", dir / "storage", dir / "cache"}));
        ASSERT_FALSE(platform::ApplicationClips::load(repository() / "package", classes));
        QVModel::APP_DOMAIN = &classes;
        LecturesModule::registerWith();
        LecturePlayer::questions.fill(std::make_shared<LessonOneQuestions>());
        const auto& lesson = courseserver::SampleCourse::description().lessons.at(0);
        LectureUtility::configLookup().fill(std::make_shared<LookupFn>([lesson](const std::string& key) -> std::optional<LecProbConfig> {
            for (const auto& q : lesson.questions)
                if (key == "LP" + std::to_string(q.pnum)) {
                    LecProbConfig c;
                    c.pnum = q.pnum;
                    c.name = q.type;
                    c.answer = answerText(q);
                    return c;
                }
            return std::nullopt;
        }));

        player = std::make_shared<LecturePlayer>();
        stage->addChild(player);
        barClip = classes.createAs<platform::Clip>("PlaybackControlsAsset");
        ASSERT_TRUE(barClip);
        barClip->moveTo(280, 478); // slid out it sits on the stage's bottom edge
        stage->addChild(barClip);
        stage->tick();
        bar = std::make_unique<PlaybackControl>(barClip);
        player->initControls(bar.get());
        for (auto name : {QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED,
                          QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE,
                          QVEvents::EVENT_VIEW_LESSON_LOAD_LECTURE_AUDIO,
                          QVEvents::EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO})
            stage->addEventListener(std::string(name), [this](platform::Event& e) { events.push_back(e.type()); });
    }
    void TearDown() override
    {
        player->unloadMovie();
        stage->removeChildren();
        LectureUtility::reset();
        LectureUtility::configLookup().fill(nullptr);
        LecturePlayer::questions.fill(nullptr);
        BaseMoviePlayer::popups.fill(nullptr);
        QVModel::APP_DOMAIN = nullptr;
        platform::MovieSoundSink::setShared(nullptr);
        platform::Storage::setInstance(nullptr);
        platform::Tweener::reset();
        Config::COURSE_NUMBER = -1;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            loop.advance(42);
            stage->tick();
        }
    }
    IMainMovie& movie() { return *player->mainMovie(); }
    int movieFrame() { return PlaybackControl::getCurrentFrame(movie()); }
    void playUntilStopped(int limit = 400)
    {
        for (int i = 0; i < limit && movie().isPlaying(); ++i)
            frame();
    }
    void tapCentre(const platform::DisplayItem& item)
    {
        auto b = item.bounds(stage.get());
        input.tap({b.x + b.width / 2, b.y + b.height / 2});
    }
    size_t count(std::string_view name) const { return std::count(events.begin(), events.end(), std::string(name)); }
    // The response audio, fetched from the content host into storage as the controller would have it.
    void respond()
    {
        std::string name = LectureUtility::getAudioFileName(1, false);
        fs::create_directories(dir / "storage" / "audio");
        fs::copy_file(server->dir() / "content" / "PC" / "lesson001" / "audio" / name, dir / "storage" / "audio" / name,
                      fs::copy_options::overwrite_existing);
        player->loadSound("audio/" + name);
        ASSERT_TRUE(loop.runUntil([&] { return count(QVEvents::EVENT_VIEW_LESSON_LOAD_LECTURE_AUDIO) > 0; }));
        EXPECT_TRUE(player->isFeedbackMode());
        EXPECT_TRUE(bar->blocked());
        loop.advance(2000);
        ASSERT_EQ(count(QVEvents::EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO), 1u);
        EXPECT_FALSE(bar->blocked());
        events.clear();
        player->resumePlayback();
    }
    void screenshot(const char* name)
    {
        EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << name;
        const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS");
        if (!out)
            return;
        auto pixels = platform::PixelBuffer::create(960, 550, false);
        platform::Renderer renderer;
        renderer.render(*stage, *pixels, {});
        std::string error;
        EXPECT_TRUE(pixels->writePng((fs::path(out) / "docs" / name).string(), &error)) << error;
    }
};

} // namespace

TEST_F(LectureRoad, theSampleLectureStopsForItsQuestionsAndTheBarDrivesIt)
{
    ASSERT_TRUE(sounds.mixerOpen()) << "the dummy driver opens";
    player->loadMovie(server->url() + "/content/PC/lesson001/QV.PC.L001.N.swf");
    ASSERT_TRUE(loop.runUntil([&] { return player->mainMovie() != nullptr; }, 20000));
    stage->tick();
    frame(2);
    ASSERT_FALSE(sink->starts.empty()) << "the narration starts with the lecture";
    EXPECT_NE(sink->starts.back().channel, 0u) << "it plays from the bytes the movie carries";

    // Bar: slide it out, pause and play.
    tapCentre(*barClip->childByName("toggleArea"));
    frame(14);
    tapCentre(*bar->pauseBtn());
    EXPECT_FALSE(movie().isPlaying());
    frame();
    EXPECT_TRUE(bar->paused()) << "the bar shows the paused look";
    double scrubAt = bar->scrubber()->x();
    frame(5);
    EXPECT_DOUBLE_EQ(bar->scrubber()->x(), scrubAt) << "the time stands while paused";
    tapCentre(*bar->playBtn());
    EXPECT_TRUE(movie().isPlaying());
    frame(5);
    EXPECT_GT(bar->scrubber()->x(), scrubAt) << "the scrubber shows the time played";

    // LP1: a typed answer through the keys.
    playUntilStopped();
    ASSERT_EQ(movie().currentFrameLabel(), "LP1");
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED), 1u);
    EXPECT_TRUE(player->getLectureProblem()->needsKeyboard());
    screenshot("lecture-question.png");
    const auto& lesson = courseserver::SampleCourse::description().lessons.at(0);
    for (char c : lesson.questions.at(0).answer.at(0)) {
        input.keyDown(0, static_cast<char32_t>(c));
        input.keyUp(0, static_cast<char32_t>(c));
    }
    ASSERT_EQ(LectureUtility::responseCount(), 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
    respond();
    frame();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE), 1u);

    // LP2: a chosen answer by a tap.
    playUntilStopped();
    ASSERT_EQ(movie().currentFrameLabel(), "LP2");
    auto question = player->getUserInput();
    ASSERT_TRUE(question);
    tapCentre(*question->childByName(lesson.questions.at(1).answer.at(0)));
    ASSERT_EQ(LectureUtility::responseCount(), 2);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
    respond();
    frame(24);
    EXPECT_TRUE(movie().isPlaying());
    screenshot("lecture-player.png");

    // A tap on the track jumps back; the narration starts again at that frame's time.
    auto track = barClip->childByName("ffBar");
    auto b = track->bounds(stage.get());
    size_t before = sink->starts.size();
    input.tap({b.x + b.width * 0.25, b.y + b.height / 2});
    int jumped = movieFrame();
    frame();
    ASSERT_GT(sink->starts.size(), before);
    EXPECT_NEAR(sink->starts.back().offset, (jumped - 1) / 24.0, 1.0 / 24 + 1e-9);
    EXPECT_NE(sink->starts.back().channel, 0u);
    EXPECT_GE(sounds.playingCount(), 1u);

    // A drag of the scrubber shows the frames stopped and plays on from the drop.
    frame(3);
    auto scrub = bar->scrubber()->bounds(stage.get());
    input.pointerDown({scrub.x + scrub.width / 2, scrub.y + scrub.height / 2});
    input.pointerMove({scrub.x + scrub.width / 2 + 40, scrub.y + scrub.height / 2});
    int dropped = movieFrame();
    EXPECT_FALSE(movie().isPlaying());
    input.pointerUp({scrub.x + scrub.width / 2 + 40, scrub.y + scrub.height / 2});
    before = sink->starts.size();
    loop.advance(100);
    frame();
    EXPECT_TRUE(movie().isPlaying());
    ASSERT_GT(sink->starts.size(), before);
    EXPECT_NEAR(sink->starts.back().offset, (dropped - 1) / 24.0, 2.0 / 24 + 1e-9) << "the narration at the drop";

    // Paused: the narration is silent.
    tapCentre(*bar->pauseBtn());
    frame();
    EXPECT_FALSE(sink->isPlaying(sink->starts.back().channel));
}

namespace {

// The end-of-course video of the sample course, copied where the download puts it.
struct CourseVideo : LectureRoad {
    std::shared_ptr<CourseCongratsPlayer> make(const std::string& course)
    {
        fs::create_directories(dir / "storage" / "congrats");
        fs::copy_file(server->dir() / "content" / "PC" / "QV.PC.FCA.mp4", dir / "storage" / "congrats" / "video.mp4",
                      fs::copy_options::overwrite_existing);
        CourseCongratsPlayer::Settings settings;
        settings.course = course;
        settings.source = "congrats/video.mp4";
        auto player = CourseCongratsPlayer::getInstance(settings);
        player->addEventListener(std::string(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE),
                                 [this](platform::Event&) { ++completes; });
        return player;
    }
    void TearDown() override
    {
        CourseCongratsPlayer::destroyInstance();
        LectureRoad::TearDown();
    }
    // Runs the clock until the event, at most seconds of it.
    void runUntilComplete(double seconds)
    {
        for (int i = 0; i < seconds * 24 && completes == 0; ++i) {
            loop.runUntil([] { return true; }, 0);
            frame();
        }
    }
    int completes = 0;
};

} // namespace

TEST_F(CourseVideo, theSampleVideoPlaysToItsEventWithTheTextOnlyWhenItsMomentComes)
{
    auto player = make("M5");
    stage->addChild(player);
    ASSERT_TRUE(player->playMovie("Ann", "Zed-Uzurovor"));
    EXPECT_EQ(player->text(), "Congratulations,\nAnn,\nfor finishing Zed-Uzurovor!");
    ASSERT_TRUE(loop.runUntil([&] { return player->video() && player->video()->isReady(); }, 20000));
    bool launchedSeen = false;
    for (int i = 0; i < 24 * 6 && completes == 0; ++i) {
        loop.runUntil([] { return true; }, 0);
        frame();
        launchedSeen = launchedSeen || player->textLaunched();
    }
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(launchedSeen) << "a course without a moment shows the text at the first report";
    EXPECT_FALSE(player->parent());
}

TEST_F(CourseVideo, aVideoShorterThanTheMomentEndsWithoutTheTextAndAMissingOneIsRefused)
{
    auto player = make("PC");
    stage->addChild(player);
    ASSERT_TRUE(player->playMovie("Ann", "Zed-Uzurovor"));
    ASSERT_TRUE(loop.runUntil([&] { return player->video() && player->video()->isReady(); }, 20000));
    bool launchedSeen = false;
    for (int i = 0; i < 24 * 6 && completes == 0; ++i) {
        loop.runUntil([] { return true; }, 0);
        frame();
        launchedSeen = launchedSeen || player->textLaunched();
    }
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(launchedSeen) << "the sample video lasts 2 s, the moment is 28 s";

    fs::remove(dir / "storage" / "congrats" / "video.mp4");
    stage->addChild(player);
    EXPECT_FALSE(player->playMovie("Ann", "Zed-Uzurovor"));
}

TEST_F(CourseVideo, aVideoThatCannotBePlayedEndsThePlay)
{
    auto player = make("PC");
    std::ofstream(dir / "storage" / "congrats" / "video.mp4", std::ios::binary) << "not a video";
    stage->addChild(player);
    ASSERT_TRUE(player->playMovie("Ann", "Zed-Uzurovor"));
    runUntilComplete(8);
    EXPECT_EQ(completes, 1);
}

TEST_F(CourseVideo, aVideoThatStopsMakingProgressEndsThePlayAfterTheBound)
{
    auto player = make("M5");
    stage->addChild(player);
    ASSERT_TRUE(player->playMovie("Ann", "Zed-Uzurovor"));
    ASSERT_TRUE(loop.runUntil([&] { return player->video() && player->video()->isReady(); }, 20000));
    for (int i = 0; i < 24 && !player->video()->isPlaying(); ++i)
        frame();
    ASSERT_TRUE(player->video()->isPlaying());
    player->video()->stop(); // stuck: no more reports, no completion
    loop.advance(CourseCongratsPlayer::NO_PROGRESS_LIMIT_MS - 100);
    EXPECT_EQ(completes, 0);
    loop.advance(200);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(player->parent());
}

namespace {

// Lesson 1, problem 1, as the model would name it.
class LessonOneProblem : public IPSPlayerHost {
public:
    std::string frameLabel() const override { return "problem1"; }
    std::string frameLabelNumber() const override { return "1"; }
    std::string lessonSpecificPrefix() const override { return "L1_"; }
    void setWatermark(bool) override {}
    void hideWatermark() override {}
    int visibleWatermark() const override { return 2; }
    platform::DisplayItem* problemInputPanel() const override { return nullptr; }
};

} // namespace

TEST_F(LectureRoad, theSampleProblemSetAndSolutionPlayBehindTheBar)
{
    PSPlayer::host.fill(std::make_shared<LessonOneProblem>());
    auto ps = std::make_shared<PSPlayer>();
    stage->addChildAt(ps, 0);
    ps->initControls(bar.get());
    std::vector<std::string> seen;
    for (auto name : {QVEvents::EVENT_VIEW_PS_PLAYER_LOAD_LESSON, QVEvents::EVENT_VIEW_LESSON_LOAD_PS_AUDIO,
                      QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO, QVEvents::EVENT_VIEW_SPLAYER_FINISHED_PLAYING})
        stage->addEventListener(std::string(name), [&seen](platform::Event& e) { seen.push_back(e.type()); });
    auto saw = [&seen](std::string_view name) { return std::count(seen.begin(), seen.end(), std::string(name)); };

    ps->loadMovie(server->url() + "/content/PC/lesson001/QV.PC.L001.swf");
    ASSERT_TRUE(loop.runUntil([&] { return saw(QVEvents::EVENT_VIEW_PS_PLAYER_LOAD_LESSON) > 0; }, 20000));
    ps->startAfterLoad();
    ASSERT_TRUE(ps->getMainMC());
    EXPECT_EQ(ps->getMainMC()->currentFrameLabel(), "problem1");
    EXPECT_GT(ps->psBytesLoaded(), 1);

    fs::create_directories(dir / "storage" / "audio");
    fs::copy_file(server->dir() / "content" / "PC" / "lesson001" / "audio" / "QV.PC.L001.P01.mp3",
                  dir / "storage" / "audio" / "P01.mp3");
    ps->loadSound("audio/P01.mp3");
    ASSERT_TRUE(loop.runUntil([&] { return saw(QVEvents::EVENT_VIEW_LESSON_LOAD_PS_AUDIO) > 0; }));
    ps->initialPlayProblemSound();
    EXPECT_TRUE(ps->soundPlaying());
    for (int i = 0; i < 48 && saw(QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO) == 0; ++i)
        frame();
    EXPECT_EQ(saw(QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO), 1u);
    EXPECT_EQ(ps->getMainMC()->currentFrameLabel(), "problem1") << "the movie stays on its problem";

    // The worked solution of the problem.
    ps->hide();
    auto solution = std::make_shared<SolutionPlayer>();
    stage->addChildAt(solution, 1);
    solution->initControls(bar.get());
    solution->setPlayerVisible(true);
    solution->loadMovie(server->url() + "/content/PC/lesson001/QV.PC.L001.P01.swf");
    ASSERT_TRUE(loop.runUntil([&] { return solution->mainMovie() != nullptr; }, 20000));
    for (int i = 0; i < 24 * 5 && saw(QVEvents::EVENT_VIEW_SPLAYER_FINISHED_PLAYING) == 0; ++i)
        frame();
    EXPECT_EQ(saw(QVEvents::EVENT_VIEW_SPLAYER_FINISHED_PLAYING), 1u);
    solution->unloadMovie();
    ps->unloadMovie();
    PSPlayer::host.fill(nullptr);
}

/*
 * Sets up the world that the lecture player tests run in. The fixture writes a small movie into a
 * scratch storage folder, fills the program's global hooks with test objects, and puts a real
 * LecturePlayer and PlaybackControl on a stage. A test calls loadLecture(), moves time with
 * frame() or playUntilStopped(), taps through the input router and reads the recorded events.
 * Since the hooks are global, the destructor has to empty them before the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "components/movieplayer/BaseMoviePlayer.h"
#include "components/movieplayer/LecturePlayer.h"
#include "components/movieplayer/PlaybackControl.h"
#include "components/movieplayer/PlayerKit.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "lectures/LectureUtility.h"
#include "lectures/LecturesModule.h"
#include "model/QVModel.h"
#include "model/data/LecProbConfig.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFolders.h"
#include "platform/tween/Tweener.h"

// A lecture movie written into a scratch storage folder, its questions'
// configuration, and a stage with the lecture player and a bar on the
// manual clock.
namespace qv::lecturekit {

// A lecture configuration lookup over a function.
struct LookupFn : LectureUtility::IConfigLookup {
    // The function is asked again at each find(), so changes to what it reads take effect at once;
    // an empty optional means there is no configuration for the key.
    explicit LookupFn(std::function<std::optional<LecProbConfig>(const std::string&)> f) : fn(std::move(f)) {}
    std::optional<LecProbConfig> find(const std::string& key) override { return fn(key); }
    std::function<std::optional<LecProbConfig>(const std::string&)> fn;
};


// 60 frames at 24 per second: LP1 at 10 (a choice), X at 20 (no question),
// LP2 at 30 (two typed inputs), LP3 at 40 (an unknown type), LP4 at 45 (no clip).
inline std::string lectureMovie()
{
    // The number in a label picks the question clip: LP2 goes with LEC0_User2. There is an
    // LEC0_User3 although LP3's type is unknown, and no LEC0_User4 although LP4 is configured, so
    // the two failures are tested apart. The ans clip stops on its first frame, which lets a test
    // see it move to the second.
    return R"({
  "format": "orvessa-movie", "version": 1, "frameRate": 24,
  "root": "Lecture",
  "exports": { "LEC0_User1": "q1", "LEC0_User2": "q2", "LEC0_User3": "q1" },
  "symbols": {
    "Lecture": { "kind": "clip", "frames": 60,
      "labels": [ { "name": "LP1", "frame": 10 }, { "name": "X", "frame": 20 }, { "name": "LP2", "frame": 30 },
                  { "name": "LP3", "frame": 40 }, { "name": "LP4", "frame": 45 } ],
      "instances": [ { "symbol": "bg", "name": "questionbg" } ] },
    "bg": { "kind": "shape", "commands": [ { "op": "fill", "color": "#fff8e0" },
      { "op": "rect", "x": 0, "y": 0, "width": 500, "height": 450 }, { "op": "endFill" } ] },
    "box": { "kind": "shape", "commands": [ { "op": "fill", "color": "#3366cc" },
      { "op": "rect", "x": 0, "y": 0, "width": 60, "height": 40 }, { "op": "endFill" } ] },
    "opt": { "kind": "button", "up": { "symbol": "box" } },
    "ans": { "kind": "clip", "frames": 2, "actions": [ { "frame": 1, "do": "stop" } ] },
    "q1": { "kind": "clip", "instances": [
      { "symbol": "opt", "name": "button1", "x": 100, "y": 100 },
      { "symbol": "opt", "name": "button2", "x": 200, "y": 100 },
      { "symbol": "ans", "name": "answer1", "x": 300, "y": 100 } ] },
    "tb": { "kind": "text", "width": 56, "height": 30 },
    "inbox": { "kind": "clip", "frames": 2, "instances": [ { "symbol": "box" }, { "symbol": "tb", "name": "textBox", "x": 2, "y": 5 } ] },
    "q2": { "kind": "clip", "instances": [
      { "symbol": "inbox", "name": "input1", "x": 100, "y": 200 },
      { "symbol": "inbox", "name": "input2", "x": 200, "y": 200 } ] }
  }
})";
}

// The answer is stored just as given, so a caller has to pass it in the form a real configuration
// carries.
inline LecProbConfig config(int pnum, const std::string& type, const std::string& answer, int commutative = 0)
{
    LecProbConfig c;
    c.pnum = pnum;
    c.name = type;
    c.answer = answer;
    c.commutative = commutative;
    return c;
}

// Counts the requests to take popups and keyboards away and shows nothing.
class RecordingPopups : public IPlayerPopups {
public:
    void removePopup() override { ++removed; }
    void removeSmallKeyboard() override { ++keyboards; }
    void showKeyboardIcon(bool) override {}
    int removed = 0;
    int keyboards = 0;
};

// gtest builds a new fixture for each test, so folder, configurations and events start afresh. The
// player gets a plain pointer to bar, which the fixture owns.
struct LectureFixture : playerkit::StageFixture {
    std::filesystem::path dir;
    std::shared_ptr<platform::Storage> storage;
    platform::ClassLibrary classes;
    std::map<std::string, LecProbConfig> configs;
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    std::shared_ptr<platform::Clip> barClip;
    std::unique_ptr<PlaybackControl> bar;
    std::shared_ptr<LecturePlayer> player;
    std::vector<std::string> events;

    LectureFixture()
    {
        Config::COURSE_NUMBER = 9; // letters may be typed
        std::random_device rd;
        // Two random numbers keep test processes that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("qv-lecture-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir / "storage" / "lessons");
        std::filesystem::create_directories(dir / "package");
        storage = std::make_shared<platform::Storage>(
            platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"});
        platform::Storage::setInstance(storage);
        // This global points into the fixture, so the destructor has to clear it before classes
        // goes away.
        QVModel::APP_DOMAIN = &classes;
        LecturesModule::registerWith();
        BaseMoviePlayer::popups.fill(popups);
        configs["LP1"] = config(1, "MC_NCHOICE", "button2");
        // The number 7 differs on purpose from the 2 in the label: the player has to take the
        // problem's number from the label. The answer is percent-encoded.
        configs["LP2"] = config(7, "TXT_NINPUT_NOBUTTON", "%5B%2212%22%2C%223%7Cthree%22%5D");
        configs["LP3"] = config(3, "NO_SUCH_TYPE", "1");
        configs["LP4"] = config(4, "MC_NCHOICE", "button1");
        // The lookup captures the fixture and reads configs when asked, so a test may change or
        // clear the map after construction, as long as it does so before the label is reached.
        LectureUtility::configLookup().fill(std::make_shared<LookupFn>([this](const std::string& key) -> std::optional<LecProbConfig> {
            auto it = configs.find(key);
            if (it == configs.end())
                return std::nullopt;
            return it->second;
        }));
        write("lessons/lecture.movie", lectureMovie());

        barClip = playerkit::barClip(0x224488);
        // The movie's background is 450 high, so a bar at 500 lies below it and does not cover the
        // questions.
        barClip->moveTo(300, 500);
        player = std::make_shared<LecturePlayer>();
        stage->addChild(player);
        stage->addChild(barClip);
        bar = std::make_unique<PlaybackControl>(barClip);
        player->initControls(bar.get());
        // The stage hears what its children send, and the type is stored in order of arrival. A
        // name missing from this list is not recorded, so count() would give 0 for it even if it
        // had been sent.
        for (auto name : {QVEvents::EVENT_VIEW_LECTURE_PLAYER_LOAD_LECTURE, QVEvents::EVENT_VIEW_LECTURE_STARTED,
                          QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED,
                          QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE, QVEvents::EVENT_VIEW_LECTURE_CUSTOM_CONTENT,
                          QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE, QVEvents::EVENT_VIEW_LESSON_LECTURE_ENDED,
                          QVEvents::EVENT_VIEW_LESSON_LOAD_LECTURE_AUDIO,
                          QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE_AUDIO,
                          QVEvents::EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO})
            stage->addEventListener(std::string(name), [this](platform::Event& e) { events.push_back(e.type()); });
    }
    ~LectureFixture() override
    {
        // Unloading comes first, while storage, class library and popups are still in place for
        // the player.
        player->unloadMovie();
        Config::COURSE_NUMBER = -1;
        LectureUtility::reset();
        LectureUtility::configLookup().fill(nullptr);
        // The constructor does not fill this hook, but a test may, and its object must not reach
        // the next test.
        LecturePlayer::questions.fill(nullptr);
        BaseMoviePlayer::popups.fill(nullptr);
        QVModel::APP_DOMAIN = nullptr;
        platform::Storage::setInstance(nullptr);
        platform::Tweener::reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void write(const std::string& name, const std::string& bytes)
    {
        // Names are relative to the storage folder, as in the paths given to loadMovie() and
        // loadSound().
        auto path = dir / "storage" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Loads the lecture and runs the loop until it started.
    void loadLecture()
    {
        player->loadMovie("lessons/lecture.movie");
        // Loading finishes in the run loop, not inside loadMovie(), so mainMovie() stays null for
        // a while.
        ASSERT_TRUE(loop.runUntil([&] { return player->mainMovie() != nullptr; }));
        stage->tick();
    }
    int frameNow() const { return player->mainMovie()->currentFrame(); }
    // Frames until the lecture stops, at most limit.
    void playUntilStopped(int limit = 80)
    {
        // The default of 80 exceeds the movie's 60 frames, so a full play can end by itself. A
        // smaller limit lets a test look at a lecture that is still running.
        for (int i = 0; i < limit && player->mainMovie()->isPlaying(); ++i)
            frame();
    }
    void clear() { events.clear(); }
    // Counts since the last clear(), not since the lecture was loaded.
    size_t count(std::string_view name) const { return std::count(events.begin(), events.end(), std::string(name)); }
    void tapChild(platform::DisplayItem& item)
    {
        // Taps the centre in stage coordinates: a 60 by 40 box whose corner is at 200, 100 on the
        // stage is tapped at 230, 120.
        auto b = item.bounds(stage.get());
        input.tap({b.x + b.width / 2, b.y + b.height / 2});
    }
};

} // namespace qv::lecturekit

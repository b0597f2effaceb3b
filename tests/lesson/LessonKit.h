/*
 * Drives a ProblemNavi through whole answer rounds without a real player or controller.
 * NaviFixture puts its model, session and movie in place; startProblem then shows a grid item,
 * typeAnswer and tapGo act on the panel through the input router, and saveAndDisplay does the
 * controller's part. Results are read from plain vectors: calls on the players, events and voices
 * on the fixture, logs and buddy reactions on the model. Several hooks are process-wide slots, so
 * the fixture fills them on construction and empties them again on destruction.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ComponentsFixtures.h"
#include "components/movieplayer/ILecturePlayer.h"
#include "components/movieplayer/IPSPlayer.h"
#include "components/movieplayer/PlaybackControl.h"
#include "constants/QVEvents.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "VoiceRecorder.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/PSProbConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/Timeline.h"
#include "platform/input/InputRouter.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PSUtility.h"
#include "utils/QVUtils.h"
#include "utils/SFX.h"

// What the lesson tests share: a lesson of two practice and three graded
// problems (practice A and problems 1 and 2 allow a second try) over a
// problem-set movie whose frames carry the problems' labels, a problem-set
// player that only records what it is asked, and the navigator's model.
namespace qv::lessonkit {

// The navigator's model over one lesson; the input panels are the package's
// problem-type panels, found through a clip map.
class FakeNaviModel : public IProblemNaviModel {
public:
    // Handed out as it stands, so a test can swap in another lesson at any time; it stays null
    // until the fixture or a test sets it.
    std::shared_ptr<LessonGrade> lesson;
    std::map<std::string, PSProbConfig> configs;
    std::map<std::string, std::string> clipMap;
    std::vector<std::string> serverLogs;
    // The answer buddyShouldReact gives whatever the verdict is; buddyReactions then holds the
    // verdicts that were really passed on, in order.
    bool buddyReacts = false;
    std::vector<bool> buddyReactions;

    std::shared_ptr<LessonGrade> activeLessonGrade() override { return lesson; }
    // Fixed, so keys in clipMap must start with "L12_" even when a test changes the lesson;
    // addConfigs builds them that way.
    std::string lessonSpecificPrefix() override { return "L12_"; }
    const PSProbConfig* problemConfig(const std::string& label) override
    {
        // The pointer leads into the map itself. It stays good while other labels are added, but
        // not once its own entry is erased; an unknown label gives null.
        auto it = configs.find(label);
        return it == configs.end() ? nullptr : &it->second;
    }
    void sendLog(const std::string& category, const std::string& message) override
    {
        serverLogs.push_back(category + ": " + message);
    }
    std::string panelClassName(const std::string& key) override
    {
        // A key without an entry is its own class name, the same rule the real clip map follows.
        auto it = clipMap.find(key);
        return it == clipMap.end() ? key : it->second;
    }
    std::shared_ptr<platform::Clip> createClip(const std::string& className) override
    {
        // Finds the panel classes only after the package's clips are loaded, which the fixture's
        // constructor does first.
        return platform::ClassLibrary::instance().createAs<platform::Clip>(className);
    }
    bool buddyShouldReact(bool) override { return buddyReacts; }
    void buddyReact(bool correct) override { buddyReactions.push_back(correct); }
};


// A lecture or solution player that only records what it is asked.
class FakePlayer : public platform::Container, public virtual IMoviePlayer {
public:
    // One entry for each recorded call, in call order and with the source appended for loads, so a
    // test can check the sequence as well as the calls.
    std::vector<std::string> calls;
    bool hidden = false;
    // Set by the test alone: pause, resume and stopSound are noted but leave it as it is.
    bool playing = false;
    std::string name = "player";

    void loadMovie(const std::string& source) override { calls.push_back("loadMovie " + source); }
    void loadSound(const std::string& source) override { calls.push_back("loadSound " + source); }
    void unloadMovie() override { calls.push_back("unloadMovie"); }
    void enable(bool) override {}
    // Changes the flag and the record only; whether the item is visible on the stage is left
    // alone.
    void hide(bool) override { hidden = true; calls.push_back("hide"); }
    void unhide() override { hidden = false; calls.push_back("unhide"); }
    bool isHidden() const override { return hidden; }
    // The two-argument overload declared here hides the inherited one-argument version, so that
    // one has to be named with its class.
    void setVisible(bool visible, bool) override { platform::DisplayItem::setVisible(visible); }
    void stopSound() override { calls.push_back("stopSound"); }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    bool soundPlaying() const override { return playing; }
    void stopAndRewind() override { calls.push_back("stopAndRewind"); }
    std::string getPlayerName() const override { return name; }
    void initControls(PlaybackControl*) override { calls.push_back("initControls"); }
    void setPlayerVisible(bool visible) override { platform::DisplayItem::setVisible(visible); }
    // There is no loader to return a reference to, so a test that strays into loading stops with
    // an exception.
    platform::MovieLoader& mainMovieLoader() const override { throw std::logic_error("no loader"); }
    void restore() override {}
};

// Takes the general player calls from FakePlayer and answers the lecture questions with null or an
// empty list, so callers meet a player that has no lecture problem open. The calls added here are
// not recorded.
class FakeLecturePlayer : public FakePlayer, public ILecturePlayer {
public:
    void resumePlayback() override {}
    std::shared_ptr<ILectureProblemType> getLectureProblemClass() const override { return nullptr; }
    std::shared_ptr<LectureProblem> getLectureProblem() const override { return nullptr; }
    std::shared_ptr<platform::TextBox> getLectureTextFieldByName(const std::string&) const override { return nullptr; }
    std::shared_ptr<platform::Clip> getUserInput() const override { return nullptr; }
    void debug_gotoLabel(const std::string&) override {}
    void debug_jumpToNearEnd() override {}
    std::vector<LabelRecord> debug_getLabels() const override { return {}; }
};

// A problem-set player that holds a movie and the input holder, and notes
// the calls the navigator makes.
class FakePSPlayer : public platform::Container, public IPSPlayer {
public:
    // Null until a test or the fixture supplies it, and it has to be there before attach is
    // called.
    std::shared_ptr<platform::Clip> movie;
    std::shared_ptr<platform::Container> holder = std::make_shared<platform::Container>();
    std::vector<std::string> calls;
    // Starts as a function that does nothing, so it can be called before one is set. The player
    // never runs it on its own; a test fetches it with funcAfterSoundEnds to play the end of a
    // sound.
    Callback afterSound = [] {};
    bool hidden = false;

    FakePSPlayer() { }
    // Kept out of the constructor because the movie is supplied later. The holder is added second,
    // which makes it the later child, after the movie.
    void attach()
    {
        addChild(movie);
        addChild(holder);
    }

    void loadMovie(const std::string& source) override { calls.push_back("loadMovie " + source); }
    void loadSound(const std::string& source) override { calls.push_back("loadSound " + source); }
    void unloadMovie() override { calls.push_back("unloadMovie"); }
    void enable(bool) override {}
    void hide(bool) override { hidden = true; calls.push_back("hide"); }
    void unhide() override { hidden = false; calls.push_back("unhide"); }
    bool isHidden() const override { return hidden; }
    void setVisible(bool visible, bool) override { platform::DisplayItem::setVisible(visible); }
    void stopSound() override { calls.push_back("stopSound"); }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    bool soundPlaying() const override { return playing; }
    void stopAndRewind() override { calls.push_back("stopAndRewind"); }
    std::string getPlayerName() const override { return "PSPlayer"; }
    void initControls(PlaybackControl*) override {}
    void setPlayerVisible(bool visible) override { platform::DisplayItem::setVisible(visible); }
    platform::MovieLoader& mainMovieLoader() const override { throw std::logic_error("no loader"); }
    void restore() override { calls.push_back("restore"); }

    void checkForHints() override {}
    double psBytesTotal() const override { return 0; }
    double psBytesLoaded() const override { return 0; }
    void initialPlayProblemSound() override {}
    void pauseIfSoundPlaying() override {}
    std::shared_ptr<platform::Clip> getMainMC() const override { return movie; }
    void enableNavigation(bool) override {}
    bool hasHint() const override { return false; }
    void setIsPausedOnLoad(bool on) override { pausedOnLoad = on; }
    bool isPausedOnLoad() const override { return pausedOnLoad; }
    void setIsHintSound(bool on) override { hintSound = on; }
    bool isHintSound() const override { return hintSound; }
    void startAfterLoad() override {}
    // Switching off gets an entry of its own, so a test can tell the two directions apart.
    void showTitleOnly(bool on) override { calls.push_back(on ? "showTitleOnly" : "showTitleOnly(false)"); }
    void showWatermark(const std::string& status) override { calls.push_back("watermark " + status); }
    void setToScratchpadMode(bool) override {}
    const Callback& funcAfterSoundEnds() const override { return afterSound; }
    void setFuncAfterSoundEnds(Callback callback) override { afterSound = std::move(callback); }
    std::shared_ptr<platform::DisplayItem> previousMask() const override { return nullptr; }
    void setPreviousMask(std::shared_ptr<platform::DisplayItem>) override {}
    // Hands out the holder itself, so panels the navigator adds become part of the player's
    // display tree and can be tapped.
    platform::Container& userInputHolder() const override { return *holder; }
    void stopProblemSound() override { calls.push_back("stopProblemSound"); }

    bool playing = false;
    bool pausedOnLoad = false;
    bool hintSound = false;
};

// Frames 1 and 2: practice A and B; 3 to 5: problems 1 to 3; 6 and 7: the
// two pages of problem 3 when twoPage is asked for (problem 3 then begins
// on frame 6 with a next-page button).
inline std::shared_ptr<platform::Clip> problemSetMovie(bool twoPage = false)
{
    auto timeline = std::make_shared<platform::Timeline>(twoPage ? 7 : 5);
    timeline->addLabel("practiceA", 1);
    timeline->addLabel("practiceB", 2);
    timeline->addLabel("problem1", 3);
    timeline->addLabel("problem2", 4);
    // In the two-page movie frame 5 gives up the label "problem3", which then exists once, on
    // frame 6.
    timeline->addLabel(twoPage ? "problem0" : "problem3", 5);
    if (twoPage) {
        timeline->addLabel("problem3", 6);
        // A factory, so each instance gets a clip of its own. The 40 by 40 face gives the button
        // an area that a tap can hit.
        auto button = [] {
            auto b = std::make_shared<platform::Clip>();
            auto face = std::make_shared<platform::Shape>();
            QVUtils::drawShape(face.get(), 40, 40);
            b->addChild(face);
            b->moveTo(600, 20);
            return b;
        };
        // Each button is placed on one frame only: next on frame 6, the first page, and previous
        // on frame 7, the second.
        timeline->addInstance("pageNext", 2, 6, 6, button);
        timeline->addInstance("pagePrev", 3, 7, 7, button);
    }
    timeline->addInstance("questionbg", 1, 1, twoPage ? 7 : 5, [] { return std::make_shared<platform::Clip>(); });
    auto clip = std::make_shared<platform::Clip>(timeline);
    // Without this the clip would be free to play on when the stage ticks, and the frame chosen by
    // label would not hold.
    clip->stop();
    return clip;
}

// Lesson 12: practice A and B, problems 1 to 3; practice A and problems 1
// and 2 allow a second try.
inline std::shared_ptr<LessonGrade> lesson12(std::string type = "lesson")
{
    auto config = std::make_shared<LessonInfoConfig>();
    config->lnum = 12;
    config->praxprobs = 2;
    config->lssnprobs = 3;
    config->lti = "QV.PC.L012";
    config->hints = "HH HHH";
    config->prax2Chances = std::vector<bool>{true, false};
    // Indexed by problem number minus one: entries 0 and 1 are problems 1 and 2. The list is
    // longer than the three problems, and the rest stays false.
    std::vector<bool> second(40, false);
    second[0] = second[1] = true;
    config->prob2Chances = second;
    auto grade = std::make_shared<Grade>();
    grade->copyFieldsFromLessonConfig(*config);
    grade->createEmptyLessonData(config->praxprobs);
    return std::make_shared<LessonGrade>("", "", LessonInfo(12, type, "Lesson 12"), grade, config);
}

// Every problem is a typed one-box answer: problem n expects "n", practice
// A "10" and practice B "20".
inline void addConfigs(FakeNaviModel& model)
{
    auto add = [&](const std::string& label, int pnum, const std::string& answer) {
        // The answer is a JSON array with one string, percent-escaped: "10" stands for ["10"].
        // emplace keeps an entry that already exists, so a test that wants another config for a
        // label has to replace it, not add it again.
        model.configs.emplace(label, PSProbConfig(pnum, std::string("TXT_1INPUT"), std::nullopt,
                                                  "%5B%22" + answer + "%22%5D"));
        // Cuts off the word and keeps the tail: "practiceA" loses 8 characters and gives
        // "L12_UserA", "problem3" loses 7 and gives "L12_User3". All of them share one panel
        // class.
        model.clipMap["L12_User" + label.substr(label.starts_with("practice") ? 8 : 7)] = "ProblemPanel1";
    };
    // Practice A and problem 1 both carry number 1, so only the label keeps them apart.
    add("practiceA", 1, "10");
    add("practiceB", 2, "20");
    add("problem1", 1, "1");
    add("problem2", 2, "2");
    add("problem3", 3, "3");
}

// The events the fixture listens for. One that is not listed here never reaches the events vector,
// so a test that expects it would see nothing.
inline const std::vector<std::string_view> NAVI_EVENTS = {
    QVEvents::EVENT_VIEW_PROBNAV_2PAGE_ENTERFRAME,
    QVEvents::EVENT_VIEW_PROBNAV_2PAGE_INIT,
    QVEvents::EVENT_VIEW_PROBNAV_2PAGE_NEXT,
    QVEvents::EVENT_VIEW_PROBNAV_2PAGE_PREV,
    QVEvents::EVENT_VIEW_PROBNAV_ANSWER_COMMA_WARNING,
    QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_NO_SWAP_PROCESSED,
    QVEvents::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_PROCESSED,
    QVEvents::EVENT_VIEW_PROBNAV_ANSWER_ERROR,
    QVEvents::EVENT_VIEW_PROBNAV_ANSWER_PROCESSED,
    QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT,
    QVEvents::EVENT_VIEW_PROBNAV_FAUX_TEXT_CHANGE,
    QVEvents::EVENT_VIEW_PROBNAV_FEEDBACK_SOUND_COMPLETE,
    QVEvents::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD,
    QVEvents::EVENT_VIEW_PROBNAV_REGULAR_CONTENT,
    QVEvents::EVENT_VIEW_PROBNAV_SAVE_GRADE,
    QVEvents::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT,
    QVEvents::EVENT_VIEW_PROBNAV_STARTED,
};

struct NaviFixture : ::testing::Test {
    // Members are built in the order they are declared: the loop needs the clock and the input
    // router needs the stage, so each pair must keep its order.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    std::shared_ptr<FakeNaviModel> model = std::make_shared<FakeNaviModel>();
    std::shared_ptr<FakePSPlayer> player = std::make_shared<FakePSPlayer>();
    std::unique_ptr<LessonSession> session;
    std::shared_ptr<ProblemNavi> navi;
    std::vector<std::string> events;
    std::vector<std::string> voices;
    // Read through the callback given to start, at the time it is called, so a test can change it
    // while a problem is running.
    bool cardTurning = false;

    NaviFixture()
    {
        // A non-fatal check, because the ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_EQ(qv::testing::loadPackageClips("problemtypes.json"), "");
        // The model goes in before the session is built, so anything the navigator asks for from
        // then on meets the fake.
        ProblemNavi::model.fill(model);
        session = std::make_unique<LessonSession>();
        navi = session->navigator();
        model->lesson = lesson12();
        addConfigs(*model);
        player->movie = problemSetMovie();
        player->attach();
        stage->addChild(player);
        listenToNavigator();
        // The recorder writes into the fixture's voices, so the slot must be emptied before the
        // fixture is gone; the destructor does that first.
        SFX::soundLookup().fill(std::make_shared<lessonkit::VoiceRecorder>(voices, "no sounds here"));
    }
    ~NaviFixture() override
    {
        SFX::soundLookup().fill(nullptr);
        // The navigator and its session are let go while the model is still in its slot. The
        // remaining lines clear state a test may have left, such as a random source, which the
        // fixture itself never sets.
        navi.reset();
        session.reset();
        ProblemNavi::model.fill(nullptr);
        PSUtility::setProblemData(nullptr);
        PSUtility::fauxTextInputs().reset();
        QVUtils::randomSource().fill(nullptr);
    }

    void listenToNavigator()
    {
        for (std::string_view name : NAVI_EVENTS)
            navi->addEventListener(std::string(name), [this](platform::Event& e) { events.push_back(e.type()); });
    }
    // Works on the session of a lesson screen in place of the fixture's own.
    void useSession(LessonSession& screenSession)
    {
        // Takes the new navigator before dropping the old session, then listens again, because the
        // listeners belong to a navigator and not to the fixture. From here on session is null.
        navi = screenSession.navigator();
        session.reset();
        listenToNavigator();
    }

    // What the controller does when the player has shown the grid item at index.
    void startProblem(int index)
    {
        // Selects the item before anything is read from it: the grid item that supplies the frame
        // label, type and number below is the selected one.
        navi->refreshData(index);
        navi->updateMainMC(player.get());
        const Json item = navi->getSelectedPSGridItem();
        const std::string frameLabel = item.value("framelabel", "");
        player->movie->gotoAndStop(frameLabel);
        stage->tick(); // the frame's children are built
        const std::string type = item.value("type", "");
        // A practice problem is named by its letter and a graded one by its number as text, so
        // practice A gives "A" and problem 2 gives "2".
        navi->setCurrentFrameLabel(type == "practice" ? item.value("practiceLetter", "")
                                                      : std::to_string(item.value("typenum", 0)));
        navi->start(player.get(), [this] { return cardTurning; });
        // The problem class is made after start, from the type the navigator then reports. The
        // tick that follows gives the stage one more frame before the test goes on.
        navi->setProblemClassObject(navi->createProblemClass(navi->getProblemType()));
        stage->tick();
    }

    // Asked for afresh on each use, since the navigator may hold another panel after the next
    // problem starts.
    std::shared_ptr<platform::Clip> panel() const { return navi->currentUserInput(); }
    // The middle of the item in the coordinates of its root, which for an item on the stage are
    // the ones the input router is given.
    static platform::Point centreOf(const platform::DisplayItem& item)
    {
        const auto r = item.bounds(item.root());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Types into the first box of the current panel. Focus is set explicitly after the tap, so the
    // text goes to this field. A failed ASSERT leaves this function only, and the caller carries
    // on.
    void typeAnswer(const std::string& text)
    {
        auto box = PSUtility::boxTextField(panel(), 1);
        ASSERT_NE(box, nullptr);
        input.tap(centreOf(*box));
        input.setFocus(box.get());
        input.textInput(text);
    }
    // Submits and nothing more: the answer is prepared but not yet taken over, so a test can look
    // at that state before saveAndDisplay.
    void tapGo()
    {
        auto go = panel()->childByName("button1");
        ASSERT_NE(go, nullptr);
        input.tap(centreOf(*go));
    }

    // The controller's answer road after a submission that saves well.
    void saveAndDisplay()
    {
        auto lesson = model->lesson;
        // The prepared answer becomes the current one and is passed to the problem data before it
        // is cleared; clearing it first would hand on an empty answer.
        lesson->currentUserAnswer = lesson->preparedUserAnswer;
        navi->getProblemData()->updateCurrentAnswer(lesson->currentUserAnswer);
        lesson->preparedUserAnswer.clear();
        navi->processSubmitAnswer(lesson->getLessonInfo());
        // Rereads the grid at the index already selected, so the same problem stays current and
        // the display step works on refreshed data.
        navi->refreshData(navi->getProblemData()->getSelectedIndexForGrid());
        navi->processSubmitAnswerDisplay(lesson->getLessonInfo());
    }
    // One full round on the problem that is open; startProblem must have run, or there is no panel
    // to type into.
    void answer(const std::string& text)
    {
        typeAnswer(text);
        tapGo();
        saveAndDisplay();
    }
    std::shared_ptr<ProblemData> current() const { return navi->getProblemData()->getCurrentProblem(); }
};

} // namespace qv::lessonkit

/*
 * Drives the lesson screen with simulated taps and direct calls, then checks the grid's selected
 * index, the events that reach the stage and the calls the fake players recorded. The fixture
 * hands its fakes to the view in a saved record before the view is initialised, and answers the
 * next and previous events with the view's own arrow operations. Selecting an index loads nothing
 * by itself: changeProblem makes the matching player current and asks for its movie by event, and
 * the test then calls the load operation. Recorded events pile up in arrival order, so tests clear
 * them or allow for earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LessonKit.h"
#include "components/movieplayer/PSPlayer.h"
#include "model/valueobjects/HintSoundVO.h"
#include "model/valueobjects/LessonInfo.h"
#include "model/valueobjects/RestoreLesson.h"
#include "platform/shell/ScreenNavigator.h"
#include "popups/NavigatorPopupView.h"
#include "views/LessonView.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/UI/LessonUI.h"

using namespace qv;
using namespace qv::lessonkit;

namespace {

// Returns fixed, telling names, so a player's recorded call shows which lesson and which variant
// the view asked for.
class RecordingPaths : public ILessonContentPaths {
public:
    std::string movieFile(const LessonInfo& lesson, bool lecture) override
    {
        // Lesson 12 gives "L12.N.swf" as a lecture and "L12.swf" otherwise.
        return "L" + std::to_string(lesson.id) + (lecture ? ".N.swf" : ".swf");
    }
    // The trailing slash matters: the tests expect folder and file name joined directly, as in
    // "audio/P01.H.mp3".
    std::string audioFolder(const LessonInfo&) override { return "audio/"; }
    std::string problemAudioFile(const LessonInfo&, bool alternate) override { return alternate ? "P01.H.mp3" : "P01.mp3"; }
    std::string lectureAudioFile(const LessonInfo&) override { return "CO.01.mp3"; }
};

// The lesson screen over recording players, with a controller that only
// answers the arrows (as the real one does: it calls the arrow operations).
struct LessonViewTest : NaviFixture {
    std::shared_ptr<FakeLecturePlayer> lecture = std::make_shared<FakeLecturePlayer>();
    std::shared_ptr<FakePlayer> solution = std::make_shared<FakePlayer>();
    std::shared_ptr<LessonView> view = std::make_shared<LessonView>();
    // Holds only the event types subscribed to in the constructor, in the order they arrive.
    std::vector<std::string> screenEvents;

    LessonViewTest()
    {
        // The view brings its own session, so the fixture is switched to it before navi and the
        // view are used together.
        useSession(view->session());
        EXPECT_EQ(qv::testing::loadPackageClips("playback.json"), "");
        EXPECT_EQ(qv::testing::loadPackageClips("lesson.json"), "");
        // The paths are static and outlive the view, so they are set for each test here and
        // cleared again in the destructor.
        LessonSession::paths.fill(std::make_shared<RecordingPaths>());
        RestoreLesson saved;
        saved.lecturePlayer = lecture;
        saved.psPlayer = player;
        saved.solutionPlayer = solution;
        // The problem player is taken off the stage before the view adopts it from the saved
        // record.
        stage->removeChild(player.get());
        // The record holds all three players, which is the condition for the view to keep these
        // fakes instead of making its own.
        view->initializePlayers(true, &saved);
        view->initializeView();
        view->initializeData(model->lesson);
        stage->addChild(view);
        // Recording is registered before the listeners that act on the arrows. An arrow's own
        // event is therefore noted ahead of the selection change it causes, and the arrow test
        // relies on finding that change at position 1.
        for (auto name : {QVEvents::EVENT_VIEW_LESSON_NEXT_BUTTON, QVEvents::EVENT_VIEW_LESSON_PREV_BUTTON,
                          QVEvents::EVENT_VIEW_LESSON_BACK_BUTTON, QVEvents::EVENT_VIEW_PROBLEM_SELECT_GRID_CHANGE,
                          QVEvents::EVENT_VIEW_PROBLEM_SELECT_GRID_BONUS,
                          QVEvents::EVENT_VIEW_LESSON_LOAD_PS_LECTURE_QUIZ, QVEvents::EVENT_VIEW_LESSON_LOAD_SOLUTION})
            stage->addEventListener(std::string(name), [this](platform::Event& e) { screenEvents.push_back(e.type()); });
        stage->addEventListener(std::string(QVEvents::EVENT_VIEW_LESSON_NEXT_BUTTON),
                                [this](platform::Event&) { view->processNextButton(); });
        stage->addEventListener(std::string(QVEvents::EVENT_VIEW_LESSON_PREV_BUTTON),
                                [this](platform::Event&) { view->processPrevButton(); });
        // Tests begin with the lecture, index 0, selected.
        navi->refreshData(0);
        stage->tick();
    }
    ~LessonViewTest() override
    {
        // The view is disposed while its paths are still set; clearing them last keeps this test's
        // object out of the next one.
        view->dispose();
        stage->removeChildren();
        LessonSession::paths.fill(nullptr);
    }

    // Taps the middle of the arrow through the input router, so the press takes the route of a
    // real one. A missing arrow fails here but returns from this helper only; the calling test
    // carries on.
    void tapArrow(bool next)
    {
        auto arrow = next ? view->lessonViewUI()->nextBtn() : view->lessonViewUI()->previousBtn();
        ASSERT_NE(arrow, nullptr);
        input.tap(centreOf(*arrow));
    }
    int selected() const { return navi->getProblemData()->getSelectedIndexForGrid(); }
    // Marks the problem at a grid index: 'C', 'X' or 'I' (a first wrong try
    // with a second chance).
    void mark(int index, char m)
    {
        auto list = navi->getProblemData();
        // The update applies to the selected problem, so the index is selected first. It stays
        // selected afterwards, and callers must choose their starting index again once the marks
        // are set.
        list->setSelectedIndexForGrid(index);
        if (m == 'C')
            list->updateCurrentProblem(true, true);
        else if (m == 'X')
            list->updateCurrentProblem(false, false);
        else
            list->updateCurrentProblem(false, true);
    }
};

// Indices: 0 lecture, 1 and 2 practice A and B, 3 to 5 problems 1 to 3.
TEST_F(LessonViewTest, theArrowsFindTheNextProblemToWork)
{
    struct Case {
        const char* name;
        std::string marks; // indices 1..5, '-' for not tried
        bool lectureViewed;
        int from;
        bool next;
        int expected;
    };
    // Position p in the marks, counted from 0, belongs to index p + 1. With "C-CCC" and next from
    // 5, the search wraps to 1, finds it answered and stops at 2. With "-C-CC" and previous from
    // 5, index 4 is answered, so 3 is chosen.
    const std::vector<Case> cases = {
        {"an unviewed lecture comes first (next)", "-----", false, 4, true, 0},
        {"an unviewed lecture comes first (previous)", "-----", false, 4, false, 0},
        {"from the unviewed lecture the search starts at 1", "C----", false, 0, true, 2},
        {"next from last - 1 shows last whatever its mark", "----X", true, 4, true, 5},
        {"next skips answered problems", "--C--", true, 2, true, 4},
        {"next from last wraps to the first unanswered", "C-CCC", true, 5, true, 2},
        {"previous from the first goes to last without a search", "-----", true, 1, false, 5},
        {"previous finds the nearest unanswered below", "-C-CC", true, 5, false, 3},
        {"an I mark counts as unanswered", "CCCIC", true, 5, false, 4},
        {"all answered: next is the neighbour", "CXCXC", true, 2, true, 3},
        {"all answered: next wraps from last to first", "CXCXC", true, 5, true, 1},
        {"all answered: previous is the neighbour", "CXCXC", true, 3, false, 2},
        {"all answered: previous from the first wraps to last", "CXCXC", true, 1, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks and the viewed flag belong to the lesson's data, so each case gets a new lesson;
        // otherwise one case's answers would steer the next.
        model->lesson = lesson12();
        model->lesson->gradeData->setLectureViewed(c.lectureViewed);
        view->initializeData(model->lesson);
        navi->refreshData(0);
        for (int i = 0; i < 5; ++i)
            if (c.marks[static_cast<size_t>(i)] != '-')
                mark(i + 1, c.marks[static_cast<size_t>(i)]);
        // Marking has moved the selection, so the starting index is set only now. Events from the
        // preparation are dropped before the tap.
        navi->refreshData(c.from);
        screenEvents.clear();
        tapArrow(c.next);
        EXPECT_EQ(selected(), c.expected);
        // One tap gives exactly two events, the arrow's own and the selection change. The
        // assertion also guards the access to entry 1 below.
        ASSERT_EQ(screenEvents.size(), 2u);
        EXPECT_EQ(screenEvents[1], QVEvents::EVENT_VIEW_PROBLEM_SELECT_GRID_CHANGE);
        // Being sent from a problem to the unviewed lecture also marks it viewed, after which the
        // arrows no longer lead there first.
        if (!c.lectureViewed && c.from != 0) {
            EXPECT_TRUE(model->lesson->gradeData->getLectureViewed());
        }
    }
}

TEST_F(LessonViewTest, theArrowsWaitWhileTheCardTurns)
{
    // With an unviewed lecture the arrow would lead to index 0 instead of 4.
    model->lesson->gradeData->setLectureViewed(true);
    bool turning = true;
    // The checker reads the local flag by reference, so changing the flag later is enough to end
    // the turn.
    view->lessonViewUI()->setAnimatingChecker([&] { return turning; });
    navi->refreshData(3);
    tapArrow(true);
    // The press is dropped, not kept for later: no event is sent, and one tap after the turn moves
    // just one step, from 3 to 4.
    EXPECT_TRUE(screenEvents.empty());
    EXPECT_EQ(selected(), 3);
    turning = false;
    tapArrow(true);
    EXPECT_EQ(selected(), 4);
}

TEST_F(LessonViewTest, aSelectionMakesItsPlayerCurrentAndAsksForItsMovieOnce)
{
    navi->refreshData(0);
    view->changeProblem();
    EXPECT_TRUE(view->usingLecturePlayer());
    EXPECT_EQ(std::count(screenEvents.begin(), screenEvents.end(), "EVENT_VIEW_LESSON_LOAD_PS_LECTURE_QUIZ"), 1);
    // The event is only a request. This call does the controller's part and gives the lecture
    // player its movie.
    view->loadLessonLectureQuiz(*model->lesson->getLessonInfo());
    EXPECT_EQ(lecture->calls.back(), "loadMovie L12.N.swf");

    // Away to a problem and back: the hidden lecture is shown again, not loaded again.
    navi->refreshData(3);
    // The current question is stopped before changeProblem switches players, so the call goes to
    // the player being left.
    view->stopCurrentQuestion();
    view->changeProblem();
    EXPECT_TRUE(view->usingProblemSetPlayer());
    navi->refreshData(0);
    view->stopCurrentQuestion();
    view->changeProblem();
    // The last recorded call is the unhide, so no loadMovie followed it.
    EXPECT_EQ(lecture->calls.back(), "unhide");
    // One request came from the lecture and one from the problem; the return to the lecture adds
    // none.
    EXPECT_EQ(std::count(screenEvents.begin(), screenEvents.end(), "EVENT_VIEW_LESSON_LOAD_PS_LECTURE_QUIZ"), 2);
}

// A sound asked of the solution player (a late repair fetch) goes nowhere;
// the other players get their own files.
TEST_F(LessonViewTest, soundsGoOnlyToPlayersThatHaveThem)
{
    const LessonInfo lesson = *model->lesson->getLessonInfo();
    navi->refreshData(3);
    view->changeProblem();
    // These flags select the alternate file and mark it as a hint sound, as the two checks below
    // show.
    view->loadSound(lesson, true, true, false);
    EXPECT_EQ(player->calls.back(), "loadSound audio/P01.H.mp3");
    EXPECT_TRUE(player->isHintSound());

    view->watchSolution();
    EXPECT_TRUE(view->usingSolutionPlayer());
    view->loadSolutionByFileName("solution.swf");
    EXPECT_EQ(solution->calls.back(), "loadMovie solution.swf");
    EXPECT_TRUE(view->getCreateMainUIAfterRemove());
    EXPECT_NO_THROW(view->loadSound(lesson));
    // The whole record is searched, since the last call alone would not reveal a sound loaded
    // earlier.
    EXPECT_EQ(std::count_if(solution->calls.begin(), solution->calls.end(),
                            [](const std::string& c) { return c.starts_with("loadSound"); }),
              0);

    // Leaving the solution makes the problem player current again and hides the solution player.
    view->restoreProblem();
    EXPECT_TRUE(view->usingProblemSetPlayer());
    EXPECT_EQ(solution->calls.back(), "hide");

    navi->refreshData(0);
    view->changeProblem();
    view->loadSound(lesson);
    EXPECT_EQ(lecture->calls.back(), "loadSound audio/CO.01.mp3");
}

// Returning from the gradebook adopts a saved record only when it holds
// all three players; anything less gets new players.
TEST_F(LessonViewTest, onlyACompleteRecordOfPlayersIsAdopted)
{
    auto other = std::make_shared<LessonView>();
    RestoreLesson partial;
    partial.psPlayer = player;
    EXPECT_NO_THROW(other->initializePlayers(true, &partial));
    ASSERT_NE(other->getProblemSetPlayer(), nullptr);
    // Even the one player supplied is refused, so a partial record is never mixed with new
    // players. The cast makes both sides the same interface pointer for the comparison.
    EXPECT_NE(other->getProblemSetPlayer(), static_cast<IPSPlayer*>(player.get()));
    EXPECT_NE(other->getLecturePlayer(), nullptr);
    EXPECT_NE(other->getSolutionPlayer(), nullptr);

    auto third = std::make_shared<LessonView>();
    // A missing record is accepted even when restoring is asked for, and leads to new players as
    // well.
    EXPECT_NO_THROW(third->initializePlayers(true, nullptr));
    EXPECT_NE(third->getLecturePlayer(), nullptr);

    // The fixture's own view had a complete record and still holds the fakes.
    EXPECT_EQ(view->getProblemSetPlayer(), static_cast<IPSPlayer*>(player.get()));
    EXPECT_EQ(view->getLecturePlayer(), static_cast<ILecturePlayer*>(lecture.get()));
}

// Hint sound names come from the server's tables: only plain names inside
// the package's sound folder are played.
TEST_F(LessonViewTest, hintSoundsArePlainNamesInsideTheirFolder)
{
    // An address means the name is accepted, and nullopt means it is refused. A single dot inside
    // a name is allowed, as in "bell.soft", while separators and ".." are not. The name with a
    // null character needs its explicit length of 3, or the string would end after "x".
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"chime_2", "package/sounds/chime_2.mp3"},
        {"bell.soft", "package/sounds/bell.soft.mp3"},
        {"../../secret", std::nullopt},
        {"a/b", std::nullopt},
        {"..", std::nullopt},
        {"", std::nullopt},
        {std::string("x\0y", 3), std::nullopt},
        {"/etc/passwd", std::nullopt},
    };
    for (const auto& [name, address] : cases)
        EXPECT_EQ(LessonView::hintSoundAddress(name), address) << name;

    // One of the two sounds has a name that is refused; the hint button must appear all the same.
    std::vector<HintSoundVO> sounds = {HintSoundVO("Up", "../../up"), HintSoundVO("Bell", "bell")};
    view->showHintButton(std::vector<bool>{true, false}, sounds, false, true);
    EXPECT_TRUE(view->hintBtnActive());
    EXPECT_TRUE(view->lessonViewUI()->hintButtonShown());
    view->hideHintButton();
    EXPECT_FALSE(view->hintBtnActive());
    EXPECT_FALSE(view->lessonViewUI()->hintButtonShown());
}

TEST_F(LessonViewTest, greyingCoversTheLayersAndBackAgain)
{
    view->enable(false);
    EXPECT_FALSE(view->layer("contentContainer").filters().empty());
    EXPECT_FALSE(view->layer("UIContent").filters().empty());
    EXPECT_TRUE(view->layer("navigationContainer").filters().empty()) << "the grid stays in colour";
    view->enable(true);
    // Enabling leaves one filter on the content layer, so an empty filter list is no sign of an
    // enabled view.
    EXPECT_EQ(view->layer("contentContainer").filters().size(), 1u);
}

// Lesson popups and the keypad go beside the notecard of the active lesson screen.
TEST_F(LessonViewTest, popupsFindTheNotecardOfTheActiveLessonScreen)
{
    auto navigator = std::make_shared<platform::ScreenNavigator>();
    NavigatorPopupView popups(navigator);
    EXPECT_FALSE(popups.lessonPlacement().has_value()) << "no screen";
    // The view leaves the stage first because the navigator will show it as a screen of its own.
    stage->removeChild(view.get());
    stage->addChild(navigator);
    // Without a transition, one clock step and one tick are enough for the screen to count as
    // active.
    navigator->pushScreen(view, {.transition = platform::ScreenTransition::none()});
    loop.advance(42);
    stage->tick();
    auto placement = popups.lessonPlacement();
    // Both optionals are asserted before they are read, because dereferencing an empty one is
    // undefined.
    ASSERT_TRUE(placement.has_value());
    ASSERT_TRUE(placement->notepadArea.has_value());
    EXPECT_EQ(*placement->notepadArea, view->lessonViewUI()->notepadArea());
    EXPECT_GT(placement->notepadArea->width, 0);
    EXPECT_EQ(placement->contentOrigin.x, view->layer("contentContainer").x());
}

TEST_F(LessonViewTest, homeIsReportedToTheController)
{
    auto home = view->lessonViewUI()->backBtn();
    ASSERT_NE(home, nullptr);
    loop.advance(LessonView::BODY_EFFECT_MS); // past the body's fade-in
    input.tap(centreOf(*home));
    // Only the event's presence is checked, so other recorded events do not matter.
    EXPECT_NE(std::find(screenEvents.begin(), screenEvents.end(), "EVENT_VIEW_LESSON_BACK_BUTTON"), screenEvents.end());
}

} // namespace

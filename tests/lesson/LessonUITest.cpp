/*
 * Drives the lesson screen's chrome (Home, hint, arrows, notecard ribbon and playback bar) through
 * taps and counts the events that reach the stage. The fixture loads the clips and the body, but
 * each test calls build itself, so it can alter the body first. Time moves only through frames,
 * which advances the manual clock and then ticks the stage; a test that starts an animation
 * decides how far it runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "LessonKit.h"
#include "components/movieplayer/PlaybackControl.h"
#include "views/screens/components/lesson/UI/LessonUI.h"
#include "views/screens/components/lesson/UI/Notepad.h"

using namespace qv;

namespace {

// The chrome over the package's lesson body, on a stage with injected input.
struct LessonUITest : ::testing::Test {
    // Members are initialised in this order, so the clock precedes the loop that runs on it and
    // the stage precedes the router that feeds it.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    std::shared_ptr<platform::Container> marks = std::make_shared<platform::Container>();
    std::shared_ptr<platform::Clip> body;
    std::unique_ptr<LessonUI> chrome;
    std::map<std::string, int> sent;

    LessonUITest()
    {
        EXPECT_EQ(qv::testing::loadPackageClips("playback.json"), "");
        EXPECT_EQ(qv::testing::loadPackageClips("lesson.json"), "");
        body = platform::ClassLibrary::instance().createAs<platform::Clip>("LessonViewUI");
        stage->addChild(body);
        // This layer lies over the body; with its mouse input off, taps go through to the controls
        // below.
        marks->setMouseEnabled(false);
        stage->addChild(marks);
        // Counting on the stage rather than on the chrome keeps these listeners valid when a test
        // destroys the chrome and builds another.
        for (const char* name : {LessonUI::BACK_PRESSED, LessonUI::HINT_CLICK, LessonUI::PREVIOUS_PRESSED,
                                 LessonUI::NEXT_PRESSED, Notepad::FLIP_BUTTON})
            stage->addEventListener(name, [this](platform::Event& e) { ++sent[e.type()]; });
    }
    void build()
    {
        chrome = std::make_unique<LessonUI>(body, marks);
        stage->tick();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            loop.advance(42);
            stage->tick();
        }
    }
    void tap(const std::shared_ptr<platform::DisplayItem>& item)
    {
        ASSERT_NE(item, nullptr);
        // Bounds are taken in the root's coordinates, the space of the injected taps, so a nested
        // control is hit at its centre wherever its parents stand.
        const auto r = item->bounds(item->root());
        input.tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    // Each control pressed once; what was sent, by event.
    std::map<std::string, int> pressAll()
    {
        // Reading sent[name] elsewhere inserts a zero entry, which would spoil the comparison of
        // whole maps; clearing first leaves just the events that these four presses send.
        sent.clear();
        tap(chrome->backBtn());
        tap(chrome->hintBtn());
        tap(chrome->previousBtn());
        tap(chrome->nextBtn());
        auto result = sent;
        sent.clear();
        return result;
    }
};

TEST_F(LessonUITest, homeAndHintSendEveryClick)
{
    build();
    // Without the entrance animation the button is in place at once, ready for the taps.
    chrome->hintButtonVisible(true, false);
    stage->tick();
    for (int i = 0; i < 2; ++i) {
        tap(chrome->backBtn());
        tap(chrome->hintBtn());
    }
    EXPECT_EQ(sent[LessonUI::BACK_PRESSED], 2);
    EXPECT_EQ(sent[LessonUI::HINT_CLICK], 2);
}

TEST_F(LessonUITest, anArrowPressedWhileTheCardTurnsIsDropped)
{
    build();
    tap(chrome->notepadComponent()->flipBtn());
    ASSERT_TRUE(chrome->notepadComponent()->isAnimating());
    tap(chrome->nextBtn());
    tap(chrome->previousBtn());
    EXPECT_EQ(sent[LessonUI::NEXT_PRESSED] + sent[LessonUI::PREVIOUS_PRESSED], 0);
    // 40 steps of 42 move the clock by 1680, enough for the turn to end, as the presses below
    // count again.
    frames(40);
    EXPECT_EQ(sent[LessonUI::NEXT_PRESSED], 0) << "not queued";
    tap(chrome->nextBtn());
    tap(chrome->previousBtn());
    EXPECT_EQ(sent[LessonUI::NEXT_PRESSED], 1);
    EXPECT_EQ(sent[LessonUI::PREVIOUS_PRESSED], 1);
}

// enable stops only the playback bar; enableNavButtons only the arrows and
// the ribbon.
TEST_F(LessonUITest, eachSwitchStopsOnlyItsOwnControls)
{
    build();
    chrome->hintButtonVisible(true, false);
    const std::map<std::string, int> all{{LessonUI::BACK_PRESSED, 1},
                                         {LessonUI::HINT_CLICK, 1},
                                         {LessonUI::PREVIOUS_PRESSED, 1},
                                         {LessonUI::NEXT_PRESSED, 1}};
    ASSERT_NE(chrome->playback(), nullptr);
    chrome->enable(false);
    EXPECT_FALSE(chrome->playback()->active());
    EXPECT_EQ(pressAll(), all);
    chrome->enable(true);
    EXPECT_TRUE(chrome->playback()->active());

    chrome->enableNavButtons(false);
    // The arrows must be missing from the map altogether; an entry with a count of 0 would not
    // compare equal.
    EXPECT_EQ(pressAll(), (std::map<std::string, int>{{LessonUI::BACK_PRESSED, 1}, {LessonUI::HINT_CLICK, 1}}));
    tap(chrome->notepadComponent()->flipBtn());
    EXPECT_EQ(sent[Notepad::FLIP_BUTTON], 0) << "the ribbon is stopped too";
    EXPECT_TRUE(chrome->playback()->active());
    chrome->enableNavButtons(true);
    EXPECT_EQ(pressAll(), all);
}

TEST_F(LessonUITest, theHintButtonComesInOneOfTwoWaysAboutHalfTheTime)
{
    build();
    EXPECT_FALSE(chrome->hintButtonShown()) << "hidden until a hint comes";
    auto animator = std::dynamic_pointer_cast<platform::Clip>(chrome->lessonViewer()->childByName("hintAnimator"));
    ASSERT_NE(animator, nullptr);
    // A missing label becomes -1, a frame no entrance starts on, so its count stays 0 and the
    // checks below fail.
    const int first = animator->timeline()->frameOfLabel("anim1").value_or(-1);
    const int second = animator->timeline()->frameOfLabel("anim2").value_or(-1);
    std::map<int, int> entrances;
    // With even odds each entrance is expected 100 times with a standard deviation of about 7, so
    // a count of 60 or less is more than five deviations off and chance will hardly fail the test.
    for (int i = 0; i < 200; ++i) {
        chrome->hintButtonVisible(true, true);
        EXPECT_TRUE(animator->isPlaying());
        // No tick has run since the show, so the current frame is still the one the entrance
        // started on and tells which of the two was chosen.
        ++entrances[animator->currentFrame()];
        chrome->hintButtonVisible(false);
        EXPECT_FALSE(chrome->hintButtonShown());
        EXPECT_EQ(animator->currentFrame(), 1) << "the next show starts its entrance from the start";
    }
    // The size is checked before the lookups below, since operator[] would add a missing frame to
    // the map.
    EXPECT_EQ(entrances.size(), 2u);
    EXPECT_GT(entrances[first], 60);
    EXPECT_GT(entrances[second], 60);

    chrome->hintButtonVisible(true, false);
    EXPECT_TRUE(chrome->hintButtonShown());
    EXPECT_FALSE(animator->isPlaying()) << "no entrance without animation";
}

// The hint's sliding entrance starts on Home's spot: a press there on any
// frame of either entrance is Home's, never the hint's.
TEST_F(LessonUITest, homeTakesItsPressWhileTheHintComesInOverIt)
{
    build();
    auto animator = std::dynamic_pointer_cast<platform::Clip>(chrome->lessonViewer()->childByName("hintAnimator"));
    ASSERT_NE(animator, nullptr);
    std::set<int> starts;
    // The entrance is picked at random, so it is shown again until both starts have been seen; the
    // limit of 200 ends the loop if one never comes.
    for (int i = 0; i < 200 && starts.size() < 2; ++i) {
        chrome->hintButtonVisible(false);
        chrome->hintButtonVisible(true, true);
        const int start = animator->currentFrame();
        // An entrance already tested is skipped, and the next pass hides the button and draws
        // again.
        if (!starts.insert(start).second)
            continue;
        SCOPED_TRACE("the entrance from frame " + std::to_string(start));
        sent.clear();
        int presses = 0;
        while (animator->isPlaying() && presses < 20) {
            // The press comes before the frame advances, so the entrance's first frame is tested
            // too.
            tap(chrome->backBtn());
            ++presses;
            frames(1);
        }
        EXPECT_EQ(sent[LessonUI::BACK_PRESSED], presses);
        EXPECT_EQ(sent[LessonUI::HINT_CLICK], 0);
    }
    EXPECT_EQ(starts.size(), 2u) << "both entrances were seen";
}

TEST_F(LessonUITest, theCardAreaIsTheCardsSurfaceOrElseTheWholeClip)
{
    auto notepad = body->childAs<platform::Clip>("notepadComponent");
    auto surface = notepad->childAs<platform::Clip>("noteCard")->childByName("cardColor");
    ASSERT_NE(surface, nullptr);
    build();
    // The surface's offset is added to the notepad's directly; the position of the noteCard clip
    // between them does not enter the sum.
    const platform::Rect expected{notepad->x() + surface->x(), notepad->y() + surface->y(), surface->width(),
                                  surface->height()};
    EXPECT_EQ(chrome->notepadArea(), expected);

    // The old chrome goes before the body changes. Assigning a new one in build would otherwise
    // construct it on the same body while the old one still existed.
    chrome.reset();
    notepad->childAs<platform::Clip>("noteCard")->removeChild(surface.get());
    build();
    EXPECT_EQ(chrome->notepadArea(), (platform::Rect{notepad->x(), notepad->y(), notepad->width(), notepad->height()}));
}

} // namespace

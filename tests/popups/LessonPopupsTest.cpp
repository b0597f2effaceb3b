/*
 * Covers the lesson popups, which are frames of one design clip chosen by a key, and the
 * congratulation movies. The fixture installs the builders, lends the popups a fake navigator and
 * a sound lookup that finds nothing, and gathers the events of screen and manager in one list.
 * Tests show a popup by key, tap a named child and compare the lists, which tells a popup that
 * removes itself from one that asks the controller to do it. The congratulation tests check the
 * written lesson number, the run to the end and the order in which movies are drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PopupsKit.h"
#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/PopupBuilders.h"
#include "popups/PopupCongrats.h"
#include "popups/PopupLabel.h"
#include "popups/PopupNormal.h"
#include "utils/SFX.h"

using namespace qv;
using platform::Clip;
using platform::Event;

namespace {

// Stands in for the lesson screen. Its header string names the frame that the second-try popup's
// header clip must show, and its log tells which button reached it.
struct FakeNavigator : ILessonPopupNavigator {
    std::string getPopupHeader() override { return header; }
    void showAnswer() override { log.push_back("showAnswer"); }
    void refocus() override { log.push_back("refocus"); }
    std::string header = "c1";
    std::vector<std::string> log;
};

// Records the sounds asked for and has none.
struct NoSounds : SFX::SoundLookup {
    explicit NoSounds(std::vector<std::string>& asked) : names(asked) {}
    std::shared_ptr<platform::Sound> find(const std::string& name, std::string& error) override
    {
        names.push_back(name);
        error = "no sounds in this test";
        return nullptr;
    }
    // Refers to the fixture's own list, so the lookup must not be used once the fixture is gone.
    std::vector<std::string>& names;
};

struct LessonPopupsTest : popupkit::PopupFixture {
    std::vector<std::string> events;
    std::vector<std::string> sounds;
    std::shared_ptr<FakeNavigator> navi = std::make_shared<FakeNavigator>();

    LessonPopupsTest()
    {
        EXPECT_EQ(qv::testing::loadPackageClips("lessonpopups.json"), "");
        installPopupBuilders(*manager);
        // The two requests are sent to the screen, while the notice of a finished removal comes
        // from the manager. Sharing one list lets a test see which of them came and in what order.
        for (auto name : {QVEvents::EVENT_VIEW_POPUP_REMOVE_NOW, QVEvents::EVENT_VIEW_POPUP_START_ASSIGNMENT})
            screen->addEventListener(std::string(name), [this](Event& e) { events.push_back(e.type()); });
        manager->addEventListener(std::string(QVEvents::EVENT_VIEW_POPUP_REMOVED),
                                  [this](Event& e) { events.push_back(e.type()); });
        SFX::soundLookup().fill(std::make_shared<NoSounds>(sounds));
    }
    ~LessonPopupsTest() override
    {
        // Taken out while the sounds list it writes to still exists, since members are destroyed
        // after this body has run.
        SFX::soundLookup().fill(nullptr);
        manager->setAllowPopupRemoval(true);
        manager->removePopup();
    }

    // Shows the popup for the key and runs one frame so that its children are there to tap. The
    // result is null when the popup now up is of another type.
    PopupNormal* show(std::string_view key, bool withNavigator = true)
    {
        std::any navigator;
        // std::any gives a value back only as the exact type stored, so the pointer is turned into
        // one to the interface before it goes in.
        if (withNavigator)
            navigator = std::shared_ptr<ILessonPopupNavigator>(navi);
        manager->showPopupNormal(std::string(key), navigator);
        frame();
        return dynamic_cast<PopupNormal*>(manager->popupWindow().get());
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void tapChild(PopupNormal& popup, const std::string& name)
    {
        auto child = popup.popup()->childByName(name);
        ASSERT_NE(child, nullptr) << name;
        tapOn(*child);
    }
};

TEST_F(LessonPopupsTest, theDesignHasTheButtonsOfEachKey)
{
    auto clip = platform::ClassLibrary::instance().createAs<Clip>(PopupNormal::ASSET_CLASS);
    ASSERT_NE(clip, nullptr);
    // Each frame label goes with the children its popup wires up. An empty list still demands the
    // text1 field, which every frame must have.
    const std::vector<std::pair<std::string, std::vector<const char*>>> frames = {
        {"SYS_SECOND_TRY", {"header", "seeAnswerBtn", "retryProblemBtn"}},
        {"SYS_PUZZLE_INTRO", {}},
        {"SYS_PUZZLE_INTRO_END", {}},
        {"SYS_END_LESSON", {}},
        {"SYS_START_ASSIGNMENT", {"startAssignmentBtn"}},
        {"SYS_PRINT_HOWMANY", {"twoPagesBtn", "allPagesBtn", "closeBtn"}},
        {"SYS_PRINT_PROGRESS", {"closeBtn"}},
        {"PS_NO_INPUT_TXT", {"closeBtn"}},
        {"PS_COMMA_WARNING", {"closeBtn"}},
        {"PS_NO_INPUT_MC", {"closeBtn"}},
        {"PS_NO_INPUT_MIX", {"closeBtn"}},
        {"PS_ONE_ANSWER", {"closeBtn"}},
    };
    for (const auto& [label, children] : frames) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(clip->gotoAndStop(label));
        // Builds the children of the frame just entered, which the lookups below depend on.
        clip->constructFrame();
        EXPECT_NE(clip->childAs<platform::TextBox>("text1"), nullptr);
        for (const char* child : children)
            EXPECT_NE(clip->childByName(child), nullptr) << child;
    }
    clip->gotoAndStop("SYS_SECOND_TRY");
    clip->constructFrame();
    auto header = clip->childAs<Clip>("header");
    for (const char* look : {"w", "c0", "c1", "pc"})
        EXPECT_TRUE(header->gotoAndStop(look)) << look;
}

TEST_F(LessonPopupsTest, thePuzzleIntroPlaysToItsEndLabelAndRemovesItself)
{
    manager->showPopupNormal(std::string(PopupLabel::SYS_PUZZLE_INTRO), {}, false);
    auto popup = std::dynamic_pointer_cast<PopupNormal>(manager->popupWindow());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->draggable());
    manager->showPopupNormal(std::string(PopupLabel::SYS_PUZZLE_INTRO), {}, false);
    EXPECT_EQ(manager->popupWindow(), popup) << "a second request changes nothing";
    // The limit of 40 frames turns an intro that does not end into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 40 && manager->isActive(); ++i)
        frame();
    EXPECT_FALSE(manager->isActive());
    EXPECT_EQ(popup->parent(), nullptr);
    // The intro takes itself down, so the manager reports the removal and the controller gets no
    // request for it.
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_VIEW_POPUP_REMOVED"}));
}

TEST_F(LessonPopupsTest, closingAWarningClearsItsKeySoTheSameWarningIsAcceptedAtOnce)
{
    auto* popup = show(PopupLabel::PS_NO_INPUT_TXT);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(manager->allowPopupRemoval());
    tapChild(*popup, "closeBtn");
    // The listener merely records the request, so the popup is still up at this point. With its
    // key already cleared, the next show of the same warning is not mistaken for a repeat of it
    // and builds a new popup.
    EXPECT_EQ(popup->frameLabel(), "");
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_VIEW_POPUP_REMOVE_NOW"}));
    EXPECT_EQ(navi->log, (std::vector<std::string>{"refocus"}));
    auto* next = show(PopupLabel::PS_NO_INPUT_TXT);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, popup);
}

TEST_F(LessonPopupsTest, secondTryFollowsTheNavigatorOrWiresNothingWithoutOne)
{
    auto* popup = show(PopupLabel::SYS_SECOND_TRY);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popup()->childAs<Clip>("header")->currentFrameLabel(), "c1");
    tapChild(*popup, "seeAnswerBtn");
    EXPECT_EQ(navi->log, (std::vector<std::string>{"showAnswer"}));

    // Lifts any removal lock left by the first popup, so that the second request can replace it.
    manager->setAllowPopupRemoval(true);
    navi->log.clear();
    auto* bare = show(PopupLabel::SYS_SECOND_TRY, false);
    ASSERT_NE(bare, nullptr);
    tapChild(*bare, "seeAnswerBtn");
    // The button is there without a navigator too, but a tap on it must reach nobody.
    EXPECT_TRUE(navi->log.empty());
}

// Either page button turns the popup that is up into the progress popup without building another.
// Its close then has to work although the controller has not lifted the removal lock, or the user
// could not get rid of it.
TEST_F(LessonPopupsTest, thePrintPopupSwitchesToProgressInPlaceAndItsCloseWorksUnderTheLock)
{
    for (const char* page : {"twoPagesBtn", "allPagesBtn"}) {
        SCOPED_TRACE(page);
        auto* popup = show(PopupLabel::SYS_PRINT_HOWMANY);
        ASSERT_NE(popup, nullptr);
        popup->moveTo(100, 80); // where the lesson screen would place it
        const platform::Point before{popup->x(), popup->y()};
        tapChild(*popup, page);
        // The key and the clip's frame differ from here on: the key is the plain text one, while
        // the picture shows the print progress.
        EXPECT_EQ(popup->frameLabel(), PopupLabel::SYS_POPUP_TEXT);
        EXPECT_EQ(popup->popup()->currentFrameLabel(), "SYS_PRINT_PROGRESS");
        EXPECT_EQ((platform::Point{popup->x(), popup->y()}), before);
        frame();
        // Drops what the page button caused, so the list below holds the events of the close
        // alone.
        events.clear();
        tapChild(*popup, "closeBtn");
        EXPECT_FALSE(manager->isActive()) << "the close is not a dead button";
        // Unlike the close of a warning, this one removes the popup directly, so no removal
        // request shows up.
        EXPECT_EQ(events, (std::vector<std::string>{"EVENT_VIEW_POPUP_REMOVED"}));
    }
}

TEST_F(LessonPopupsTest, theStartButtonAsksTheControllerToStart)
{
    auto* popup = show(PopupLabel::SYS_START_ASSIGNMENT);
    ASSERT_NE(popup, nullptr);
    tapChild(*popup, "startAssignmentBtn");
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_VIEW_POPUP_START_ASSIGNMENT"}));
    EXPECT_TRUE(manager->isActive()) << "the controller removes it";
}

TEST_F(LessonPopupsTest, theRetiredLessonEndOnlySoundsTheAlert)
{
    auto* shown = show(PopupLabel::PS_COMMA_WARNING);
    ASSERT_NE(shown, nullptr);
    manager->showPopupNormal(std::string(PopupLabel::SYS_END_LESSON), {}, true, true);
    // The popup already up stays in place and no event is sent; the request leaves nothing but a
    // sound.
    EXPECT_EQ(manager->popupWindow().get(), shown);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(sounds, (std::vector<std::string>{"alert12"}));
}

TEST_F(LessonPopupsTest, aWarningDragsWithinTheLessonPopupBound)
{
    auto* popup = show(PopupLabel::PS_ONE_ANSWER);
    ASSERT_NE(popup, nullptr);
    // The popup may move 560 across and 343 down from (2, 2), so a drag far past the corner ends
    // at (562, 345).
    EXPECT_EQ(manager->popupNormalBound, (platform::Rect{2, 2, 560, 343}));
    auto start = middleOf(*popup->popup()->childAs<platform::TextBox>("text1"));
    input.pointerDown(start);
    input.pointerMove({start.x + 2000, start.y + 2000});
    frame();
    input.pointerUp({start.x + 2000, start.y + 2000});
    EXPECT_DOUBLE_EQ(popup->x(), 562);
    EXPECT_DOUBLE_EQ(popup->y(), 345);
    // Moves once more after the release; a drag still running would pull the popup back to the
    // near edge.
    input.pointerMove({0, 0});
    frame();
    EXPECT_DOUBLE_EQ(popup->x(), 562) << "the release ended the drag";
}

TEST_F(LessonPopupsTest, theTextUpdateGoesToTheTextField)
{
    auto* popup = show(PopupLabel::SYS_POPUP_TEXT);
    ASSERT_NE(popup, nullptr);
    manager->updatePopupText("Page 1 of 2");
    EXPECT_EQ(popup->popup()->childAs<platform::TextBox>("text1")->text(), "Page 1 of 2");
}

TEST(PopupCongratsWriter, writesTheKindAndEveryDigit)
{
    ASSERT_EQ(qv::testing::loadPackageClips("lessonpopups.json"), "");
    struct Case {
        bool quiz;
        int number;
        std::string frame;
        // A digit is shown on the frame two above its value, and the label's number is the count
        // of digits. Quiz 140 thus gives the label "quiz3" and the frames 3, 6 and 2.
        std::vector<int> digitFrames;
    };
    const Case cases[] = {
        {false, 7, "lesson1", {9}}, {false, 12, "lesson2", {3, 4}}, {true, 5, "quiz1", {7}}, {true, 140, "quiz3", {3, 6, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        auto movie = platform::ClassLibrary::instance().createAs<Clip>("congratulations1");
        ASSERT_NE(movie, nullptr);
        ASSERT_TRUE(movie->gotoAndStop(PopupCongrats::SHOW_LESSON));
        // The text clip is a child of this frame, so it has to be built before writeLesson can
        // fill it in.
        movie->constructFrame();
        PopupCongrats::writeLesson(*movie, {c.quiz, c.number});
        auto text = movie->childAs<Clip>("mytext");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->currentFrameLabel(), c.frame);
        // The digit clips are numbered from 1 and run from left to right, so myDigit1 holds the
        // leading digit.
        for (size_t i = 0; i < c.digitFrames.size(); ++i)
            EXPECT_EQ(text->childAs<Clip>("myDigit" + std::to_string(i + 1))->currentFrame(), c.digitFrames[i]);
    }
}

TEST_F(LessonPopupsTest, theCongratulationMovieShowsTheLessonAndGoesAtItsEnd)
{
    PopupSources sources;
    sources.activeLesson = [] { return PopupCongrats::Lesson{false, 12}; };
    sources.congrats = [] { return PopupCongrats::getInstance(); };
    // Installs the builders a second time, now with a lesson and a congratulation movie to draw
    // on.
    installPopupBuilders(*manager, sources);
    manager->show(PopupManager::CONGRATS);
    auto congrats = std::dynamic_pointer_cast<PopupCongrats>(manager->popupWindow());
    ASSERT_NE(congrats, nullptr);
    std::string seen;
    for (int i = 0; i < 80 && manager->isActive(); ++i) {
        frame();
        // The movie is gone once the popup is removed, so it is checked in each pass, and seen
        // keeps the last label read while it was there.
        if (auto text = congrats->movie() ? congrats->movie()->childAs<Clip>("mytext") : nullptr)
            seen = text->currentFrameLabel();
    }
    EXPECT_EQ(seen, "lesson2");
    EXPECT_FALSE(manager->isActive());
    EXPECT_EQ(congrats->movie(), nullptr) << "unloaded on removal";
}

// Draws sixty times and cuts the result into rounds of three. Each round must hold three different
// movies, and a new round may not open with the one that closed the last: after 2, 1, 3 the next
// draw is 1 or 2.
TEST(PopupCongratsDraw, eachMovieOnceBeforeRepeatsAndNeverTwiceInARow)
{
    ASSERT_EQ(qv::testing::loadPackageClips("lessonpopups.json"), "");
    PopupCongrats congrats;
    // No movie has the number 0, so the first draw passes the comparison with last.
    int last = 0;
    std::vector<int> drawn;
    for (int i = 0; i < 60; ++i) {
        congrats.getCongrats();
        ASSERT_NE(congrats.movie(), nullptr);
        EXPECT_NE(congrats.movieNumber(), last);
        last = congrats.movieNumber();
        drawn.push_back(last);
    }
    for (size_t round = 0; round + 3 <= drawn.size(); round += 3)
        EXPECT_EQ((std::set<int>(drawn.begin() + round, drawn.begin() + round + 3)).size(), 3u) << "round " << round / 3;
    congrats.unload();
    EXPECT_EQ(congrats.numChildren(), 0);
}

} // namespace

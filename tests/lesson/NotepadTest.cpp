/*
 * Tests the notecard alone by tapping its clips on a stage and reading back frames, labels,
 * positions and events. Time moves only when frames() advances the manual clock and ticks the
 * stage, so a test can look at the card in mid-turn or after it. The feedback test turns the card
 * to its back before it sets up the buttons and taps them. The card's events are gathered on the
 * stage in one list, which has to be cleared where a test checks a single press.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LessonKit.h"
#include "model/PerformanceModel.h"
#include "views/screens/components/lesson/UI/Notepad.h"

using namespace qv;
using namespace qv::lessonkit;

namespace {

// The card of the package's lesson body, on a stage with injected input.
struct NotepadTest : ::testing::Test {
    // Members are built in declaration order, so the clock must stand before the loop and the
    // stage before the input router.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    // The card puts its two watermarks into this container, which lies outside the card's own
    // clip.
    std::shared_ptr<platform::Container> marks = std::make_shared<platform::Container>();
    std::shared_ptr<platform::Clip> body;
    // Created in the constructor body, because its clip exists only once the package's clips are
    // loaded.
    std::unique_ptr<Notepad> card;
    std::vector<std::string> events;

    NotepadTest()
    {
        EXPECT_EQ(qv::testing::loadPackageClips("lesson.json"), "");
        body = platform::ClassLibrary::instance().createAs<platform::Clip>("LessonViewUI");
        EXPECT_NE(body, nullptr);
        stage->addChild(body);
        body->childByName("ControlPanelUI")->setVisible(false); // as the chrome does
        stage->addChild(marks);
        // This layer is added above the body, so a watermark that took the mouse could catch taps
        // meant for the card.
        marks->setMouseEnabled(false); // as the screen's watermark layer
        marks->setMouseChildren(false);
        // The card gets the shared performance model, so a test can switch the quality mode after
        // the card is built.
        card = std::make_unique<Notepad>(body->childAs<platform::Clip>("notepadComponent"), marks, &PerformanceModel::getInstance());
        for (const char* name : {Notepad::FLIP_BUTTON, Notepad::SEE_ANSWER, Notepad::WATCH_SOLUTION,
                                 Notepad::SPECIAL_CONTENT})
            stage->addEventListener(name, [this](platform::Event& e) { events.push_back(e.type()); });
        stage->tick();
    }
    // Moves the clock before each tick, so every tick sees 42 ms of new time. Forty frames make
    // 1,680 ms, enough to finish a turn; ten make 420 ms and stop within one.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            loop.advance(42);
            stage->tick();
        }
    }
    static platform::Point centreOf(const platform::DisplayItem& item)
    {
        // Bounds are taken in the root's coordinates because taps are given on the stage, while
        // the item may sit deep inside other clips.
        const auto r = item.bounds(item.root());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void tap(const std::shared_ptr<platform::Clip>& item)
    {
        ASSERT_NE(item, nullptr);
        input.tap(centreOf(*item));
    }
    // Needs the card at rest on its front: the ribbon toggles, so from the back this would turn to
    // the front.
    void turnToBack()
    {
        tap(card->flipBtn());
        frames(40);
    }
};

TEST_F(NotepadTest, theRibbonTurnsTheCardAndIgnoresPressesWhileItTurns)
{
    tap(card->flipBtn());
    EXPECT_TRUE(card->isAnimating());
    // The side changes as soon as the turn starts, not when it ends.
    EXPECT_FALSE(card->isCardFront());
    EXPECT_EQ(events, std::vector<std::string>{Notepad::FLIP_BUTTON});
    tap(card->flipBtn());
    EXPECT_EQ(events.size(), 1u) << "a press while turning does nothing";
    // A direct call is refused during a turn just as a press is, and reports it by returning
    // false.
    EXPECT_FALSE(card->flipNotepad());
    frames(40);
    EXPECT_FALSE(card->isAnimating());
    // The back is a resting place partway along the timeline; the front is frame 1.
    EXPECT_EQ(card->notecard()->currentFrame(), Notepad::NOTEPAD_MIDDLE_FRAME);
    EXPECT_EQ(card->flipBtn()->currentFrame(), Notepad::FLIP_MIDDLE_FRAME);
    EXPECT_TRUE(card->feedbackEnabled());

    // Shown by hand so that the check below proves the turn to the front hides the answers.
    card->answerContainer()->setVisible(true);
    tap(card->flipBtn());
    frames(40);
    EXPECT_TRUE(card->isCardFront());
    EXPECT_EQ(card->notecard()->currentFrame(), 1);
    EXPECT_FALSE(card->answerContainer()->visible());
    EXPECT_FALSE(card->feedbackEnabled());
}

// The student's wallpaper colour on the card's surface, which the turn's
// keyframes would otherwise paint over: it shows on the back and after
// turning to the front again; without a colour the design's own stays.
TEST_F(NotepadTest, theDyedSurfaceKeepsItsColourThroughTheTurns)
{
    auto surface = card->notecard()->childByName("cardColor");
    ASSERT_NE(surface, nullptr);
    turnToBack();
    EXPECT_TRUE(surface->colorTransform().isIdentity()) << "no colour given: the design's";
    // Back to the front, since turnToBack works only from there.
    tap(card->flipBtn());
    frames(40);

    card->dyeNotecard(0x3A7BD5);
    turnToBack();
    ASSERT_EQ(card->notecard()->currentFrame(), Notepad::NOTEPAD_MIDDLE_FRAME);
    // A colour on a fully transparent surface would prove nothing.
    EXPECT_GT(surface->alpha(), 0) << "the back shows its surface";
    EXPECT_EQ(surface->colorTransform(), platform::ColorTransform::solid(0x3A7BD5)) << "on the back";
    tap(card->flipBtn());
    // Ten frames stop inside the turn, where the keyframes are at work; the thirty below complete
    // it.
    frames(10);
    EXPECT_EQ(surface->colorTransform(), platform::ColorTransform::solid(0x3A7BD5)) << "mid-turn";
    frames(30);
    turnToBack();
    EXPECT_EQ(surface->colorTransform(), platform::ColorTransform::solid(0x3A7BD5)) << "on the next back";
}

TEST_F(NotepadTest, lowQualityJumpsToTheEndOfTheTurn)
{
    auto& performance = PerformanceModel::getInstance();
    // The model is shared by the whole process, so the old mode is kept and put back at the end
    // for the tests that follow.
    const bool was = performance.isLowQualityMode();
    performance.setIsLowQualityMode(true);
    EXPECT_TRUE(card->flipNotepad());
    // The turn counts as done although no frame has passed. Card and ribbon have separate
    // timelines and rest at different frames, 30 and 29.
    EXPECT_FALSE(card->isAnimating());
    EXPECT_EQ(card->notecard()->currentFrame(), 30);
    EXPECT_EQ(card->flipBtn()->currentFrame(), 29);
    card->showCardFront();
    EXPECT_EQ(card->notecard()->currentFrame(), 1);
    performance.setIsLowQualityMode(was);
}

// The four layouts: which buttons show, what they say and what they send.
TEST_F(NotepadTest, theFeedbackLayoutsSayAndSendWhatTheStateAllows)
{
    struct Case {
        bool secondTry, custom;
        bool leftShown;
        const char* leftLabel;
        double leftX;
        bool rightShown;
        const char* rightLabel;
        double rightX;
        const char* leftSends;  // nullptr: no event of its own (it turns the card)
        const char* rightSends;
    };
    // With custom set, the left button sends SPECIAL_CONTENT whichever label it carries. Without
    // it, "Try Again" sends the same event as the ribbon, and with no second try only the solution
    // button is left.
    const std::vector<Case> cases = {
        {true, true, true, "Try Again", 34, false, nullptr, 0, Notepad::SPECIAL_CONTENT, nullptr},
        {false, true, true, "See the Answer", -103, true, "Watch the Solution", 149, Notepad::SPECIAL_CONTENT,
         Notepad::WATCH_SOLUTION},
        {true, false, true, "Try Again", -128, true, "See the Answer", 170, Notepad::FLIP_BUTTON, Notepad::SEE_ANSWER},
        {false, false, false, nullptr, 0, true, "Watch the Solution", 35, nullptr, Notepad::WATCH_SOLUTION},
    };
    auto labelOf = [](const std::shared_ptr<platform::Clip>& b) { return b->childAs<platform::TextBox>("label")->text(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondTry) + std::to_string(c.custom));
        // The third case's "Try Again" leaves the card on its front, so the next case must turn it
        // again; after the other cases another press could turn it the wrong way.
        if (card->isCardFront())
            turnToBack();
        card->feedbackSetup(c.secondTry, c.custom);
        card->enableFeedback(true);
        stage->tick();
        EXPECT_EQ(card->tryAgainButton()->visible(), c.leftShown);
        EXPECT_EQ(card->solutionButton()->visible(), c.rightShown);
        if (c.leftShown) {
            EXPECT_EQ(labelOf(card->tryAgainButton()), c.leftLabel);
            EXPECT_EQ(card->tryAgainButton()->x(), c.leftX);
        }
        // The right button is tried first, because the left one may turn the card away from the
        // buttons.
        if (c.rightShown) {
            EXPECT_EQ(labelOf(card->solutionButton()), c.rightLabel);
            EXPECT_EQ(card->solutionButton()->x(), c.rightX);
            events.clear();
            tap(card->solutionButton());
            EXPECT_EQ(events, std::vector<std::string>{c.rightSends});
            events.clear();
            tap(card->solutionButton());
            EXPECT_TRUE(events.empty()) << "one press until the buttons are enabled again";
            // The press has used up the buttons, so they are enabled again before the left one is
            // tried.
            card->enableFeedback(true);
        }
        if (c.leftShown) {
            events.clear();
            tap(card->tryAgainButton());
            EXPECT_EQ(events, std::vector<std::string>{c.leftSends});
            // Lets a turn started by the left button finish, as the ribbon ignores presses until
            // then.
            frames(40);
        }
    }
}

TEST_F(NotepadTest, watermarksShowOneAtATime)
{
    // These numbers are states, not child positions: 0 means wrong, 1 means right and 2 means
    // none. Among the children the order is reversed, with the wrong mark at position 1.
    EXPECT_EQ(card->visibleWatermark(), 2);
    ASSERT_EQ(marks->numChildren(), 2);
    card->setWatermark(false);
    EXPECT_EQ(card->visibleWatermark(), 0);
    auto wrong = std::dynamic_pointer_cast<platform::Clip>(marks->childAt(1));
    // The mark may rest on either of two frames, so both are accepted, but it must stand still
    // there.
    EXPECT_TRUE(wrong->currentFrame() == 1 || wrong->currentFrame() == 2);
    EXPECT_FALSE(wrong->isPlaying());
    EXPECT_DOUBLE_EQ(wrong->scaleX(), 0.8);
    card->setWatermark(true);
    EXPECT_EQ(card->visibleWatermark(), 1);
    EXPECT_FALSE(marks->childAt(1)->visible());
    card->hideWatermark();
    EXPECT_EQ(card->visibleWatermark(), 2);
}

TEST_F(NotepadTest, sidesChangeOnlyWhenTheyDiffer)
{
    // Asking for the side already shown starts no turn.
    card->showCardFront();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(card->isAnimating());
    card->showCardBack();
    frames(40);
    EXPECT_FALSE(card->isCardFront());
    card->showCardBack();
    EXPECT_FALSE(card->isAnimating());
    // Even the real turn made by showCardBack stays silent, unlike a press on the ribbon.
    EXPECT_TRUE(events.empty()) << "neither sends an event";
    card->disableFlip();
    EXPECT_FALSE(card->flipShown());
    card->enableFlip();
    EXPECT_TRUE(card->flipShown());
}

} // namespace

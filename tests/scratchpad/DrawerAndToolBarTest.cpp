#include "ScratchpadKit.h"
#include "components/sliders/SliderUI.h"
#include "components/ui/button/ToggleButton.h"
#include "platform/input/InputEvents.h"
#include "views/screens/components/scratchpad/PapersTab.h"
#include "views/screens/components/scratchpad/PencilOptionsUI.h"
#include "views/screens/components/scratchpad/ScratchpadDrawer.h"

namespace qv {
namespace {

using scratchpadkit::ScratchpadFixture;

struct DrawerAndToolBarTest : ScratchpadFixture {
    int count(std::string_view name) const
    {
        int n = 0;
        for (const auto& e : lesson.events)
            n += e == name;
        return n;
    }
};

// The tool group: the active tool takes no taps; another tool reports once.
TEST_F(DrawerAndToolBarTest, onlyASwitchOfToolIsReported)
{
    Scratchpad& p = open();
    auto* bar = p.drawControls();
    pointer.tap(bar->writeButton());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_PENCIL_BUTTON), 0);
    pointer.tap(bar->eraseButton());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_ERASER_BUTTON), 1);
    EXPECT_TRUE(bar->eraseButton()->isSelected());
    EXPECT_FALSE(bar->writeButton()->isSelected());
    pointer.tap(bar->eraseButton());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_ERASER_BUTTON), 1);
    // Undo and the other one-shot buttons spring back after every tap.
    pointer.tap(bar->undoButton());
    EXPECT_FALSE(bar->undoButton()->isSelected());
}

TEST_F(DrawerAndToolBarTest, everySliderSetSendsTheZoomEventAndIsClamped)
{
    Scratchpad& p = open();
    auto* bar = p.drawControls();
    const int before = count(QVEvents::EVENT_VIEW_SCRATCHPAD_BAR_ZOOM);
    bar->setScrollPercent(0.5);
    bar->setScrollPercent(0.5);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_BAR_ZOOM), before + 2);
    bar->setScrollPercent(1.7);
    EXPECT_EQ(bar->getScrollPercent(), 1);
}

TEST_F(DrawerAndToolBarTest, layoutSwitchesOnlyOnChange)
{
    Scratchpad& p = open();
    auto* bar = p.drawControls();
    const double restoreX = bar->restoreButton()->clip()->x();
    pointer.tap(bar->eraseButton());
    bar->setFull(true);
    EXPECT_TRUE(bar->eraseButton()->isSelected()) << "the same layout selects nothing again";
    bar->setFull(false);
    EXPECT_TRUE(bar->scrollButton()->isSelected());
    EXPECT_FALSE(bar->undoButton()->clip()->visible());
    bar->setFull(true);
    EXPECT_TRUE(bar->writeButton()->isSelected());
    EXPECT_TRUE(bar->undoButton()->clip()->visible());
    EXPECT_EQ(bar->restoreButton()->clip()->x(), restoreX);
}

// The thickness slider: 3 + value * 10, halves up, announced only on change;
// a written weight outside 3 to 13 is corrected and announced.
TEST_F(DrawerAndToolBarTest, weightFollowsTheSliderAndIsCorrected)
{
    Scratchpad& p = open();
    auto* pencil = p.drawer()->pencil();
    const int before = count(QVEvents::EVENT_VIEW_SCRATCHPAD_ADJUST_THICKNESS);
    pencil->slider()->setval(0.34);
    EXPECT_EQ(pencil->weight(), 6);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_ADJUST_THICKNESS), before);
    pencil->slider()->setval(0.35);
    EXPECT_EQ(pencil->weight(), 7);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_ADJUST_THICKNESS), before + 1);
    EXPECT_EQ(p.lineThickness(), 7);
    p.drawer()->updateThickness(7);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_ADJUST_THICKNESS), before + 1);
    p.drawer()->updateThickness(2);
    EXPECT_EQ(pencil->weight(), 3);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_ADJUST_THICKNESS), before + 2);
}

TEST_F(DrawerAndToolBarTest, coloursByNumber)
{
    Scratchpad& p = open();
    struct Case {
        uint32_t rgb;
        int index;
    };
    for (Case c : {Case{0x375982, 4}, {0, 7}, {0xEF8425, 0}, {0x123456, -1}}) {
        const int before = count(QVEvents::EVENT_VIEW_SCRATCHPAD_SET_COLOR);
        EXPECT_EQ(p.drawer()->setColorByNumber(c.rgb), c.index);
        EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_SET_COLOR), before + (c.index >= 0 ? 1 : 0)) << c.rgb;
    }
    EXPECT_EQ(p.colorValue(), 0xEF8425u);
    // A tap on the dot already chosen announces again; hovering another shows its highlight faintly.
    auto dot0 = p.drawer()->pencil()->dot(0).asset();
    p.drawer()->open();
    frames(8);
    const int before = count(QVEvents::EVENT_VIEW_SCRATCHPAD_SET_COLOR);
    pointer.tapAt(dot0);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_SET_COLOR), before);
    // The pencil tab is not the one shown until its tab button is tapped.
    pointer.tapAt(p.drawer()->papers()->parent()->childByName("pencilTabButton"));
    frames(8);
    pointer.tapAt(dot0);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_SET_COLOR), before + 1);
    auto dot1 = p.drawer()->pencil()->dot(1).asset();
    const auto b = dot1->bounds(dot1.get());
    input.pointerMove(dot1->localToGlobal({b.x + b.width / 2, b.y + b.height / 2}));
    EXPECT_DOUBLE_EQ(dot1->childByName("hilitemc")->alpha(), 0.3);
    EXPECT_DOUBLE_EQ(dot0->childByName("hilitemc")->alpha(), 1);
    input.pointerMove({600, 500});
    EXPECT_DOUBLE_EQ(dot1->childByName("hilitemc")->alpha(), 0);
}

// Tabs and sliding: the shown tab's button does not open a closed drawer;
// the other tab's button opens it on that tab.
TEST_F(DrawerAndToolBarTest, tabButtonsAndSliding)
{
    Scratchpad& p = open();
    auto* drawer = p.drawer();
    auto clip = drawer->papers()->parent();
    const double closedX = clip->x();
    EXPECT_FALSE(drawer->pencilTabShown());
    // Closed, the tab buttons lie off the view: their clicks come as the design's.
    clip->childByName("paperTabButton")->dispatch(platform::InputEvents::CLICK);
    frames(8);
    EXPECT_FALSE(drawer->isOpen());
    EXPECT_EQ(clip->x(), closedX);
    clip->childByName("pencilTabButton")->dispatch(platform::InputEvents::CLICK);
    EXPECT_TRUE(drawer->pencilTabShown());
    frames(8);
    EXPECT_TRUE(drawer->isOpen());
    EXPECT_EQ(clip->x(), 0);
    EXPECT_EQ(clip->childAs<platform::TextBox>("titleField")->text(), "Line Thickness");
    drawer->close();
    frames(8);
    EXPECT_FALSE(drawer->isOpen());
    EXPECT_EQ(clip->x(), closedX);
}

// Paper 5 sits at (140, 160) in the grid; its tap asks for the paper and the
// highlight moves when the layer writes the index back.
TEST_F(DrawerAndToolBarTest, paperButtonChoosesThePaper)
{
    Scratchpad& p = open();
    auto* papers = p.drawer()->papers();
    ASSERT_EQ(papers->buttons().size(), 6u);
    EXPECT_EQ(papers->buttons()[5]->x(), 140);
    EXPECT_EQ(papers->buttons()[5]->y(), 160);
    p.drawer()->open();
    frames(8);
    pointer.tapAt(papers->buttons()[5]);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SCRATCHPAD_CHANGE_PAPER), 1);
    EXPECT_EQ(p.paperIndex(), 5);
    EXPECT_TRUE(papers->buttons()[5]->childByName("selection")->visible());
    EXPECT_FALSE(papers->buttons()[0]->childByName("selection")->visible());
}

// A two-page problem on its first page turns the page before the layer opens.
struct TwoPageLesson : scratchpadkit::StandInLesson {
    using StandInLesson::StandInLesson;
    bool isTwoFrameQuestion() const override { return true; }
    bool isTwoFrameStartPage() const override { return firstPage; }
    void twoPageNextClick() override
    {
        firstPage = false;
        ++turned;
    }
    bool firstPage = true;
    int turned = 0;
};

TEST(ScratchpadControlTwoPages, opensOnTheSecondPageOnly)
{
    auto clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    auto stage = std::make_shared<platform::Stage>(960, 550);
    ASSERT_EQ(testing::loadPackageClips("scratchpad.json"), "");
    TwoPageLesson lesson{stage};
    ScratchpadControl control{lesson};
    control.open(); // the lesson's scratchpad button
    EXPECT_EQ(lesson.turned, 1);
    EXPECT_EQ(lesson.pad, nullptr);
    EXPECT_TRUE(control.showScratchpadWhenAssetsReady());
    control.showInLessonScatchpad(); // the navigator reported the turned page
    EXPECT_TRUE(lesson.pad);
    EXPECT_FALSE(control.showScratchpadWhenAssetsReady());
    lesson.processRemoveScratchpad();
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// The hint button shows while the lesson's hint is available; every click asks for the hint.
TEST_F(DrawerAndToolBarTest, hintButtonFollowsTheLessonAndSendsEveryClick)
{
    Scratchpad& p = open();
    int clicks = 0;
    lesson.screen->addEventListener(std::string(QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK),
                                    [&](platform::Event&) { ++clicks; });
    EXPECT_FALSE(p.hintButton()->visible());
    p.showHintButton(true);
    ASSERT_TRUE(p.hintButton()->visible());
    ASSERT_GT(p.hintButton()->numChildren(), 0) << "the labelled button sits in its slot";
    pointer.tapAt(p.hintButton());
    pointer.tapAt(p.hintButton());
    EXPECT_EQ(clicks, 2);
    p.showHintButton(false);
    EXPECT_FALSE(p.hintButton()->visible());
}

} // namespace
} // namespace qv

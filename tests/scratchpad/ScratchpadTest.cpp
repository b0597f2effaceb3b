#include <cmath>
#include <cstdlib>

#include "ScratchpadKit.h"
#include "constants/Config.h"
#include "platform/codec/Json.h"
#include "views/screens/components/scratchpad/Eraser.h"
#include "components/sliders/SliderUI.h"
#include "views/screens/components/scratchpad/PencilOptionsUI.h"
#include "views/screens/components/scratchpad/PapersTab.h"
#include "views/screens/components/scratchpad/ScratchpadDrawer.h"
#include "testing/LayoutCheck.h"

namespace qv {
namespace {

using platform::Point;
using scratchpadkit::ScratchpadFixture;

// A sheet point at zoom 1 and no pan: stage point + (960, 550) in stroke-layer space.
struct ScratchpadTest : ScratchpadFixture {};

TEST_F(ScratchpadTest, openingLaysTheSheetOverTheProblemWithThePencil)
{
    Scratchpad& p = open();
    EXPECT_TRUE(lesson.problemHidden);
    EXPECT_TRUE(lesson.problem->scratchpadMode);
    EXPECT_EQ(lesson.problem->panel->parent(), p.psContainer().get());
    EXPECT_EQ(p.tool(), Scratchpad::Tool::Pencil);
    EXPECT_TRUE(p.prefsHaveChanged()) << "the base zoom is applied while opening";
    EXPECT_FALSE(p.drawingHasChanged());
    EXPECT_DOUBLE_EQ(p.zoomRatio(), 1);
    EXPECT_EQ(p.paperIndex(), 0);
    EXPECT_TRUE(p.drawControls()->full());
}

// Press, moves and release through the input layer: each point lies halfway
// between the previous one and the pointer, rounded to tenths.
TEST_F(ScratchpadTest, pencilStrokeKeepsSmoothedPointsAndItsStyle)
{
    Scratchpad& p = open();
    pointer.stroke({{300, 300}, {310, 300}, {321, 303}});
    ASSERT_EQ(p.strokeCount(), 1);
    const auto& rec = p.stroke(0)->redrawGraphic();
    EXPECT_EQ(rec.path.commands, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(rec.path.data, (std::vector<double>{1260, 850, 1265, 850, 1273, 851.5}));
    ASSERT_TRUE(rec.style);
    EXPECT_EQ(rec.style->thickness, 6);
    EXPECT_EQ(rec.style->color, 0u);
    EXPECT_TRUE(p.drawingHasChanged());
    EXPECT_TRUE(p.stroke(0)->cacheAsBitmap());

    // The same pencil again: no style record of its own.
    pointer.line({300, 350}, 60);
    ASSERT_EQ(p.strokeCount(), 2);
    EXPECT_FALSE(p.stroke(1)->redrawGraphic().style);
}

TEST_F(ScratchpadTest, aPressWithoutMoveLeavesNoStrokeAndTheNextOneCarriesAStyle)
{
    Scratchpad& p = open();
    pointer.line({300, 300}, 40);
    p.setDrawingHasChanged(false);
    input.pointerMove({400, 400});
    input.tap({400, 400});
    EXPECT_EQ(p.strokeCount(), 1);
    EXPECT_TRUE(p.drawingHasChanged());
    pointer.line({300, 420}, 40);
    ASSERT_EQ(p.strokeCount(), 2);
    EXPECT_TRUE(p.stroke(1)->redrawGraphic().style);
}

// Colour and thickness come from the drawer; a change gives the next stroke a style.
TEST_F(ScratchpadTest, drawerChoicesReachThePencil)
{
    Scratchpad& p = open();
    pointer.line({300, 300}, 40);
    p.setPrefsHaveChanged(false);
    p.drawer()->setColorByNumber(0x375982);
    p.drawer()->pencil()->slider()->setval(0.8);
    EXPECT_EQ(p.colorValue(), 0x375982u);
    EXPECT_EQ(p.lineThickness(), 11);
    EXPECT_TRUE(p.prefsHaveChanged());
    pointer.line({300, 350}, 40);
    ASSERT_TRUE(p.stroke(1)->redrawGraphic().style);
    EXPECT_EQ(p.stroke(1)->redrawGraphic().style->color, 0x375982u);
    EXPECT_EQ(p.stroke(1)->redrawGraphic().style->thickness, 11);
}

// The eraser removes the topmost stroke under it, one per event; an erased
// stroke hands its style to the stroke above it.
TEST_F(ScratchpadTest, eraserTakesTheTopStrokeUnderThePointerAndHandsItsStyleOn)
{
    Scratchpad& p = open();
    pointer.line({300, 300}, 100);
    pointer.line({300, 350}, 100);
    pointer.line({300, 400}, 100);
    pointer.line({300, 400}, 100);
    ASSERT_EQ(p.strokeCount(), 4);
    auto first = p.stroke(0), second = p.stroke(1), third = p.stroke(2), fourth = p.stroke(3);
    ASSERT_FALSE(second->redrawGraphic().style);

    pointer.tap(p.drawControls()->eraseButton());
    EXPECT_EQ(p.tool(), Scratchpad::Tool::Eraser);
    pointer.stroke({{340, 300}, {340, 302}});
    ASSERT_EQ(p.strokeCount(), 3);
    EXPECT_EQ(p.stroke(0), second);
    ASSERT_TRUE(second->redrawGraphic().style) << "the stroke above took over the erased stroke's style";
    EXPECT_EQ(second->redrawGraphic().style->thickness, 6);

    // Two strokes under the pointer: the press takes the upper, the next move the lower.
    input.pointerMove({340, 400});
    input.pointerDown({340, 400});
    EXPECT_EQ(p.strokeCount(), 2);
    EXPECT_EQ(p.stroke(1), third);
    input.pointerMove({342, 400});
    EXPECT_EQ(p.strokeCount(), 1);
    input.pointerUp({342, 400});
    EXPECT_TRUE(p.drawingHasChanged());

    // Undo puts them back in their order, one tap each; redo erases again.
    for (int i = 0; i < 3; ++i)
        pointer.tap(p.drawControls()->undoButton());
    ASSERT_EQ(p.strokeCount(), 4);
    EXPECT_EQ(p.stroke(0), first);
    EXPECT_EQ(p.stroke(3), fourth);
    pointer.tap(p.drawControls()->redoButton());
    EXPECT_EQ(p.strokeCount(), 3);
    EXPECT_EQ(p.stroke(0), second);
}

// A stroke that passes between the probes, inside the ring, is not hit;
// one under a probe is.
TEST_F(ScratchpadTest, eraserHitsOnlyWhatItsProbesCover)
{
    Scratchpad& p = open();
    p.processEraserButtonToggle();
    // Thin vertical line 6 points right of the pointer at zoom 1: between the
    // inner ring (4) and the outer ring (8), and between two outer probes.
    auto s = std::make_shared<DrawShape>();
    StrokeRecords r;
    r.path = {{1, 2}, {1266, 830, 1266, 834}, "evenOdd"};
    s->setRedrawGraphic(r);
    SketchStyle thin;
    thin.thickness = 1;
    s->drawFromRecords(thin);
    p.drawUI()->addChild(s);
    p.eraser().move(p.drawUI()->x() + 1260, p.drawUI()->y() + 850);
    EXPECT_FALSE(p.eraser().colorHitShape(*p.drawUI(), 1, *s));
    p.eraser().move(p.drawUI()->x() + 1258, p.drawUI()->y() + 832);
    EXPECT_TRUE(p.eraser().colorHitShape(*p.drawUI(), 1, *s)) << "the probe at angle 0 lies on the line";
    // At the sheet's edge the probes beyond it are not read.
    p.eraser().move(p.drawUI()->x(), p.drawUI()->y());
    EXPECT_FALSE(p.eraser().colorHitShape(*p.drawUI(), 0.75, *s));
}

struct UndoCase {
    const char* name;
    const char* steps; // a/b/c draw a stroke on its own row, u undo, r redo, e erase the stroke of row a, x clear
    std::vector<int> rows; // the rows of the strokes left, bottom first
};

class UndoSequences : public ScratchpadFixture, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoSequences, leaveTheStrokesInOrder)
{
    Scratchpad& p = open();
    auto rowOf = [&](int i) {
        return static_cast<int>(std::lround((p.stroke(i)->redrawGraphic().path.data[1] - 550 - 100) / 50));
    };
    for (const char* c = GetParam().steps; *c; ++c) {
        switch (*c) {
        case 'a':
        case 'b':
        case 'c':
            pointer.line({300, 100 + 50.0 * (*c - 'a')}, 80);
            break;
        case 'u':
            pointer.tap(p.drawControls()->undoButton());
            break;
        case 'r':
            pointer.tap(p.drawControls()->redoButton());
            break;
        case 'e':
            p.processEraserButtonToggle();
            input.pointerMove({340, 100});
            input.pointerDown({340, 100});
            input.pointerUp({340, 100});
            p.processPencilButtonToggle();
            break;
        case 'x':
            pointer.tap(p.drawControls()->clearButton());
            break;
        }
    }
    std::vector<int> rows;
    for (int i = 0; i < p.strokeCount(); ++i)
        rows.push_back(rowOf(i));
    EXPECT_EQ(rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Scratchpad, UndoSequences,
    ::testing::Values(UndoCase{"undoUndoRedoRedo", "abuurr", {0, 1}},
        UndoCase{"newDrawDropsTheRedoTail", "abucr", {0, 2}},
        UndoCase{"eraseAfterUndoThenUndo", "abueu", {0}},
        UndoCase{"redoAfterThatErasesAgainAndNothingOfB", "abueurrr", {}},
        UndoCase{"drawEraseUndoUndoRedoRedo", "aeuurr", {}},
        UndoCase{"undoOnAClearedSheetIsHarmless", "abxuuuuurrrr", {}},
        UndoCase{"undoWithNothingDrawn", "uurr", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The 1001st stroke pushes the oldest out; one undo brings it back.
TEST_F(ScratchpadTest, strokeLimitRemovesTheOldestAndUndoRestoresIt)
{
    Scratchpad& p = open();
    for (int i = 0; i < Config::SKETCH_DRAW_LIMIT; ++i)
        pointer.line({100 + (i % 40) * 15.0, 80 + (i / 40) * 15.0}, 10, 1);
    auto oldest = p.stroke(0);
    pointer.line({300, 500}, 30, 2);
    EXPECT_EQ(p.strokeCount(), Config::SKETCH_DRAW_LIMIT);
    EXPECT_NE(p.stroke(0), oldest);
    p.undo();
    EXPECT_EQ(p.strokeCount(), Config::SKETCH_DRAW_LIMIT);
    EXPECT_EQ(p.stroke(0), oldest);
    p.redo();
    EXPECT_NE(p.stroke(0), oldest);
    EXPECT_EQ(p.stroke(p.strokeCount() - 1)->redrawGraphic().path.data[1], 1050);
}

struct ZoomCase {
    double slider;
    double ratio;
};

TEST_F(ScratchpadTest, sliderValuesGiveTheZoomRatiosAroundTheViewCentre)
{
    Scratchpad& p = open();
    for (ZoomCase c : {ZoomCase{0, 0.75}, {0.25, 0.875}, {0.5, 1}, {0.75, 1.0625}, {1, 1.125}}) {
        p.drawControls()->setScrollPercent(c.slider);
        EXPECT_DOUBLE_EQ(p.zoomRatio(), c.ratio) << c.slider;
        EXPECT_DOUBLE_EQ(p.sketchGroup()->scaleX(), c.ratio);
        // The sheet point under the view's centre stays there.
        const Point centre = p.sketchGroup()->globalToLocal({480, 275});
        EXPECT_NEAR(centre.x, 480, 1e-9) << c.slider;
        EXPECT_NEAR(centre.y, 275, 1e-9) << c.slider;
    }
    struct BoundsCase {
        double r, minX, maxX, minY, maxY;
    };
    for (BoundsCase b : {BoundsCase{0.75, -480, 720, -275, 412}, {1, -960, 960, -550, 550},
                         {1.125, -1200, 1080, -687, 618}}) {
        auto got = p.panBounds(b.r);
        EXPECT_EQ(got.minX, b.minX);
        EXPECT_EQ(got.maxX, b.maxX);
        EXPECT_EQ(got.minY, b.minY);
        EXPECT_EQ(got.maxY, b.maxY);
    }
}

// The hand pans within the bounds; drawing after a pan and zoom lands where
// the pointer is on the sheet; restore brings the base view back.
TEST_F(ScratchpadTest, handPansZoomedSheetAndRestoreResetsIt)
{
    Scratchpad& p = open();
    pointer.tap(p.drawControls()->scrollButton());
    EXPECT_EQ(p.tool(), Scratchpad::Tool::Hand);
    p.drawControls()->setScrollPercent(1);
    pointer.stroke({{400, 300}, {500, 340}, {3000, 3000}});
    EXPECT_EQ(p.sketchGroup()->x(), 1080) << "clamped to maxX at 1.125";
    EXPECT_EQ(p.sketchGroup()->y(), 618);
    EXPECT_EQ(p.strokeCount(), 0);
    pointer.stroke({{400, 300}, {300, 250}});
    EXPECT_EQ(p.sketchGroup()->x(), 980);
    EXPECT_EQ(p.sketchGroup()->y(), 568);
    EXPECT_EQ(p.cursor(), Scratchpad::Cursor::Hand);

    pointer.tap(p.drawControls()->writeButton());
    EXPECT_EQ(p.cursor(), Scratchpad::Cursor::Auto);
    pointer.stroke({{600, 400}, {620, 400}});
    ASSERT_EQ(p.strokeCount(), 1);
    const auto& d = p.stroke(0)->redrawGraphic().path.data;
    EXPECT_NEAR(d[0], (600 - 980) / 1.125 + 960, 1e-9);
    EXPECT_NEAR(d[1], (400 - 568) / 1.125 + 550, 1e-9);

    pointer.tap(p.drawControls()->restoreButton());
    EXPECT_DOUBLE_EQ(p.zoomRatio(), 1);
    EXPECT_EQ(p.sketchGroup()->x(), 0);
    EXPECT_EQ(p.sketchGroup()->y(), 0);
    EXPECT_EQ(p.strokeCount(), 1);
}

TEST_F(ScratchpadTest, answeredProblemOpensViewOnlyWithTheHand)
{
    lesson.complete = true;
    Scratchpad& p = open();
    EXPECT_FALSE(p.drawControls()->full());
    EXPECT_EQ(p.tool(), Scratchpad::Tool::Hand);
    EXPECT_EQ(p.cursor(), Scratchpad::Cursor::Hand);
    EXPECT_FALSE(p.drawer()->papers()->parent()->visible());
    EXPECT_FALSE(p.drawControls()->writeButton()->clip()->visible());
    EXPECT_TRUE(p.drawControls()->restoreButton()->clip()->visible());
    EXPECT_EQ(p.drawControls()->restoreButton()->clip()->x(), 23);
    EXPECT_EQ(p.drawControls()->zoomSlider()->asset->x(), 62);
    pointer.line({300, 300}, 100);
    EXPECT_EQ(p.strokeCount(), 0) << "a press pans instead";
}

// Stored preferences: the default record gives black, thickness 3 and paper 0;
// a missing zoom gives the base; a stored pan is applied as it stands.
TEST_F(ScratchpadTest, preferencesAreAppliedAndCorrected)
{
    Scratchpad& p = open();
    Json defaults = {{"colorValue", 0}, {"lineThickness", 2}, {"paperIndex", 0}};
    p.setScratchpadPrefs(&defaults);
    EXPECT_EQ(p.colorValue(), 0u);
    EXPECT_EQ(p.lineThickness(), 3);
    EXPECT_EQ(p.paperIndex(), 0);
    EXPECT_DOUBLE_EQ(p.zoomRatio(), 1);

    Json stored = {{"colorValue", 0xDD312C}, {"lineThickness", 9}, {"paperIndex", 3},
                   {"zoom", 0.75}, {"scrollX", -300}, {"scrollY", 40}};
    p.setScratchpadPrefs(&stored);
    EXPECT_EQ(p.colorValue(), 0xDD312Cu);
    EXPECT_EQ(p.lineThickness(), 9);
    EXPECT_EQ(p.paperIndex(), 3);
    EXPECT_DOUBLE_EQ(p.zoomRatio(), 1.0625);
    EXPECT_EQ(p.sketchGroup()->x(), -300);
    EXPECT_EQ(p.sketchGroup()->y(), 40);
    EXPECT_EQ(p.getScratchpadPrefs(), (Json{{"paperIndex", 3}, {"lineThickness", 9}, {"colorValue", 0xDD312C},
                                           {"zoom", 0.75}, {"scrollX", -300}, {"scrollY", 40}}));

    Json odd = {{"colorValue", 0x123456}, {"zoom", 7}};
    p.setScratchpadPrefs(&odd);
    EXPECT_EQ(p.colorValue(), 0xDD312Cu) << "a colour that is none of the eight is ignored";
    EXPECT_DOUBLE_EQ(p.zoomRatio(), 1.125) << "the slider clamps the zoom";
}

TEST_F(ScratchpadTest, paperShownAgainChangesNothing)
{
    Scratchpad& p = open();
    p.setSketchPaper(2);
    p.setPrefsHaveChanged(false);
    p.setSketchPaper(2);
    EXPECT_FALSE(p.prefsHaveChanged());
    p.setSketchPaper(-1);
    EXPECT_EQ(p.paperIndex(), 0);
    EXPECT_TRUE(p.prefsHaveChanged());
}

// Starting a stroke with the answer panel open closes it and puts the answer button up.
TEST_F(ScratchpadTest, drawingClosesTheAnswerPanel)
{
    Scratchpad& p = open();
    pointer.tap(p.drawControls()->answerButton());
    EXPECT_EQ(lesson.answerPanelShown, 1);
    EXPECT_TRUE(p.userInputButtonSelected());
    pointer.line({300, 300}, 50);
    EXPECT_EQ(lesson.answerPanelRemoved, 1);
    EXPECT_FALSE(p.userInputButtonSelected());
}

TEST_F(ScratchpadTest, closingWithoutDrawingGivesTheProblemBackWithoutASketch)
{
    open();
    pointer.tapAt(lesson.pad->uiContainer()->childByName("backBtn"));
    EXPECT_EQ(lesson.pad, nullptr);
    EXPECT_EQ(lesson.loadingShown, 0);
    EXPECT_FALSE(lesson.problemHidden) << "the problem is back";
    EXPECT_TRUE(lesson.problem->returned);
    EXPECT_FALSE(lesson.problem->scratchpadMode);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// The look of the layer over a problem with working-out on it: the problem
// shows through the sheet, the strokes lie on top in their colours. With
// QV_SCREENSHOT_DIR set the picture is written there (docs/scratchpad.png).
TEST_F(ScratchpadTest, drawsTheStrokesOverTheProblem)
{
    Scratchpad& p = open();
    p.setSketchPaper(2);
    p.showHintButton(true);
    // Column addition worked out beside the problem.
    pointer.stroke({{300, 290}, {300, 300}, {300, 310}, {300, 330}, {300, 350}});
    pointer.stroke({{330, 290}, {350, 288}, {362, 300}, {350, 318}, {335, 320}, {355, 330}, {362, 345}, {345, 356}, {330, 352}});
    pointer.line({280, 375}, 110, 10);
    p.drawer()->setColorByNumber(0xDD312C);
    p.drawer()->pencil()->slider()->setval(0.5);
    pointer.stroke({{310, 395}, {300, 410}, {305, 430}, {318, 438}, {330, 425}, {325, 408}, {312, 402}});
    pointer.stroke({{350, 395}, {365, 397}, {357, 418}, {368, 430}, {352, 438}});
    p.drawer()->setColorByNumber(0x375982);
    pointer.stroke({{560, 240}, {600, 300}, {640, 240}, {700, 200}, {760, 160}});
    frames(2);

    EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << "scratchpad.png";
    const auto shot = renderStage(*stage);
    if (const char* dir = std::getenv("QV_SCREENSHOT_DIR")) {
        EXPECT_TRUE(shot->writePng(std::string(dir) + "/scratchpad.png"));
    }
    // A stroke point in the pencil's colour, the card of the problem where no stroke is.
    auto red = [](uint32_t c) { return (c >> 16) & 0xFF; };
    const uint32_t ink = shot->getPixel(352, 375);
    EXPECT_LT(red(ink), 80) << "the black stroke";
    const uint32_t card = shot->getPixel(720, 400);
    EXPECT_EQ(card, 0xF4F1E8u) << "the problem card under the sheet";
    const uint32_t sheet = shot->getPixel(100, 500);
    EXPECT_GT(red(sheet), 0xA0) << "the paper beside the problem";
}

} // namespace
} // namespace qv

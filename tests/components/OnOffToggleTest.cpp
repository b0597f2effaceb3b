/*
 * Drives an on/off switch through taps and direct calls, and checks that its flag, knob position,
 * tint and change events agree. A SwitchTest case starts with a new switch that is on; the
 * fixture's listener writes the state it reads at every change into a list. The flag, tint and
 * event change at once, while the knob slides only as the test advances the loop, so the order of
 * taps and advances matters. The last test renders the stage and reads pixels instead, because it
 * asks whether the track can be seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetKit.h"
#include "components/OnOffToggle.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "testing/LayoutCheck.h"
#include "platform/tween/Ease.h"

using namespace qv;
using namespace qv::platform;
using qv::widgetkit::StageFixture;

namespace {

// The package's switch at (100, 100): track 74 by 34, knob drawn on (x 34).
constexpr Point ON_SWITCH{137, 117};

// Members initialise in the order they are declared, so the clip has to stay above the toggle and
// the knob, which are both built from it.
struct SwitchTest : StageFixture {
    std::shared_ptr<Clip> clip = place("OnOffToggleAsset", 100, 100);
    std::shared_ptr<OnOffToggle> toggle = std::make_shared<OnOffToggle>(clip);
    std::shared_ptr<DisplayItem> knob = clip->childByName("toggle");
    // The state read by each change listener, in order.
    std::vector<bool> changes;

    SwitchTest()
    {
        // 40 ms frames, so a tween's progress lands exactly on the times below.
        loop.setFrameRate(25);
        // Reads the flag inside the event, not after it, so a switch that announced before
        // updating its state would log the old value.
        toggle->addEventListener(OnOffToggle::CHANGE, [this](Event& e) {
            EXPECT_FALSE(e.bubbles());
            changes.push_back(toggle->isOn());
        });
    }
    // Packs the tint's three offsets into one number: 0x37, 0x59 and 0x82 give 0x375982. A knob
    // that has not been tinted yet reads as 0.
    uint32_t knobColour() const
    {
        auto colour = std::static_pointer_cast<Container>(knob)->childByName("toggleColor")->colorTransform();
        return uint32_t(colour.redOffset) << 16 | uint32_t(colour.greenOffset) << 8 | uint32_t(colour.blueOffset);
    }
};

} // namespace

TEST_F(SwitchTest, aPressSlidesTheKnobOffWithASineEaseAndAnnouncesAtOnce)
{
    EXPECT_TRUE(toggle->isOn());
    EXPECT_DOUBLE_EQ(knob->x(), OnOffToggle::ON_X);
    input.tap(ON_SWITCH);
    // The loop has not advanced since the tap, so the event and the new tint cannot be waiting for
    // the slide to end.
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(knobColour(), OnOffToggle::OFF_COLOR);
    EXPECT_DOUBLE_EQ(knob->x(), OnOffToggle::ON_X); // the slide has not moved yet

    // 34 to -3 over 0.4 s: at 0.2 s the knob stands where a sine-in ease puts it.
    loop.advance(200);
    // Sine-in at half time is about 0.293, so the knob should be near 34 - 37 * 0.293 = 23.2. A
    // linear slide would be at 15.5, well outside the tolerance of 0.5.
    const double expected = 34 + (-3 - 34) * Ease::sineIn(0.5);
    EXPECT_NEAR(knob->x(), expected, 0.5);
    // 450 ms in total, past the 400 ms slide, so the knob must rest exactly on its end, and
    // arriving there must not announce a second change.
    loop.advance(250);
    EXPECT_DOUBLE_EQ(knob->x(), OnOffToggle::OFF_X);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SwitchTest, aPressDuringTheSlideReversesItOverTheFullTime)
{
    input.tap(ON_SWITCH);
    loop.advance(200);
    const double reachedX = knob->x();
    input.tap(ON_SWITCH);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(knobColour(), OnOffToggle::ON_COLOR);
    // Back from where it stood to 34, again over 0.4 s.
    loop.advance(200);
    // With reachedX near 23.2 this expects about 23.2 + 10.8 * 0.293 = 26.4, so the new slide
    // starts from the knob's present place, not from OFF_X.
    EXPECT_NEAR(knob->x(), reachedX + (34 - reachedX) * Ease::sineIn(0.5), 0.5);
    // 350 ms after the second tap the knob must still be short of the end. A return that took only
    // the 200 ms already spent would have finished by now.
    loop.advance(150);
    EXPECT_LT(knob->x(), OnOffToggle::ON_X);
    loop.advance(100);
    EXPECT_DOUBLE_EQ(knob->x(), OnOffToggle::ON_X);
}

TEST_F(SwitchTest, setStateActsOnlyOnAChange)
{
    struct Case {
        const char* name;
        bool on, instant, silent;
        std::vector<bool> changes;
        double x;
        uint32_t colour;
    } cases[] = {
        {"sameStateDoesNothing", true, true, false, {}, 34, 0},
        {"silentInstantOff", false, true, true, {}, -3, OnOffToggle::OFF_COLOR},
        {"sameStateSilentDoesNothing", false, false, true, {}, -3, OnOffToggle::OFF_COLOR},
        {"instantOnAnnounces", true, true, false, {true}, 34, OnOffToggle::ON_COLOR},
    };
    // The cases share one switch and build on each other: a "same state" row is only that because
    // of the row before it. Keep their order. The first row expects colour 0 because nothing has
    // tinted the knob yet.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        toggle->setState(c.on, c.instant, c.silent);
        EXPECT_EQ(changes, c.changes);
        EXPECT_DOUBLE_EQ(knob->x(), c.x);
        EXPECT_EQ(knobColour(), c.colour);
        EXPECT_EQ(toggle->isOn(), c.on);
    }
}

TEST_F(SwitchTest, theSwitchHearsThePressBeforeItsOwner)
{
    std::vector<bool> seen;
    // Added after the switch's constructor hooked the same clip, so an owner that reads isOn() in
    // its own press handler gets the new state.
    clip->addEventListener(InputEvents::POINTER_DOWN, [&](Event&) { seen.push_back(toggle->isOn()); });
    input.tap(ON_SWITCH);
    EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST_F(SwitchTest, enableDimsAndLockIsForGood)
{
    toggle->enable(false);
    EXPECT_DOUBLE_EQ(clip->alpha(), 0.7);
    EXPECT_FALSE(toggle->isEnable());
    EXPECT_FALSE(clip->enabled());
    input.tap(ON_SWITCH);
    EXPECT_TRUE(changes.empty());
    toggle->enable(true);
    EXPECT_DOUBLE_EQ(clip->alpha(), 1);
    input.tap(ON_SWITCH);
    EXPECT_EQ(changes.size(), 1u);

    // After lock(), enable(true) still makes isEnable() report true, yet the tap below leaves the
    // count at 1. So isEnable() does not tell whether a press will act.
    toggle->lock();
    toggle->enable(true);
    EXPECT_TRUE(toggle->isEnable());
    input.tap(ON_SWITCH);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SwitchTest, dyeTintsTheTrackKeepingItsAlpha)
{
    toggle->dye(0x375982);
    auto t = clip->childByName("background")->colorTransform();
    EXPECT_EQ(t, ColorTransform::solid(0x375982));
    EXPECT_EQ(t.alphaMultiplier, 1);
}

TEST_F(SwitchTest, theFlagWriterMovesNothing)
{
    // Writes the flag alone: no event and no slide, so the knob still stands at the on end while
    // isOn() says false.
    toggle->setIsOn(false);
    EXPECT_TRUE(changes.empty());
    EXPECT_DOUBLE_EQ(knob->x(), OnOffToggle::ON_X);
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(SwitchTest, disposeSnapsToOnWithOneChangeEitherWay)
{
    for (bool startOn : {false, true}) {
        SCOPED_TRACE(startOn);
        auto freshClip = place("OnOffToggleAsset", 300, 300);
        auto fresh = std::make_shared<OnOffToggle>(freshClip);
        auto freshKnob = freshClip->childByName("toggle");
        // Set silently and before the counter is attached, so the count below comes from dispose()
        // alone. A switch that is already on must announce once too.
        fresh->setState(startOn, true, true);
        int count = 0;
        fresh->addEventListener(OnOffToggle::CHANGE, [&](Event&) { ++count; });
        fresh->dispose();
        EXPECT_EQ(count, 1);
        EXPECT_TRUE(fresh->isOn());
        EXPECT_DOUBLE_EQ(freshKnob->x(), OnOffToggle::ON_X);
        auto colour = std::static_pointer_cast<Container>(freshKnob)->childByName("toggleColor")->colorTransform();
        EXPECT_EQ(colour, ColorTransform::solid(OnOffToggle::ON_COLOR));
        EXPECT_FALSE(freshClip->hasEventListener(InputEvents::POINTER_DOWN));
        // A second dispose() must change nothing, so the count stays at 1.
        fresh->dispose();
        EXPECT_EQ(count, 1);
    }
}

TEST_F(SwitchTest, anOwnerThatRemovesItsListenerFirstRecordsNothingAtDispose)
{
    // A settings owner keeps its stored value when it unhooks before disposing.
    bool stored = false;
    // stored is false both at the start and after the switch goes off, so only the change to on
    // that dispose() announces could turn it true.
    auto id = toggle->addEventListener(OnOffToggle::CHANGE, [&](Event&) { stored = toggle->isOn(); });
    toggle->setState(false, true);
    EXPECT_FALSE(stored);
    toggle->removeEventListener(id);
    toggle->dispose();
    EXPECT_FALSE(stored);
}

// Dyed the colour of the paper it lies on, as the student screens dye it,
// the track still shows: its ends stand out from the paper round the knob.
// Both designs: the package's switch and the hint-sound row's.
struct SwitchTrack : StageFixture {};

TEST_F(SwitchTrack, aTrackDyedLikeItsPaperStillShows)
{
    constexpr uint32_t PAPER = 0x375982;
    auto paper = std::make_shared<Shape>();
    paper->drawing().beginFill(PAPER);
    paper->drawing().drawRect(0, 0, 960, 550);
    paper->drawing().endFill();
    // Goes on the stage before the switches are placed, so they are drawn over it.
    stage->addChild(paper);
    const struct {
        const char* design;
        const char* child; // the switch inside the design, or "" for the design itself
        double y;
    } designs[] = {{"OnOffToggleAsset", "", 100}, {"HintSoundSetting", "toggle", 300}};
    std::vector<std::shared_ptr<OnOffToggle>> toggles;
    std::vector<std::shared_ptr<Clip>> clips;
    for (const auto& d : designs) {
        auto design = place(d.design, 100, d.y);
        ASSERT_NE(design, nullptr) << d.design;
        auto clip = *d.child ? design->childAs<Clip>(d.child) : design;
        ASSERT_NE(clip, nullptr) << d.design;
        toggles.push_back(std::make_shared<OnOffToggle>(clip));
        toggles.back()->dye(PAPER);
        clips.push_back(clip);
    }
    auto pixels = PixelBuffer::create(960, 550, false);
    Renderer().render(*stage, *pixels, {});
    for (size_t i = 0; i < clips.size(); ++i) {
        // The track's left end, away from the knob on the right.
        const auto at = clips[i]->localToGlobal({0, 0});
        // 1 is the contrast of two equal colours, the lowest there is. The scan keeps the best
        // pixel of a 7 by 11 patch, for the first design x 100 to 106 and y 112 to 122, so a
        // visible edge is enough.
        double best = 1;
        for (int x = int(at.x); x <= int(at.x) + 6; ++x)
            for (int y = int(at.y) + 12; y <= int(at.y) + 22; ++y)
                best = std::max(best, qv::testing::LayoutCheck::contrast(pixels->getPixel(x, y) & 0xFFFFFF, PAPER));
        EXPECT_GE(best, 2.0) << designs[i].design << ": the track is lost on the paper";
    }
}

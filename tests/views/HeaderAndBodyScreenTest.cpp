/*
 * Tests a panel made of a header and a body on a shared holder: how the body is fitted under the
 * header, how both appear, and how they leave again. A small subclass builds the clips and opens
 * protected steps to the tests. Layout comes first, scaling and placing the body and starting the
 * effect if it was asked for. Leaving then slides both clips out, sends the leave event and takes
 * them off the holder a little later. The loop is advanced by hand, so the checks can stand on
 * both sides of each step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScreenKit.h"
#include "constants/Config.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Ease.h"
#include "views/base/AssetContainer.h"
#include "views/base/ISoftKeyboardContainer.h"
#include "views/base/ScreenUtils.h"
#include "views/screens/HeaderAndBodyScreen.h"

using namespace qv;
using namespace qv::platform;

namespace {

constexpr double BODY_WIDTH = 400;

// A body that also offers the soft keyboard; the flag shows that the call reached this very
// object.
class KeyboardBody : public Container, public ISoftKeyboardContainer {
public:
    void showSoftKeyboard(bool show) override { shown = show; }
    bool shown = false;
};

// A panel as the subclasses build one: header (960 by 65) and body (400 wide)
// on the holder, the fade asked for or not, an optional fixed design height.
class TestPanel : public HeaderAndBodyScreen {
public:
    struct Options {
        bool header = true;
        double bodyHeight = 300;
        // When set, it replaces the measured height in bodyHeight(); empty leaves the base class
        // to measure the body.
        std::optional<double> fixedHeight;
        bool effect = false;
        bool keyboardBody = false;
    };
    TestPanel(std::shared_ptr<Container> holder, Options options) : _options(options)
    {
        // The clips are put straight on the holder and not into the panel, so a panel that goes
        // must take them off itself.
        assetForm = std::move(holder);
        if (options.header) {
            headerMC = screenkit::boxed(960, HEADER_HEIGHT, 0x375982);
            assetForm->addChild(headerMC);
        }
        bodyMC = options.keyboardBody ? screenkit::boxed<KeyboardBody>(BODY_WIDTH, options.bodyHeight)
                                      : screenkit::boxed(BODY_WIDTH, options.bodyHeight);
        assetForm->addChild(bodyMC);
    }
    void layout() override
    {
        // Asked for before the base class lays out, because that layout sets the starting position
        // and transparency and begins the fade.
        if (_options.effect)
            useEffect();
        HeaderAndBodyScreen::layout();
    }
    double bodyHeight() const override
    {
        return _options.fixedHeight ? *_options.fixedHeight : HeaderAndBodyScreen::bodyHeight();
    }
    void eventBodyRemoved(Event&) override { ++bodyRemovedCalls; }

    using HeaderAndBodyScreen::afterClick;
    using HeaderAndBodyScreen::removeSlide;
    int bodyRemovedCalls = 0;

private:
    Options _options;
};

struct PanelTest : screenkit::StageFixture {
    std::shared_ptr<AssetContainer> holder = stage->make<AssetContainer>();

    PanelTest()
    {
        // The holder's own design: the whole stage.
        holder->addChild(screenkit::box(960, 550, 0xEDE6D3));
    }
    // The quality mode is a function shared by the process; tests that replace it would otherwise
    // change the timing of later ones.
    ~PanelTest() override { Config::isLowQualityMode = nullptr; }

    std::shared_ptr<TestPanel> makePanel(TestPanel::Options options)
    {
        return std::make_shared<TestPanel>(holder, options);
    }
    // A missing clip, such as the header of a panel built without one, counts as not on the
    // holder.
    bool onHolder(const std::shared_ptr<Container>& clip) const { return clip && clip->parent() == holder.get(); }
};

} // namespace

TEST_F(PanelTest, theBodyFitsTheHeightLeftUnderTheHeader)
{
    // The stage is 550 high and the header 65, which leaves 485. A body of 600 gets the scale 485
    // / 600 * 0.96 = 0.776 and is 465.6 high; the remaining 19.4 is split evenly, so it starts at
    // 65 + 9.7. A body that fits, even exactly, keeps its size and touches the header. A fixed
    // height decides the scale in place of the measured one, and such a body stays at 65 even when
    // shrunk.
    struct Case {
        const char* name;
        bool header;
        double bodyHeight;
        std::optional<double> fixed;
        double scale;
        double y;
    } cases[] = {
        {"tallUnderHeader", true, 600, {}, 485.0 / 600 * 0.96, 65 + 9.7},
        {"tallWithoutHeader", false, 600, {}, 550.0 / 600 * 0.96, 11},
        {"shorterTouchesHeader", true, 480, {}, 1, 65},
        {"exactFitTouchesHeader", true, 485, {}, 1, 65},
        {"exactFitWithoutHeader", false, 550, {}, 1, 0},
        {"fixedDesignHeightIsNeverScaled", true, 600, 483.3, 1, 65},
        {"fixedTallHeightIsScaledNotMoved", true, 600, 700, 485.0 / 700 * 0.96, 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = makePanel({.header = c.header, .bodyHeight = c.bodyHeight, .fixedHeight = c.fixed});
        panel->layout();
        EXPECT_NEAR(panel->bodyMC->scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(panel->bodyMC->scaleY(), c.scale, 1e-9);
        EXPECT_NEAR(panel->bodyMC->y(), c.y, 1e-9);
        // Centred by the scaled width: at 0.776 the body is 310.4 wide and starts at 324.8.
        EXPECT_NEAR(panel->bodyMC->x(), (960 - BODY_WIDTH * c.scale) / 2, 1e-9);
        EXPECT_DOUBLE_EQ(panel->bodyMC->alpha(), 1);
        // The cases share one holder, so each panel takes its clips off before the next is built.
        panel->removeFromAssetForm();
    }
}

TEST_F(PanelTest, aTallBodyIsShrunkToNinetySixPercentOfTheHeightLeft)
{
    auto panel = makePanel({.bodyHeight = 600});
    panel->layout();
    EXPECT_NEAR(panel->bodyMC->height(), 465.6, 1e-9);
    auto bare = makePanel({.header = false, .bodyHeight = 600});
    bare->layout();
    EXPECT_NEAR(bare->bodyMC->height(), 528, 1e-9);
}

TEST_F(PanelTest, aPanelLaidOutAgainFitsAsTheFirstTime)
{
    auto panel = makePanel({.bodyHeight = 600});
    panel->layout();
    const double scale = panel->bodyMC->scaleY();
    const double y = panel->bodyMC->y();
    // The body is now 465.6 high on the holder. Taking that as its design height, the second
    // layout would find that it fits and set it back to full size at 65.
    panel->layout();
    EXPECT_DOUBLE_EQ(panel->bodyMC->scaleY(), scale);
    EXPECT_DOUBLE_EQ(panel->bodyMC->y(), y);
}

TEST_F(PanelTest, theEffectTimeFollowsTheQualityModeUnlessThePanelHasItsOwn)
{
    struct Case {
        bool lowQuality;
        std::optional<double> own;
        double seconds;
    } cases[] = {{false, {}, 0.5}, {true, {}, 0.1}, {false, 1, 1}, {true, 1, 1}, {true, 0, 0.1}, {false, 0, 0.5}};
    // The panel's own time wins in both modes, but an own time of 0 counts as none: the mode's 0.5
    // or 0.1 seconds applies.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "low " << c.lowQuality << " own " << c.own.value_or(-1));
        Config::isLowQualityMode = [low = c.lowQuality] { return low; };
        auto panel = makePanel({});
        panel->regularEffectTime = c.own;
        EXPECT_DOUBLE_EQ(panel->effectTime(), c.seconds);
    }
}

TEST_F(PanelTest, theBodyFadesInWhileTheHeaderDropsIntoPlace)
{
    for (bool lowQuality : {false, true}) {
        SCOPED_TRACE(lowQuality);
        Config::isLowQualityMode = [lowQuality] { return lowQuality; };
        const int64_t t = lowQuality ? 100 : 500;
        auto panel = makePanel({.effect = true});
        panel->layout();
        // The header waits fully opaque just above the stage and only moves, while the body stands
        // in place and only fades.
        EXPECT_DOUBLE_EQ(panel->headerMC->y(), -65);
        EXPECT_DOUBLE_EQ(panel->headerMC->alpha(), 1);
        EXPECT_DOUBLE_EQ(panel->bodyMC->alpha(), 0);
        EXPECT_TRUE(panel->isUsingEffect());

        // 200 of 500 ms, or 40 of 100. Quadratic ease-out turns 0.4 into 1 - 0.6 * 0.6 = 0.64, so
        // the body's alpha is 0.64 and the header is at -23.4.
        loop.advance(t * 4 / 10);
        const double eased = Ease::quadOut(0.4);
        EXPECT_NEAR(panel->bodyMC->alpha(), eased, 1e-9);
        EXPECT_NEAR(panel->headerMC->y(), -65 + 65 * eased, 1e-9);

        loop.advance(t * 6 / 10);
        EXPECT_DOUBLE_EQ(panel->bodyMC->alpha(), 1);
        EXPECT_DOUBLE_EQ(panel->headerMC->y(), 0);
        EXPECT_FALSE(panel->isUsingEffect());
        panel->removeFromAssetForm();
    }
}

TEST_F(PanelTest, withoutTheEffectBothShowAtOnce)
{
    auto panel = makePanel({});
    // Leftover values that the layout must overwrite; without the effect no fade would bring them
    // to 1.
    panel->headerMC->setAlpha(0.2);
    panel->bodyMC->setAlpha(0.3);
    panel->layout();
    EXPECT_DOUBLE_EQ(panel->headerMC->alpha(), 1);
    EXPECT_DOUBLE_EQ(panel->bodyMC->alpha(), 1);
    EXPECT_FALSE(panel->isUsingEffect());
}

TEST_F(PanelTest, theSlideOutSendsTheLeaveEventFromTheHeaderThenRemovesThePanel)
{
    auto panel = makePanel({});
    panel->layout();
    const double bodyX = panel->bodyMC->x();
    std::vector<std::string> heard;
    // Listening on the stage proves that the event bubbles up from the clip. The text also records
    // whether both clips were still on the holder when it was sent.
    stage->addEventListener(panel->removeSlideEvent, [&](Event& e) {
        heard.push_back(std::string(e.target() == panel->headerMC.get() ? "header" : "other") +
                        (e.bubbles() && e.cancelable() ? " bubbling cancelable" : "") +
                        (onHolder(panel->headerMC) && onHolder(panel->bodyMC) ? " on holder" : ""));
    });
    EXPECT_EQ(panel->removeSlideEvent, "EVENT_VIEW_PARENT_BACK_TO_HOME");

    panel->removeSlide();
    // The slide takes 500 ms and moves each clip one stage width to the right, so the body goes
    // from 280 to 1240. The leave event comes at its end, and the clips go 100 ms after that.
    loop.advance(200);
    EXPECT_NEAR(panel->bodyMC->x(), bodyX + 960 * Ease::quadOut(0.4), 1e-9);
    EXPECT_NEAR(panel->headerMC->x(), 960 * Ease::quadOut(0.4), 1e-9);
    EXPECT_TRUE(heard.empty());

    loop.advance(300);
    EXPECT_DOUBLE_EQ(panel->bodyMC->x(), bodyX + 960);
    EXPECT_EQ(heard, std::vector<std::string>{"header bubbling cancelable on holder"});
    loop.advance(99);
    EXPECT_TRUE(onHolder(panel->bodyMC));
    EXPECT_EQ(panel->bodyRemovedCalls, 0);
    loop.advance(1);
    EXPECT_FALSE(onHolder(panel->headerMC));
    EXPECT_FALSE(onHolder(panel->bodyMC));
    EXPECT_EQ(panel->bodyRemovedCalls, 1);
}

TEST_F(PanelTest, aPanelWithoutHeaderSendsTheLeaveEventFromItsBody)
{
    Config::isLowQualityMode = [] { return true; };
    auto panel = makePanel({.header = false});
    panel->removeSlideEvent = "EVENT_VIEW_CHANGE_PASSWORD_BACK";
    panel->layout();
    std::vector<const EventDispatcher*> senders;
    stage->addEventListener("EVENT_VIEW_CHANGE_PASSWORD_BACK", [&](Event& e) { senders.push_back(e.target()); });
    panel->removeSlide();
    // In low quality mode the slide takes only 100 ms; the wait before removal is 100 ms as
    // before.
    loop.advance(100);
    EXPECT_EQ(senders, std::vector<const EventDispatcher*>{panel->bodyMC.get()});
    loop.advance(100);
    EXPECT_FALSE(onHolder(panel->bodyMC));
    EXPECT_EQ(panel->bodyRemovedCalls, 1);
}

TEST_F(PanelTest, aPanelReleasedWhileLeavingStillEndsRemoved)
{
    auto panel = makePanel({});
    panel->layout();
    auto header = panel->headerMC;
    auto body = panel->bodyMC;
    panel->removeSlide();
    // The test gives up its only reference during the slide. The clips must still be taken off at
    // 600 ms, so the pending work cannot depend on the caller keeping the panel.
    panel.reset();
    loop.advance(700);
    EXPECT_EQ(header->parent(), nullptr);
    EXPECT_EQ(body->parent(), nullptr);
}

TEST_F(PanelTest, aButtonThatReplacesThePanelSendsAtOnceAndTheClipsLeave100msLater)
{
    auto panel = makePanel({});
    panel->layout();
    auto button = std::static_pointer_cast<Container>(panel->bodyMC);
    std::vector<bool> bodyOnHolderAtEvent;
    stage->addEventListener("EVENT_VIEW_NEXT", [&](Event&) { bodyOnHolderAtEvent.push_back(onHolder(panel->bodyMC)); });
    ScreenUtils::buttonDispatch(panel->bodyMC, button, "EVENT_VIEW_NEXT", true, [&] { panel->afterClick(); });
    // The body spans 280 to 680 across and 65 to 365 down, so this point hits it. The event is
    // heard at once with the clips in place, and their removal waits 100 ms without a slide.
    input.tap({480, 200});
    EXPECT_EQ(bodyOnHolderAtEvent, std::vector<bool>{true});
    loop.advance(99);
    EXPECT_TRUE(onHolder(panel->bodyMC));
    loop.advance(1);
    EXPECT_FALSE(onHolder(panel->bodyMC));
    EXPECT_FALSE(onHolder(panel->headerMC));
}

TEST_F(PanelTest, removalTwiceOrBeforeLayoutHasNoFurtherEffect)
{
    auto panel = makePanel({});
    panel->removeFromAssetForm();
    panel->removeFromAssetForm();
    // The second call finds the panel already removed and does not run the hook again.
    EXPECT_EQ(panel->bodyRemovedCalls, 1);
    EXPECT_FALSE(onHolder(panel->headerMC));

    // A bare panel has neither holder nor clips, and both calls must simply return.
    auto empty = std::make_shared<HeaderAndBodyScreen>();
    empty->removeFromAssetForm();
    empty->layout();
}

TEST_F(PanelTest, onlyABodyThatOffersTheKeyboardIsItsContainer)
{
    EXPECT_EQ(makePanel({})->getSoftKeyboardContainer(), nullptr);
    auto panel = makePanel({.keyboardBody = true});
    ASSERT_NE(panel->getSoftKeyboardContainer(), nullptr);
    panel->getSoftKeyboardContainer()->showSoftKeyboard(true);
    EXPECT_TRUE(std::static_pointer_cast<KeyboardBody>(panel->bodyMC)->shown);
}

TEST_F(PanelTest, bodyResizeNoticesReachTheHookFromLayoutOn)
{
    struct Watching : TestPanel {
        using TestPanel::TestPanel;
        // This hook is the one that receives the body's "resize" events, whatever its name
        // suggests.
        void eventAddedToStage(Event&) override { ++resizes; }
        int resizes = 0;
    };
    auto panel = std::make_shared<Watching>(holder, TestPanel::Options{});
    panel->bodyMC->dispatch("resize");
    EXPECT_EQ(panel->resizes, 0);
    panel->layout();
    panel->layout();
    panel->bodyMC->dispatch("resize");
    // Two layouts must attach the listener only once, or a single resize would count twice. The
    // resize sent before the first layout is not heard.
    EXPECT_EQ(panel->resizes, 1);
}

TEST_F(PanelTest, aButtonTitleIsWrittenInBlackWhateverColourIsAsked)
{
    auto tile = std::make_shared<Container>();
    auto title = std::make_shared<Clip>();
    title->setName("txtEbook");
    // The title is a clip of three text layers, and updateButtonTitle finds it by name among the
    // tile's children.
    for (const char* layer : {"tf_text", "tf_glow", "tf_shadow"}) {
        auto field = std::make_shared<TextBox>();
        field->setName(layer);
        field->setSize(200, 60);
        title->addChild(field);
    }
    tile->addChild(title);
    auto panel = makePanel({});
    panel->updateButtonTitle(*tile, "txtEbook", "View Ebook", 0xFF0000);
    auto text = title->childAs<TextBox>("tf_text");
    EXPECT_EQ(text->text(), "View Ebook");
    // A colour that was never set reads as 1 here, so it cannot pass for black.
    EXPECT_EQ(text->textFormat().color.value_or(1), 0x000000u);
    // A name without a matching child must be ignored.
    panel->updateButtonTitle(*tile, "noSuchChild", "ignored");
}

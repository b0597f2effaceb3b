/*
 * Checks how labelled buttons size their parts around the text and how they react to an injected
 * pointer. Most tests build a design clip, wrap it in a button, call say() to lay it out, and then
 * read sizes, frames and filters back from the clip rather than from the button. Measured fixes
 * the text extent so the expected numbers do not depend on a font, while PointerFixture puts the
 * clip on a stage and drives it through a router. Further tests cover presets, incomplete designs
 * and the label's contrast on each dye.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "ComponentsFixtures.h"
#include "components/dynamicButton/DynamicButton.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "components/dynamicButton/UIButtonRightArrow.h"
#include "components/dynamicButton/UIbutton.h"
#include "constants/Colors.h"
#include "platform/core/RunLoop.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "testing/LayoutCheck.h"

using namespace qv;
using qv::platform::Clip;
using qv::platform::ColorMatrixFilter;
using qv::platform::DisplayItem;
using qv::platform::Event;
using qv::platform::InputEvents;
using qv::platform::InputRouter;
using qv::platform::ManualClock;
using qv::platform::Point;
using qv::platform::RunLoop;
using qv::platform::Stage;
using qv::testing::labelledButtonClip;

namespace {

// The text engine's measure replaced by a fixed extent.
template <typename Button>
class Measured : public Button {
public:
    // The extent is stored after Button's constructor has run, so it affects layouts made later,
    // such as by say(), and not work done during construction.
    Measured(std::shared_ptr<Clip> clip, double w, double h) : Button(std::move(clip)), _w(w), _h(h) {}
    // Member functions of a class template are instantiated only where used, so a Button without
    // such a constructor can still be wrapped.
    Measured(std::shared_ptr<Clip> clip, double w, double h, bool keepHeight)
        : Button(std::move(clip), qv::ScaleGrids::DEFAULT, keepHeight), _w(w), _h(h)
    {
    }
    // The base depends on the template parameter, so without this-> the compiler would not look
    // for arrow in it.
    void setArrow(int a) { this->arrow = a; }

protected:
    typename Button::LabelSize measureLabel() const override { return {_w, _h}; }

private:
    double _w;
    double _h;
};

// The result is null when the child is missing or of another type; most callers dereference it
// directly.
std::shared_ptr<Clip> part(const Clip& clip, const char* name)
{
    return clip.childAs<Clip>(name);
}

ColorMatrixFilter::Matrix onlyMatrix(const DisplayItem& item)
{
    // A function that returns a value cannot use ASSERT, so the count is only recorded here. With
    // no filter, or one of another type, the zero matrix comes back and the comparison with an
    // expected matrix fails too.
    EXPECT_EQ(item.filters().size(), 1u);
    auto* filter = item.filters().empty() ? nullptr : dynamic_cast<const ColorMatrixFilter*>(item.filters()[0].get());
    return filter ? filter->matrix() : ColorMatrixFilter::Matrix{};
}

void expectMatrixNear(const ColorMatrixFilter::Matrix& a, const ColorMatrixFilter::Matrix& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1e-9) << "entry " << i;
}

// What the whole clip's filter must equal while a button of either kind is disabled.
const ColorMatrixFilter::Matrix GREY = ColorMatrixFilter::adjustment(0, 0, -100, 0);

// A button clip on a stage at (300, 200) with a router to tap it.
struct PointerFixture : ::testing::Test {
    RunLoop loop{std::make_shared<ManualClock>()};
    // Members are initialised in the order of declaration, so the stage has to stand before the
    // router that is built from it.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    InputRouter router{stage};
    std::shared_ptr<Clip> clip = labelledButtonClip();

    void SetUp() override
    {
        // The parts are centred on the clip's origin, so a pointer at (300, 200) lands in the
        // middle of the button.
        clip->moveTo(300, 200);
        stage->addChild(clip);
    }
    int bodyFrame() const { return part(*clip, "mc_btn")->currentFrame(); }
    int shadowFrame() const { return part(*clip, "mc_shd")->currentFrame(); }
    int strokeFrame() const { return part(*clip, "mc_stroke")->currentFrame(); }
    // The position is relative to the clip, so moving the clip does not change it.
    Point labelAt() const
    {
        auto tf = clip->childByName("tf_label");
        return {tf->x(), tf->y()};
    }
};

} // namespace

TEST(DynamicButtonSizes, labelAndPartsFollowTheMeasuredText)
{
    struct Case {
        const char* name;
        bool second; // DynamicButton2
        std::string text;
        double w, h;
        int arrow;
        bool keepHeight;
        // Widths follow from the measured text. A text 100 wide gives a box of 104, a body and
        // shadow of 144 and a hit area of 156; an empty one gives 4, 44 and 56. The first kind
        // centres the box, -104 / 2 = -52, and the second puts it 4 further left. Two lines in the
        // second kind add 30 to the box instead of 40, so the body is 134.
        double labelW, labelX, bodyW, bodyH, shadowW, shadowH, hitW, hitH;
    };
    // Heights of the design: body 26, shadow 24, hit area 22.
    const Case cases[] = {
        {"one line", false, "Print", 100, 20, 0, false, 104, -52, 144, 29.4, 144, 25.35, 156, 33.6},
        {"empty label", false, "", 0, 20, 0, false, 4, -2, 44, 29.4, 44, 25.35, 56, 33.6},
        {"designed heights kept", false, "Next", 100, 20, 0, true, 104, -52, 144, 26, 144, 24, 156, 22},
        {"second kind, one line", true, "Print", 100, 26, 0, false, 104, -56, 144, 35.5, 144, 33, 156, 31.5},
        {"second kind, two lines", true, "Two\nlines", 100, 26, 0, false, 104, -56, 134, 35.5, 134, 33, 146, 31.5},
        {"second kind, arrow", true, "Next", 100, 26, 1, false, 104, -56, 144, 65.9, 144, 69.9, 156, 82.9},
        {"second kind, left arrow", true, "Back", 100, 26, -1, false, 104, -56, 144, 65.9, 144, 69.9, 156, 82.9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = labelledButtonClip();
        if (c.second) {
            Measured<DynamicButton2> b(clip, c.w, c.h);
            // The arrow has to be set before say(), which lays the parts out: with it the body is
            // 65.9 high instead of 35.5. The sign makes no difference to the sizes.
            b.setArrow(c.arrow);
            b.say(c.text);
        } else {
            // With keepHeight the parts keep their designed heights of 26, 24 and 22, while the
            // widths still follow the text.
            Measured<DynamicButton> b(clip, c.w, c.h, c.keepHeight);
            b.say(c.text);
        }
        // The button is already destroyed here; the clip belongs to the test and keeps the layout.
        auto tf = clip->childAs<qv::platform::TextBox>("tf_label");
        EXPECT_EQ(tf->text(), c.text);
        EXPECT_NEAR(tf->boxWidth(), c.labelW, 1e-9);
        EXPECT_NEAR(tf->x(), c.labelX, 1e-9);
        EXPECT_NEAR(part(*clip, "mc_btn")->width(), c.bodyW, 1e-6);
        EXPECT_NEAR(part(*clip, "mc_btn")->height(), c.bodyH, 1e-6);
        EXPECT_NEAR(part(*clip, "mc_shd")->width(), c.shadowW, 1e-6);
        EXPECT_NEAR(part(*clip, "mc_shd")->height(), c.shadowH, 1e-6);
        EXPECT_NEAR(part(*clip, "invsq")->width(), c.hitW, 1e-6);
        EXPECT_NEAR(part(*clip, "invsq")->height(), c.hitH, 1e-6);
    }
}

TEST(DynamicButtonSizes, outlineFollowsTheBodyItWasBuiltAround)
{
    auto clip = labelledButtonClip();
    Measured<DynamicButton> b(clip, 100, 20);
    b.say("Print");
    auto stroke = part(*clip, "mc_stroke");
    EXPECT_FALSE(stroke->visible()) << "the first kind hides its outline";
    // The outline is 5 narrower than the body, 144 - 5, and 4 lower. At the first say() the body
    // height still counts as 26, which gives 22.
    EXPECT_NEAR(stroke->width(), 139, 1e-6);
    EXPECT_NEAR(stroke->height(), 22, 1e-6) << "from the body height before the label";
    // This layout starts from the body height that say() left, so the outline becomes 29.4 - 4 =
    // 25.4 high. The hit area stays 12 wider than the body.
    b.setButtonWidth(200);
    EXPECT_NEAR(b.buttonWidth(), 200, 1e-6);
    EXPECT_NEAR(part(*clip, "invsq")->width(), 212, 1e-6);
    EXPECT_NEAR(stroke->width(), 195, 1e-6);
    EXPECT_NEAR(stroke->height(), 25.4, 1e-6);
    b.restoreStroke();
    EXPECT_TRUE(stroke->visible());
    b.setSmallFont();
    b.say("Small");
    EXPECT_EQ(clip->childAs<qv::platform::TextBox>("tf_label")->defaultTextFormat().size, 18);

    auto clip2 = labelledButtonClip();
    Measured<DynamicButton2> b2(clip2, 100, 26);
    EXPECT_TRUE(b2.stroked());
    b2.say("Print");
    EXPECT_NEAR(part(*clip2, "mc_stroke")->width(), 139, 1e-6);
    // The second kind uses the new body height at once: 35.5 - 4 = 31.5.
    EXPECT_NEAR(part(*clip2, "mc_stroke")->height(), 31.5, 1e-6);
    // The long layout widens the body by 20, from 144 to 164, and moves the label 8 to the left,
    // from -56 to -64. The height stays as it was.
    b2.longLayout();
    EXPECT_NEAR(part(*clip2, "mc_btn")->width(), 164, 1e-6);
    EXPECT_NEAR(part(*clip2, "mc_btn")->height(), 35.5, 1e-6);
    EXPECT_NEAR(clip2->childByName("tf_label")->x(), -64, 1e-9);
    EXPECT_NEAR(clip2->childByName("tf_label")->y(), -15, 1e-9);
    EXPECT_EQ(clip2->childAs<qv::platform::TextBox>("tf_label")->defaultTextFormat().size, 24);
}

TEST(DynamicButtonSizes, realTextEngineWidensTheBodyWithTheLabel)
{
    auto shortClip = labelledButtonClip();
    auto longClip = labelledButtonClip();
    DynamicButton2 shortButton(shortClip);
    DynamicButton2 longButton(longClip);
    shortButton.say("Go");
    longButton.say("Restore message");
    auto tf = longClip->childAs<qv::platform::TextBox>("tf_label");
    EXPECT_GT(tf->textWidth(), 0);
    // Real text widths depend on the font, so the test checks the relations instead of fixed
    // numbers: the box is the text plus 4, and the body is the box plus 40.
    EXPECT_NEAR(tf->boxWidth(), tf->textWidth() + 4, 1e-9);
    EXPECT_NEAR(part(*longClip, "mc_btn")->width(), tf->boxWidth() + 40, 1e-6);
    EXPECT_GT(part(*longClip, "mc_btn")->width(), part(*shortClip, "mc_btn")->width() + 40);
}

TEST_F(PointerFixture, firstKindFramesAndClickFromInjectedPointer)
{
    Measured<DynamicButton> button(clip, 40, 20);
    button.say("OK");
    int clicks = 0;
    button.addEventListener(DynamicButton::EVENT_CLICK, [&](Event& e) {
        ++clicks;
        EXPECT_FALSE(e.bubbles());
    });
    // Taken after say(), because the layout moves the label; the pressed shift is measured from
    // here.
    Point home = labelAt();

    router.pointerMove({300, 200});
    EXPECT_EQ(bodyFrame(), 2);
    EXPECT_EQ(shadowFrame(), 2);
    router.pointerDown({300, 200});
    EXPECT_EQ(bodyFrame(), 3);
    EXPECT_EQ(shadowFrame(), 3);
    // A press moves the label 2 left and 2 down, and the release takes it back.
    EXPECT_EQ(labelAt(), (Point{home.x - 2, home.y + 2}));
    router.pointerUp({300, 200});
    // The release shows the up frame, not the hover frame, although the pointer is still over the
    // button.
    EXPECT_EQ(bodyFrame(), 1);
    EXPECT_EQ(labelAt(), home);
    EXPECT_EQ(clicks, 1);

    // Pressed, dragged off and released outside: still a click.
    router.pointerDown({300, 200});
    router.pointerMove({600, 500});
    EXPECT_EQ(bodyFrame(), 1) << "out shows the up frame";
    router.pointerUp({600, 500});
    EXPECT_EQ(bodyFrame(), 1);
    EXPECT_EQ(clicks, 2);

    button.labelOffsetY(3);
    router.pointerDown({300, 200});
    // The offset of 3 adds to the pressed shift of 2, giving 5; after the release only the 3
    // remains.
    EXPECT_EQ(labelAt(), (Point{home.x - 2, home.y + 5}));
    router.pointerUp({300, 200});
    EXPECT_EQ(labelAt(), (Point{home.x, home.y + 3}));
}

TEST_F(PointerFixture, secondKindFramesInBothSetsAndTheClipsOwnClick)
{
    struct Case {
        bool vivid;
        int up, hover, pressed;
    };
    // The vivid set uses body frames 4 to 6. The shadow and outline have just three frames, so
    // they show the same ones in both sets.
    for (const auto& c : {Case{false, 1, 2, 3}, Case{true, 4, 5, 6}}) {
        SCOPED_TRACE(c.vivid ? "vivid" : "plain");
        auto freshClip = labelledButtonClip();
        freshClip->moveTo(300, 200);
        // Takes the clip of the round before off the stage, so that it cannot receive this round's
        // pointer.
        stage->removeChildren();
        stage->addChild(freshClip);
        // bodyFrame() and the other helpers read the fixture's clip, so it must point at the new
        // one.
        clip = freshClip;
        Measured<DynamicButton2> button(clip, 40, 20);
        button.say("OK");
        button.vivid(c.vivid);
        EXPECT_EQ(bodyFrame(), c.up);
        int clicks = 0;
        // Here the listener hears the platform's own click, not the first kind's EVENT_CLICK.
        button.addEventListener(InputEvents::CLICK, [&](Event&) { ++clicks; });
        Point home = labelAt();

        router.pointerMove({300, 200});
        EXPECT_EQ(bodyFrame(), c.hover);
        EXPECT_EQ(shadowFrame(), 2);
        EXPECT_EQ(strokeFrame(), 2);
        router.pointerDown({300, 200});
        EXPECT_EQ(bodyFrame(), c.pressed);
        EXPECT_EQ(strokeFrame(), 3);
        EXPECT_EQ(labelAt(), (Point{home.x - 2, home.y + 2}));
        router.pointerUp({300, 200});
        EXPECT_EQ(bodyFrame(), c.up);
        EXPECT_EQ(labelAt(), home);
        EXPECT_EQ(clicks, 1);
        // Moving away also means that the next round's move onto its clip counts as a new entry.
        router.pointerMove({700, 500});
        EXPECT_EQ(bodyFrame(), c.up);
    }
}

TEST_F(PointerFixture, disabledButtonsAreGreyAndInert)
{
    Measured<DynamicButton> button(clip, 40, 20);
    button.say("OK");
    button.dye(Colors::COLORDATA_RED_BUTTON);
    int clicks = 0;
    button.addEventListener(DynamicButton::EVENT_CLICK, [&](Event&) { ++clicks; });

    button.enable(false);
    EXPECT_FALSE(button.enabled());
    expectMatrixNear(onlyMatrix(*clip), GREY);
    EXPECT_FALSE(part(*clip, "invsq")->enabled());
    router.pointerMove({300, 200});
    router.pointerDown({300, 200});
    router.pointerUp({300, 200});
    EXPECT_EQ(bodyFrame(), 1);
    EXPECT_EQ(clicks, 0);

    button.enable(true);
    // Enabling leaves one filter holding the identity matrix rather than an empty list, which
    // onlyMatrix relies on.
    expectMatrixNear(onlyMatrix(*clip), ColorMatrixFilter::identity());
    // The dye sits on the body and the grey on the whole clip, so disabling and enabling does not
    // lose the colour.
    expectMatrixNear(onlyMatrix(*part(*clip, "mc_btn")), Colors::COLORDATA_RED_BUTTON.getFilterData()->matrix());
    router.tap({300, 200});
    EXPECT_EQ(clicks, 1);

    // exit: looks enabled, reacts no more.
    button.exit();
    // enabled() stays true after exit(), so it does not tell whether the button still reacts.
    EXPECT_TRUE(button.enabled());
    router.pointerMove({300, 201});
    router.pointerDown({300, 201});
    EXPECT_EQ(bodyFrame(), 1);
    router.pointerUp({300, 201});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, disabledSecondKindTakesNoPointer)
{
    Measured<DynamicButton2> button(clip, 40, 20);
    button.say("OK");
    int clicks = 0;
    button.addEventListener(InputEvents::CLICK, [&](Event&) { ++clicks; });
    // Unlike the first kind's own click event, this one comes from the platform, so disabling has
    // to keep the pointer away from the clip itself.
    button.enable(false);
    expectMatrixNear(onlyMatrix(*clip), GREY);
    router.tap({300, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(bodyFrame(), 1);
    button.enable(true);
    router.tap({300, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, outlineKeepsItsDesignedPlaceBeforeAnyLabel)
{
    // An off-centre place shows that the button remembers where the outline was designed. Without
    // a call to say(), no layout has moved it.
    part(*clip, "mc_stroke")->moveTo(2, 3);
    Measured<DynamicButton> button(clip, 40, 20);
    button.restoreStroke();
    router.pointerMove({300, 200});
    router.pointerDown({300, 200});
    // The pressed outline moves 2 left but only 1 down, from (2, 3) to (0, 4), while the label
    // moves 2 down.
    EXPECT_EQ(part(*clip, "mc_stroke")->x(), 0);
    EXPECT_EQ(part(*clip, "mc_stroke")->y(), 4);
    router.pointerMove({700, 500});
    router.pointerUp({700, 500});
    EXPECT_EQ(part(*clip, "mc_stroke")->x(), 2);
    EXPECT_EQ(part(*clip, "mc_stroke")->y(), 3);
}

TEST_F(PointerFixture, aKindTheClipAlreadyHearsGetsNoHandler)
{
    // The listener must be there before the button is built, since the constructor decides which
    // handlers to attach.
    clip->addEventListener(InputEvents::POINTER_OVER, [](Event&) {});
    Measured<DynamicButton2> button(clip, 40, 20);
    router.pointerMove({300, 200});
    EXPECT_EQ(bodyFrame(), 1);
    router.pointerDown({300, 200});
    // Only the event type that was already heard is skipped; the press handler is attached as
    // usual.
    EXPECT_EQ(bodyFrame(), 3);
}

TEST(DynamicButtonPresets, gridsAndArrowOfThePresets)
{
    auto clip = labelledButtonClip();
    UIbutton plain(clip);
    const qv::platform::Rect centre{-1, -1, 2, 2};
    EXPECT_EQ(clip->scale9Grid(), centre);
    EXPECT_EQ(part(*clip, "mc_stroke")->scale9Grid(), centre);
    EXPECT_EQ(part(*clip, "mc_shd")->scale9Grid(), centre);
    // This preset gives its grid to the clip, the outline and the shadow but leaves the body
    // without one, whereas the first kind below sets its grid on body and shadow.
    EXPECT_FALSE(part(*clip, "mc_btn")->scale9Grid().has_value());

    // Built without an outline, which this preset accepts.
    auto arrowClip = labelledButtonClip(false);
    UIButtonRightArrow next(arrowClip);
    EXPECT_EQ(next.arrow, 1);
    EXPECT_EQ(arrowClip->scale9Grid(), UIButtonRightArrow::GRID);
    EXPECT_EQ(part(*arrowClip, "mc_shd")->scale9Grid(), UIButtonRightArrow::GRID);

    auto firstKind = labelledButtonClip();
    DynamicButton withArrowGrid(firstKind, ScaleGrids::ARROW_RIGHT, true);
    EXPECT_EQ(part(*firstKind, "mc_btn")->scale9Grid(), ScaleGrids::ARROW_RIGHT);
    EXPECT_EQ(part(*firstKind, "mc_shd")->scale9Grid(), ScaleGrids::ARROW_RIGHT);
}

TEST(DynamicButtonPresets, designDefectsFailLoudly)
{
    auto noLabel = labelledButtonClip();
    noLabel->removeChild(noLabel->childByName("tf_label").get());
    // The braces matter: with parentheses the statement would declare a new variable named noLabel
    // instead of building a button from the clip.
    EXPECT_THROW(DynamicButton2{noLabel}, std::logic_error);
    EXPECT_THROW(DynamicButton{noLabel}, std::logic_error);

    auto noStroke = labelledButtonClip(false);
    // A missing outline does not stop the second kind from being built; only the calls that need
    // it throw. UIbutton needs it at once, so its constructor throws.
    DynamicButton2 button(noStroke);
    EXPECT_FALSE(button.stroked());
    EXPECT_THROW(button.stroke(), std::logic_error);
    EXPECT_THROW(button.removeStroke(), std::logic_error);
    EXPECT_THROW(UIbutton{labelledButtonClip(false)}, std::logic_error);
}

// Every dye of the course colours on the package's labelled button keeps its
// label readable: white on the dark ones, a dark ink on the light ones
// (yellow, light green, light purple, grey), for both kinds of button.
TEST(DynamicButtonDyes, theLabelReadsOnEveryDye)
{
    // Stops the test when the clips do not load, since no button could be created; the loader's
    // error appears in the failure.
    ASSERT_EQ(qv::testing::loadPackageClips("buttons.json"), "");
    const std::pair<const char*, qv::ColorData> dyes[] = {
        {"student", Colors::COLORDATA_STUDENT_BUTTON},       {"parent", Colors::COLORDATA_PARENT_BUTTON},
        {"header", Colors::COLORDATA_STUDENT_HEADER_BUTTON}, {"home", Colors::COLORDATA_LESSONVIEW_HOME},
        {"yellow", Colors::COLORDATA_YELLOW_BUTTON},         {"light green", Colors::COLORDATA_LIGHT_GREEN_BUTTON},
        {"red", Colors::COLORDATA_RED_BUTTON},               {"light purple", Colors::COLORDATA_LIGHT_PURPLE_BUTTON},
        {"grey", Colors::COLORDATA_GREY_BUTTON},             {"green", Colors::COLORDATA_LIGHT_GREEN},
    };
    for (bool second : {false, true})
        for (const auto& [name, dye] : dyes) {
            SCOPED_TRACE(std::string(name) + (second ? " (second kind)" : ""));
            // A fresh clip for each dye and kind keeps the filters and text format of one round
            // out of the next.
            auto clip = qv::platform::ClassLibrary::instance().createAs<Clip>("ebook4_UIbutton");
            ASSERT_NE(clip, nullptr);
            std::unique_ptr<qv::IDynamicButton> button;
            if (second)
                button = std::make_unique<qv::DynamicButton2>(clip);
            else
                button = std::make_unique<qv::DynamicButton>(clip);
            button->say("Done");
            // Small text needs the full 4.5:1.
            qv::platform::TextFormat small;
            small.size = 13;
            clip->childAs<qv::platform::TextBox>("tf_label")->setTextFormat(small);
            button->dye(dye);
            // The matrix only shifts the clip, by (100, 40), half of 200 and 80, so a design built
            // around its origin lies in the middle of the area.
            const auto findings = qv::testing::LayoutCheck::checkItem(*clip, qv::platform::Matrix{1, 0, 0, 1, 100, 40},
                                                                     200, 80, 0xFFFFFF);
            // Comparing the report's text instead of a count makes a failing dye print what was
            // found.
            EXPECT_EQ(qv::testing::LayoutCheck::report(findings), "");
        }
}

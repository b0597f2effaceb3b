/*
 * Checks the buttons that ButtonsFactory makes from the clips of buttons.json, and MovieButton,
 * which is built directly. A labelled button comes as a record that pairs the clip with the object
 * driving it, so the tests read label, dye, frame and stroke from the clip and the flags from the
 * button. Plain buttons, toggles and movie buttons are put on a stage where behaviour matters and
 * are tapped through an input router. The factory is one shared instance, so its parent mode is
 * cleared around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ComponentsFixtures.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/EBookUIButton.h"
#include "components/ui/MovieButton.h"
#include "components/ui/Toggle.h"
#include "components/ui/UIEvent.h"
#include "constants/Colors.h"
#include "platform/core/RunLoop.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/text/TextBox.h"

using namespace qv;
using qv::platform::Clip;
using qv::platform::ColorMatrixFilter;
using qv::platform::ColorTransform;
using qv::platform::Container;
using qv::platform::DisplayItem;
using qv::platform::Event;
using qv::platform::InputEvents;
using qv::platform::InputRouter;
using qv::platform::ManualClock;
using qv::platform::RunLoop;
using qv::platform::Stage;
using qv::platform::StateButton;
using qv::platform::TextBox;

namespace {

// Opens the protected makers.
struct OpenFactory : ButtonsFactory {
    using ButtonsFactory::getAssetButton;
};

// Makes an instance by class name, which works only after SetUp has loaded the package.
std::shared_ptr<Clip> designClip(const std::string& name)
{
    return qv::platform::ClassLibrary::instance().createAs<Clip>(name);
}

// Reads the colour matrix from the first filter of the clip's body, or gives nothing if there is
// no body or it has no filter.
std::optional<ColorMatrixFilter::Matrix> bodyDye(const Clip& asset)
{
    auto body = asset.childAs<Clip>("mc_btn");
    if (!body || body->filters().empty())
        return std::nullopt;
    // The cast is to a reference, so a first filter of another kind throws and fails the test
    // instead of passing for an undyed body.
    return dynamic_cast<const ColorMatrixFilter&>(*body->filters()[0]).matrix();
}

struct ButtonsFactoryTest : ::testing::Test {
    RunLoop loop{std::make_shared<ManualClock>()};
    // Must stand before the router, since members are built in the order of declaration and the
    // router takes the stage.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    InputRouter router{stage};
    ButtonsFactory& factory = ButtonsFactory::getInstance();

    void SetUp() override
    {
        // The loader returns an error text, empty on success. A failure here keeps the test body
        // from running without its clips.
        ASSERT_EQ(qv::testing::loadPackageClips("buttons.json"), "");
        factory.setParentMode(false);
    }
    // The mode lives in the shared factory and would otherwise colour the buttons of later tests.
    void TearDown() override { factory.setParentMode(false); }
};

} // namespace

TEST_F(ButtonsFactoryTest, labelledButtonsByKey)
{
    enum class Kind { Button, Left, Right, Static };
    // Hidden means the clip has a stroke that is switched off; None means the clip has no such
    // part.
    enum class Stroke { Shown, Hidden, None };
    struct Case {
        std::string key;
        Kind kind;
        double scale;
        const char* label;
        std::optional<ColorData> color;
        int upFrame; // 4 when vivid
        Stroke stroke;
    };
    const ColorData header = Colors::COLORDATA_STUDENT_HEADER_BUTTON;
    // "default" and an unknown key give the same button as "print". "rewind" and "forward" have an
    // empty label and no dye.
    const Case cases[] = {
        {"print", Kind::Button, 1.6, "Print", header, 4, Stroke::Shown},
        {"default", Kind::Button, 1.6, "Print", header, 4, Stroke::Shown},
        {"no-such-key", Kind::Button, 1.6, "Print", header, 4, Stroke::Shown},
        {"menu", Kind::Button, 1.6, "Menu", header, 4, Stroke::Shown},
        {"back", Kind::Button, 1.6, "Back", header, 4, Stroke::Shown},
        {"close", Kind::Button, 1.4, "Close", header, 4, Stroke::Shown},
        {"archive", Kind::Button, 1.4, "Archive message", header, 4, Stroke::Shown},
        {"rotate", Kind::Button, 1.4, "See front", header, 4, Stroke::Shown},
        {"restore", Kind::Button, 1.4, "Restore message", header, 4, Stroke::Shown},
        {"got-it", Kind::Button, 2.1, "GOT IT", Colors::COLORDATA_RED_BUTTON, 1, Stroke::Hidden},
        {"cancel", Kind::Button, 0.5, "Cancel", Colors::COLORDATA_RED_BUTTON, 1, Stroke::Hidden},
        {"go", Kind::Static, 1, "GO", Colors::COLORDATA_LIGHT_GREEN_BUTTON, 1, Stroke::None},
        {"previous", Kind::Left, 1, "Previous", Colors::COLORDATA_STUDENT_BUTTON, 1, Stroke::Shown},
        {"next", Kind::Right, 1, "Next", Colors::COLORDATA_STUDENT_BUTTON, 1, Stroke::Shown},
        {"rewind", Kind::Static, 1, "", std::nullopt, 1, Stroke::None},
        {"forward", Kind::Static, 1, "", std::nullopt, 1, Stroke::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The 5 and 7 must leave no trace: scale and label depend on the key alone.
        auto record = factory.getDynamic(c.key, 5, 7);
        ASSERT_NE(record.asset, nullptr);
        ASSERT_NE(record.button, nullptr);
        EXPECT_EQ(record.button->clip(), record.asset);
        EXPECT_EQ(record.asset->scaleX(), c.scale);
        EXPECT_EQ(record.asset->scaleY(), c.scale);
        EXPECT_EQ(record.asset->childAs<TextBox>("tf_label")->text(), c.label) << "sizes never become a label";
        auto* b = record.button.get();
        // These casts also accept subclasses, so a row proves that the button is at least of the
        // named class.
        switch (c.kind) {
        case Kind::Button: EXPECT_NE(dynamic_cast<EBookUIButton*>(b), nullptr); break;
        case Kind::Left: EXPECT_NE(dynamic_cast<EBookUIButtonLeftArrow*>(b), nullptr); break;
        case Kind::Right: EXPECT_NE(dynamic_cast<EBookUIButtonRightArrow*>(b), nullptr); break;
        case Kind::Static: EXPECT_NE(dynamic_cast<EBookUIButtonStatic*>(b), nullptr); break;
        }
        // Without an expected colour the body must carry no filter at all, not merely a neutral
        // one.
        if (c.color)
            EXPECT_EQ(bodyDye(*record.asset), c.color->getFilterData()->matrix());
        else
            EXPECT_EQ(bodyDye(*record.asset), std::nullopt);
        EXPECT_EQ(record.asset->childAs<Clip>("mc_btn")->currentFrame(), c.upFrame);
        // The flag and the resting frame must agree: viv is set exactly for the rows that rest on
        // frame 4.
        EXPECT_EQ(record.button->viv, c.upFrame == 4);
        auto stroke = record.asset->childByName("mc_stroke");
        if (c.stroke == Stroke::None) {
            EXPECT_EQ(stroke, nullptr);
        } else {
            ASSERT_NE(stroke, nullptr);
            EXPECT_EQ(stroke->visible(), c.stroke == Stroke::Shown);
        }
    }
}

TEST_F(ButtonsFactoryTest, parentModeColoursOnlyButtonsMadeAfterIt)
{
    auto before = factory.getDynamic(ButtonsKeys::PREVIOUS);
    factory.setParentMode(true);
    auto after = factory.getDynamic(ButtonsKeys::PREVIOUS);
    auto next = factory.getDynamic(ButtonsKeys::NEXT);
    // The colour is fixed when a button is made, so switching the mode leaves the earlier one in
    // the student colour.
    EXPECT_EQ(bodyDye(*before.asset), Colors::COLORDATA_STUDENT_BUTTON.getFilterData()->matrix());
    EXPECT_EQ(bodyDye(*after.asset), Colors::COLORDATA_PARENT_BUTTON.getFilterData()->matrix());
    EXPECT_EQ(bodyDye(*next.asset), Colors::COLORDATA_PARENT_BUTTON.getFilterData()->matrix());
    // The sign gives the direction: -1 for previous, 1 for next.
    EXPECT_EQ(after.button->arrow, -1);
    EXPECT_EQ(next.button->arrow, 1);
}

TEST_F(ButtonsFactoryTest, existingClipIsWrappedAsItIs)
{
    auto clip = designClip("ebook4_UIbutton");
    // The clip is used directly, not copied. With both flags false its stroke is hidden and its
    // body rests on frame 1.
    auto record = factory.getExistingDynamic("ignored", clip, false, Colors::COLORDATA_RED_BUTTON, false);
    EXPECT_EQ(record.asset, clip);
    // The key has no effect here: getDynamic would scale an unknown key by 1.6 and label it
    // "Print", while this clip keeps scale 1 and an empty label.
    EXPECT_EQ(clip->scaleX(), 1);
    EXPECT_EQ(clip->childAs<TextBox>("tf_label")->text(), "");
    EXPECT_FALSE(clip->childByName("mc_stroke")->visible());
    EXPECT_EQ(clip->childAs<Clip>("mc_btn")->currentFrame(), 1);
    EXPECT_EQ(bodyDye(*clip), Colors::COLORDATA_RED_BUTTON.getFilterData()->matrix());
}

TEST_F(ButtonsFactoryTest, flatButtonIsInvisibleButTakesTapsEverywhere)
{
    auto flat = factory.getButton(ButtonsKeys::FLAT, 40, 300);
    // The button now covers x from 100 to 140 and y from 50 to 350.
    flat->moveTo(100, 50);
    stage->addChild(flat);
    int clicks = 0;
    flat->addEventListener(InputEvents::CLICK, [&](Event&) { ++clicks; });
    // One point just inside the top left corner, one just inside the bottom right, and one in the
    // middle.
    for (auto p : {qv::platform::Point{101, 51}, {139, 349}, {120, 200}})
        router.tap(p);
    EXPECT_EQ(clicks, 3);
    // One unit beyond the right edge, then one beyond the bottom edge; neither may count.
    router.tap({141, 200});
    router.tap({120, 351});
    EXPECT_EQ(clicks, 3);
    auto face = std::dynamic_pointer_cast<qv::platform::Shape>(flat->upState());
    ASSERT_NE(face, nullptr);
    // One shape serves all three states, so nothing changes on screen when the button is pressed.
    EXPECT_EQ(flat->upState(), flat->overState());
    EXPECT_EQ(flat->upState(), flat->downState());
    EXPECT_NEAR(flat->hitArea()->width(), 40, 1e-9);
    EXPECT_NEAR(flat->hitArea()->height(), 300, 1e-9);
}

TEST_F(ButtonsFactoryTest, plainButtonsOfTheArt)
{
    // The unknown key is in the list because getButton must still return a usable button for it.
    for (const char* key : {"arrow-up", "arrow-down", "arrow-left", "arrow-right", "zoom-in", "zoom-out", "magnify",
                            "input-cross", "rewind", "forward", "full-screen", "color-trash", "go", "unknown"}) {
        SCOPED_TRACE(key);
        auto button = factory.getButton(key);
        ASSERT_NE(button, nullptr);
        auto up = std::dynamic_pointer_cast<Container>(button->upState());
        auto over = std::dynamic_pointer_cast<Container>(button->overState());
        ASSERT_NE(up, nullptr);
        ASSERT_NE(over, nullptr);
        EXPECT_NE(up, over) << "three instances of the art";
        // y grows downward, so a difference of 1 means the part sits one unit higher in the over
        // state.
        EXPECT_EQ(up->childByName("mc")->y() - over->childByName("mc")->y(), 1) << "the over state lifts its mc";
        // The hit area has the size of the up state, so the lifted part does not change where the
        // button reacts.
        EXPECT_NEAR(button->hitArea()->width(), up->width(), 1e-9);
        EXPECT_NEAR(button->hitArea()->height(), up->height(), 1e-9);
    }

    // The colour has to reach the inner shape of all three states, or the swatch would change
    // colour when touched.
    auto swatch = factory.getButton(ButtonsKeys::COLOR_ITEM, 0, 0, 0xFF0000);
    for (const auto& state : {swatch->upState(), swatch->overState(), swatch->downState()}) {
        auto mc = std::dynamic_pointer_cast<Container>(state)->childAs<Container>("mc");
        EXPECT_EQ(mc->childByName("shape")->colorTransform(), ColorTransform::solid(0xFF0000));
    }
}

TEST_F(ButtonsFactoryTest, assetButtonTakesThreeItemsOrAClassAndNothingElse)
{
    auto& open = static_cast<OpenFactory&>(factory);
    // Three empty containers for the up, over and down states, in that order.
    std::vector<std::shared_ptr<DisplayItem>> plain = {std::make_shared<Container>(), std::make_shared<Container>(),
                                                       std::make_shared<Container>()};
    auto button = open.getAssetButton(plain);
    EXPECT_EQ(button->overState(), plain[1]) << "art without an inner mc makes the same button, unshifted";

    // Expects the source to be refused with the exact message. ADD_FAILURE is reached only if no
    // exception came, and it lets the remaining checks go on.
    auto wrong = [&](const ButtonsFactory::AssetSource& source) {
        try {
            open.getAssetButton(source);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Buttons factory error! Wrong input");
        }
    };
    // One item short of the three states, then a class name that the library cannot make.
    wrong(std::vector<std::shared_ptr<DisplayItem>>{plain[0], plain[1]});
    wrong(std::string("no_such_class"));
}

TEST_F(ButtonsFactoryTest, toggleFlipsOnEachClick)
{
    auto toggle = factory.getToggle("anything");
    EXPECT_TRUE(toggle->isSelected()) << "selected until built";
    // Entering the stage builds the two faces and sets the toggle to unselected, so the value read
    // before that says nothing about its later state.
    stage->addChild(toggle);
    EXPECT_FALSE(toggle->isSelected());
    ASSERT_EQ(toggle->numChildren(), 2);
    // Both faces stay children all the time; flipping only swaps which one is visible.
    auto regular = toggle->childAt(0);
    auto selected = toggle->childAt(1);
    EXPECT_TRUE(regular->visible());
    EXPECT_FALSE(selected->visible());

    int changes = 0;
    // The event carries a pointer to the toggle as its data and does not bubble, so a parent of
    // the toggle does not hear it. A failed ASSERT here leaves only the lambda, not the test.
    toggle->addEventListener(UIEvent::CHANGED, [&](Event& e) {
        ++changes;
        auto* ui = dynamic_cast<UIEvent*>(&e);
        ASSERT_NE(ui, nullptr);
        EXPECT_FALSE(ui->bubbles());
        EXPECT_EQ(*ui->dataAs<Toggle*>(), toggle.get());
    });
    // The toggle sits at the stage's origin, so this point hits whichever face is showing. The
    // second tap has to reach the other face, which needs its own listener.
    router.tap({15, 15});
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_TRUE(selected->visible());
    router.tap({15, 15});
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(toggle->isSelected());
    toggle->dispose();
    toggle->dispose();
    EXPECT_EQ(toggle->parent(), nullptr);
    // Put back on the stage so that the tap can land on it again; an unchanged count is then due
    // to the removed listeners and not to its absence.
    stage->addChild(toggle);
    router.tap({15, 15});
    EXPECT_EQ(changes, 2) << "a disposed toggle no longer listens to its buttons";
}

TEST_F(ButtonsFactoryTest, movieButtonClicksOnceOverAndNotOutside)
{
    // Two frames are enough: the clip rests on 1 and shows 2 while pressed.
    auto clip = std::make_shared<Clip>(std::make_shared<qv::platform::Timeline>(2));
    clip->addChild(qv::testing::framedPart("art", 1, 40, 40));
    auto button = std::make_shared<MovieButton>(clip);
    button->move(200, 200);
    stage->addChild(button);
    EXPECT_EQ(clip->parent(), button.get());
    std::vector<std::string> heard;
    // The target tells a click of the button itself from one that bubbles up from the clip inside
    // it, which would add a "clip click" entry.
    button->addEventListener(InputEvents::CLICK, [&](Event& e) {
        heard.push_back(e.target() == button.get() ? "click" : "clip click");
    });
    button->addEventListener(MovieButton::MOVIE_BUTTON_CLICK, [&](Event&) { heard.push_back("movie"); });

    router.pointerDown({200, 200});
    EXPECT_EQ(clip->currentFrame(), 2);
    // Letting go outside must bring the clip back to frame 1 without sending a click.
    router.pointerMove({400, 400});
    router.pointerUp({400, 400});
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(heard.empty());

    router.tap({200, 200});
    EXPECT_EQ(clip->currentFrame(), 1);
    // One tap gives exactly two entries, the plain click first and then the button's own event.
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "movie"}));

    button->setEnabled(false);
    router.tap({200, 200});
    EXPECT_EQ(heard.size(), 2u);
    // Enabled again before the dispose, so the silence that follows cannot come from the disabled
    // state.
    button->setEnabled(true);
    button->dispose();
    router.tap({200, 200});
    // Only "movie" is counted, so the check holds whether or not a plain click is still heard
    // after the dispose.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "movie"), 1) << "a disposed wrapper sends nothing";
    EXPECT_EQ(clip->currentFrame(), 1);
}

// The reader's Previous and Next (the index's and the contents' pills):
// their word sits in the middle of the arrow's body, not high in it.
TEST_F(ButtonsFactoryTest, theArrowPillsWordsSitInTheMiddleOfTheirBody)
{
    for (const char* key : {ButtonsKeys::PREVIOUS, ButtonsKeys::NEXT}) {
        SCOPED_TRACE(key);
        auto record = factory.getDynamic(key);
        ASSERT_TRUE(record.asset && record.button);
        stage->addChild(record.asset);
        auto body = record.asset->childByName("mc_btn");
        auto word = record.asset->childAs<TextBox>("tf_label");
        ASSERT_TRUE(body && word);
        // Both boxes are measured in the clip's own coordinates, so their vertical middles, y +
        // height / 2, can be compared directly. The tolerance is 1.5 units.
        const auto b = body->bounds(record.asset.get());
        const auto w = word->bounds(record.asset.get());
        EXPECT_NEAR(w.y + w.height / 2, b.y + b.height / 2, 1.5) << word->text();
    }
}

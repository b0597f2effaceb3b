/*
 * Drives image-skinned buttons with injected pointer input and checks which state, picture and
 * opacity the skin ends in. The fixture points the install folder seam at the repository's package
 * folder, and place() builds a skin by name, wraps it in a button and puts it on the stage at a
 * fixed spot. Tests then move and press the pointer at two fixed points and read the result back
 * from the skin. Pictures are compared by the address of their embedded asset, so equal-looking
 * copies would not pass. Loops must take each button off the stage before placing the next at the
 * same spot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ScreenKit.h"
#include "constants/EmbedAssets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "skins/ImageButtonSkin.h"
#include "skins/SkinnedButton.h"
#include "utils/InstallFolders.h"

using namespace qv;
using namespace qv::platform;
namespace fs = std::filesystem;

namespace {

// Without QV_SOURCE_DIR the path is relative, so the tests then have to be started from the
// repository's root.
fs::path repository()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return root ? fs::path(root) : fs::path(".");
}

using E = EmbedAssets;

// Holds addresses of the static assets, which a test compares with shownPicture().
struct PushCase {
    const char* skin;
    const EmbeddedAsset* up;
    const EmbeddedAsset* down; // the same as up for a one-picture skin
};

// The 16 push skins; with the toggle mutePetBtn they make up the 17 names counted below. A new
// push skin needs a row here and a higher count there.
const PushCase PUSH_CASES[] = {
    {"playBtn", &E::playBtnUpCls, &E::playBtnDownCls},
    {"pauseBtn", &E::pauseBtnUpCls, &E::pauseBtnDownCls},
    {"rewindBtn", &E::rewindBtnUpCls, &E::rewindBtnDownCls},
    {"ffBtn", &E::ffBtnCls, &E::ffBtnCls},
    {"ffBarBtn", &E::ffBarBtnCls, &E::ffBarBtnCls},
    {"gradebookBtn", &E::gradebookBtnUpCls, &E::gradebookBtnDownCls},
    {"textbookBtn", &E::textbookBtnUpCls, &E::textbookBtnDownCls},
    {"normalViewBtn", &E::normalViewBtnUpCls, &E::normalViewBtnDownCls},
    {"printBtn", &E::printBtnUpCls, &E::printBtnDownCls},
    {"parentHomeBtn", &E::parentHomeBtnUpCls, &E::parentHomeBtnDownCls},
    {"pageBtn1", &E::pageBtn1Cls, &E::pageBtn1Cls},
    {"pageBtn2", &E::pageBtn2Cls, &E::pageBtn2Cls},
    {"pageBtn3", &E::pageBtn3Cls, &E::pageBtn3Cls},
    {"pageBtn4", &E::pageBtn4Cls, &E::pageBtn4Cls},
    {"pageBtn5", &E::pageBtn5Cls, &E::pageBtn5Cls},
    {"pageBtn6", &E::pageBtn6Cls, &E::pageBtn6Cls},
};

// A skinned button on the stage at (100, 100), driven by injected pointer input.
struct SkinFixture : screenkit::StageFixture {
    // The seam outlives a single test, so the destructor empties it again and the next test does
    // not inherit this folder.
    SkinFixture() { InstallFolders::seam().fill(InstallFolders::at(repository() / "package")); }
    ~SkinFixture() override { InstallFolders::seam().fill(nullptr); }

    // Adds the button to the stage and hands it back as well, so both share it. The skin is tested
    // with EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    std::shared_ptr<SkinnedButton> place(const std::string& skinName, bool toggle = false)
    {
        auto skin = ImageButtonSkin::create(skinName);
        EXPECT_TRUE(skin) << skinName;
        auto button = std::make_shared<SkinnedButton>(skin, toggle);
        button->moveTo(100, 100);
        stage->addChild(button);
        return button;
    }
    // The cast is unchecked: it holds for buttons made by place(), which gives each an
    // ImageButtonSkin.
    static ImageButtonSkin& skinOf(const SkinnedButton& b) { return static_cast<ImageButtonSkin&>(b.skin()); }

    // Ten units in from the button's corner at (100, 100), so it lies within even a skin of the
    // minimum size, which spans 100 to 121.
    Point inside() const { return {110, 110}; }
    // Far enough from the corner to miss any picture less than 500 wide or less than 400 high.
    Point outside() const { return {600, 500}; }
};

} // namespace

TEST_F(SkinFixture, everySkinIsOnePictureHolderOfAtLeastTheMinimumSize)
{
    EXPECT_EQ(ImageButtonSkin::skinNames().size(), 17u);
    for (auto name : ImageButtonSkin::skinNames()) {
        SCOPED_TRACE(std::string(name));
        auto skin = ImageButtonSkin::create(name);
        // The ASSERT checks here guard the dereferences that follow; the rest are EXPECT so one
        // bad skin reports all its faults.
        ASSERT_TRUE(skin);
        ASSERT_EQ(skin->numChildren(), 1);
        // Compares addresses: the single child must be the very holder that imageDisplay()
        // returns.
        EXPECT_EQ(skin->childAt(0).get(), &skin->imageDisplay());
        ASSERT_TRUE(skin->imageDisplay().pixels()) << "the up picture is missing";
        EXPECT_EQ(skin->currentState(), "up");
        EXPECT_GE(skin->measuredWidth(), 21);
        EXPECT_GE(skin->measuredHeight(), 21);
        EXPECT_EQ(skin->labelDisplay(), nullptr);
    }
    // An unknown name yields null rather than an exception.
    EXPECT_EQ(ImageButtonSkin::create("noSuchBtn"), nullptr);
}

TEST_F(SkinFixture, pressingAPushButtonShowsItsDownPictureAndReleasingItsUpPicture)
{
    for (const auto& c : PUSH_CASES) {
        SCOPED_TRACE(c.skin);
        auto button = place(c.skin);
        auto& skin = skinOf(*button);
        EXPECT_EQ(skin.shownPicture(), c.up);

        input.pointerMove(inside());
        EXPECT_EQ(skin.currentState(), "over");
        // Skins may differ in what they show on hover, so either picture is accepted here.
        EXPECT_TRUE(skin.shownPicture() == c.up || skin.shownPicture() == c.down);

        input.pointerDown(inside());
        EXPECT_EQ(skin.currentState(), "down");
        EXPECT_EQ(skin.shownPicture(), c.down);
        // Looks past the skin's own record of its picture to the pixels the holder was really
        // given.
        EXPECT_EQ(skin.imageDisplay().pixels(), c.down->picture());

        // Dragged off while pressed, then released outside: back to up.
        input.pointerMove(outside());
        input.pointerUp(outside());
        EXPECT_EQ(skin.currentState(), "up");
        EXPECT_EQ(skin.shownPicture(), c.up);
        EXPECT_DOUBLE_EQ(skin.alpha(), 1);
        // The next case's button takes the same spot. The pointer was left outside, so that button
        // starts in "up" and not under the pointer.
        stage->removeChild(button.get());
    }
}

TEST_F(SkinFixture, aOnePictureButtonOnlyChangesWhenDisabled)
{
    auto button = place("pageBtn3");
    auto& skin = skinOf(*button);
    // The steps build on each other: 0 leaves the button untouched, 1 hovers it, 2 presses it
    // while hovered.
    for (auto step : {0, 1, 2}) {
        if (step == 1)
            input.pointerMove(inside());
        if (step == 2)
            input.pointerDown(inside());
        EXPECT_EQ(skin.shownPicture(), &E::pageBtn3Cls);
        EXPECT_DOUBLE_EQ(skin.alpha(), 1);
    }
    // Ends the press first, so the button is disabled from a hovered state and not in the middle
    // of a click.
    input.pointerUp(inside());
    button->setEnabled(false);
    EXPECT_EQ(skin.currentState(), "disabled");
    EXPECT_EQ(skin.shownPicture(), &E::pageBtn3Cls);
    EXPECT_DOUBLE_EQ(skin.alpha(), 0.5);
}

TEST_F(SkinFixture, aDisabledButtonIsHalfOpaqueAndWholeAgainOnceEnabled)
{
    for (auto name : ImageButtonSkin::skinNames()) {
        SCOPED_TRACE(std::string(name));
        // mutePetBtn is the one skin with selected states, so only its button is made a toggle.
        auto button = place(std::string(name), name == "mutePetBtn");
        auto& skin = skinOf(*button);
        button->setEnabled(false);
        EXPECT_DOUBLE_EQ(skin.alpha(), 0.5);
        // Presses on a disabled button change nothing.
        input.pointerMove(inside());
        input.pointerDown(inside());
        EXPECT_EQ(skin.currentState(), "disabled");
        // The pointer is released and moved away before enabling; left inside, the button could
        // come back as "over" and not as "up".
        input.pointerUp(inside());
        input.pointerMove(outside());
        button->setEnabled(true);
        EXPECT_EQ(skin.currentState(), "up");
        EXPECT_DOUBLE_EQ(skin.alpha(), 1);
        stage->removeChild(button.get());
    }
}

TEST_F(SkinFixture, theMutePetToggleShowsItsSelectedPictures)
{
    auto button = place("mutePetBtn", true);
    auto& skin = skinOf(*button);
    EXPECT_EQ(skin.shownPicture(), &E::mutePetUpCls);

    input.pointerMove(inside());
    input.pointerDown(inside());
    EXPECT_EQ(skin.shownPicture(), &E::mutePetDownCls);
    input.pointerUp(inside()); // a click: now selected, still hovered
    ASSERT_TRUE(button->selected());
    EXPECT_EQ(skin.currentState(), "overAndSelected");
    // The hovered selected state has no picture of its own here and shows the unselected up
    // picture, though the button is selected.
    EXPECT_EQ(skin.shownPicture(), &E::mutePetUpCls); // the base picture

    input.pointerMove(outside());
    EXPECT_EQ(skin.currentState(), "upAndSelected");
    EXPECT_EQ(skin.shownPicture(), &E::mutePetSelectedUpCls);

    // Pressing again while selected would clear the selection if released inside; the release
    // below is outside.
    input.pointerMove(inside());
    input.pointerDown(inside());
    EXPECT_EQ(skin.currentState(), "downAndSelected");
    EXPECT_EQ(skin.shownPicture(), &E::mutePetSelectedDownCls);
    input.pointerMove(outside());
    input.pointerUp(outside()); // released outside: no click, stays selected
    EXPECT_TRUE(button->selected());
    EXPECT_EQ(skin.shownPicture(), &E::mutePetSelectedUpCls);

    button->setEnabled(false);
    EXPECT_EQ(skin.currentState(), "disabledAndSelected");
    // A disabled selected button also falls back to the base picture, at half opacity. Enabling it
    // brings the selected picture back, which shows that the selection survived.
    EXPECT_EQ(skin.shownPicture(), &E::mutePetUpCls);
    EXPECT_DOUBLE_EQ(skin.alpha(), 0.5);
    button->setEnabled(true);
    EXPECT_EQ(skin.shownPicture(), &E::mutePetSelectedUpCls);
    EXPECT_DOUBLE_EQ(skin.alpha(), 1);
}

TEST_F(SkinFixture, aPushButtonAsksOnlyForTheFourPushStates)
{
    auto button = place("playBtn");
    auto& skin = skinOf(*button);
    EXPECT_EQ(skin.stateNames(), ImageButtonSkin::pushStates());
    // A state outside the skin's own set is refused with false and leaves the current state as it
    // was.
    EXPECT_FALSE(skin.setCurrentState("upAndSelected"));
    EXPECT_EQ(skin.currentState(), "up");
    auto toggle = ImageButtonSkin::create("mutePetBtn");
    EXPECT_EQ(toggle->stateNames(), ImageButtonSkin::toggleStates());
}

TEST_F(SkinFixture, aLabelOnAnImageSkinnedButtonIsNotDrawn)
{
    auto button = place("printBtn");
    // The button keeps the label text, but its skin still has the picture holder as its single
    // child and no text box.
    button->setLabel("Print");
    EXPECT_EQ(button->label(), "Print");
    ASSERT_EQ(button->skin().numChildren(), 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<TextBox>(button->skin().childAt(0)));
}

TEST_F(SkinFixture, aSkinTakesHitsOverItsMinimumSizeEvenWithASmallerPicture)
{
    // All four states lack a picture, so the size can come from nothing but the minimum of 21. The
    // skin is built straight from this description, not looked up by name.
    ImageButtonSkin::Desc tiny{"tiny", ImageButtonSkin::Shape::OnePicture, nullptr,
                               {{"up", {}}, {"over", {}}, {"down", {}}, {"disabled", {nullptr, 0.5}}}};
    auto skin = std::make_shared<ImageButtonSkin>(tiny);
    EXPECT_DOUBLE_EQ(skin->measuredWidth(), 21);
    EXPECT_DOUBLE_EQ(skin->measuredHeight(), 21);
    auto button = std::make_shared<SkinnedButton>(skin);
    button->moveTo(300, 300);
    stage->addChild(button);
    int clicks = 0;
    button->addEventListener(InputEvents::CLICK, [&](Event&) { ++clicks; });
    // With the button at 300, this tap lands 20 units in, inside the 21-unit area; the next lands
    // 22 units in and misses. Hence exactly one click.
    input.tap({320, 320});
    input.tap({322, 322});
    EXPECT_EQ(clicks, 1);
}

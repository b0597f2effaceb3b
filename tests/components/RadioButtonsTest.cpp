/*
 * Taps radio options and a password toggle through injected input, then checks what is shown
 * (dots, label text, colour, frame) together with the callbacks that ran. RadioTest places clips
 * on the fixture's stage, wraps them in options and, if asked, joins them in one group; its tests
 * read the result back as a short string. PasswordButtonTest does the same for a button that
 * alternates between two states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetKit.h"
#include "components/RadioButtons.h"
#include "components/ShowPasswordButton.h"
#include "constants/Colors.h"
#include "platform/text/TextBox.h"

using namespace qv;
using namespace qv::platform;
using qv::widgetkit::StageFixture;

namespace {

// Three options of the package at y 100, 150, 200; their dots are 24 wide.
struct RadioTest : StageFixture {
    // Parallel lists: clips[i] is the picture of options[i], whose callback adds "option" plus i
    // to calls.
    std::vector<std::shared_ptr<Clip>> clips;
    std::vector<std::shared_ptr<RadioButtons>> options;
    std::vector<std::string> calls;

    // Option 0 starts selected. The group is filled with all three options before it is handed
    // out, and they all receive the same group object.
    void makeOptions(bool grouped)
    {
        auto group = std::make_shared<RadioButtons::Group>();
        for (int i = 0; i < 3; ++i) {
            clips.push_back(place("settings_radio_button_asset", 100, 100 + i * 50));
            auto option = std::make_shared<RadioButtons>(
                clips.back(), [this, i](RadioButtons&) { calls.push_back("option" + std::to_string(i)); }, i == 0);
            options.push_back(option);
            group->push_back(option);
        }
        if (grouped)
            for (auto& o : options)
                o->GetRadioBtns(group);
    }
    // Half of 24 added to 100 gives 112, so dot(2) is (112, 212).
    Point dot(int i) const { return {112, 112 + i * 50.0}; }
    // One character per option: "X" for a visible fill on a selected option, "?" for a visible
    // fill on an unselected one, "." for a hidden fill, where isSelected is not asked.
    std::string dots() const
    {
        std::string out;
        for (int i = 0; i < 3; ++i)
            out += clips[i]->childByName("RadioFill")->visible() ? (options[i]->isSelected() ? "X" : "?") : ".";
        return out;
    }
};

} // namespace

TEST_F(RadioTest, aPressInAGroupSelectsOneAndCallsItsCallback)
{
    makeOptions(true);
    EXPECT_EQ(dots(), "X..");
    EXPECT_TRUE(calls.empty());
    input.tap(dot(2));
    EXPECT_EQ(dots(), "..X");
    EXPECT_EQ(calls, std::vector<std::string>{"option2"});
    // The selected option again: selected again, called again.
    input.tap(dot(2));
    EXPECT_EQ(dots(), "..X");
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RadioTest, withoutAGroupOnlyTheOwnerClearsTheOthers)
{
    makeOptions(false);
    input.tap(dot(1));
    // Option 0 keeps its starting selection beside the tapped one, as nothing links the two.
    EXPECT_EQ(dots(), "XX.");
    options[0]->reset();
    EXPECT_EQ(dots(), ".X.");
}

TEST_F(RadioTest, codeSelectsEvenALockedOption)
{
    makeOptions(true);
    options[1]->lock();
    EXPECT_FALSE(options[1]->isEnable());
    EXPECT_DOUBLE_EQ(clips[1]->alpha(), 0.5);
    input.tap(dot(1));
    EXPECT_EQ(dots(), "X..");
    options[1]->select();
    EXPECT_EQ(dots(), ".X.");
    EXPECT_EQ(calls, std::vector<std::string>{"option1"});
    options[1]->enable(true);
    // Option 1 is selected by now, and a press on a selected option would call again, so an
    // unchanged count shows that the tap was ignored.
    input.tap(dot(1));
    EXPECT_EQ(calls.size(), 1u); // the lock is for good
}

TEST_F(RadioTest, labelsFitOrAreCut)
{
    makeOptions(true);
    auto label = clips[0]->childAs<TextBox>("radioLabel");
    options[0]->setLabel("Girl");
    EXPECT_EQ(label->text(), "Girl");
    EXPECT_EQ(label->autoSize(), AutoSize::Left);

    auto fixedClip = place("settings_radio_button_asset", 400, 100);
    RadioButtons fixed(fixedClip, nullptr, false, false);
    auto field = fixedClip->childAs<TextBox>("radioLabel");
    fixed.setLabel("Prefer not");
    EXPECT_EQ(field->text(), "Prefer not");
    fixed.setLabel("Prefer not to answer, with a much longer explanation than the field can hold");
    const std::string cut = field->text();
    // Guards the next line, where a shorter text would make the unsigned subtraction wrap round.
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LE(field->textWidth(), field->boxWidth());
}

TEST_F(RadioTest, hideRevealAndDispose)
{
    makeOptions(true);
    options[2]->hide();
    EXPECT_FALSE(options[2]->isVisible());
    options[2]->reveal();
    EXPECT_TRUE(options[2]->isVisible());
    options[2]->dispose();
    EXPECT_EQ(clips[2]->parent(), nullptr);
    EXPECT_FALSE(options[2]->isVisible());
    // A second dispose must do no harm.
    options[2]->dispose();
}

namespace {

struct PasswordButtonTest : StageFixture {
    std::shared_ptr<Clip> clip = place("ShowPasswordButtonAsset", 100, 100);
    // Built from clip, so it has to be declared after it.
    ShowPasswordButton button{clip};
    std::vector<bool> flags;
};

} // namespace

TEST_F(PasswordButtonTest, eachClickSwitchesColourLabelAndFrame)
{
    button.setCallbackFunction([this](bool first) { flags.push_back(first); });
    auto fill = clip->childByName("mcFill");
    auto label = clip->childAs<TextBox>("labelText");
    EXPECT_TRUE(fill->colorTransform().isIdentity()); // the design's own colours at first
    EXPECT_EQ(clip->currentFrame(), 1);

    input.tap({180, 118});
    EXPECT_EQ(flags, std::vector<bool>{false});
    EXPECT_EQ(fill->colorTransform(), ColorTransform::solid(Colors::BUTTON_GREEN));
    EXPECT_EQ(label->text(), "Hide Password");
    EXPECT_EQ(clip->currentFrame(), 2);

    input.tap({180, 118});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    EXPECT_EQ(fill->colorTransform(), ColorTransform::solid(0xFAC336));
    EXPECT_EQ(label->text(), "Show Password");
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(button.firstState());
}

/*
 * Taps a check box that works on a clip owned by the test, and compares its selected state, the
 * clip's frame and the click events heard. The plain and the labelled box are made by one
 * template, which attaches the same listener to both. That listener stores the state at the moment
 * of the event, so the tests see that the box flips first and reports afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetKit.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextBox.h"
#include "views/screens/components/CheckBox.h"
#include "views/screens/components/LabeledCheckBox.h"

using namespace qv;
using namespace qv::platform;
using qv::widgetkit::StageFixture;

namespace {

struct CheckBoxTest : StageFixture {
    std::shared_ptr<Clip> clip = place("LabeledCheckboxAsset", 100, 100);
    std::vector<bool> heard;

    template <typename Box>
    std::shared_ptr<Box> make()
    {
        auto box = std::make_shared<Box>(clip);
        // The box holds this listener, so the listener takes a plain pointer; a shared one would
        // keep the box alive through itself.
        box->addEventListener(CheckBox::EVENT_CLICK, [this, raw = box.get()](Event& e) {
            EXPECT_FALSE(e.bubbles());
            heard.push_back(raw->isSelected());
        });
        return box;
    }
    // A tap on the box itself, 15 points into it.
    void tapBox() { input.tap(clip->localToGlobal({15, 15})); }
};

} // namespace

TEST_F(CheckBoxTest, tapsFlipTheBoxAndSelectChangesItSilently)
{
    auto box = make<CheckBox>();
    EXPECT_EQ(clip->currentFrame(), CheckBox::fFALSE);
    EXPECT_FALSE(box->isSelected());

    box->select(true);
    EXPECT_EQ(clip->currentFrame(), CheckBox::fTRUE);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(heard.empty());

    tapBox();
    // The silent select had already ticked the box, so the first tap unticks it and the first
    // value heard is false.
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(clip->currentFrame(), CheckBox::fFALSE);
    tapBox();
    tapBox();
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(clip->currentFrame(), CheckBox::fFALSE);

    box->dispose();
    tapBox();
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(clip->parent(), stage.get()) << "the clip stays where its owner put it";
}

TEST_F(CheckBoxTest, theLabelledBoxTakesTapsAlongItsWholeLine)
{
    auto box = make<LabeledCheckBox>();
    auto button = clip->childAs<StateButton>("btn");
    auto label = clip->childAs<TextBox>("label");
    ASSERT_TRUE(button);
    ASSERT_TRUE(label);
    // The button starts 10 to the left of the clip's origin, which is where the first of the two
    // margins below comes from.
    ASSERT_DOUBLE_EQ(button->x(), -10);
    EXPECT_FALSE(label->selectable());

    box->setLabel("I accept the downloads of this course");
    EXPECT_EQ(label->text(), "I accept the downloads of this course");
    EXPECT_EQ(label->autoSize(), AutoSize::Left);
    EXPECT_DOUBLE_EQ(label->x(), 40) << "the label grows from its left edge";
    // From 10 before the box to 10 beyond the label.
    EXPECT_NEAR(button->width(), label->x() + label->width() + 2 * 10, 1e-9);
    const Rect line = button->bounds(clip.get());
    EXPECT_NEAR(line.x, -10, 1e-9);
    EXPECT_NEAR(line.right(), label->x() + label->width() + 10, 1e-9);

    // Aims 5 inside the label's right end, far from the box, so only a widened button can catch
    // the tap.
    input.tap(clip->localToGlobal({label->x() + label->width() - 5, 12}));
    EXPECT_EQ(heard, std::vector<bool>{true}) << "a tap on the text ticks the box";
    EXPECT_EQ(clip->currentFrame(), CheckBox::fTRUE);
}

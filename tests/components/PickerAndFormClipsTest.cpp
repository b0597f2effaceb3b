/*
 * Checks that clips made by class name have the frames, named children and sizes listed here.
 * Frame-dependent clips go through a helper that puts them on a stage, stops them at a label and
 * ticks once before anything is looked up. The picker test walks a table of classes and frames on
 * one shared stage, taking each clip off again before the next. The remaining tests inspect clips
 * straight after making them, without a stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComponentsFixtures.h"
#include "WidgetKit.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextBox.h"

using namespace qv::platform;

namespace {

// Returns null when the class can't be made, so callers assert on the result. A wrong label only
// records a failure and the clip is still returned. The stage keeps the clip as a child until the
// caller removes it.
std::shared_ptr<Clip> onFrame(Stage& stage, const std::string& className, const std::string& label)
{
    auto clip = qv::widgetkit::makeClip(className);
    if (!clip)
        return nullptr;
    stage.addChild(clip);
    EXPECT_TRUE(clip->gotoAndStop(label)) << label;
    stage.tick();
    return clip;
}

} // namespace

TEST(PickerAndFormClips, theFilesLoadIntoTheClassNamespace)
{
    for (const char* file : {"pickers.json", "selectmenu.json", "checkboxes.json"})
        EXPECT_EQ(qv::testing::loadPackageClips(file), "") << file;
}

TEST(PickerAndFormClips, theNameTagHasItsThreeFramesBodyAndLabel)
{
    auto tag = qv::widgetkit::makeClip("NameTagAsset");
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->totalFrames(), 3);
    auto body = tag->childByName("frame");
    ASSERT_TRUE(body);
    // Measured in the tag's own coordinates; the vertical centre may lie from -11 to 1.
    const Rect r = body->bounds(tag.get());
    EXPECT_NEAR(r.y + r.height / 2, -5, 6) << "the body sits about the origin, so mirroring keeps its place";
    EXPECT_TRUE(tag->childAs<TextBox>("tf_name"));
}

TEST(PickerAndFormClips, eachPickerHoldsItsTagsOnItsFourLabelledFrames)
{
    struct Case {
        const char* className;
        // Tag counts for layout1 to layout4 in that order, so they need not rise: the first class
        // shows 12 on layout3 but 10 on layout4.
        int tags[4];
        bool switches;
    } cases[] = {
        {"UnscrollerAsset", {4, 6, 12, 10}, false},
        {"Unscroller2Asset", {3, 5, 10, 8}, false},
        {"Unscroller4Asset", {3, 5, 9, 8}, true},
    };
    auto stage = std::make_shared<Stage>();
    for (const auto& c : cases) {
        for (int f = 0; f < 4; ++f) {
            const std::string label = "layout" + std::to_string(f + 1);
            SCOPED_TRACE(std::string(c.className) + " " + label);
            auto clip = onFrame(*stage, c.className, label);
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->currentFrame(), f + 1);
            for (int i = 0; i < c.tags[f]; ++i) {
                auto tag = clip->childAs<Clip>("nametag" + std::to_string(i));
                ASSERT_TRUE(tag) << i;
                EXPECT_EQ(tag->totalFrames(), 3);
                if (c.switches) {
                    auto toggle = clip->childAs<Container>("toggle" + std::to_string(i));
                    ASSERT_TRUE(toggle) << i;
                    EXPECT_TRUE(toggle->childByName("background"));
                    auto knob = toggle->childAs<Container>("toggle");
                    ASSERT_TRUE(knob);
                    EXPECT_TRUE(knob->childByName("toggleColor"));
                }
            }
            // Tags are numbered from 0, so the count is itself the first unused number: with 4
            // tags, nametag0 to nametag3 exist and nametag4 must not.
            EXPECT_FALSE(clip->childByName("nametag" + std::to_string(c.tags[f]))) << "no more tags than it shows";
            for (const char* button : {"btnPrev", "btnNext"}) {
                auto clipButton = clip->childAs<Clip>(button);
                // Only the fourth frame has the two buttons. On the other three the lookup must
                // give null, and the part checks below are skipped.
                EXPECT_EQ(bool(clipButton), f == 3) << button;
                if (!clipButton)
                    continue;
                for (const char* part : {"mc_btn", "mc_shd", "invsq"})
                    EXPECT_TRUE(clipButton->childByName(part)) << part;
                EXPECT_TRUE(clipButton->childAs<TextBox>("tf_label"));
                EXPECT_EQ(clipButton->childAs<Clip>("mc_btn")->totalFrames(), 3);
            }
            // The stage is shared by all twelve class and frame pairs, so each clip leaves before
            // the next arrives.
            stage->removeChild(clip.get());
        }
    }
}

TEST(PickerAndFormClips, theSelectMenuPartsAndTheCheckBox)
{
    for (const char* name : {"SelectMenuUI", "SelectMenuListBackground", "SelectMenuSideShadow",
                             "SelectMenuBottomShadow", "SelectMenuArrow", "SelectMenuIndicator", "SelectMenuSlot"})
        EXPECT_TRUE(qv::widgetkit::makeClip(name)) << name;
    auto background = qv::widgetkit::makeClip("SelectMenuListBackground");
    EXPECT_NEAR(background->height(), 475, 1e-9);
    // Accepts a slot height from 63 to 67.
    EXPECT_NEAR(qv::widgetkit::makeClip("SelectMenuSlot")->height(), 65, 2);
    auto bar = qv::widgetkit::makeClip("SelectMenuScrollbar");
    ASSERT_TRUE(bar);
    for (const char* part : {"trak", "grip", "btnplus", "btnminus"})
        EXPECT_TRUE(bar->childByName(part)) << part;
    EXPECT_DOUBLE_EQ(bar->childByName("btnplus")->scaleX(), 2);
    EXPECT_GT(bar->childByName("trak")->height(), bar->childByName("grip")->height());

    auto box = qv::widgetkit::makeClip("LabeledCheckboxAsset");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->totalFrames(), 2);
    EXPECT_TRUE(box->childAs<StateButton>("btn"));
    EXPECT_TRUE(box->childAs<TextBox>("label"));
}

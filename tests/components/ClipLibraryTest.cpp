/*
 * Builds exported design clips through the widget kit and checks the parts that the widgets look
 * up by name. One table-driven test covers frame counts, children and text boxes; two more look at
 * the switch knob's place and at what stays the same across a frame change. Each test makes its
 * own clips, so none depends on another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetKit.h"
#include "platform/text/TextBox.h"

using namespace qv::platform;

namespace {

struct ClipCase {
    const char* className;
    int frames;
    std::vector<const char*> children;
    std::vector<const char*> textFields;
};

// What the widgets find in each exported design clip.
const ClipCase CLIPS[] = {
    {"ToggleButtonAsset", 1, {"upState", "downState", "overState", "disabledState"}, {}},
    {"ToggleButtonPlainAsset", 1, {"upState", "downState"}, {}},
    {"TabControlAsset", 1, {"tabHighlight", "ActiveTabArt"}, {"tabLabel", "subTabLabel"}},
    {"OnOffToggleAsset", 1, {"toggle", "background"}, {}},
    {"settings_radio_button_asset", 1, {"RadioFill"}, {"radioLabel"}},
    {"ShowPasswordButtonAsset", 2, {"mcFill"}, {"labelText"}},
};

} // namespace

TEST(WidgetClips, everyExportedClipHasTheChildrenAndFramesItsWidgetUses)
{
    for (const auto& c : CLIPS) {
        // The trace adds the class name to every failure of this round, since all rows share the
        // checks below.
        SCOPED_TRACE(c.className);
        auto clip = qv::widgetkit::makeClip(c.className);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->totalFrames(), c.frames);
        for (const char* child : c.children)
            EXPECT_TRUE(clip->childByName(child)) << child;
        for (const char* field : c.textFields)
            EXPECT_TRUE(clip->childAs<TextBox>(field)) << field;
    }
}

TEST(WidgetClips, theSwitchKnobCarriesItsColourPartAndStartsOn)
{
    auto clip = qv::widgetkit::makeClip("OnOffToggleAsset");
    ASSERT_TRUE(clip);
    auto knob = clip->childAs<Container>("toggle");
    ASSERT_TRUE(knob);
    EXPECT_TRUE(knob->childByName("toggleColor"));
    EXPECT_EQ(knob->x(), 34);
    EXPECT_LT(clip->childIndex(clip->childByName("background").get()), clip->childIndex(knob.get()));
}

TEST(WidgetClips, thePasswordButtonKeepsItsFillAndLabelAcrossBothFrames)
{
    auto clip = qv::widgetkit::makeClip("ShowPasswordButtonAsset");
    ASSERT_TRUE(clip);
    auto stage = std::make_shared<Stage>();
    stage->addChild(clip);
    auto fill = clip->childByName("mcFill");
    auto label = clip->childByName("labelText");
    clip->gotoAndStop(2);
    stage->tick();
    // Comparing pointers rather than names shows that the jump kept the same objects, so a
    // reference taken before it still points at the clip's current child.
    EXPECT_EQ(clip->childByName("mcFill"), fill);
    EXPECT_EQ(clip->childByName("labelText"), label);
}

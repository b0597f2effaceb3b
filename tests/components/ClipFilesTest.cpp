/*
 * Checks that the clips in the button and header packages have the named parts, frame counts and
 * sizes that code looking them up by name depends on. A test loads its package first, then makes
 * clips by class name from the shared class library and inspects their children. A part that was
 * renamed or dropped from the art shows up here under its own name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComponentsFixtures.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

using qv::platform::Clip;
using qv::platform::ClassLibrary;
using qv::platform::Container;
using qv::platform::TextBox;
using qv::testing::loadPackageClips;

namespace {

// Returns null after recording the failure with the library's error text, so callers must check
// the clip before using it.
std::shared_ptr<Clip> make(const std::string& className)
{
    std::string error;
    auto clip = ClassLibrary::instance().createAs<Clip>(className, &error);
    EXPECT_NE(clip, nullptr) << className << ": " << error;
    return clip;
}

// A missing part ends only this helper, not the calling test, so the other parts are still
// checked.
void expectFrames(const Clip& clip, const char* child, int frames)
{
    auto part = clip.childAs<Clip>(child);
    ASSERT_NE(part, nullptr) << child;
    EXPECT_EQ(part->totalFrames(), frames) << child;
    EXPECT_EQ(part->currentFrame(), 1) << child << " rests on frame 1";
}

} // namespace

TEST(ClipFiles, labelledButtonDesignsHaveTheNamedParts)
{
    ASSERT_EQ(loadPackageClips("buttons.json"), "");
    // The stroke flag works both ways: designs marked false must not have the part at all.
    struct Case {
        const char* className;
        bool stroke;
    };
    const Case cases[] = {{"ebook4_UIbutton", true},         {"ebook4_UIbutton_leftarrow", true},
                          {"ebook4_UIbutton_rightarrow", true}, {"ebook4_UIbutton_circle", false},
                          {"ebook4_rewind_dyn", false},      {"ebook4_forward_dyn", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        auto clip = make(c.className);
        ASSERT_NE(clip, nullptr);
        // The body needs frames beyond the first: ButtonsFactoryTest expects vivid buttons to rest
        // on frame 4 of these 6.
        expectFrames(*clip, "mc_btn", 6);
        expectFrames(*clip, "mc_shd", 3);
        if (c.stroke)
            expectFrames(*clip, "mc_stroke", 3);
        else
            EXPECT_EQ(clip->childByName("mc_stroke"), nullptr);
        EXPECT_NE(clip->childAs<TextBox>("tf_label"), nullptr);
        EXPECT_NE(clip->childByName("invsq"), nullptr);
        // Wraps the real design to show that a label can be set on it, and that the body is then
        // wider than 40.
        qv::DynamicButton2 button(clip);
        button.say("Label");
        EXPECT_GT(clip->childAs<Clip>("mc_btn")->width(), 40);
    }
}

TEST(ClipFiles, plainIconsAndTheSwatch)
{
    ASSERT_EQ(loadPackageClips("buttons.json"), "");
    for (const char* name : {"ebook4_scroll_up", "ebook4_scroll_down", "ebook4_scroll_left", "ebook4_scroll_right",
                             "ebook4_zoom_in", "ebook4_zoom_out", "ebook4_magnify", "ebook4_input_cross",
                             "ebook4_rewind", "ebook4_forward", "ebook4_full_screen", "ebook4_low_screen",
                             "ebook4_color_picker_trash", "ebook4_go_button"}) {
        SCOPED_TRACE(name);
        auto clip = make(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_NE(clip->childByName("mc"), nullptr);
        // The icons share one nominal width of 30, with 1.5 units of play either way.
        EXPECT_NEAR(clip->width(), 30, 1.5);
    }
    auto swatch = make("ebook4_color_picker_color");
    ASSERT_NE(swatch, nullptr);
    // The shape sits inside mc, not directly in the swatch; this is the nested part that takes the
    // colour of a swatch button.
    auto mc = swatch->childAs<Container>("mc");
    ASSERT_NE(mc, nullptr);
    EXPECT_NE(mc->childByName("shape"), nullptr);
}

TEST(ClipFiles, pageHeaderAndOnlineMarks)
{
    ASSERT_EQ(loadPackageClips("headers.json"), "");
    auto header = make("DynamicPageHeader");
    ASSERT_NE(header, nullptr);
    EXPECT_NEAR(header->width(), 960, 1);
    // The header's buttons are nested clips, not classes of their own, so their parts are checked
    // through the header.
    for (const char* button : {"buttonLeft", "buttonRight"}) {
        auto clip = header->childAs<Clip>(button);
        ASSERT_NE(clip, nullptr) << button;
        expectFrames(*clip, "mc_btn", 6);
        expectFrames(*clip, "mc_stroke", 3);
        EXPECT_NE(clip->childAs<TextBox>("tf_label"), nullptr);
        EXPECT_NE(clip->childByName("invsq"), nullptr);
    }
    auto title = header->childAs<Clip>("page_title");
    ASSERT_NE(title, nullptr);
    // The title is made of three text boxes, so code that changes its wording has three layers to
    // keep the same.
    for (const char* layer : {"tf_text", "tf_glow", "tf_shadow"})
        EXPECT_NE(title->childAs<TextBox>(layer), nullptr) << layer;
    auto tag = header->childAs<Clip>("updateAvailable");
    ASSERT_NE(tag, nullptr);
    // The tag rests on frame 1. The two jumps return true only if the frame labels exist, so a
    // renamed label fails here.
    EXPECT_EQ(tag->currentFrame(), 1);
    EXPECT_TRUE(tag->gotoAndStop("available"));
    EXPECT_TRUE(tag->gotoAndStop("required"));

    for (const char* mark : {"online_indie_full", "online_indie_short"}) {
        auto clip = make(mark);
        ASSERT_NE(clip, nullptr);
        // Both marks need exactly two frames.
        EXPECT_EQ(clip->totalFrames(), 2) << mark;
    }
}

/*
 * Creates the popup clips by class name and checks that the child parts, text fields and frame
 * counts are there. The two plain tests take clips straight from the class library once the popup
 * clips are loaded, with no manager or stage. The screenshot test, compiled under
 * QV_DOC_SCREENSHOTS, goes through the popup manager instead: it shows a student alert and then a
 * parent alert on the same stage and writes each rendered picture as a PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PopupsKit.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/Alert.h"
#include "popups/ParentAlert.h"
#include "popups/PopupLabel.h"
#include "testing/LayoutCheck.h"

using namespace qv;
using platform::Clip;
using platform::TextBox;

namespace {

// Creates a clip from its class name. EXPECT_NE records a failure together with the library's
// error text but does not return, so null can still reach the caller; an ASSERT_NE there is what
// stops the test.
std::shared_ptr<Clip> make(const std::string& className)
{
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<Clip>(className, &error);
    EXPECT_NE(clip, nullptr) << className << ": " << error;
    return clip;
}

TEST(PopupClips, alertHoldersHaveTheNamedParts)
{
    popupkit::loadClips();
    for (const char* name : {"alert_holder", "alert_holder_large", "alert_holder_top_rounded",
                             "alert_holder_top_rounded_middle", "alert_holder_top_rounded_large",
                             "alert_holder_top_rounded_huge", "parent_alert_holder"}) {
        SCOPED_TRACE(name);
        auto clip = make(name);
        ASSERT_NE(clip, nullptr);
        for (const char* part : {"back", "bodyArea", "footerArea", "checkbox"})
            EXPECT_NE(clip->childByName(part), nullptr) << part;
        for (const char* field : {"title", "message", "error"})
            EXPECT_NE(clip->childAs<TextBox>(field), nullptr) << field;
        auto box = clip->childAs<Clip>("checkbox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->childAs<Clip>("box")->totalFrames(), 2);
        EXPECT_NE(box->childAs<TextBox>("label"), nullptr);
        // Both sides are booleans, so the part must exist when the name holds "top_rounded" and
        // must be absent otherwise: alert_holder_top_rounded_huge needs a dragArea,
        // alert_holder_large must not have one.
        EXPECT_EQ(clip->childByName("dragArea") != nullptr, std::string(name).find("top_rounded") != std::string::npos);
        EXPECT_EQ(clip->childByName("loading") != nullptr, std::string(name) == "parent_alert_holder");
    }
    // Drawn at twice the shown size.
    EXPECT_NEAR(make("alert_holder")->width(), 960, 2);
    // A drawn width of 1170 is 585 as shown; the tolerance accepts 1168 to 1172.
    EXPECT_NEAR(make("alert_holder_large")->width(), 1170, 2);

    auto button = make("alert_UIbutton");
    for (const char* part : {"mc_btn", "mc_shd", "mc_stroke", "invsq"})
        EXPECT_NE(button->childByName(part), nullptr) << part;
    EXPECT_EQ(button->childAs<Clip>("mc_btn")->totalFrames(), 6);
    EXPECT_NE(button->childAs<TextBox>("tf_label"), nullptr);
    EXPECT_EQ(make("closeSquareAsset1")->totalFrames(), 2);
}

TEST(PopupClips, theDownloadAnimationHasTheMeterTextAndCharacters)
{
    popupkit::loadClips();
    auto clip = make("downloadAnimation");
    ASSERT_NE(clip, nullptr);
    auto meter = clip->childAs<Clip>("pencilmetermc");
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->totalFrames(), 100);
    EXPECT_NE(clip->childAs<TextBox>("pctloadedtf"), nullptr);
    auto characters = clip->childAs<Clip>("charMC");
    ASSERT_NE(characters, nullptr);
    EXPECT_EQ(characters->totalFrames(), 7);
    EXPECT_NE(make("loading_icon_spinner"), nullptr);
}

#ifdef QV_DOC_SCREENSHOTS
// Writes docs/alert-student.png and docs/alert-parent.png
// (scripts/doc-screenshots).
struct AlertScreenshots : popupkit::PopupFixture {};

TEST_F(AlertScreenshots, docScreenshotStudentAndParentAlerts)
{
    const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS");
    ASSERT_NE(out, nullptr) << "QV_WRITE_DOC_SCREENSHOTS names the repository folder";
    stage->setBackgroundColor(0xFFDCE8F2);
    auto backdrop = std::make_shared<platform::Shape>();
    backdrop->drawing().beginFill(0xDCE8F2);
    backdrop->drawing().drawRect(0, 0, 960, 550);
    // Index 0 puts the sheet beneath the screen's other children, which it would otherwise cover.
    screen->addChildAt(backdrop, 0);
    // Lets 30 frames pass, checks the layout and renders into a new buffer of 960 by 550. The
    // ASSERT inside returns from the lambda alone, so a failed write of the first picture does not
    // keep the second from being tried.
    auto write = [&](const std::string& file) {
        frames(30);
        EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "");
        auto pixels = platform::PixelBuffer::create(960, 550, false);
        platform::Renderer renderer;
        renderer.render(*stage, *pixels, {});
        std::string error;
        ASSERT_TRUE(pixels->writePng((std::filesystem::path(out) / "docs" / file).string(), &error)) << error;
    };

    AlertData data;
    data.title = "Lesson complete";
    data.message = "Great work! You finished the lesson.\nWhat would you like to do next?";
    data.checkbox = AlertCheckboxInfo{"Don't show this again"};
    data.buttons = std::vector<AlertButtonInfo>{{"Next lesson"}, {"Home"}};
    manager->showWithData(PopupManager::ALERT, data);
    manager->setDialogErrorCode("a", 1);
    write("alert-student.png");

    manager->show(PopupManager::PARENT, std::string(PopupLabel::PA_ALERT_LARGE));
    manager->updatePopupText("There was a problem talking to the server.\nPlease try again later.");
    manager->setPopupInsetText("CALL: getsubinfo", "center");
    manager->setDialogErrorCode("c", 2);
    write("alert-parent.png");
}
#endif

} // namespace

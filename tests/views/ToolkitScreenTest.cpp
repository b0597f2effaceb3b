/*
 * Builds one screen from the toolkit's controls, shows it in a headless shell, taps a tab and
 * checks the rendered result. SamplerScreen supplies a holder with wallpaper; SamplerPanel fills
 * that holder with a header and a body and keeps the controls in vectors that the test reads.
 * Fonts, clip classes and install folders are process-wide, so the test loads them before it
 * builds a control, and empties the clip classes and folders again at the end. The picture is also
 * written as a PNG for a person to look at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "components/OnOffToggle.h"
#include "components/PageHeader/StudentPageHeader.h"
#include "components/RadioButtons.h"
#include "components/TabControls.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "constants/Colors.h"
#include "constants/EmbedAssets.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/input/InputRouter.h"
#include "platform/movie/ApplicationClips.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/HeadlessHost.h"
#include "platform/shell/ScreenNavigator.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "views/base/AssetContainer.h"
#include "views/base/QVScreenView.h"
#include "views/screens/HeaderAndBodyScreen.h"
#include "testing/LayoutCheck.h"
#include "utils/InstallFolders.h"

using namespace qv;
using namespace qv::platform;
namespace fs = std::filesystem;

namespace {

// Without QV_SOURCE_DIR the paths are relative to the working directory, so the test then has to
// be run from the root of the source tree.
fs::path repository()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return root ? fs::path(root) : fs::path(".");
}

std::shared_ptr<Clip> designClip(const std::string& className)
{
    std::string error;
    // A fatal ASSERT cannot be used in a function that returns a value, so a class that cannot be
    // made is reported with the library's reason and the null pointer still goes back to the
    // caller.
    auto clip = ClassLibrary::instance().createAs<Clip>(className, &error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

std::shared_ptr<TextBox> caption(const std::string& text, double x, double y, double size = 18)
{
    auto box = std::make_shared<TextBox>();
    TextFormat f;
    f.font = "Vantrel";
    f.size = size;
    f.color = Colors::TITLE_PAGE_STUDENT_BLUE;
    box->setDefaultTextFormat(f);
    box->setAutoSize(AutoSize::Left);
    box->setText(text);
    box->moveTo(x, y);
    return box;
}

// One panel of every kind of control the toolkit draws over its design clips:
// a student header, and a ruled-paper body with labelled buttons, switches,
// option buttons and a strip of tabs bound to panels.
class SamplerPanel : public HeaderAndBodyScreen {
public:
    explicit SamplerPanel(std::shared_ptr<Container> holder)
    {
        assetForm = std::move(holder);
        auto header = std::make_shared<StudentPageHeader>();
        header->show("Toolkit Sampler", "", "Logout");
        headerMC = header;
        assetForm->addChild(headerMC);

        bodyMC = std::make_shared<Container>();
        auto paper = bodyMC->make<Shape>();
        paper->drawing().beginFill(0xFBF7EC);
        paper->drawing().lineStyle(4, Colors::STUDENT_PAPER_BACKGROUND);
        paper->drawing().drawRoundRect(0, 0, 880, 460, 30);
        paper->drawing().endFill();
        paper->drawing().lineStyle(1, 0xC8D6EA);
        // The last rule is at 444: thirteen lines, 32 apart, and a further one at 476 would run
        // past the paper's height of 460.
        for (double y = 60; y < 450; y += 32) {
            paper->drawing().moveTo(24, y);
            paper->drawing().lineTo(856, y);
        }

        bodyMC->addChild(caption("Labelled buttons", 40, 20));
        const char* keys[] = {ButtonsKeys::GO, ButtonsKeys::NEXT, ButtonsKeys::PRINT};
        for (int i = 0; i < 3; ++i) {
            auto record = ButtonsFactory::getInstance().getDynamic(keys[i]);
            record.asset->moveTo(130, i < 2 ? 82 + i * 82 : 286);
            bodyMC->addChild(record.asset);
            buttons.push_back(record);
        }

        bodyMC->addChild(caption("Switches", 330, 20));
        const char* switchLabels[] = {"Animated hints", "Hint sounds"};
        for (int i = 0; i < 2; ++i) {
            auto clip = designClip("OnOffToggleAsset");
            clip->moveTo(330, 70 + i * 56);
            bodyMC->addChild(clip);
            bodyMC->addChild(caption(switchLabels[i], 420, 74 + i * 56, 16));
            switches.push_back(std::make_shared<OnOffToggle>(clip));
            switches.back()->dye(Colors::STUDENT_PAPER_BACKGROUND);
        }
        // The first switch keeps the state it starts in, so the body shows one switch on and one
        // off, which the colour check in the test relies on.
        switches[1]->setState(false, true, true);

        bodyMC->addChild(caption("Option buttons", 620, 20));
        auto group = std::make_shared<RadioButtons::Group>();
        const char* options[] = {"Girl", "Boy", "Prefer not to answer"};
        for (int i = 0; i < 3; ++i) {
            auto clip = designClip("settings_radio_button_asset");
            clip->moveTo(620, 70 + i * 40);
            bodyMC->addChild(clip);
            auto option = std::make_shared<RadioButtons>(clip, nullptr, i == 1);
            option->setLabel(options[i]);
            group->push_back(option);
            radios.push_back(option);
        }
        // A second pass, because the group is complete just after the loop above; handed out
        // inside it, the first option would be given a list that holds nothing but itself at that
        // moment.
        for (auto& option : radios)
            option->GetRadioBtns(group);

        auto list = std::make_shared<TabControls::TabList>();
        const char* tabLabels[] = {"Lessons", "Tests", "Stickers"};
        const char* panelTexts[] = {"Lesson 12 is next.", "Three tests are done.", "Four new stickers!"};
        for (int i = 0; i < 3; ++i) {
            auto clip = designClip("TabControlAsset");
            clip->moveTo(40 + i * 190, 340);
            bodyMC->addChild(clip);
            auto tab = std::make_shared<TabControls>(clip);
            tab->setLabel(tabLabels[i], "");
            // The three panels lie on the same spot, so they would be drawn over one another
            // unless the tabs keep just the selected one in view.
            auto content = caption(panelTexts[i], 60, 415, 22);
            bodyMC->addChild(content);
            tab->GetContent(content);
            list->push_back(tab);
            tabs.push_back(tab);
        }
        // Again a pass of its own, so that each tab gets the full list. The three are initialised
        // with the first tab, which makes the later tap on the second a real change.
        for (auto& tab : tabs) {
            tab->GetTabs(list);
            tab->Initialize(tabs[0].get());
        }
        assetForm->addChild(bodyMC);
    }

    std::vector<ButtonsFactory::DynamicRecord> buttons;
    std::vector<std::shared_ptr<OnOffToggle>> switches;
    std::vector<std::shared_ptr<RadioButtons>> radios;
    std::vector<std::shared_ptr<TabControls>> tabs;
};

class SamplerScreen : public QVScreenView {
public:
    SamplerScreen() : QVScreenView("SamplerScreen")
    {
        holder = make<AssetContainer>();
        // Added first, so it lies behind the header and body that the panel later adds to the same
        // holder.
        holder->addChild(EmbedAssets::systemWallpaper.newDisplay());
    }
    std::shared_ptr<AssetContainer> holder;
};

} // namespace

TEST(ToolkitScreen, aScreenOfHeaderBodyButtonsSwitchesAndTabsDraws)
{
    ASSERT_TRUE(FontRegistry::loadConfig((repository() / "package/fonts/fonts.conf").string()));
    // The library is shared by the whole process, so classes left by an earlier test go before the
    // package's clips are loaded.
    ClassLibrary::instance().clear();
    auto error = ApplicationClips::load(repository() / "package");
    ASSERT_FALSE(error) << *error;
    InstallFolders::seam().fill(InstallFolders::at(repository() / "package"));
    // Emptied however the test ends.
    struct EmptiedAfter {
        // A failed ASSERT returns from the test at once and would skip a plain call at the end;
        // the destructor still runs.
        ~EmptiedAfter() { InstallFolders::seam().fill(nullptr); }
    } emptied;

    auto clock = std::make_shared<ManualClock>();
    RunLoop loop(clock);
    Tweener::reset();
    ApplicationShell shell(loop);
    HeadlessHost host(shell);
    auto screen = std::make_shared<SamplerScreen>();
    shell.navigator().pushScreen(screen, PushOptions{.transition = ScreenTransition::none()});
    shell.navigator().finishTransition();
    auto panel = std::make_shared<SamplerPanel>(screen->holder);
    panel->layout();
    host.runFrames(3);
    // A press on the second tab shows its panel.
    const Point secondTab = panel->tabs[1]->movie()->localToGlobal({90, 30});
    shell.input().tap(secondTab);
    host.runFrames(12);

    EXPECT_EQ(qv::testing::LayoutCheck::problems(shell.stage()), "") << "toolkit-screen.png";
    auto pixels = host.renderStage();
    ASSERT_TRUE(pixels);
    // The body sits under the 65-point header, the switches show their states.
    EXPECT_DOUBLE_EQ(panel->bodyMC->y(), HeaderAndBodyScreen::HEADER_HEIGHT);
    EXPECT_TRUE(panel->tabs[1]->isSelected());
    auto colourAt = [&](const DisplayItem& item) {
        // The bounds are in the parent's coordinates, hence the conversion through the parent. The
        // centre is then used as a pixel index, which takes one pixel for one stage point.
        const Rect r = item.bounds(nullptr);
        const Point centre = item.parent()->localToGlobal({r.x + r.width / 2, r.y + r.height / 2});
        return pixels->getPixel(int(centre.x), int(centre.y));
    };
    std::vector<uint32_t> colours;
    // Children come in the order they were added, so the colours are those of the first switch and
    // then the second; clips without a child called toggle are passed over.
    for (auto& child : panel->bodyMC->children())
        if (auto clip = std::dynamic_pointer_cast<Clip>(child); clip && clip->childByName("toggle")) {
            auto knob = clip->childAs<Container>("toggle");
            colours.push_back(colourAt(*knob->childByName("toggleColor")));
        }
    EXPECT_EQ(colours, (std::vector<uint32_t>{OnOffToggle::ON_COLOR, OnOffToggle::OFF_COLOR}));

    // Written where QV_TOOLKIT_SCREENSHOT says, else into a folder of this
    // test's own that goes with it.
    const char* out = std::getenv("QV_TOOLKIT_SCREENSHOT");
    // mkdtemp writes the chosen name over the six X characters, so it needs this writable string,
    // which afterwards names the new folder. With a path given in the environment, no folder is
    // made.
    std::string scratch = (fs::temp_directory_path() / "qv-toolkit-XXXXXX").string();
    ASSERT_TRUE(out || mkdtemp(scratch.data()));
    const fs::path file = out ? fs::path(out) : fs::path(scratch) / "toolkit-screen.png";
    std::string writeError;
    EXPECT_TRUE(pixels->writePng(file.string(), &writeError)) << writeError;
    if (!out) {
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
    panel->removeFromAssetForm();
    Tweener::reset();
    ClassLibrary::instance().clear();
}

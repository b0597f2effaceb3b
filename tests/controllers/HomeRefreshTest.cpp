// The student home while content is still on its way. A content host that
// serves nothing: each download the chain gives up on tells the student so,
// over the selector, and the home keeps its spinners. A program started
// while the server is away: once the server is back the background download
// brings the wallpapers, the stickers and the textbook, and the home on show
// drops each spinner as its content arrives, without being opened again.

#include "ControllerKit.h"
#include "constants/UIMessages.h"
#include "controllers/IDownloadController.h"
#include "components/unscroller/Unscroller.h"
#include "downloading/DownloadController.h"
#include "platform/input/InputEvents.h"
#include "views/UserMainMenuView.h"
#include "views/screens/StudentHomeMainMenu.h"
#include "views/screens/StudentLoginPasswordForm.h"
#include "model/submodels/StudentSubscriptionData.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

class HomeRefresh : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        const char* root = std::getenv("QV_SOURCE_DIR");
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(root ? root : ".") + "/package/clips"))
            if (entry.path().extension() == ".json") {
                ASSERT_EQ(qv::testing::loadPackageClips(entry.path().filename().string()), "") << entry.path();
            }
    }
    void TearDown() override
    {
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        AppFixture::TearDown();
    }

    void pass(int64_t ms) { settle([] { return false; }, ms, 10); }

    // A device set up before against the server at url.
    void setUpDeviceWith(const std::string& url)
    {
        useServer(url);
        auto device = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        ASSERT_NO_FATAL_FAILURE(setUpDevice(*device));
        ASSERT_NO_FATAL_FAILURE(closeDevice(device));
    }
    void startToSelector()
    {
        ASSERT_NO_FATAL_FAILURE(startApp());
        ASSERT_TRUE(settle([&] { return selectorNames().has_value() && !popups()->showingLoading(); }, 120000, 10))
            << Debug::getBuffer().substr(0, 3000);
        pass(600);
    }
    // Ann's name tag, her password on the device's keys: her home.
    std::shared_ptr<StudentHomeMainMenu> signInAsAnn()
    {
        auto selector = login()->getStudentLoginScreen();
        auto tag = selector && selector->picker() ? selector->picker()->clip()->childByName("nametag1") : nullptr;
        if (!tag)
            return nullptr;
        tap(*tag);
        pass(600);
        auto form = login()->getStudentLoginPasswordForm();
        if (!form)
            return nullptr;
        for (char c : std::string("apple")) {
            shell->input().keyDown(c, static_cast<char32_t>(c));
            shell->input().keyUp(c, static_cast<char32_t>(c));
        }
        shell->input().keyDown(platform::KeyCodes::ENTER);
        shell->input().keyUp(platform::KeyCodes::ENTER);
        loop.pump();
        std::shared_ptr<StudentHomeMainMenu> menu;
        settle(
            [&] {
                auto home = view()->getMainMenuView();
                menu = home ? home->getScreenMainMenu() : nullptr;
                return menu && menu->studentData();
            },
            30000, 10);
        pass(700);
        if (menu)
            closeStudentHomeTour();
        return menu;
    }

    // Until the chain is at its lessons (whose give-up comes only minutes
    // later), each download-error dialog of the wallpapers and the stickers is
    // checked and closed with its OK, as the student would.
    void closeDownloadErrors()
    {
        auto* downloads = controller()->roads().links().downloads;
        DownloadController* dc = downloads ? downloads->controller() : nullptr;
        ASSERT_NE(dc, nullptr);
        auto shownError = [&] { return popupText().rfind(DOWNLOADS_FAILED_START, 0) == 0; };
        while (settle([&] { return shownError() || dc->chainStep() >= 3; }, 120000, 10) && shownError()) {
            ++downloadErrorsTold;
            EXPECT_EQ(popupText(), UIMessages::ERROR_DOWNLOADS_FAILED.str());
            EXPECT_EQ(dialogCode(), "Code-A1");
            pass(1000);
            // A give-up passes its dialog on before the chain takes its next
            // step: one shown after OK is the next download's, which may come
            // at any moment (the server's pace is not the story's).
            const int step = dc->chainStep();
            ASSERT_NO_FATAL_FAILURE(tapDialogButton(1));
            EXPECT_TRUE(!shownError() || dc->chainStep() > step) << "OK closes the dialog";
        }
        ASSERT_GE(dc->chainStep(), 3) << "the chain is at its lessons; " << popupText();
    }
    int downloadErrorsTold = 0;
    const std::string DOWNLOADS_FAILED_START = UIMessages::ERROR_DOWNLOADS_FAILED.str().substr(0, 30);

    static bool shown(const StudentHomeMainMenu& menu, const char* part)
    {
        return menu.part(part) && menu.part(part)->visible();
    }
};

} // namespace

TEST_F(HomeRefresh, aContentHostThatServesNothingIsToldOverTheSelectorAndTheHomeKeepsItsSpinners)
{
    qv::testing::SampleServer server("qv-home-refresh");
    ASSERT_NO_FATAL_FAILURE(setUpDeviceWith(server.url()));
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(closeDownloadErrors());
    EXPECT_GE(downloadErrorsTold, 1) << "the student was told the downloads failed";
    auto menu = signInAsAnn();
    ASSERT_NE(menu, nullptr) << Debug::getBuffer().substr(0, 3000);
    EXPECT_FALSE(model()->allWallPapersAvailable);
    EXPECT_FALSE(model()->allStickersAvailable);
    EXPECT_TRUE(shown(*menu, "loadingWP"));
    EXPECT_TRUE(shown(*menu, "loadingStick"));
    EXPECT_TRUE(shown(*menu, "loadingEbook"));
    app.reset();
}

TEST_F(HomeRefresh, contentArrivingWhileTheHomeShowsTakesItsSpinnersAway)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SampleServer server("qv-home-arrive");
    writeContent(server.dir());
    ASSERT_NO_FATAL_FAILURE(setUpDeviceWith(server.url()));
    // The program starts while the server is away; Ann signs in on the device.
    server.stop();
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    EXPECT_FALSE(model()->isOnline());
    auto menu = signInAsAnn();
    ASSERT_NE(menu, nullptr) << Debug::getBuffer().substr(0, 3000);
    ASSERT_FALSE(model()->allWallPapersAvailable);
    ASSERT_FALSE(model()->allStickersAvailable);
    EXPECT_TRUE(shown(*menu, "loadingWP"));
    EXPECT_TRUE(shown(*menu, "loadingStick"));
    EXPECT_TRUE(shown(*menu, "loadingEbook"));

    // The server back: the program sees it and its background download runs.
    server.start();
    ASSERT_TRUE(settle([&] { return model()->allStickersAvailable; }, 300000, 10))
        << Debug::getBuffer().substr(0, 3000);
    EXPECT_EQ(view()->getMainMenuView()->getScreenMainMenu(), menu) << "the same home, not opened again";
    EXPECT_TRUE(model()->allWallPapersAvailable) << "the wallpapers came first";
    EXPECT_FALSE(shown(*menu, "loadingWP"));
    EXPECT_FALSE(shown(*menu, "loadingStick")) << "the sticker tile updates while the home is on show";

    // The textbook comes after the lessons; its arrival reaches the home the same way.
    ASSERT_TRUE(settle([&] { return model()->ebookAvailable; }, 600000, 10)) << Debug::getBuffer().substr(0, 3000);
    EXPECT_FALSE(shown(*menu, "loadingEbook"));
    app.reset();
}

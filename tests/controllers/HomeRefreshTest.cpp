// The student home while content is still on its way: when the download
// controller the application built announces wallpapers, stickers or the
// textbook as available, the home on show drops its spinner at once, without
// being opened again. Its content host serves nothing: each download the
// chain gives up on tells the student so, over the selector.

#include "ControllerKit.h"
#include "constants/UIMessages.h"
#include "controllers/ControllerRoads.h"
#include "components/unscroller/Unscroller.h"
#include "controllers/StudentHomeRoad.h"
#include "downloading/DownloadController.h"
#include "downloading/PriorityDownloadController.h"
#include "platform/input/InputEvents.h"
#include "views/UserMainMenuView.h"
#include "views/screens/StudentHomeMainMenu.h"
#include "views/screens/StudentLoginPasswordForm.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

using P = PriorityDownloadController;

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

    // Ann at her home on a device set up before, the content host serving nothing.
    std::shared_ptr<StudentHomeMainMenu> reachAnnsHome(const std::string& url)
    {
        useServer(url);
        {
            auto device = std::make_unique<QVModel>();
            setUpDevice(*device);
            closeDevice(device);
        }
        startApp();
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        if (!settle([&] { return selectorNames().has_value() && !popups()->showingLoading(); }, 120000, 10))
            return nullptr;
        pass(600);
        closeDownloadErrors();
        if (::testing::Test::HasFatalFailure())
            return nullptr;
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
        auto* downloads = ControllerRoads::downloads().peek();
        DownloadController* dc = downloads ? downloads->controller() : nullptr;
        ASSERT_NE(dc, nullptr);
        auto shownError = [&] { return popupText().rfind(DOWNLOADS_FAILED_START, 0) == 0; };
        while (settle([&] { return shownError() || dc->chainStep() >= 3; }, 120000, 10) && shownError()) {
            ++downloadErrorsTold;
            EXPECT_EQ(popupText(), UIMessages::ERROR_DOWNLOADS_FAILED.str());
            EXPECT_EQ(dialogCode(), "Code-A1");
            pass(1000);
            ASSERT_NO_FATAL_FAILURE(tapDialogButton(1));
            EXPECT_FALSE(shownError()) << "OK closes the dialog";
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

TEST_F(HomeRefresh, arrivedContentTakesTheHomesSpinnersAway)
{
    qv::testing::SampleServer server("qv-home-refresh");
    auto menu = reachAnnsHome(server.url());
    ASSERT_NE(menu, nullptr) << Debug::getBuffer().substr(0, 3000);
    EXPECT_GE(downloadErrorsTold, 1) << "the student was told the downloads failed";
    auto* downloads = ControllerRoads::downloads().peek();
    ASSERT_NE(downloads, nullptr);
    DownloadController* dc = downloads->controller();
    ASSERT_NE(dc, nullptr);
    ASSERT_FALSE(model()->allWallPapersAvailable);
    ASSERT_FALSE(model()->allStickersAvailable);
    EXPECT_TRUE(shown(*menu, "loadingWP"));
    EXPECT_TRUE(shown(*menu, "loadingStick"));
    EXPECT_TRUE(shown(*menu, "loadingEbook"));

    // Offline, the controller checks what is already on the device; the
    // checks' answers are what make wallpapers and stickers available.
    dc->setOnline(false);
    dc->connectionChanged();
    dc->prepareBackgroundDownloads();
    dc->queues().dispatch(std::string(P::EVENT_STICKERS_VERIFIED));
    loop.pump();
    EXPECT_TRUE(model()->allStickersAvailable);
    EXPECT_FALSE(shown(*menu, "loadingStick")) << "the sticker tile updates while the home is on show";
    dc->queues().dispatch(std::string(P::EVENT_WALLPAPERS_VERIFIED));
    loop.pump();
    EXPECT_TRUE(model()->allWallPapersAvailable);
    EXPECT_FALSE(shown(*menu, "loadingWP"));

    // The textbook's arrival reaches the home the same way.
    model()->ebookAvailable = true;
    StudentHomeRoad::contentArrived(view(), "ebook");
    EXPECT_FALSE(shown(*menu, "loadingEbook"));
    app.reset();
}


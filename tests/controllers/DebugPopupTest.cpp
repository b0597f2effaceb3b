#include "ControllerKit.h"
#include "controllers/DebugPanelHost.h"
#include "model/sqlite/LocalDatabase.h"
#include "platform/display/PixelBuffer.h"
#include "platform/shell/HeadlessHost.h"
#include "platform/text/TextBox.h"
#include "testing/DebugPopup.h"
#include "testing/LayoutCheck.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

class DebugPanel : public AppFixture {
protected:
    std::shared_ptr<DebugPopup> panel() const { return login() ? login()->debugPopup() : nullptr; }
    // Opens the drop-down through its button.
    void open()
    {
        if (!panel()->isOpen())
            tap(*panel()->openBtn);
        ASSERT_TRUE(panel()->isOpen());
    }
};

} // namespace

// Without the developer switch every login screen shows the version label;
// with it, the open button, and the hide button turns it off again.
TEST_F(DebugPanel, theOpenButtonShowsOnlyWhileTheDeveloperSwitchIsOn)
{
    startApp();
    ASSERT_NE(panel(), nullptr);
    EXPECT_FALSE(model()->showDebugButton());
    EXPECT_TRUE(panel()->versionLabel->visible());
    EXPECT_FALSE(panel()->openBtn->visible());
    EXPECT_EQ(panel()->versionLabel->text(), "v" + std::string(Config::VERSION_BUILD));
    tap(*panel()->versionLabel);
    EXPECT_FALSE(panel()->isOpen());

    model()->setShowDebugButton(true);
    EXPECT_TRUE(panel()->openBtn->visible());
    EXPECT_FALSE(panel()->versionLabel->visible());
    open();
    tap(*panel()->btnHide);
    EXPECT_FALSE(model()->showDebugButton());
    EXPECT_FALSE(panel()->isOpen());
    EXPECT_TRUE(panel()->versionLabel->visible());
}

// The switches act on the model's flags whatever the box shows; the lock
// button's label follows the lock only when it succeeded.
TEST_F(DebugPanel, theSwitchesActOnTheModelAndTheLockLabelFollowsTheLock)
{
    startApp();
    model()->setShowDebugButton(true);
    open();
    tap(*panel()->btnOffline);
    EXPECT_TRUE(model()->isForcedOffline());
    EXPECT_EQ(DebugPopup::labelOf(*panel()->btnOffline), DebugPopup::ONLINE_LABEL);
    // Another part flips the flag back: the next tap still inverts the model's value.
    model()->setIsForcedOffline(false);
    tap(*panel()->btnOffline);
    EXPECT_TRUE(model()->isForcedOffline());
    model()->setIsForcedOffline(false);

    tap(*panel()->muteBox);
    EXPECT_TRUE(model()->soundsMuted());
    tap(*panel()->localSaveBox);
    EXPECT_TRUE(model()->failLocalSaveConfig);
    tap(*panel()->logCheckBox);
    EXPECT_TRUE(model()->useLogging());

    EXPECT_EQ(DebugPopup::labelOf(*panel()->btnDeleteDB), DebugPopup::LOCK_LABEL);
    tap(*panel()->btnDeleteDB);
    EXPECT_FALSE(panel()->isOpen());
    ASSERT_TRUE(settle([&] { return QVModel::getDB()->isLocked(); }));
    EXPECT_TRUE(settle([&] { return DebugPopup::labelOf(*panel()->btnDeleteDB) == DebugPopup::UNLOCK_LABEL; }));
    open();
    tap(*panel()->btnDeleteDB);
    ASSERT_TRUE(settle([&] { return !QVModel::getDB()->isLocked(); }));
    EXPECT_TRUE(settle([&] { return DebugPopup::labelOf(*panel()->btnDeleteDB) == DebugPopup::LOCK_LABEL; }));

    // Download all before the course is known.
    open();
    tap(*panel()->btnDownloadAll);
    EXPECT_TRUE(popups()->showingPopup());
}

// A panel that outlives its controller reaches nothing of it: it shows the
// version label again and every question is answered as if there were no model.
TEST_F(DebugPanel, aPanelThatOutlivesItsControllerReachesNothingOfIt)
{
    startApp();
    model()->setShowDebugButton(true);
    auto kept = panel();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->openBtn->visible());
    settle([] { return QVModel::databaseReady(); });
    app.reset();
    kept->revalidate();
    EXPECT_FALSE(kept->openBtn->visible());
    EXPECT_TRUE(kept->versionLabel->visible());
    kept->toggleOpen();
    EXPECT_EQ(DebugPopup::labelOf(*kept->btnOffline), DebugPopup::OFFLINE_LABEL);
    EXPECT_EQ(DebugPopup::labelOf(*kept->btnDeleteDB), DebugPopup::LOCK_LABEL);
    EXPECT_FALSE(kept->cbLectureLabels->visible());
    // The lecture's end, the preferences, the lesson deletion, the test
    // student: only the panel's own lines come; a host would refuse the
    // deletion outside a question and ask for the test student's password.
    ::unsetenv(DebugPanelHost::TEST_PASSWORD_VARIABLE);
    for (int test : {0, 2, 3, 4})
        kept->runTestFunction(test);
    const std::string log = Debug::getBuffer();
    EXPECT_NE(log.find("Deleting Lesson ONLY"), std::string::npos) << "the panel's own line";
    EXPECT_EQ(log.find("The test student"), std::string::npos) << log;
    EXPECT_EQ(log.find("You must be IN"), std::string::npos) << log;
    EXPECT_FALSE(popups()->showingPopup()) << "no message shown";
}

TEST(DebugPanelMemory, theMemoryTextRoundsUpToWholeMegabytesWithGrouping)
{
    EXPECT_EQ(DebugPopup::memoryStatsText(1, 2500000000), "private memory:1Mb   total memory:2,500Mb");
    EXPECT_EQ(DebugPopup::memoryStatsText(0, 1000000), "private memory:0Mb   total memory:1Mb");
    EXPECT_EQ(DebugPopup::getMemoryStats().rfind("private memory:", 0), 0u);
}

// The log box follows the log only while the panel is open; opened, it shows
// the lines logged while it was closed too.
TEST_F(DebugPanel, theLogIsLaidOutOnlyWhileThePanelIsOpen)
{
    startApp();
    model()->setShowDebugButton(true);
    const std::string shown = panel()->messageWindow->text();
    Debug::msg("logged while closed");
    EXPECT_EQ(panel()->messageWindow->text(), shown);
    open();
    EXPECT_NE(panel()->messageWindow->text().find("logged while closed"), std::string::npos);
    Debug::msg("logged while open");
    EXPECT_NE(panel()->messageWindow->text().find("logged while open"), std::string::npos);
}

// The open panel on the login screen of a developer build, drawn headless;
// QV_PANEL_SCREENSHOT names the file (docs/developer-panel.png).
TEST_F(DebugPanel, theOpenPanelIsDrawnHeadless)
{
    if (!Config::DEVELOPER_BUILD)
        GTEST_SKIP() << "the panel exists only in a developer build";
    startApp();
    model()->setShowDebugButton(true);
    Debug::msg("a line of the debug log");
    open();
    platform::HeadlessHost host(*shell);
    host.runFrames(3);
    EXPECT_EQ(qv::testing::LayoutCheck::problems(shell->stage()), "") << "developer-panel.png";
    auto pixels = host.renderStage();
    ASSERT_NE(pixels, nullptr);
    const char* out = std::getenv("QV_PANEL_SCREENSHOT");
    const auto file = out ? std::filesystem::path(out) : dir / "developer-panel.png";
    std::string error;
    EXPECT_TRUE(pixels->writePng(file.string(), &error)) << error;
    EXPECT_NE(panel()->messageWindow->text().find("a line of the debug log"), std::string::npos);
}

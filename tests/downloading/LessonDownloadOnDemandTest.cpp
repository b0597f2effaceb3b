// The open lesson's files downloaded while the student waits: the animation
// with its character and percentage, the completion that loads the movie
// again, the pause when only mobile data is left, and the error popup that
// closes a lesson whose download keeps failing.

#include "DownloadDevice.h"
#include "constants/UIMessages.h"
#include "controllers/LessonDownloadOnDemand.h"
#include "popups/PopupManager.h"
#include "downloading/DownloadController.h"
#include "downloading/PriorityDownloadController.h"
#include "model/data/LessonInfoConfig.h"
#include "model/sqlite/KeyValueStorageConstants.h"
#include "popups/IDialogMessages.h"

using namespace qv;
using namespace qv::downloadtest;

namespace {

// Answers with whatever the test last put into lesson and lti, so a test can move to another
// lesson after start() by changing the two fields.
class ActiveLesson : public ILessonServices {
public:
    std::optional<LessonInfo> activeLesson() override { return lesson; }
    std::optional<std::string> activeGradeLti() override { return lti; }
    LessonInfo lesson{1, std::string(LessonInfo::LESSONTYPE)};
    std::string lti = "QV.PC.L001";
};

// Records the messages instead of showing them. The stored message keeps its callbacks, so a test
// can answer it by calling callback1, and a code is category and number joined, "a" and 1 to "a1".
class Dialogs : public IDialogMessages {
public:
    void addDialogMessage(const DialogMessage& message) override { shown.push_back(message); }
    void setDialogErrorCode(const std::string& category, int id) override { codes.push_back(category + std::to_string(id)); }
    std::vector<DialogMessage> shown;
    std::vector<std::string> codes;
};

// Joins LessonDownloadOnDemand to a real DownloadController and model on a prepared device, while
// the lesson screen, the dialogs and the Wi-Fi state are records and flags of the fixture. The
// order of the screen's actions is kept in calls. A test calls start() first and then checks for a
// fatal failure, because start() may return before the objects exist.
class OnDemand : public DeviceFixture {
protected:
    void start(courseserver::ServerOptions options = {})
    {
        server = std::make_unique<qv::testing::SampleServer>("qv-dlondemand", options);
        writeContent(server->dir());
        prepareDevice(server->url());
        // A fatal assertion leaves only the function it stands in, so a failure during the
        // preparation has to be asked for here before anything is built on it.
        if (::testing::Test::HasFatalFailure())
            return;
        active = std::make_shared<ActiveLesson>();
        QVModel::services().lesson.fill(active);
        auto accounts = model->getStudentSubscriptionData();
        accounts->setLoggedInStudent(accounts->getStudentById(11));
        dc = std::make_unique<DownloadController>(model.get());
        // The first probe reports a connection at all times, the second follows the wifi flag, so
        // the tests can set up mobile data only. They follow a change of the flag with
        // connectionChanged().
        dc->setNetwork({[] { return true; }, [this] { return wifi; }});
        LessonDownloadOnDemand::LessonScreen screen;
        // Reads the lesson through active at the time of the call, so a later change by the test
        // is seen.
        screen.activeLesson = [this] { return std::optional<LessonInfo>(active->lesson); };
        screen.activeLti = [this] { return active->lti; };
        screen.hideForDownload = [this] { calls.push_back("hide"); };
        screen.showAfterDownload = [this] { calls.push_back("show"); };
        screen.reloadMovie = [this] { calls.push_back("reload"); };
        screen.closeLesson = [this] { calls.push_back("close"); };
        onDemand = std::make_unique<LessonDownloadOnDemand>(model.get(), [this] { return dc.get(); }, screen,
            [this] { return &dialogs; }, [] { return PopupManager::getInstance(); });
    }
    void TearDown() override
    {
        // onDemand holds the model's pointer and asks the fixture for the controller, so it goes
        // before both. In a skipped test, or when start() returned early, dc is null.
        onDemand.reset();
        if (dc)
            dc->closeWorker();
        dc.reset();
        // Puts a plain service in place of the fixture's, so that the shared services no longer
        // answer with this test's lesson.
        QVModel::services().lesson.fill(std::make_shared<ILessonServices>());
        DeviceFixture::TearDown();
        server.reset();
    }
    void setWifiOnly()
    {
        // The write is answered through a callback. The controller is told to look at the setting
        // only after that answer, as it could otherwise still find the old value.
        std::optional<bool> written;
        model->setKey("WIFI_ONLY_DOWNLOADS", "YES", [&](bool v) { written = v; });
        ASSERT_TRUE(settle([&] { return written.has_value(); }));
        dc->updateWifiDownloadsOnlySetting();
        ASSERT_TRUE(settle([&] { return dc->wifiDownloadOnly(); }));
    }
    std::string storedCharacter()
    {
        // The optional tells an answer that has not come from one that is empty. If none comes in
        // time, the result is the empty string as well.
        std::optional<std::string> value;
        model->getUserKey("Ann", std::string(KeyValueStorageConstants::DOWNLOADER_ANIMATION_INDEX),
            [&](const std::string& v) { value = v; });
        settle([&] { return value.has_value(); });
        return value.value_or("");
    }
    // The list of calls grows over several attempts, so the end of one is a reload beyond those
    // counted before it: with two before, the third one ends it.
    bool finished() const { return std::count(calls.begin(), calls.end(), "reload") > reloadsBefore; }

    std::unique_ptr<qv::testing::SampleServer> server;
    std::shared_ptr<ActiveLesson> active;
    std::unique_ptr<DownloadController> dc;
    std::unique_ptr<LessonDownloadOnDemand> onDemand;
    Dialogs dialogs;
    std::vector<std::string> calls;
    long reloadsBefore = 0;
    bool wifi = true;
};

} // namespace

TEST(LessonDownloadAnimation, charactersGoRoundOneToSeven)
{
    struct Case {
        // From 1 to 6 the stored number goes up by one, and 7 goes round to 1. Text that is not
        // wholly a number in that range gives 1, so "3x" is not read as 3.
        const char* stored;
        int character;
    } cases[] = {{"NONE", 1}, {"1", 2}, {"6", 7}, {"7", 1}, {"", 1}, {"x", 1}, {"3x", 1}, {"-5", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(LessonDownloadOnDemand::getDownloadAnimationIndex(c.stored), c.character) << c.stored;
}

TEST_F(OnDemand, aLessonDownloadsBehindTheAnimationPausesOnMobileDataAndEndsByLoadingTheMovie)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    courseserver::ServerOptions slow;
    // Slows the server so that the Wi-Fi can be taken away while files are still arriving.
    slow.trickleMs = 2;
    start(slow);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Under this setting the loss of Wi-Fi has to stop the downloads although a connection is
    // still reported.
    setWifiOnly();
    std::vector<double> shownPercents;
    dc->addEventListener("EVENT_UPDATE", [&](platform::Event&) { shownPercents.push_back(dc->getItemsDownloadedPercent()); });

    onDemand->downloadLesson();
    EXPECT_EQ(calls, std::vector<std::string>{"hide"});
    EXPECT_TRUE(dc->isUserLessonDownloading);
    ASSERT_TRUE(settle([&] { return popups()->showingLoading(); }, 20000)) << "the download animation";
    // Waits for a first percentage, so that the pause below falls into a running download and not
    // before it.
    ASSERT_TRUE(settle([&] { return !shownPercents.empty(); }, 60000, 2));

    // Wi-Fi goes: the downloads stop and the Wi-Fi message comes over the animation.
    wifi = false;
    dc->connectionChanged();
    ASSERT_TRUE(settle([&] { return !dialogs.shown.empty(); }, 20000));
    EXPECT_EQ(dialogs.shown.back().html, std::string(UIMessages::ALERT_WIFI_NOT_CONNECTED));
    EXPECT_EQ(dialogs.codes.back(), "a1");
    EXPECT_TRUE(popups()->showingLoading());
    // Wi-Fi is back before the student answers: the download goes on to the end.
    wifi = true;
    // The message's callback is not called, so the connection change alone has to bring the
    // download back.
    dc->connectionChanged();
    ASSERT_TRUE(settle([&] { return finished(); }, 200000, 2)) << Debug::getBuffer().substr(0, 3000);
    // The exact list shows that the pause neither hid the lesson a second time nor loaded the
    // movie twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide", "show", "reload"}));
    EXPECT_FALSE(dc->isUserLessonDownloading);
    EXPECT_FALSE(popups()->showingLoading());
    EXPECT_EQ(CourseConfigData::getInstance()->getLessonByLTI("QV.PC.L001")->downloaded, 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "storage" / "lesson001" / "QV.PC.L001.swf"));
    EXPECT_EQ(storedCharacter(), "1") << "the resumed transfer does not advance the character";
    for (double p : shownPercents) {
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 100);
    }
    // The return of the Wi-Fi and the end of the download add no further message.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(OnDemand, aLessonThatKeepsFailingEndsInTheErrorPopupWhichClosesIt)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    start();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The problem-set movie of lesson 2 is gone from the server.
    std::filesystem::remove(server->dir() / "content" / "PC" / "lesson002" / "QV.PC.L002.swf");
    active->lesson = LessonInfo(2, std::string(LessonInfo::LESSONTYPE));
    active->lti = "QV.PC.L002";

    for (int attempt = 1; attempt <= 4; ++attempt) {
        SCOPED_TRACE(attempt);
        // Sets the mark for finished(), which would otherwise already be true from the attempt
        // before.
        reloadsBefore = std::count(calls.begin(), calls.end(), "reload");
        onDemand->downloadLesson();
        ASSERT_TRUE(settle([&] { return finished(); }, 60000, 2));
        // An attempt with a missing file still ends by loading the movie, but the lesson must not
        // be marked as downloaded.
        EXPECT_TRUE(dc->isLessonDownloadIncomplete());
        EXPECT_NE(CourseConfigData::getInstance()->getLessonByLTI("QV.PC.L002")->downloaded, 1);
        EXPECT_TRUE(dialogs.shown.empty());
    }
    // Each new download moves the character on by one: nothing stored gives 1, and the fourth
    // attempt gives 4.
    EXPECT_EQ(storedCharacter(), "4");
    // The fifth failure of the movie: no download, the download-failed message.
    onDemand->downloadLesson();
    // The loop is not turned after the call, so the message has to come within it.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].html, UIMessages::ERROR_DOWNLOADS_FAILED.str());
    EXPECT_EQ(dialogs.codes, std::vector<std::string>{"a1"});
    ASSERT_TRUE(dialogs.shown[0].callback1);
    // Plays the student's OK, which closes the lesson and clears its count of failures.
    dialogs.shown[0].callback1();
    EXPECT_EQ(calls.back(), "close");
    EXPECT_FALSE(dc->isLessonDownloadFailing(active->lesson)) << "OK starts the count again";

    // Wi-Fi-only with only mobile data: the Wi-Fi message at once, and no download.
    setWifiOnly();
    wifi = false;
    dc->connectionChanged();
    // Empties the list so that the count below belongs to this call alone.
    dialogs.shown.clear();
    onDemand->downloadLesson();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].html, std::string(UIMessages::ALERT_WIFI_NOT_CONNECTED));
    EXPECT_FALSE(dc->isUserLessonDownloading);
}

// The lesson opened on demand: repeated requests for one lesson move to the
// fallback host and are refused from the fifth; a test of the same number is
// another lesson.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "constants/Config.h"
#include "downloading/AssetDownloading.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/DownloadingModule.h"
#include "downloading/PriorityDownloadController.h"
#include "downloading/SerialCalls.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/storage/Storage.h"
#include "model/ModelServices.h"
#include "model/QVModel.h"
#include "model/data/Parent.h"
#include "model/submodels/StudentSubscriptionData.h"

using namespace qv;

namespace {

platform::SqlResult count(int n)
{
    platform::SqlResult r;
    r.rows = std::make_shared<Json>(Json::array({{{"rowcount", n}}}));
    return r;
}

LessonInfo lesson(uint32_t n) { return LessonInfo(n, std::string(LessonInfo::LESSONTYPE)); }
LessonInfo quiz(uint32_t n) { return LessonInfo(n, std::string(LessonInfo::QUIZTYPE)); }

class OnDemandTries : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-pdc-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        storage = std::make_shared<platform::Storage>(
            platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"});
        platform::Storage::setInstance(storage);
        _content = Config::CONTENT_HOST_ROOT;
        _fallback = Config::FALLBACK_CONTENT_HOST_ROOT;
        Config::CONTENT_HOST_ROOT = "http://127.0.0.1:1/primary";
        Config::FALLBACK_CONTENT_HOST_ROOT = "http://127.0.0.1:1/mirror";
        SerialCalls::lessonFilesInfo().reset();
        manager = std::make_shared<DownloadThreadManager>(nullptr, DownloadThreadManager::Mode::InThread);
        queues = std::make_unique<PriorityDownloadController>(nullptr, manager);
        queues->setCountsSource([](const LessonInfo& l, PriorityDownloadController::CountsCallback cb) {
            // One problem: its sound, its solution, the lecture and the problem set.
            if (l.type == LessonInfo::QUIZTYPE)
                cb({count(1), platform::SqlResult{}});
            else
                cb({count(0), count(1), count(0), platform::SqlResult{}, platform::SqlResult{}});
        });
        queues->addEventListener("EVENT_START_DOWNLOADING", [this](platform::Event&) { ++prepared; });
        queues->addEventListener("EVENT_DOWNLOAD_COMPLETED", [this](platform::Event&) { completed = true; });
    }
    void TearDown() override
    {
        queues.reset();
        manager.reset();
        for (int i = 0; i < 20; ++i)
            loop.advance(1);
        Config::CONTENT_HOST_ROOT = _content;
        Config::FALLBACK_CONTENT_HOST_ROOT = _fallback;
        platform::Storage::setInstance(nullptr);
        storage.reset();
        std::filesystem::remove_all(dir);
    }

    // Prepares the lesson, runs its transfer (every host here refuses) and
    // gives the address its first file was asked at.
    std::string prepare(const LessonInfo& l)
    {
        int before = prepared;
        queues->prepareLessonDownload(l);
        for (int i = 0; i < 2000 && prepared == before; ++i)
            loop.runUntil([&] { return prepared > before; }, 1) || (loop.advance(1), false);
        EXPECT_EQ(prepared, before + 1);
        completed = false;
        queues->lessonStart();
        for (int i = 0; i < 5000 && !completed; ++i)
            loop.runUntil([&] { return completed; }, 1) || (loop.advance(1), false);
        EXPECT_TRUE(completed);
        EXPECT_TRUE(queues->isLessonDownloadIncomplete());
        const Json& failed = manager->failedLessonFiles();
        return failed.empty() ? std::string() : failed[0]["locationOnline"].get<std::string>();
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::filesystem::path dir;
    std::shared_ptr<platform::Storage> storage;
    std::shared_ptr<DownloadThreadManager> manager;
    std::unique_ptr<PriorityDownloadController> queues;
    int prepared = 0;
    bool completed = false;

private:
    std::string _content, _fallback;
};

} // namespace

TEST_F(OnDemandTries, theFourthRequestInARowMakesTheLessonFailingButNotTheTestOfItsNumber)
{
    // The first two from the content host, the next from its fallback.
    const char* hosts[] = {"/primary/", "/primary/", "/mirror/", "/mirror/"};
    for (int request = 1; request <= 4; ++request) {
        EXPECT_FALSE(queues->isLessonDownloadFailing(lesson(3))) << "before request " << request;
        EXPECT_NE(prepare(lesson(3)).find(hosts[request - 1]), std::string::npos) << "request " << request;
    }
    EXPECT_TRUE(queues->isLessonDownloadFailing(lesson(3)));
    EXPECT_FALSE(queues->isLessonDownloadFailing(quiz(3)));
    EXPECT_FALSE(queues->isLessonDownloadFailing(lesson(4)));

    // Test 3 is another lesson: its count starts at 0, and lesson 3 is no longer the prepared one.
    prepare(quiz(3));
    EXPECT_FALSE(queues->isLessonDownloadFailing(quiz(3)));
    EXPECT_FALSE(queues->isLessonDownloadFailing(lesson(3)));

    for (int request = 0; request < 3; ++request)
        prepare(quiz(3));
    EXPECT_TRUE(queues->isLessonDownloadFailing(quiz(3)));
    queues->resetLessonTries();
    EXPECT_FALSE(queues->isLessonDownloadFailing(quiz(3)));
}

// Queues built without a model have no priorities to ask: the initial step
// hears that it failed instead of waiting for an answer that never comes.
TEST_F(OnDemandTries, withoutPrioritiesTheInitialStepFailsRatherThanWaits)
{
    int failed = 0;
    queues->addEventListener(std::string(PriorityDownloadController::INITIAL_PRIORITIES_FAILED),
        [&](platform::Event&) { ++failed; });
    queues->setOnlineCheck([] { return true; });
    queues->updateInitialLessonPriorities();
    for (int i = 0; i < 10 && failed == 0; ++i)
        loop.advance(1);
    EXPECT_EQ(failed, 1);
}

TEST_F(OnDemandTries, thePercentStaysWithinZeroAndAHundred)
{
    EXPECT_EQ(queues->getItemsDownloadedPercent(), 0.0) << "no report yet";
    manager->resultProcess(Json::array({"DOWNLOAD_PROGRESS", 250.0}));
    EXPECT_EQ(queues->getItemsDownloadedPercent(), 100.0);
    manager->resultProcess(Json::array({"DOWNLOAD_PROGRESS", 42.5}));
    EXPECT_EQ(queues->getItemsDownloadedPercent(), 42.5);
}

// A downloaded lesson goes after 72 whole hours of the local clock since its
// newest grade stamp: at 72 h 59 min it stays, at 73 h it goes; when the clock
// is set back in the autumn, 73 h 30 min of real time are 72 h 30 min of the clock.
TEST(LessonExpiry, wholeHoursOfTheLocalClock)
{
    const char* saved = std::getenv("TZ");
    std::string before = saved ? saved : "";
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    constexpr double H = 3600000.0;
    const double winter = 1704103200000.0;      // 2024-01-01 10:00 UTC
    const double beforeChange = 1730455200000.0; // 2024-11-01 10:00 UTC, two days before the change
    struct Case {
        const char* name;
        double stamp;
        double now;
        bool expired;
    } cases[] = {
        {"no stamp", 0, winter, true},
        {"72 h 59 min", winter, winter + 72 * H + 59 * 60000.0, false},
        {"73 h", winter, winter + 73 * H, true},
        {"73 h 30 min across the change: 72 h 30 min on the clock", beforeChange, beforeChange + 73.5 * H, false},
        {"74 h across the change", beforeChange, beforeChange + 74 * H, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PriorityDownloadController::lessonExpired(c.stamp, c.now), c.expired) << c.name;
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// Found by fuzzing the replies: a success that is no boolean threw out of the
// reply handler and the waiting step never heard back. It is a failed reply.
TEST(LessonPriorityReplies, aSuccessThatIsNoBooleanIsAFailedReply)
{
    platform::RunLoop loop(std::make_shared<platform::ManualClock>());
    auto assets = AssetDownloading::getInstance();
    auto parent = std::make_shared<Parent>();
    parent->email = "parent@example.com";
    assets->setAccounts([parent] { return parent; }, [] { return std::vector<std::int32_t>{11}; });
    Json record = {{"number", 3}, {"priority", 1}, {"isQuiz", false}, {"LTI", "QV.PC.L003"}};
    Json data = {{"lessonCheckData", Json::array({Json{{"studentId", 11}, {"lessonCheckData", Json::array({record})}}})}};
    for (Json success : {Json("true"), Json(1), Json(nullptr), Json(true)}) {
        SCOPED_TRACE(success.dump());
        assets->setSender([&](const Json&, AssetDownloading::Callback reply) {
            reply(Json{{"success", success}, {"data", data}});
        });
        int answered = 0;
        EXPECT_NO_THROW(assets->getLessonDownloadPriorities([&](const Json&) { ++answered; }));
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(assets->getStudentBookmark(11).has_value(), success.is_boolean());
    }
    AssetDownloading::destroyInstance();
}

// The priorities outlive the model that made them: asked afterwards they
// find no accounts, rather than the accounts of a model that went.
TEST(LessonPriorityReplies, onceTheirModelWentThePrioritiesFindNoAccounts)
{
    platform::RunLoop loop(std::make_shared<platform::ManualClock>());
    QVModel::services().fillNoData();
    DownloadingModule::registerWith(QVModel::services());
    auto model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
    auto assets = model->getAssetDownloadingData();
    ASSERT_TRUE(assets);
    model.reset();
    int sent = 0;
    assets->setSender([&](const Json&, AssetDownloading::Callback) { ++sent; });
    std::optional<Json> answer;
    assets->getLessonDownloadPriorities([&](const Json& a) { answer = a; });
    for (int i = 0; i < 10 && !answer; ++i)
        loop.advance(1);
    EXPECT_EQ(sent, 0);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value("status", std::string()), "NO_ACCOUNTS");
    AssetDownloading::destroyInstance();
    QVModel::services().clear();
}


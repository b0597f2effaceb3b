#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FixedWallClock.h"
#include "model/data/AnswerData.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/Parent.h"
#include "model/data/ProblemData.h"
#include "model/data/Sketch.h"
#include "model/data/Subscription.h"
#include "model/data/ViewsData.h"
#include "FacadeFixtures.h"
#include "GatewayFixtures.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/GradeDataRegistration.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/LssnGradeSyncInfo.h"
#include "utils/DateUtils.h"
#include "utils/QVString.h"

namespace qv {
namespace {

using facadetest::ServerPeer;

// The grade store made by the model's init through its registration, on a
// real course database; the sample account's Ann (student 11, enrolment 201).
class GradeDataTest : public facadetest::ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        GradeData::destroyInstance();
        QVModel::services().grades.fill(GradeDataRegistration::make([] { return GradeData::getInstance(); }));
    }
    void TearDown() override
    {
        GradeData::destroyInstance();
        ModelFixture::TearDown();
        // After the model: its idle connections are closed by then, so the
        // server's stop does not wait out their keep-alive time.
        _peer.reset();
    }

    // The store of a model online with a fresh course server, on Ann's enrolment.
    std::shared_ptr<GradeData> onlineStoreForAnn()
    {
        _peer = std::make_unique<ServerPeer>();
        makeOnlineModel(*_peer);
        auto s = store();
        s->setCurrentSubscription(ann());
        return s;
    }
    std::shared_ptr<GradeData> offlineStoreForAnn()
    {
        makeOfflineModel();
        auto s = store();
        s->setCurrentSubscription(ann());
        return s;
    }
    ServerPeer& peer() { return *_peer; }

    std::shared_ptr<GradeData> store()
    {
        auto s = model->getGradeData();
        EXPECT_TRUE(s) << "the model did not make the grade store";
        return s;
    }
    static std::shared_ptr<Subscription> ann(int pp = 0)
    {
        auto sub = std::make_shared<Subscription>();
        sub->id = 201;
        sub->student_id = 11;
        sub->pp = pp;
        return sub;
    }
    static AnswerData answerOf(const std::string& problem, const std::string& text, int tryNumber,
        const std::string& time, const std::string& set = "QV.PC.L001")
    {
        return AnswerData(11, 201, set, problem, text, true, tryNumber, time, std::nullopt);
    }
    // Runs an operation and waits for its callback.
    std::optional<bool> await(const std::function<void(GradeData::Callback)>& start, int maxMs = 5000)
    {
        std::optional<bool> out;
        start([&out](bool ok) { out = ok; });
        settle([&] { return out.has_value(); }, maxMs);
        return out;
    }
    // Records an answer on the device and reads it back.
    std::optional<bool> saveLocal(const AnswerData& a)
    {
        return await([&](auto cb) { store()->saveAnswerLocal(a, cb); });
    }
    // From now on every progress figure the store sends goes into progress.
    void recordProgress(const std::shared_ptr<GradeData>& s)
    {
        s->addEventListener(std::string(GradeData::EVENT_SYNCING_PROGRESS),
            [this, s = s.get()](platform::Event&) { progress.push_back(*s->syncProgress()); });
    }
    static LessonInfoConfig lessonOne()
    {
        LessonInfoConfig lesson;
        lesson.lnum = 1;
        lesson.lti = "QV.PC.L001";
        return lesson;
    }
    std::vector<double> progress;

    std::string queued() { return sql("SELECT problem, answer, trynumber FROM answers ORDER BY time_answered"); }

private:
    std::unique_ptr<ServerPeer> _peer;
};

TEST_F(GradeDataTest, answerIsStoredReadBackUploadedAndRemovedOnlyAfterTheReply)
{
    auto s = onlineStoreForAnn();

    EXPECT_EQ(saveLocal(answerOf("P01", "4", 1, "2025-03-07 10:00:00")), true);
    EXPECT_EQ(queued(), "P01|4|1");

    EXPECT_EQ(await([&](auto cb) { s->submitAnswerOnline(cb); }), true);
    EXPECT_EQ(queued(), "");
    EXPECT_EQ(peer().query("SELECT problem_set, problem, answer, trynumber FROM answer"), "QV.PC.L001|P01|4|1");
}

TEST_F(GradeDataTest, offlineAnswerStaysQueuedAndGoesWithTheNextUpload)
{
    auto s = onlineStoreForAnn();
    model->setIsForcedOffline(true);

    ASSERT_EQ(saveLocal(answerOf("P02", "7", 1, "2025-03-07 10:00:00")), true);
    EXPECT_EQ(await([&](auto cb) { s->submitAnswerOnline(cb); }), false);
    EXPECT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }), false);
    EXPECT_EQ(queued(), "P02|7|1");
    EXPECT_EQ(peer().query("SELECT count(*) FROM answer"), "0");

    model->setIsForcedOffline(false);
    ASSERT_TRUE(settle([&] { return model->isOnline(); }));
    EXPECT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }), true);
    EXPECT_EQ(queued(), "");
    EXPECT_EQ(peer().query("SELECT problem, answer FROM answer"), "P02|7");
}

// A reply that carries no message (or no reply at all) is not the server's
// verdict on the answer: the row stays for the next upload.
TEST_F(GradeDataTest, answerWithoutAServerMessageStaysQueued)
{
    gatewaytest::CaptureServer capture;
    capture.replyWith(gatewaytest::encodeReply({{"command", "submit_student_answer"}, {"success", true},
        {"data", Json::object()}}));
    ServerSettings::Overrides o;
    o.serverUrl = capture.url();
    o.contentUrl = capture.url() + "/content";
    ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    makeModel();
    model->initCommunications();
    ASSERT_TRUE(settle([&] { return model->isOnline(); }));
    auto s = store();
    s->setCurrentSubscription(ann());

    ASSERT_EQ(saveLocal(answerOf("P01", "4", 1, "2025-03-07 10:00:00")), true);
    EXPECT_EQ(await([&](auto cb) { s->submitAnswerOnline(cb); }), false);
    EXPECT_EQ(queued(), "P01|4|1");

    // The batch stops at the first answer without a verdict.
    EXPECT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }), false);
    EXPECT_EQ(queued(), "P01|4|1");
}

TEST_F(GradeDataTest, removalTakesOnlyTheRowOfThatTime)
{
    auto s = offlineStoreForAnn();
    auto older = answerOf("P03", "1", 1, "2025-03-07 10:00:00");
    auto newer = answerOf("P03", "2", 1, "2025-03-07 11:00:00");
    ASSERT_EQ(saveLocal(older), true);
    // The read-back finds the row just written, not the older one of the same try.
    ASSERT_EQ(saveLocal(newer), true);
    EXPECT_EQ(queued(), "P03|1|1;P03|2|1");

    EXPECT_EQ(await([&](auto cb) { s->deleteAnswerLocal(older, cb); }), true);
    EXPECT_EQ(queued(), "P03|2|1");
}

TEST_F(GradeDataTest, failedLocalSaveIsLoggedAndLeavesNoRow)
{
    auto s = offlineStoreForAnn();
    model->failLocalSaveConfig = true;
    EXPECT_EQ(saveLocal(answerOf("P04", "9", 2, "2025-03-07 10:00:00")), false);
    run(200);
    EXPECT_EQ(queued(), "");
    // One record of the failed read-back, kept although server logging is off.
    EXPECT_EQ(sql("SELECT count(*) FROM log WHERE logCode = '103'"), "1");
}

// The controller records an answer before the lesson grade takes in its try,
// so the grade seen by the first answer has nothing tried; the answer after
// it sees one problem tried once and must not carry the date again.
TEST_F(GradeDataTest, onlyTheFirstAnswerOfALessonCarriesTheStartDate)
{
    auto s = offlineStoreForAnn();
    auto config = std::make_shared<LessonInfoConfig>();
    config->lnum = 1;
    config->lti = "QV.PC.L001";
    auto grade = std::make_shared<Grade>();
    s->setActiveLessonGrade(std::make_shared<LessonGrade>("", "4", std::nullopt, grade, config));

    struct Step {
        const char* problem;
        const char* attemptsBefore;
    } steps[] = {{"QV.PC.L001.P01", "00 000"}, {"QV.PC.L001.P02", "10 000"}, {"QV.PC.L001.P03", "11 000"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.problem);
        grade->attempts = step.attemptsBefore;
        ProblemData p;
        p.lti = step.problem;
        p.field_attempts = 1;
        p.field_problems = "C";
        ASSERT_EQ(await([&](auto cb) { s->submitAnswerFromProblemData(p, false, cb); }), true);
    }
    EXPECT_EQ(sql("SELECT problem, datestarted FROM answers ORDER BY problem"),
        "P01|" + DateUtils::getDateStringForServerCalls() + ";P02|;P03|");
}

// A refused answer never leaves the device: each batch reports the refusals
// together and keeps the rows; a row refused again and again is kept aside
// (logged with the server's reason, no longer sent, still stored).
TEST_F(GradeDataTest, refusedAnswersOfABatchStayQueuedUntilKeptAsideAfterTheBound)
{
    auto s = onlineStoreForAnn();
    std::vector<GradeData::FailureReport> reports;
    s->setFailureReporter([&](const GradeData::FailureReport& r, std::function<void()> ok) {
        reports.push_back(r);
        ok();
    });
    ASSERT_EQ(saveLocal(answerOf("P01", "4", 1, "2025-03-07 10:00:00")), true);
    ASSERT_EQ(saveLocal(answerOf("P01", "4", 1, "2025-03-07 10:00:01", "QV.PC.L999")), true);
    ASSERT_EQ(saveLocal(answerOf("P99", "4", 1, "2025-03-07 10:00:02")), true);

    EXPECT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }), false);
    EXPECT_EQ(queued(), "P01|4|1;P99|4|1");
    EXPECT_EQ(peer().query("SELECT problem_set, problem FROM answer"), "QV.PC.L001|P01");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].message.find("2 answers"), std::string::npos) << reports[0].message;
    EXPECT_EQ(std::count(reports[0].serverText.begin(), reports[0].serverText.end(), ';'), 1)
        << reports[0].serverText;
    EXPECT_EQ(reports[0].serverText.find("ERR"), std::string::npos);
    EXPECT_EQ(reports[0].errorCategory + std::to_string(reports[0].errorId), "a5");
    EXPECT_TRUE(s->answerSubmitErrors().empty());
    // Online, the records of the device go up to the server one by one; each
    // is on both sides until the device drops its copy, so the count is taken
    // once the device holds none (a sum of both sides can catch one twice).
    const std::string keptAside = " FROM log WHERE logDescription LIKE 'answer kept aside after 5 refusals|%'";
    auto onDevice = [&](const std::string& also = "") { return std::stoi(sql("SELECT count(*)" + keptAside + also)); };
    auto keptAsideLogs = [&](const std::string& also = "") {
        return onDevice(also) + std::stoi(peer().query("SELECT count(*)" + keptAside + also));
    };
    run(500);
    EXPECT_EQ(keptAsideLogs(), 0);

    for (int upload = 2; upload <= 5; ++upload) {
        SCOPED_TRACE(upload);
        EXPECT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }), false);
        EXPECT_EQ(queued(), "P01|4|1;P99|4|1");
    }
    EXPECT_EQ(reports.size(), 5u);
    // Kept aside: logged once each with the reason, not sent again, still on the device.
    settle([&] { return onDevice() == 0 && keptAsideLogs() == 2; }, 5000);
    run(500);
    EXPECT_EQ(onDevice(), 0) << "the records went up";
    EXPECT_EQ(keptAsideLogs(), 2);
    EXPECT_EQ(keptAsideLogs(" AND (logDescription LIKE '%problem:P99 %reason:_%' OR "
                            "logDescription LIKE '%set:QV.PC.L999 %reason:_%')"),
        2);
    EXPECT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }), true);
    EXPECT_EQ(reports.size(), 5u);
    EXPECT_EQ(queued(), "P01|4|1;P99|4|1");
}

// The queue's key is the problem and the second. A new store (a restart)
// within the same second, or a clock set back, must not write over a queued
// answer: the new one takes the next free second and both reach the server.
TEST_F(GradeDataTest, aQueuedAnswerIsNeverWrittenOverAfterARestartInTheSameSecond)
{
    auto s = onlineStoreForAnn();
    model->setIsForcedOffline(true);
    auto answerOnce = [&](const std::shared_ptr<GradeData>& store, const char* prepared, const char* status) {
        auto lesson = std::make_shared<LessonGrade>("", prepared, std::nullopt, std::make_shared<Grade>(),
            std::make_shared<LessonInfoConfig>(lessonOne()));
        lesson->preparedUserAnswer = prepared;
        store->setActiveLessonGrade(lesson);
        ProblemData p;
        p.lti = "QV.PC.L001.P02";
        p.field_attempts = 1;
        p.field_problems = status;
        return await([&](auto cb) { store->submitAnswerFromProblemData(p, false, cb); });
    };
    ASSERT_EQ(answerOnce(s, "1@2", "I"), true);

    // The program starts again: a store that never saw the first answer.
    s->setLocalDB(nullptr);
    GradeData::destroyInstance();
    auto fresh = GradeData::getInstance();
    fresh->setLocalDB(QVModel::getDB());
    fresh->setModel(model.get());
    fresh->setCurrentSubscription(ann());
    ASSERT_EQ(answerOnce(fresh, "3@-3", "C"), true);
    ASSERT_EQ(answerOnce(fresh, "5@-5", "C"), true);
    EXPECT_EQ(queued(), "P02|1@2|1;P02|3@-3|1;P02|5@-5|1");
    EXPECT_EQ(sql("SELECT count(DISTINCT time_answered) FROM answers"), "3");

    // The key of a queued row with another answer is no one else's, the same answer is its own.
    auto held = sql("SELECT time_answered FROM answers WHERE answer = '1@2'");
    AnswerData same(11, 201, "QV.PC.L001", "P02", "1@2", false, 1, held, std::nullopt);
    EXPECT_EQ(await([&](auto cb) { fresh->saveAnswerLocal(same, cb); }), true);
    EXPECT_EQ(sql("SELECT count(*) FROM answers"), "3");

    model->setIsForcedOffline(false);
    ASSERT_TRUE(settle([&] { return model->isOnline(); }));
    EXPECT_EQ(await([&](auto cb) { fresh->uploadAnswersAndViews(cb); }, 10000), true);
    EXPECT_EQ(queued(), "");
    EXPECT_EQ(peer().query("SELECT answer FROM answer ORDER BY time_answered"), "1@2;3@-3;5@-5");
}

// The server keys an answer by problem, try and second, and its rows stay
// after they leave the device's queue. A program started again within the
// seconds of its last answers, or a clock set back, gives keys the server
// holds for earlier answers: such an answer takes the next free second and
// goes again at once, and is never counted as refused.
class AnswerKeyClashTest : public GradeDataTest {
protected:
    // Answers the problem of lesson 1 through the store, as the lesson does.
    std::optional<bool> give(const std::shared_ptr<GradeData>& store, const std::string& problem, int tryNumber,
        const std::string& text)
    {
        auto lesson = std::make_shared<LessonGrade>("", text, std::nullopt, std::make_shared<Grade>(),
            std::make_shared<LessonInfoConfig>(lessonOne()));
        lesson->preparedUserAnswer = text;
        store->setActiveLessonGrade(lesson);
        ProblemData p;
        p.lti = "QV.PC.L001." + problem;
        p.field_attempts = tryNumber;
        p.field_problems = "C";
        return await([&](auto cb) { store->submitAnswerFromProblemData(p, false, cb); });
    }
    // The program started again on the same device.
    std::shared_ptr<GradeData> restart(const std::shared_ptr<GradeData>& old)
    {
        old->setLocalDB(nullptr);
        GradeData::destroyInstance();
        auto fresh = GradeData::getInstance();
        fresh->setLocalDB(QVModel::getDB());
        fresh->setModel(model.get());
        fresh->setCurrentSubscription(ann());
        fresh->setFailureReporter([this](const GradeData::FailureReport& r, std::function<void()> ok) {
            failureReports.push_back(r.serverText);
            ok();
        });
        return fresh;
    }
    // Every answer text on the server, with how often it is there.
    std::string serverTexts()
    {
        return peer().query("SELECT answer || 'x' || count(*) FROM answer GROUP BY answer ORDER BY answer");
    }
    std::vector<std::string> failureReports;
};

TEST_F(AnswerKeyClashTest, quickAnswersAcrossARestartEachReachTheServerAtTheirFirstSend)
{
    qv::testing::FixedWallClock clock(qv::testing::localNoonToday(300));
    auto s = onlineStoreForAnn();
    for (const char* problem : {"P01", "P02"}) {
        ASSERT_EQ(give(s, problem, 1, std::string("a") + problem), true);
        ASSERT_EQ(await([&](auto cb) { s->submitAnswerOnline(cb); }), true);
    }
    auto firstKey = peer().query("SELECT time_answered FROM answer WHERE answer = 'aP01'");

    // Started again within the same second: the first answer's key is the
    // server's already, for another answer.
    auto fresh = restart(s);
    for (const char* problem : {"P01", "P02"}) {
        SCOPED_TRACE(problem);
        ASSERT_EQ(give(fresh, problem, 1, std::string("b") + problem), true);
        EXPECT_EQ(await([&](auto cb) { fresh->submitAnswerOnline(cb); }), true);
    }
    EXPECT_TRUE(settle([&] { return queued().empty(); })) << queued();
    EXPECT_EQ(serverTexts(), "aP01x1;aP02x1;bP01x1;bP02x1");
    EXPECT_NE(peer().query("SELECT time_answered FROM answer WHERE answer = 'bP01'"), firstKey);
    EXPECT_EQ(sql("SELECT count(*) FROM answer_refusals"), "0");
    run(1000);
    EXPECT_TRUE(failureReports.empty());
}

TEST_F(AnswerKeyClashTest, answersQueuedAfterAClockSetBackAllReachTheServerInOneUpload)
{
    qv::testing::FixedWallClock clock(qv::testing::localNoonToday(300));
    // Twelve tries of lesson 1, two of each problem in a row.
    struct Given {
        std::string problem;
        int tryNumber;
    };
    std::vector<Given> tries;
    for (int i = 0; i < 12; ++i)
        tries.push_back({"P0" + std::to_string(1 + (i / 2) % 5), 1 + i % 2});
    auto s = onlineStoreForAnn();
    for (size_t i = 0; i < tries.size(); ++i) {
        ASSERT_EQ(give(s, tries[i].problem, tries[i].tryNumber, "a" + std::to_string(i + 10)), true);
        ASSERT_EQ(await([&](auto cb) { s->submitAnswerOnline(cb); }), true);
    }
    ASSERT_EQ(peer().query("SELECT count(*) FROM answer"), "12");

    // The clock set back to the first answer's second, the program started
    // again and the same tries given offline: every queued key is held.
    auto fresh = restart(s);
    model->setIsForcedOffline(true);
    for (size_t i = 0; i < tries.size(); ++i)
        ASSERT_EQ(give(fresh, tries[i].problem, tries[i].tryNumber, "b" + std::to_string(i + 10)), true);
    ASSERT_EQ(sql("SELECT time_answered FROM answers WHERE answer = 'b10'"),
        peer().query("SELECT time_answered FROM answer WHERE answer = 'a10'"));
    model->setIsForcedOffline(false);
    ASSERT_TRUE(settle([&] { return model->isOnline(); }));

    EXPECT_EQ(await([&](auto cb) { fresh->uploadAnswersAndViews(cb); }, 20000), true);
    EXPECT_EQ(queued(), "");
    EXPECT_TRUE(failureReports.empty()) << failureReports.front();
    EXPECT_EQ(sql("SELECT count(*) FROM answer_refusals"), "0");
    std::string expected;
    for (const char* run : {"a", "b"})
        for (int i = 10; i < 22; ++i)
            expected += (expected.empty() ? "" : ";") + std::string(run) + std::to_string(i) + "x1";
    EXPECT_EQ(serverTexts(), expected);
    // The first try's next second was another queued try's of its problem on
    // the device: it went on to the one after.
    auto timeOf = [&](const char* text) {
        return peer().query(std::string("SELECT time_answered FROM answer WHERE answer = '") + text + "'");
    };
    EXPECT_EQ(timeOf("b10"), timeOf("a12"));
}

TEST_F(GradeDataTest, repeatedSubmissionIsAcknowledgedSilently)
{
    auto s = onlineStoreForAnn();
    int reports = 0;
    s->setFailureReporter([&](const GradeData::FailureReport&, std::function<void()> ok) {
        ++reports;
        ok();
    });
    auto a = answerOf("P01", "4", 1, "2025-03-07 10:00:00");
    ASSERT_EQ(saveLocal(a), true);
    ASSERT_EQ(await([&](auto cb) { s->submitAnswerOnline(cb); }), true);
    ASSERT_EQ(saveLocal(a), true);
    // The server holds it already: the caller hears of success, not silence.
    EXPECT_EQ(await([&](auto cb) { s->submitAnswerOnline(cb); }), true);
    run(1000);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(queued(), "");
    EXPECT_TRUE(s->answerSubmitErrors().empty());
}

// The ruling on a sent answer came too late for its caller, which queued the
// answer again (as the answer road does after its bound); the server took it
// all the same. The same try sent again carries the same key, so the server
// answers a repeat and keeps the answer once.
TEST_F(GradeDataTest, theSameTrySentAgainAfterALateRulingKeepsItsKey)
{
    auto s = onlineStoreForAnn();
    auto lesson = std::make_shared<LessonGrade>("", "7@1", std::nullopt, std::make_shared<Grade>(),
        std::make_shared<LessonInfoConfig>(lessonOne()));
    lesson->preparedUserAnswer = "7@1";
    s->setActiveLessonGrade(lesson);
    ProblemData p;
    p.lti = "QV.PC.L001.P04";
    p.field_attempts = 1;
    p.field_problems = "C";

    ASSERT_EQ(await([&](auto cb) { s->submitAnswerFromProblemData(p, false, cb); }), true);
    auto sent = *s->localSaveAnswer();
    std::optional<bool> late;
    s->submitAnswerOnline([&](bool ok) { late = ok; });
    // The caller stops waiting and keeps the row; the server's reply comes after.
    ASSERT_EQ(saveLocal(sent), true);
    ASSERT_TRUE(settle([&] { return late.has_value(); }));
    run(200);
    EXPECT_EQ(peer().query("SELECT answer, time_answered FROM answer"), "7@1|" + *sent.time_answered());

    run(3000); // a later second
    ASSERT_EQ(await([&](auto cb) { s->submitAnswerFromProblemData(p, false, cb); }), true);
    EXPECT_EQ(s->localSaveAnswer()->time_answered(), sent.time_answered());
    EXPECT_EQ(await([&](auto cb) { s->submitAnswerOnline(cb); }), true);
    EXPECT_TRUE(settle([&] { return queued().empty(); }));
    EXPECT_EQ(peer().query("SELECT answer, time_answered FROM answer"), "7@1|" + *sent.time_answered());

    // Another try is a new answer: its own key.
    p.field_attempts = 2;
    ASSERT_EQ(await([&](auto cb) { s->submitAnswerFromProblemData(p, false, cb); }), true);
    EXPECT_NE(s->localSaveAnswer()->time_answered(), sent.time_answered());
}

// A refusal while the student waits is reported back and keeps the row: a
// refusal arriving after the caller stopped waiting cannot lose the answer,
// and the next upload the server accepts removes it.
TEST_F(GradeDataTest, refusedAnswerCallsBackAndStaysQueuedUntilAccepted)
{
    gatewaytest::CaptureServer capture;
    auto reply = [](bool ok, const std::string& message) {
        return gatewaytest::encodeReply({{"command", "submit_student_answer"}, {"success", ok},
            {"data", Json{{"Message", message}}}});
    };
    capture.replyWith(reply(false, "ERR not accepted now"));
    ServerSettings::Overrides o;
    o.serverUrl = capture.url();
    o.contentUrl = capture.url() + "/content";
    ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    makeModel();
    model->initCommunications();
    ASSERT_TRUE(settle([&] { return model->isOnline(); }));
    auto s = store();
    s->setCurrentSubscription(ann());
    int reports = 0;
    s->setFailureReporter([&](const GradeData::FailureReport&, std::function<void()> ok) {
        ++reports;
        ok();
    });

    ASSERT_EQ(saveLocal(answerOf("P01", "4", 1, "2025-03-07 10:00:00")), true);
    EXPECT_EQ(await([&](auto cb) { s->submitAnswerOnline(cb); }), false);
    run(1000);
    EXPECT_EQ(queued(), "P01|4|1");
    // The caller shows its own dialog; no second alert comes from the store.
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(s->answerSubmitErrors().empty());

    // Sent again later, without anyone waiting for the reply.
    ASSERT_EQ(saveLocal(answerOf("P01", "4", 1, "2025-03-07 10:00:00")), true);
    s->submitAnswerOnline({});
    run(1000);
    EXPECT_EQ(queued(), "P01|4|1");

    capture.replyWith(reply(true, "OK"));
    EXPECT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }), true);
    EXPECT_EQ(queued(), "");
    EXPECT_EQ(reports, 0);
}

// The twelve steps against the server's grades: the device's answers go up,
// the server's grade comes back into the lesson grade table and into memory.
TEST_F(GradeDataTest, synchronisationBringsTheServersGradesWithItsProgressFigures)
{
    auto s = onlineStoreForAnn();
    recordProgress(s);
    ASSERT_EQ(saveLocal(answerOf("P01", "4", 1, "2025-03-07 10:00:00")), true);

    EXPECT_EQ(await([&](auto cb) { s->refreshFromServer(cb); }, 10000), true);
    EXPECT_EQ(progress, (std::vector<double>{8, 13, 17, 21, 25, 29, 33, 38, 42, 46, 50}));
    EXPECT_EQ(queued(), "");
    std::string row = sql("SELECT lti, sub_id, lastmod = locallastmod, lastmod > 1 FROM lssngrade");
    EXPECT_EQ(row, "QV.PC.L001|201|1|1");
    ASSERT_EQ(s->lssnGrades().size(), 1u);
    EXPECT_TRUE(s->hasData());
    LessonInfoConfig lesson1 = lessonOne();
    EXPECT_EQ(s->getGradeForLessonInfoConfig(lesson1), s->lssnGrades()[0]);

    // The second run sends the stamp it holds; the server has nothing newer.
    progress.clear();
    EXPECT_EQ(await([&](auto cb) { s->refreshFromServer(cb, true); }, 10000), true);
    EXPECT_EQ(progress, (std::vector<double>{21, 25, 33, 50}));
}

TEST_F(GradeDataTest, syncListCarriesOneForLocalChangesAndNullForNeverWorked)
{
    Grade changed;
    changed.lnum = 3;
    changed.lastmod = 1;
    Grade fresh;
    fresh.lnum = 4;
    Json list = Json::array();
    for (const Grade* g : {&changed, &fresh}) {
        LssnGradeSyncInfo info;
        info.populateFromLssnGrade(*g);
        list.push_back(info.toJson());
    }
    EXPECT_EQ(list.dump(), R"([{"LessonNumber":3,"Timestamp":1},{"LessonNumber":4,"Timestamp":null}])");
    EXPECT_EQ(QVString::escape("[]"), "%5B%5D");
}

TEST_F(GradeDataTest, failedReadNeverHandsOutThePreviousStudentsGrade)
{
    auto s = onlineStoreForAnn();
    ASSERT_EQ(saveLocal(answerOf("P01", "4", 1, "2025-03-07 10:00:00")), true);
    ASSERT_EQ(await([&](auto cb) { s->refreshFromServer(cb); }, 10000), true);
    LessonInfoConfig lesson1 = lessonOne();
    auto annsGrade = s->getGradeForLessonInfoConfig(lesson1);
    ASSERT_FALSE(annsGrade->isNewLesson);

    sql("DROP TABLE lssngrade");
    auto ben = std::make_shared<Subscription>();
    ben->id = 202;
    ben->student_id = 12;
    s->setCurrentSubscription(ben);
    EXPECT_EQ(await([&](auto cb) { s->loadAndNotify(cb); }), false);
    EXPECT_FALSE(s->hasData());
    auto bensGrade = s->getGradeForLessonInfoConfig(lesson1);
    EXPECT_NE(bensGrade, annsGrade);
    EXPECT_TRUE(bensGrade->isNewLesson);
    EXPECT_EQ(bensGrade->sub_id, 202);
}

TEST_F(GradeDataTest, parentEditsAreRefusedForAReadOnlyEnrolmentAndWhenTheServerRefuses)
{
    auto s = onlineStoreForAnn();
    auto parent = std::make_shared<Parent>();
    parent->email = "parent@example.com";
    s->setParent(parent);
    int syncs = 0;
    s->addEventListener(std::string(GradeData::EVENT_SYNCING_PROGRESS), [&](platform::Event&) { ++syncs; });

    s->setCurrentSubscription(ann(2));
    EXPECT_EQ(await([&](auto cb) { s->deleteLesson("QV.PC.L001", cb); }), false);
    s->setCurrentSubscription(ann());
    EXPECT_EQ(await([&](auto cb) { s->deleteLesson("QV.PC.L999", cb); }), false);
    EXPECT_EQ(syncs, 0);

    EXPECT_EQ(await([&](auto cb) { s->deleteProblemScore("QV.PC.L001.P01", cb); }, 10000), true);
    EXPECT_GT(syncs, 0);
}

TEST_F(GradeDataTest, readingWithoutAnEnrolmentIsAnError)
{
    makeOfflineModel();
    auto s = store();
    EXPECT_THROW(s->loadAndNotify(), std::logic_error);
    EXPECT_THROW(s->refreshFromServer({}), std::logic_error);
    EXPECT_EQ(await([&](auto cb) { s->submitBonusRoundResults(3, cb); }), false);
    EXPECT_EQ(await([&](auto cb) { s->submitAnswerOnline(cb); }), false);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

Sketch sketchOf(const std::string& lti, double time, const std::string& data)
{
    Sketch s;
    s.sub_id = 201;
    s.student_id = 11;
    s.lti = lti;
    s.as_time = time;
    s.sketchdata = data;
    return s;
}

// Queued sketches go up at step 10; sketches the device lacks come back at
// step 12, one fetch per 100 ms, carrying the progress from 50 to 100.
TEST_F(GradeDataTest, sketchesGoUpAndMissingOnesComeBack)
{
    auto s = onlineStoreForAnn();
    ASSERT_EQ(await([&](auto cb) { s->saveSketch(sketchOf("QV.PC.L001.P01", 1741341600000, "lines-1"), true, cb); }),
        true);
    ASSERT_EQ(await([&](auto cb) { s->saveSketch(sketchOf("QV.PC.L001.P02", 1741341700000, "lines-2"), true, cb); }),
        true);
    // A queued sketch without its stored copy is skipped; the others still go.
    sql("INSERT INTO sketchesQ (student_id, lti) VALUES (11, 'QV.PC.L001.P03')");

    ASSERT_EQ(await([&](auto cb) { s->refreshFromServer(cb); }, 10000), true);
    EXPECT_EQ(peer().query("SELECT lti, sketchdata FROM sketch ORDER BY lti"),
        "QV.PC.L001.P01|lines-1;QV.PC.L001.P02|lines-2");
    EXPECT_EQ(sql("SELECT lti FROM sketchesQ"), "QV.PC.L001.P03");
    EXPECT_EQ(s->syncProgress(), 50) << "the server named sketches the device holds";

    ASSERT_EQ(await([&](auto cb) { s->clearGradeData(cb); }), true);
    EXPECT_EQ(sql("SELECT count(*) FROM sketches"), "0");
    recordProgress(s);
    ASSERT_EQ(await([&](auto cb) { s->refreshFromServer(cb); }, 10000), true);
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(std::vector<double>(progress.end() - 2, progress.end()), (std::vector<double>{75, 100}));
    EXPECT_EQ(sql("SELECT lti, sketchdata FROM sketches ORDER BY lti"),
        "QV.PC.L001.P01|lines-1;QV.PC.L001.P02|lines-2");
}

// A device set up again may hold the student's unsent sketches (kept from a
// damaged file): the first-time synchronisation sends them before it asks for
// the server's, so an older copy on the server does not replace the newer one.
TEST_F(GradeDataTest, theFirstTimeSyncSendsQueuedSketchesBeforeFetchingTheServers)
{
    auto s = onlineStoreForAnn();
    ASSERT_EQ(await([&](auto cb) { s->submitSketch(sketchOf("QV.PC.L001.P01", 1741341600000, "older"), cb); }), true);
    ASSERT_EQ(await([&](auto cb) { s->submitSketch(sketchOf("QV.PC.L001.P03", 1741341600000, "lines-3"), cb); }),
        true);
    ASSERT_EQ(await([&](auto cb) { s->saveSketch(sketchOf("QV.PC.L001.P01", 1741341900000, "newer"), true, cb); }),
        true);
    ASSERT_EQ(await([&](auto cb) { s->saveSketch(sketchOf("QV.PC.L001.P02", 1741341700000, "lines-2"), true, cb); }),
        true);

    ASSERT_EQ(await([&](auto cb) { s->refreshFromServer(cb, true); }, 10000), true);
    const std::string all = "QV.PC.L001.P01|newer;QV.PC.L001.P02|lines-2;QV.PC.L001.P03|lines-3";
    EXPECT_EQ(peer().query("SELECT lti, sketchdata FROM sketch ORDER BY lti"), all);
    EXPECT_EQ(sql("SELECT lti, sketchdata FROM sketches ORDER BY lti"), all) << "the device lacked only the third";
    EXPECT_EQ(sql("SELECT count(*) FROM sketchesQ"), "0");
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// The device's copy of the account: the given students, each on its
// enrolment and on the device; they are synchronised in enrolment order.
struct DeviceStudent {
    int id;
    int subId;
    const char* name;
};

struct AllStudentsCase {
    std::vector<DeviceStudent> students;
    bool result;
    std::vector<std::string> started;
    std::string gradeRows;
    int currentSub;
};

class GradeDataAllStudentsTest : public GradeDataTest, public ::testing::WithParamInterface<AllStudentsCase> {
protected:
    // Writes the students into the device's account tables and reads them into the accounts submodel.
    void putOnDevice(const std::vector<DeviceStudent>& students)
    {
        sql("INSERT INTO parent (id, email, firstname, lastname, dev) VALUES (1, 'parent@example.com', 'Pat', "
            "'Doe', 0)");
        for (const auto& s : students) {
            std::string id = std::to_string(s.id);
            sql("INSERT INTO student (id, parent_id, firstname, nickname, lastname, password, sex, dob) VALUES (" +
                id + ", 1, '" + s.name + "', '', 'Doe', '', 2, 0)");
            sql("INSERT INTO subscriptions (id, student_id, app_prefs, app_sync, pp) VALUES (" +
                std::to_string(s.subId) + ", " + id + ", '', '0', 0)");
            sql("INSERT INTO deviceusers VALUES (" + id + ", 1)");
        }
        auto accounts = model->getStudentSubscriptionData();
        ASSERT_TRUE(accounts);
        std::optional<bool> loaded;
        accounts->loadAndNotify([&](bool ok) { loaded = ok; });
        ASSERT_TRUE(settle([&] { return loaded.has_value(); }));
        ASSERT_TRUE(*loaded);
        ASSERT_EQ(accounts->getSubscribedStudentsOnDevice().size(), students.size());
    }
};

// Every student on the device in turn, first-time mode: nothing goes up from
// the queues, each student's grades come down; the first student the server
// refuses ends the run, and the students after it are never started.
TEST_P(GradeDataAllStudentsTest, studentsAreSynchronisedInOrderUntilOneFails)
{
    const AllStudentsCase& c = GetParam();
    auto s = onlineStoreForAnn();
    putOnDevice(c.students);
    // Work of both students reaches the server first; one answer of Ann's stays queued.
    ASSERT_EQ(saveLocal(answerOf("P01", "4", 1, "2025-03-07 10:00:00")), true);
    ASSERT_EQ(saveLocal(AnswerData(12, 202, "QV.PC.L001", "P02", "7", true, 1, "2025-03-07 10:05:00")), true);
    ASSERT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }, 10000), true);
    ASSERT_EQ(saveLocal(answerOf("P02", "5", 1, "2025-03-07 11:00:00")), true);

    std::vector<std::string> started;
    s->addEventListener(std::string(GradeData::EVENT_SYNCING_STUDENT),
        [&](platform::Event&) { started.push_back(s->currentStudentSyncing()); });
    recordProgress(s);

    EXPECT_EQ(await([&](auto cb) { s->syncAllStudentGrades(cb); }, 20000), c.result);
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(sql("SELECT sub_id, student_id FROM lssngrade ORDER BY sub_id"), c.gradeRows);
    ASSERT_TRUE(s->currentSubscription());
    EXPECT_EQ(s->currentSubscription()->id, c.currentSub);
    // Each student completed carries the first-time figures; a refused one stops at its first step.
    std::vector<double> expected;
    for (size_t i = 0; i < c.started.size(); ++i)
        if (c.result || i + 1 < c.started.size())
            expected.insert(expected.end(), {21, 25, 33, 50});
    EXPECT_EQ(progress, expected);
    EXPECT_TRUE(s->lssnGrades().empty()) << "the first-time path reads no grades into memory";
    EXPECT_EQ(queued(), "P02|5|1");
    EXPECT_EQ(peer().query("SELECT count(*) FROM answer"), "2");
}

INSTANTIATE_TEST_SUITE_P(Students, GradeDataAllStudentsTest,
    ::testing::Values(AllStudentsCase{{{11, 201, "Ann"}, {12, 202, "Ben"}}, true, {"Ann", "Ben"}, "201|11;202|12", 202},
        // The server refuses Bea on Ben's enrolment; Cal after her is never synchronised.
        AllStudentsCase{
            {{11, 201, "Ann"}, {14, 202, "Bea"}, {13, 203, "Cal"}}, false, {"Ann", "Bea"}, "201|11", 202}));

// The active lesson: lesson 2, which the sample course follows with Bonus Round 1.
std::shared_ptr<LessonGrade> lessonWithBonus(int round)
{
    auto config = std::make_shared<LessonInfoConfig>();
    config->lnum = 2;
    config->lti = "QV.PC.L002";
    config->thenbonus = round;
    return std::make_shared<LessonGrade>("", "", std::nullopt, nullptr, config);
}

// A Bonus Round result is queued without a time: a later result of the round
// replaces it, no reply keeps it, a refusal keeps it, and an accepted send
// (single or from the batch) removes exactly that row.
TEST_F(GradeDataTest, bonusRoundResultLeavesTheQueueOnlyWhenTheServerTakesIt)
{
    auto s = onlineStoreForAnn();
    std::string bonusRows = "SELECT round, correct FROM bonusround ORDER BY id";

    // Offline: the gateway sends nothing and never answers.
    model->setIsForcedOffline(true);
    s->setActiveLessonGrade(lessonWithBonus(1));
    ASSERT_EQ(await([&](auto cb) { s->submitBonusRoundResults(3, cb); }), true);
    ASSERT_EQ(await([&](auto cb) { s->submitBonusRoundResults(5, cb); }), true);
    EXPECT_EQ(queued(), "B1||5");
    std::optional<bool> single;
    s->submitBonusAnswerOnline([&](bool ok) { single = ok; });
    run(1000);
    EXPECT_FALSE(single.has_value());
    EXPECT_EQ(queued(), "B1||5");

    // Back online the batch sends it as a Bonus Round result, with the round
    // from its name and the count from its try, next to an answer of the same lesson.
    model->setIsForcedOffline(false);
    ASSERT_TRUE(settle([&] { return model->isOnline(); }));
    ASSERT_EQ(saveLocal(answerOf("P01", "15", 1, "2025-03-07 10:00:00", "QV.PC.L001")), true);
    EXPECT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }, 10000), true);
    run(200);
    EXPECT_EQ(queued(), "");
    EXPECT_EQ(peer().query(bonusRows), "1|5");
    // Round 1 follows lesson 1; the server keeps the points of 5 correct answers.
    EXPECT_EQ(peer().query("SELECT bonuspoints FROM grade WHERE sub_id = 201 AND lti = 'QV.PC.L001'"), "1");

    struct Case {
        int round;
        int correct;
        bool reply;
        const char* queueAfter;
        const char* serverRows;
    } cases[] = {
        {1, 4, true, "", "1|5;1|4"},
        // The course has no Bonus Round 7: refused, the row stays for a later batch.
        {7, 2, false, "B7||2", "1|5;1|4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.round);
        s->setActiveLessonGrade(lessonWithBonus(c.round));
        ASSERT_EQ(await([&](auto cb) { s->submitBonusRoundResults(c.correct, cb); }), true);
        EXPECT_EQ(await([&](auto cb) { s->submitBonusAnswerOnline(cb); }), c.reply);
        run(200);
        EXPECT_EQ(queued(), c.queueAfter);
        EXPECT_EQ(peer().query(bonusRows), c.serverRows);
    }
}

ViewsData viewOf(const std::string& type, const std::string& set, const std::string& problem = "")
{
    ViewsData v;
    v.student_id = 11;
    v.sub_id = 201;
    v.type = type;
    v.problem_set = set;
    v.problem = problem;
    v.time_viewed = "2025-03-07 10:00:00";
    return v;
}

// A view leaves its queue after any reply of the server, accepted or
// refused; without a reply it stays for the next batch.
TEST_F(GradeDataTest, viewLeavesTheQueueAfterAnyReplyAndStaysWithoutOne)
{
    auto s = onlineStoreForAnn();
    auto views = [&] { return sql("SELECT type, problem_set, problem FROM views ORDER BY type"); };
    std::string serverViews = "SELECT type, problem_set, problem FROM view ORDER BY id";

    struct Case {
        ViewsData view;
        const char* serverRows;
    } cases[] = {
        {viewOf("lecture", "QV.PC.L001"), "lecture|QV.PC.L001|"},
        {viewOf("hint", "QV.PC.L001", "P01"), "lecture|QV.PC.L001|;hint|QV.PC.L001|P01"},
        // Refused: a test has no lecture. The row goes all the same.
        {viewOf("lecture", "QV.PC.Q01"), "lecture|QV.PC.L001|;hint|QV.PC.L001|P01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view.type + " " + c.view.problem_set);
        ASSERT_EQ(await([&](auto cb) { s->saveViewsDataLocal(c.view, cb); }), true);
        EXPECT_EQ(await([&](auto cb) { s->callUpdateView(c.view, cb); }), true);
        EXPECT_EQ(views(), "");
        EXPECT_EQ(peer().query(serverViews), c.serverRows);
    }

    // Offline: no send, the row stays; a second view of the same kind replaces it.
    model->setIsForcedOffline(true);
    auto solution = viewOf("solution", "QV.PC.L001", "P02");
    ASSERT_EQ(await([&](auto cb) { s->saveViewsDataLocal(solution, cb); }), true);
    solution.time_viewed = "2025-03-07 10:30:00";
    ASSERT_EQ(await([&](auto cb) { s->saveViewsDataLocal(solution, cb); }), true);
    EXPECT_EQ(await([&](auto cb) { s->callUpdateView(solution, cb); }), false);
    EXPECT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }, 1000), false);
    EXPECT_EQ(views(), "solution|QV.PC.L001|P02");

    model->setIsForcedOffline(false);
    ASSERT_TRUE(settle([&] { return model->isOnline(); }));
    EXPECT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }, 10000), true);
    EXPECT_EQ(views(), "");
    EXPECT_EQ(peer().query("SELECT time_viewed FROM view WHERE type = 'solution'"), "2025-03-07 10:30:00");
}

// Views sent while others are on their way, and a batch started before any
// reply: each view reaches the server once, every send answers its own
// caller, and the queue ends empty.
TEST_F(GradeDataTest, viewsSentTogetherAndDuringABatchEachReachTheServerOnce)
{
    auto s = onlineStoreForAnn();
    const auto lecture = viewOf("lecture", "QV.PC.L001");
    const auto hint = viewOf("hint", "QV.PC.L001", "P01");
    ASSERT_EQ(await([&](auto cb) { s->saveViewsDataLocal(lecture, cb); }), true);
    ASSERT_EQ(await([&](auto cb) { s->saveViewsDataLocal(hint, cb); }), true);

    std::optional<bool> sentLecture, sentHint, batch;
    s->callUpdateView(lecture, [&](bool ok) { sentLecture = ok; });
    s->callUpdateView(hint, [&](bool ok) { sentHint = ok; });
    s->uploadAnswersAndViews([&](bool ok) { batch = ok; });
    ASSERT_TRUE(settle([&] { return sentLecture && sentHint && batch; }, 10000))
        << sentLecture.has_value() << sentHint.has_value() << batch.has_value();
    EXPECT_TRUE(*sentLecture);
    EXPECT_TRUE(*sentHint);
    EXPECT_TRUE(*batch);
    EXPECT_EQ(peer().query("SELECT type, problem FROM view ORDER BY id"), "lecture|;hint|P01");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM views"), "0");
}

// Offline every try of a problem waits in the queue: a wrong try, the try
// after it and a give-up, given within one second, are three rows, and all
// three reach the server in order.
TEST_F(GradeDataTest, triesOfOneProblemInTheSameSecondAreEachQueued)
{
    // Every try within one wall-clock second, whenever the test runs.
    qv::testing::FixedWallClock clock(qv::testing::localNoonToday(400));
    auto s = onlineStoreForAnn();
    model->setIsForcedOffline(true);
    auto grade = std::make_shared<Grade>();
    auto lesson =
        std::make_shared<LessonGrade>("", "1@2", std::nullopt, grade, std::make_shared<LessonInfoConfig>(lessonOne()));
    s->setActiveLessonGrade(lesson);
    struct Try {
        const char* prepared;
        const char* status;
        int attempts;
        bool viewed;
    } tries[] = {{"1@2", "I", 1, false}, {"3@-3", "C", 2, false}, {"", "X", 2, true}};
    for (const auto& t : tries) {
        SCOPED_TRACE(t.prepared);
        lesson->preparedUserAnswer = t.prepared;
        ProblemData p;
        p.lti = "QV.PC.L001.P02";
        p.field_attempts = t.attempts;
        p.field_problems = t.status;
        ASSERT_EQ(await([&](auto cb) { s->submitAnswerFromProblemData(p, t.viewed, cb); }), true);
    }
    EXPECT_EQ(queued(), "P02|1@2|1;P02|3@-3|2;P02|#VIEWED_ANSWER#|2");
    EXPECT_EQ(sql("SELECT count(DISTINCT time_answered) FROM answers"), "3");

    model->setIsForcedOffline(false);
    ASSERT_TRUE(settle([&] { return model->isOnline(); }));
    EXPECT_EQ(await([&](auto cb) { s->uploadAnswersAndViews(cb); }, 10000), true);
    EXPECT_EQ(queued(), "");
    EXPECT_EQ(peer().query("SELECT answer, trynumber FROM answer ORDER BY id"), "1@2|1;3@-3|2;#VIEWED_ANSWER#|2");
}

} // namespace
} // namespace qv

// The answer road against the course server on loopback: an answer goes to
// the local queue, then to the server; a refusal, a silent server or a failed
// device write never loses it, and offline it waits for the next upload.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FacadeFixtures.h"
#include "FixedWallClock.h"
#include "SampleServer.h"
#include "SqlRows.h"
#include "controllers/AnswerRoad.h"
#include "controllers/ILessonScreenControl.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/GradeDataRegistration.h"
#include "model/submodels/StudentSubscriptionData.h"

namespace qv {
namespace {

// The lesson screen as the answer road sees it.
struct StandInLesson : ILessonScreenControl {
    std::vector<std::string> calls;
    void stopCurrentSound() override {}
    bool currentProblemIsProof() override { return false; }
    void setPopupAnswer() override {}
    void prepareForSubmit() override { calls.push_back("prepare"); }
    void processSubmitAnswer() override { calls.push_back("process"); }
    void restoreProblem() override { calls.push_back("restore"); }
};

class AnswerRoadTest : public facadetest::ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        GradeData::destroyInstance();
        QVModel::services().grades.fill(GradeDataRegistration::make([] { return GradeData::getInstance(); }));
    }
    void TearDown() override
    {
        road.reset();
        GradeData::destroyInstance();
        ModelFixture::TearDown();
        server.reset();
        if (silent >= 0)
            close(silent);
    }

    void serve(courseserver::ServerOptions options = {})
    {
        server = std::make_unique<testing::SampleServer>("qv-answer-road", std::move(options));
        point(server->url());
        makeModel();
        model->initCommunications();
        ASSERT_TRUE(settle([&] { return model->isOnline(); })) << "the probes did not answer";
        annInLesson();
    }
    void point(const std::string& url)
    {
        ServerSettings::Overrides o;
        o.serverUrl = url;
        o.contentUrl = (server ? server->url() : url) + "/content";
        o.apiKey = courseserver::DEFAULT_API_KEY;
        ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    }
    // A loopback port that takes connections and never answers.
    std::string silentUrl()
    {
        silent = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(listen(silent, 16), 0);
        socklen_t len = sizeof addr;
        getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    }

    // Ann (student 11, enrolment 201) on problem 3 of lesson 1, answer "42" prepared.
    void annInLesson()
    {
        auto sub = std::make_shared<Subscription>();
        sub->id = 201;
        sub->student_id = 11;
        model->getGradeData()->setCurrentSubscription(sub);
        auto student = std::make_shared<StudentSubscription>();
        student->id = 11;
        student->firstname = "Ann";
        student->subscriptionId = 201;
        model->getStudentSubscriptionData()->setLoggedInStudent(student);
        auto config = std::make_shared<LessonInfoConfig>();
        config->lti = "QV.PC.L001";
        config->lnum = 1;
        auto grade = std::make_shared<Grade>();
        grade->createEmptyLessonData();
        lesson = std::make_shared<LessonGrade>("", "42", LessonInfo(1, "lesson", "Lesson 1"), grade, config);
        model->getGradeData()->setActiveLessonGrade(lesson);
        record.lti = "QV.PC.L001.P03";
        record.field_attempts = 1;
        record.field_problems = "C";
        record.setProblemIndex(2);
        road = std::make_unique<AnswerRoad>(screen, *model);
    }
    bool settled() const
    {
        return road->step() != AnswerRoad::Step::SavingLocal && road->step() != AnswerRoad::Step::SendingOnline;
    }
    std::string queued() { return sql("SELECT problem || ':' || answer FROM answers"); }
    std::string onServer() const
    {
        return query("SELECT problem || ':' || answer || ':' || correct FROM answer WHERE sub_id = 201");
    }
    // The server's rows; a statement that fails fails the test.
    std::string query(const std::string& text) const
    {
        return testing::sqlFirstColumn(server->dir() / "server.db", text);
    }

    std::unique_ptr<testing::SampleServer> server;
    int silent = -1;
    StandInLesson screen;
    std::unique_ptr<AnswerRoad> road;
    std::shared_ptr<LessonGrade> lesson;
    ProblemData record;
};

TEST_F(AnswerRoadTest, anAcceptedAnswerReachesTheServerAndLeavesTheQueue)
{
    serve();
    ASSERT_TRUE(road->submit(record));
    EXPECT_FALSE(road->submit(record)) << "one answer in flight";
    ASSERT_TRUE(settle([&] { return settled(); }, 10000));
    EXPECT_EQ(road->step(), AnswerRoad::Step::Accepted);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"prepare", "process"}));
    EXPECT_EQ(onServer(), "P03:42:1");
    EXPECT_TRUE(settle([&] { return queued().empty(); }));
    EXPECT_EQ(lesson->currentUserAnswer, "42");
    EXPECT_EQ(lesson->preparedUserAnswer, "");
}

// The server refuses the answer: it stays queued on the device, the dialog
// asks for another try and the input comes back with the answer in it.
TEST_F(AnswerRoadTest, aRefusedAnswerStaysQueuedAndTheInputComesBack)
{
    qv::testing::FixedWallClock clock(qv::testing::localNoonToday(500));
    courseserver::ServerOptions options;
    options.fail.insert("submit_student_answer");
    serve(options);
    ASSERT_TRUE(road->submit(record));
    ASSERT_TRUE(settle([&] { return settled(); }, 20000));
    EXPECT_EQ(road->step(), AnswerRoad::Step::FailedOnline);
    EXPECT_EQ(road->lastErrorExtra(), "2");
    EXPECT_TRUE(settle([&] { return queued() == "P03:42"; })) << "the refusal does not lose the row";
    EXPECT_EQ(onServer(), "");
    EXPECT_EQ(lesson->preparedUserAnswer, "42");
    road->restoreProblemAfterAnswerError();
    EXPECT_EQ(screen.calls.back(), "restore");
    EXPECT_EQ(road->step(), AnswerRoad::Step::Idle);

    // The student changes her answer and sends the same try again a second
    // later, the server taking answers again: the new row takes the refused
    // one's place, so no later upload sends the refused one.
    clock.set(qv::testing::localNoonToday(1500));
    server = std::make_unique<testing::SampleServer>("qv-answer-road");
    point(server->url());
    lesson->preparedUserAnswer = "43";
    record.field_problems = "I";
    ASSERT_TRUE(road->submit(record));
    ASSERT_TRUE(settle([&] { return settled(); }, 10000));
    EXPECT_EQ(road->step(), AnswerRoad::Step::Accepted);
    EXPECT_EQ(onServer(), "P03:43:0");
    EXPECT_TRUE(settle([&] { return queued().empty(); })) << "still queued: " << queued();
}

// A server that never answers cannot keep the problem locked: the wait is
// bounded and the row stays in the queue for the next upload.
TEST_F(AnswerRoadTest, aSilentServerIsWaitedForOnlyAsLongAsTheBound)
{
    serve();
    point(silentUrl());
    ASSERT_TRUE(road->submit(record));
    ASSERT_TRUE(settle([&] { return road->step() == AnswerRoad::Step::SendingOnline; }));
    // The student waits 15 s for a verdict: the number written here, not the
    // road's own constant, so a longer wait fails.
    EXPECT_FALSE(settle([&] { return settled(); }, 14000));
    ASSERT_TRUE(settle([&] { return settled(); }, 2000)) << "the wait is bounded at 15 s";
    EXPECT_EQ(road->step(), AnswerRoad::Step::FailedOnline);
    EXPECT_EQ(queued(), "P03:42");
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"prepare"}));
    Communications::reset();
}

// The program started again within the second of its last answer: the
// server holds that key for the earlier answer. The new answer is taken at
// the next second, with no dialog for the student.
TEST_F(AnswerRoadTest, anAnswerRightAfterARestartIsTakenThoughTheServerHoldsItsSecond)
{
    qv::testing::FixedWallClock clock(qv::testing::localNoonToday(500));
    serve();
    ASSERT_TRUE(road->submit(record));
    ASSERT_TRUE(settle([&] { return settled(); }, 10000));
    ASSERT_EQ(road->step(), AnswerRoad::Step::Accepted);

    road.reset();
    model.reset();
    GradeData::destroyInstance();
    makeModel();
    model->initCommunications();
    ASSERT_TRUE(settle([&] { return model->isOnline(); }));
    annInLesson();
    lesson->preparedUserAnswer = "41";
    record.field_problems = "I";
    ASSERT_TRUE(road->submit(record));
    ASSERT_TRUE(settle([&] { return settled(); }, 10000));
    EXPECT_EQ(road->step(), AnswerRoad::Step::Accepted) << road->lastErrorExtra();
    EXPECT_EQ(screen.calls.back(), "process");
    EXPECT_EQ(onServer(), "P03:42:1;P03:41:0");
    EXPECT_TRUE(settle([&] { return queued().empty(); })) << queued();
}

TEST_F(AnswerRoadTest, offlineTheAnswerIsShownAndWaitsInTheQueue)
{
    makeOfflineModel();
    annInLesson();
    ASSERT_TRUE(road->submit(record));
    ASSERT_TRUE(settle([&] { return settled(); }));
    EXPECT_EQ(road->step(), AnswerRoad::Step::Accepted);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"prepare", "process"}));
    EXPECT_EQ(queued(), "P03:42");
}

TEST_F(AnswerRoadTest, aFailedDeviceWriteShowsTheLocalCodeAndSendsNothing)
{
    serve();
    model->failLocalSaveConfig = true;
    ASSERT_TRUE(road->submit(record));
    ASSERT_TRUE(settle([&] { return settled(); }));
    EXPECT_EQ(road->step(), AnswerRoad::Step::FailedLocal);
    EXPECT_EQ(road->lastErrorExtra(), "1");
    EXPECT_EQ(onServer(), "");
    EXPECT_EQ(lesson->preparedUserAnswer, "42") << "kept for the next try";
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// A grade that cannot be written is not a silent lock: the answer-save
// dialog comes with its restore.
TEST_F(AnswerRoadTest, aFailedGradeWriteShowsTheDialogAndTheRestore)
{
    makeOfflineModel();
    annInLesson();
    ASSERT_TRUE(road->submit(record));
    ASSERT_TRUE(settle([&] { return settled(); }));
    ASSERT_EQ(road->step(), AnswerRoad::Step::Accepted);

    bool shown = false;
    auto graded = lesson->gradeData->clone();
    road->saveGrade(graded, [&] { shown = true; });
    ASSERT_TRUE(settle([&] { return road->step() != AnswerRoad::Step::SavingGrade; }));
    EXPECT_EQ(road->step(), AnswerRoad::Step::Graded);
    EXPECT_TRUE(shown);

    sql("DROP TABLE lssnGrade");
    shown = false;
    road->saveGrade(graded->clone(), [&] { shown = true; });
    ASSERT_TRUE(settle([&] { return road->step() != AnswerRoad::Step::SavingGrade; }));
    EXPECT_EQ(road->step(), AnswerRoad::Step::FailedLocal);
    EXPECT_EQ(road->lastErrorExtra(), "1");
    EXPECT_FALSE(shown);
    road->restoreProblemAfterAnswerError();
    EXPECT_EQ(screen.calls.back(), "restore");
}

} // namespace
} // namespace qv

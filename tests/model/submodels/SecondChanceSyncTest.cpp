/*
 * Follows one wrongly answered problem from the device to the course server and back while second
 * chances in lessons are switched off. The test stores the preference on the server, submits the
 * answer through the grade store and then refreshes from the server. The order matters, because
 * the setting has to be in force before the answer arrives and the refresh must find a stored
 * grade. At the end the device's copy and the server's own row must both still show the problem as
 * closed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "model/Communications.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/Subscription.h"
#include "FacadeFixtures.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/GradeDataRegistration.h"
#include "platform/codec/Json.h"
#include "utils/QVString.h"

namespace qv {
namespace {

using facadetest::ServerPeer;

// The grade store of Ann (student 11, enrolment 201) against the course
// server, for what a parent's settings do to a synchronised grade.
class SecondChanceSyncTest : public facadetest::ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        GradeData::destroyInstance();
        // Registers the grade store with the model as a factory. The instance was destroyed just
        // before, so the store is built anew for this test.
        QVModel::services().grades.fill(GradeDataRegistration::make([] { return GradeData::getInstance(); }));
    }
    void TearDown() override
    {
        GradeData::destroyInstance();
        ModelFixture::TearDown();
        // The server goes last, after the model that was connected to it has been torn down.
        _peer.reset();
    }

    // Runs a call that takes a callback and waits for its answer. An empty result means that none
    // came within maxMs, which differs from an answer of false.
    std::optional<bool> await(const std::function<void(GradeData::Callback)>& start, int maxMs = 10000)
    {
        std::optional<bool> out;
        start([&out](bool ok) { out = ok; });
        settle([&] { return out.has_value(); }, maxMs);
        return out;
    }

    std::unique_ptr<ServerPeer> _peer;
};

TEST_F(SecondChanceSyncTest, aWrongFirstTryWithoutSecondChancesStaysClosedAfterTheSync)
{
    _peer = std::make_unique<ServerPeer>();
    makeOnlineModel(*_peer);
    auto s = model->getGradeData();
    ASSERT_TRUE(s);
    auto ann = std::make_shared<Subscription>();
    ann->id = 201;
    ann->student_id = 11;
    s->setCurrentSubscription(ann);

    // The parent switches second chances in lessons off.
    std::optional<Json> saved;
    Communications::savePreferences(201, QVString::escape(R"({"secondChanceAssignment":false})"), 1735286400000.0,
        [&](const Json& reply) { saved = reply; });
    ASSERT_TRUE(settle([&] { return saved.has_value(); }, 5000));
    ASSERT_TRUE(saved->value("success", false)) << saved->dump();

    // The device marks the wrong first try of problem 1 as done wrong and sends it.
    auto config = std::make_shared<LessonInfoConfig>();
    config->lnum = 1;
    config->lti = "QV.PC.L001";
    auto grade = std::make_shared<Grade>();
    grade->lnum = 1;
    grade->lti = "QV.PC.L001";
    // Both texts have one character per problem, at matching positions. The fifth character, the
    // first after the blank, belongs to problem 1: one attempt here and an X in the text below.
    grade->attempts = "000 10000";
    grade->problems = "--- X----";
    s->setActiveLessonGrade(std::make_shared<LessonGrade>("", "4", std::nullopt, grade, config));
    ProblemData p;
    p.lti = "QV.PC.L001.P01";
    p.field_attempts = 1;
    p.field_problems = "X";
    // The lti and the two field values repeat what the active grade holds for problem 1, so the
    // server receives the same state that the device shows.
    ASSERT_EQ(await([&](auto cb) { s->submitAnswerFromProblemData(p, false, cb); }), true);

    ASSERT_EQ(await([&](auto cb) { s->refreshFromServer(cb); }), true);
    ASSERT_EQ(s->lssnGrades().size(), 1u);
    EXPECT_EQ(s->lssnGrades()[0]->problems, "--- X----");
    // The X counts as a done problem. A reopened problem would show in the text above or in this
    // count.
    EXPECT_EQ(s->lssnGrades()[0]->probsdone, 1);
    // Reads the server's table directly, since the device's list alone would not show what the
    // server stored.
    EXPECT_EQ(_peer->query("SELECT problems FROM grade WHERE lti = 'QV.PC.L001'"), "--- X----");
}

} // namespace
} // namespace qv

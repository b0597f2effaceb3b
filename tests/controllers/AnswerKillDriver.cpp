// Gives answers through the answer road as fast as it takes them, against a
// course server, on the real clock; tools/answer-kill-run kills it at random
// moments and starts it again on the same storage folder. At its start it
// sends what the queue holds, as the login screen does. Its lines:
//   ready            the queue was sent (or could not be: "ready offline")
//   trying N         answer N is about to be given
//   saved N          answer N is in the device's queue
//   given N          the road took answer N (sent, or queued while offline)
//   failed N WHY     the road showed its answer-save dialog for answer N
//
//   answer_kill_driver STORAGE_DIR SERVER_URL FIRST_N [COUNT [CLOCK_OFFSET_S]]
//
// Answer N is the text N for graded problem 1 + N % 5 of lesson 1, first
// try for even N / 5, second for odd. COUNT (default: without end) answers
// are given; CLOCK_OFFSET_S moves the device's clock (-3600: an hour back).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "constants/Config.h"
#include "controllers/AnswerRoad.h"
#include "controllers/ILessonScreenControl.h"
#include "model/Communications.h"
#include "model/ModelLinks.h"
#include "model/ModelServices.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "model/ServerSettings.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/GradeDataRegistration.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/core/RunLoop.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "utils/TimeStamp.h"

namespace {

// The sample course's development key.
constexpr const char* API_KEY = "6f1c3b2a-8d4e-4f0a-9b7c-2e5d1a3f4c60";

struct NoScreen : qv::ILessonScreenControl {
    void stopCurrentSound() override {}
    bool currentProblemIsProof() override { return false; }
    void setPopupAnswer() override {}
    void prepareForSubmit() override {}
    void processSubmitAnswer() override {}
    void restoreProblem() override {}
};

void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

double realNow()
{
    qv::TimeStamp::fixForTests(std::nullopt);
    return qv::TimeStamp::now();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 6) {
        std::fprintf(stderr, "usage: %s STORAGE_DIR SERVER_URL FIRST_N [COUNT [CLOCK_OFFSET_S]]\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dir = argv[1];
    const std::string url = argv[2];
    long n = std::strtol(argv[3], nullptr, 10);
    const long count = argc > 4 ? std::strtol(argv[4], nullptr, 10) : -1;
    const double offsetMs = argc > 5 ? std::strtod(argv[5], nullptr) * 1000.0 : 0.0;
    auto setClock = [&] {
        if (offsetMs != 0)
            qv::TimeStamp::fixForTests(realNow() + offsetMs);
    };

    using namespace qv;
    fs::create_directories(dir / "package");
    platform::RunLoop loop;
    auto storage = std::make_shared<platform::Storage>(
        platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"});
    platform::Storage::setInstance(storage);
    Config::COURSE_ID = "PC";
    Config::COURSE_NUMBER = 9;
    ServerSettings::Overrides o;
    o.serverUrl = url;
    o.contentUrl = url + "/content";
    o.apiKey = API_KEY;
    if (auto error = ServerSettings::apply(std::nullopt, o)) {
        std::fprintf(stderr, "the server settings were refused: %s\n", error->c_str());
        return 2;
    }
    QVModel::services().fillNoData();
    QVModel::services().grades.fill(GradeDataRegistration::make([] { return GradeData::getInstance(); }));
    // The gateway reaches the model, as the model module has it at start-up.
    Communications::links().fill(ModelLinks::gateway());
    Debug::serverLog().fill(ModelLinks::serverLog());
    setClock();
    auto model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
    model->init();
    if (!loop.runUntil([] { return QVModel::databaseReady(); }, 30000)) {
        std::fprintf(stderr, "the course database did not open\n");
        return 1;
    }
    model->initCommunications();
    loop.runUntil([&] { return model->isOnline(); }, 10000);

    // Ann (student 11, enrolment 201) in lesson 1.
    auto grades = model->getGradeData();
    auto sub = std::make_shared<Subscription>();
    sub->id = 201;
    sub->student_id = 11;
    grades->setCurrentSubscription(sub);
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
    auto lesson = std::make_shared<LessonGrade>("", "", LessonInfo(1, "lesson", "Lesson 1"), grade, config);
    grades->setActiveLessonGrade(lesson);

    std::optional<bool> uploaded;
    grades->uploadAnswersAndViews([&](bool ok) { uploaded = ok; });
    loop.runUntil([&] { return uploaded.has_value(); }, 120000);
    say(uploaded.value_or(false) ? "ready" : "ready offline");

    NoScreen screen;
    AnswerRoad road(screen, *model);
    for (long given = 0; count < 0 || given < count; ++given, ++n) {
        setClock();
        lesson->preparedUserAnswer = std::to_string(n);
        ProblemData record;
        record.lti = "QV.PC.L001.P0" + std::to_string(1 + n % 5);
        record.field_attempts = 1 + static_cast<int>((n / 5) % 2);
        record.field_problems = n % 3 ? "C" : "I";
        record.setProblemIndex(static_cast<int>(3 + n % 5));
        say("trying " + std::to_string(n));
        if (!road.submit(record)) {
            say("failed " + std::to_string(n) + " busy");
            return 1;
        }
        bool saved = false;
        loop.runUntil(
            [&] {
                if (!saved && road.step() != AnswerRoad::Step::SavingLocal) {
                    saved = road.step() != AnswerRoad::Step::FailedLocal;
                    if (saved)
                        say("saved " + std::to_string(n));
                }
                return road.step() != AnswerRoad::Step::SavingLocal &&
                       road.step() != AnswerRoad::Step::SendingOnline;
            },
            60000);
        if (road.step() == AnswerRoad::Step::Accepted) {
            say("given " + std::to_string(n));
        } else {
            say("failed " + std::to_string(n) + " " + road.lastErrorExtra());
            road.restoreProblemAfterAnswerError();
        }
    }
    model.reset();
    loop.pump();
    return 0;
}

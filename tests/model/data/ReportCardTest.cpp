/*
 * Builds report cards from small made-up curricula and checks their entries, labels, locks, the
 * last lesson worked on and the next open lesson. Helpers make the lesson and quiz configurations,
 * and a fake grade source answers the builder's lookups and counts them. A build either finishes
 * inside launch or advances with the frames of a stage that a manually driven run loop ticks. The
 * grade list starts with an empty entry, so curriculum position n sits at grade list index n + 1;
 * many expected numbers below depend on that shift. The logged-in student lives in a singleton,
 * which is destroyed after each fixture test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FixedWallClock.h"
#include "model/ModelServices.h"
#include "model/data/Grade.h"
#include "model/data/IGradeSource.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ReportCard.h"
#include "model/data/ReportCardAsyncData.h"
#include "model/data/ReportCardRegistration.h"
#include "model/data/StudentSubscription.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"

using namespace qv;

namespace {

using ConfigPtr = std::shared_ptr<LessonInfoConfig>;

ConfigPtr lesson(int lnum, int graded = 4)
{
    auto c = std::make_shared<LessonInfoConfig>();
    c->lnum = lnum;
    c->praxprobs = 2;
    c->lssnprobs = graded;
    // Numbers below 10 get an extra zero: 7 gives "QV.PC.L007" and 10 gives "QV.PC.L010".
    c->lti = "QV.PC.L0" + std::string(lnum < 10 ? "0" : "") + std::to_string(lnum);
    return c;
}

ConfigPtr quiz(int qnum)
{
    auto c = std::make_shared<LessonInfoConfig>();
    c->isQuiz = true;
    c->qnum = qnum;
    c->problemcount = 3;
    c->lti = "QV.PC.Q0" + std::to_string(qnum);
    return c;
}

// The grade store's side of the walk: stored grades by key, new empty ones
// for the rest.
class FakeGrades : public IGradeSource {
public:
    std::map<std::string, std::shared_ptr<Grade>> stored;

    // The letter keeps lesson 1 ("L1") and quiz 1 ("Q1") apart, since both kinds count from 1.
    static std::string key(bool isQuiz, int number) { return (isQuiz ? "Q" : "L") + std::to_string(number); }

    // Files a grade under the configuration's key and returns the same object, so a test can
    // compare pointers or read flags later. A second call for the same lesson replaces the first
    // grade.
    std::shared_ptr<Grade> store(const LessonInfoConfig& config, int done, double lastmod, double locallastmod)
    {
        auto g = std::make_shared<Grade>();
        g->copyFieldsFromLessonConfig(config);
        g->createEmptyLessonData(config.praxprobs);
        g->probsdone = done;
        // The marks fit the sizes set by the helpers: two practice and four graded places for a
        // lesson, three places for a quiz. The string stays the same for any count above zero; the
        // count itself is carried by probsdone. With done 0 no marks are written, so the grade
        // still counts as new.
        if (done > 0)
            g->problems = config.isQuiz ? "C--" : "-- C---";
        g->lastmod = lastmod;
        g->locallastmod = locallastmod;
        stored[key(config.isQuiz, config.getLessonOrQuizNumber())] = g;
        return g;
    }

    std::shared_ptr<Grade> getGradeForLessonInfoConfig(const LessonInfoConfig& config) override
    {
        ++asked;
        auto found = stored.find(key(config.isQuiz, config.getLessonOrQuizNumber()));
        if (found != stored.end()) {
            // The flag is worked out again on every lookup and written to the shared stored grade:
            // it is new when neither kind of problem has an attempt.
            found->second->isNewLesson = !found->second->checkAttempts(true) && !found->second->checkAttempts(false);
            return found->second;
        }
        // A grade made here is not put into the store, so two builds over the same curriculum get
        // separate objects for untouched lessons.
        auto g = std::make_shared<Grade>();
        g->copyFieldsFromLessonConfig(config);
        g->createEmptyLessonData(config.praxprobs);
        g->isNewLesson = true;
        return g;
    }

    int asked = 0;
};

std::vector<ConfigPtr> lessons(int count)
{
    std::vector<ConfigPtr> list;
    for (int n = 1; n <= count; ++n)
        list.push_back(lesson(n));
    return list;
}

// Builds with the asynchronous flag off and no stage, so the card is complete on return and may
// outlive the local builder. The account singleton is passed along; whether a student is logged in
// there decides how an online build finds the last lesson.
std::shared_ptr<ReportCard> buildNow(const std::vector<ConfigPtr>& curriculum, std::shared_ptr<IGradeSource> grades,
    bool online = false, ReportCardAsyncData::BookmarkLookup bookmarks = {})
{
    ReportCardAsyncData builder(curriculum, false, false);
    return builder.launch(std::move(grades), StudentSubscriptionData::getInstance(), std::move(bookmarks), nullptr,
        online);
}

class ReportCardTest : public ::testing::Test {
protected:
    // Drops the logged-in student, who would otherwise change how later online builds choose the
    // last lesson.
    void TearDown() override { StudentSubscriptionData::destroyInstance(); }

    std::shared_ptr<FakeGrades> grades = std::make_shared<FakeGrades>();
    // The daily limit counts by the day: a case must not run across midnight.
    qv::testing::FixedWallClock noon;
};

TEST_F(ReportCardTest, synchronousCardHasAnEmptyFirstGradeEntryAndLabels)
{
    std::vector<ConfigPtr> curriculum{lesson(1), lesson(2), quiz(1), lesson(3), quiz(2)};
    std::vector<std::shared_ptr<ReportCard>> calls;
    ReportCardAsyncData builder(curriculum, false, false);
    // The callback runs before launch returns and receives the very card that launch returns.
    auto card = builder.launch(grades, nullptr, {}, nullptr, false, [&](const auto& c) { calls.push_back(c); });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], card);
    EXPECT_TRUE(builder.isDone());

    // Five configurations give five infos but six grade entries, because of the leading entry
    // without grade, configuration or info.
    ASSERT_EQ(card->gradeList().size(), 6u);
    ASSERT_EQ(card->lessonInfoList().size(), 5u);
    EXPECT_FALSE(card->gradeList()[0]->gradeData);
    EXPECT_FALSE(card->gradeList()[0]->lessonConfig);
    EXPECT_FALSE(card->gradeList()[0]->getLessonInfo());
    std::vector<std::string> labels;
    for (const auto& info : card->lessonInfoList())
        labels.push_back(info.label);
    // Lessons and tests are numbered separately, each from its own configuration number, so
    // "Lesson 3" follows "Test 1".
    EXPECT_EQ(labels, (std::vector<std::string>{"Lesson 1", "Lesson 2", "Test 1", "Lesson 3", "Test 2"}));
    EXPECT_EQ(card->lessonInfoList()[2].type, "quiz");
    EXPECT_EQ(card->lessonInfoList()[2].id, 1u);
    EXPECT_EQ(card->lessonInfoList()[3].type, "lesson");
    EXPECT_EQ(card->lessonInfoList()[3].completionState, "NEW");
    // The build also writes the label back to the shared configuration object.
    EXPECT_EQ(curriculum[4]->lessonLabel, "Test 2");
    // Index 3 here is the quiz at curriculum position 2, the same one as info 2 above.
    EXPECT_EQ(card->gradeList()[3]->getLessonInfo()->label, "Test 1");
    EXPECT_EQ(card->gradeList()[3]->lessonConfig, curriculum[2]);
    EXPECT_TRUE(card->gradeList()[3]->gradeData->isNewLesson);

    // These configurations already carry "Test 2" from the first build, yet the second flag yields
    // "Quiz 2": labels are made afresh for each card.
    ReportCardAsyncData math(curriculum, true, false);
    EXPECT_EQ(math.launch(grades, nullptr, {}, nullptr, false)->lessonInfoList()[4].label, "Quiz 2");

    auto empty = buildNow({}, grades);
    EXPECT_EQ(empty->gradeList().size(), 1u);
    EXPECT_TRUE(empty->lessonInfoList().empty());
    EXPECT_NE(empty->toString().find(" grades=1 infos=0 latest-work=0]"), std::string::npos) << empty->toString();
}

TEST_F(ReportCardTest, storedGradesAreSharedWithTheStore)
{
    auto curriculum = lessons(2);
    // One problem done puts a mark into the grade, so the lookup during the build must clear its
    // new flag. Curriculum position 1 comes out at grade index 2.
    auto stored = grades->store(*curriculum[1], 1, 1, 500);
    auto card = buildNow(curriculum, grades);
    EXPECT_EQ(card->gradeList()[2]->gradeData, stored);
    EXPECT_FALSE(stored->isNewLesson);
}

TEST_F(ReportCardTest, asynchronousBuildWalksTwentyEntriesPerFrame)
{
    platform::RunLoop loop{std::make_shared<platform::ManualClock>()};
    auto stage = std::make_shared<platform::Stage>();
    // Ten frames a second make a frame 100 ms long, so the 10 ms steps below cannot skip one.
    loop.setFrameRate(10);
    loop.addFrameListener([&] { stage->tick(); });

    ReportCardAsyncData builder(lessons(45), false, true);
    int calls = 0;
    auto card = builder.launch(grades, nullptr, {}, stage.get(), false, [&](const auto&) { ++calls; });
    // Launch hands out the card before any grade was asked for; the frames fill that same object
    // later.
    EXPECT_EQ(grades->asked, 0);
    EXPECT_TRUE(card->gradeList().empty());
    // 45 entries take frames of 20, 20 and 5. The fourth frame asks for nothing more and delivers
    // the callback, which is why calls turns 1 at index 3.
    const std::vector<int> askedAfterFrame{20, 40, 45, 45};
    for (std::size_t frame = 0; frame < askedAfterFrame.size(); ++frame) {
        const auto frames = loop.frameCount();
        while (loop.frameCount() == frames)
            loop.advance(10);
        EXPECT_EQ(grades->asked, askedAfterFrame[frame]) << "frame " << frame + 1;
        EXPECT_EQ(calls, frame == 3 ? 1 : 0) << "frame " << frame + 1;
    }
    EXPECT_TRUE(builder.isDone());
    EXPECT_EQ(card->gradeList().size(), 46u);
    // The finished builder has taken its listener off the stage, so further frames cannot walk or
    // call back again.
    EXPECT_FALSE(stage->hasEventListener("enterFrame"));
    loop.advance(500);
    EXPECT_EQ(calls, 1);
}

TEST_F(ReportCardTest, disposedOrRelaunchedBuilderNeverCallsBackAgain)
{
    platform::RunLoop loop{std::make_shared<platform::ManualClock>()};
    auto stage = std::make_shared<platform::Stage>();
    loop.setFrameRate(10);
    loop.addFrameListener([&] { stage->tick(); });

    ReportCardAsyncData builder(lessons(30), false, true);
    int calls = 0;
    auto card = builder.launch(grades, nullptr, {}, stage.get(), false, [&](const auto&) { ++calls; });
    // A second launch while the first is running returns the card already in progress. The step of
    // 10 would show which callback had run.
    EXPECT_EQ(builder.launch(grades, nullptr, {}, stage.get(), false, [&](const auto&) { calls += 10; }), card);
    // One frame passes, enough for 20 of the 30 entries. After dispose the count must stay at 20
    // although ten more frames go by, and the builder never reports done.
    loop.advance(100);
    builder.dispose();
    loop.advance(1000);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(builder.isDone());
    EXPECT_EQ(grades->asked, 20);

    ReportCardAsyncData sync(lessons(2), false, false);
    // A finished synchronous builder does not call back for a second launch either, hence 1 and
    // not 2.
    sync.launch(grades, nullptr, {}, nullptr, false, [&](const auto&) { ++calls; });
    sync.launch(grades, nullptr, {}, nullptr, false, [&](const auto&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(ReportCardTest, asynchronousBuildWithoutAStageWalksAtOnce)
{
    ReportCardAsyncData builder(lessons(3), false, true);
    int calls = 0;
    // Without a stage there are no frames to wait for, so the asynchronous flag has no effect and
    // the work ends inside launch.
    auto card = builder.launch(grades, nullptr, {}, nullptr, false, [&](const auto&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(card->gradeList().size(), 4u);
    EXPECT_TRUE(builder.isDone());
}

TEST_F(ReportCardTest, lastLessonWorkedOnByStamps)
{
    struct Stored {
        // Zero-based place in the curriculum, counted like the expected result and thus one below
        // the grade list index.
        int position;
        int done; // of 4
        double lastmod;
        double locallastmod;
    };
    struct Case {
        const char* name;
        bool online;
        std::vector<Stored> grades;
        int expected;
    };
    // The newest stamp among grades with work done decides, the first one winning a tie. If that
    // lesson has all 4 done, the result moves forward past other finished ones: from 4 over 5 to
    // 6. Offline compares locallastmod, online lastmod, so the last two rows give 3 and 1 for the
    // same grades. No student is logged in here, which is why stamps count online too.
    const std::vector<Case> cases = {
        {"nothing done", false, {}, 0},
        {"offline, newest local change not fully done", false, {{2, 1, 1, 900}, {4, 2, 1, 1000}, {6, 3, 1, 800}}, 4},
        {"offline, newest fully done moves on to the next open entry", false,
            {{4, 4, 1, 1000}, {5, 4, 1, 10}, {6, 0, 0, 0}}, 6},
        {"a grade with nothing done never counts", false, {{1, 2, 1, 100}, {3, 0, 1, 5000}}, 1},
        {"equal stamps keep the first", false, {{1, 2, 1, 700}, {3, 2, 1, 700}}, 1},
        {"online reads the server stamp", false, {{1, 2, 900, 100}, {3, 2, 100, 900}}, 3},
        {"online reads the server stamp", true, {{1, 2, 900, 100}, {3, 2, 100, 900}}, 1},
    };
    for (const auto& c : cases) {
        // A new store for each row keeps grades of earlier rows out of the result.
        auto source = std::make_shared<FakeGrades>();
        auto curriculum = lessons(8);
        for (const auto& s : c.grades)
            source->store(*curriculum[static_cast<std::size_t>(s.position)], s.done, s.lastmod, s.locallastmod);
        auto card = buildNow(curriculum, source, c.online);
        EXPECT_EQ(card->lastLessonWorkedOnIndx(), c.expected) << c.name << (c.online ? " online" : "");
    }
}

TEST_F(ReportCardTest, onlineWithAStudentOnlyTheBookmarkCounts)
{
    auto student = std::make_shared<StudentSubscription>();
    student->id = 7;
    StudentSubscriptionData::getInstance()->setLoggedInStudent(student);
    std::vector<ConfigPtr> curriculum{lesson(1), lesson(2), quiz(1), lesson(3), quiz(2)};
    // This grade would win by its stamps at position 1. Online with a student it is ignored, and
    // without a bookmark lookup the result falls back to 0.
    grades->store(*curriculum[1], 2, 5000, 5000);

    EXPECT_EQ(buildNow(curriculum, grades, true)->lastLessonWorkedOnIndx(), 0);
    int askedFor = -1;
    auto lookup = [&](int id) {
        askedFor = id;
        // The pair means quiz number 2, not position 2; that quiz stands at curriculum position 4.
        // The lesson mark further down finds lesson 3 at position 3 in the same way.
        return std::optional<ReportCardAsyncData::Bookmark>({true, 2});
    };
    EXPECT_EQ(buildNow(curriculum, grades, true, lookup)->lastLessonWorkedOnIndx(), 4);
    EXPECT_EQ(askedFor, 7);
    auto lessonMark = [](int) { return std::optional<ReportCardAsyncData::Bookmark>({false, 3}); };
    EXPECT_EQ(buildNow(curriculum, grades, true, lessonMark)->lastLessonWorkedOnIndx(), 3);
    // Offline the stamps decide, the bookmark is not asked.
    askedFor = -1;
    EXPECT_EQ(buildNow(curriculum, grades, false, lookup)->lastLessonWorkedOnIndx(), 1);
    EXPECT_EQ(askedFor, -1);
}

// The limit counts as reached when the amount started today equals the allowed 2. The date must be
// the current day, which the fixture's fixed clock holds still between this call and the lock
// check.
UserPreference preferences(bool completionOrder, bool limitReached)
{
    Json object = Json::object();
    object["completionOrder"] = completionOrder;
    if (limitReached) {
        object["lessonsPerDay"] = 2;
        object["lessonsStarted"] = Json{{"date", UserPreference::today()}, {"amount", 2}};
    }
    return UserPreference(object);
}

// Copies the flags in grade list order, so the first one belongs to the empty leading entry.
std::vector<bool> locks(const ReportCard& card)
{
    std::vector<bool> out;
    for (const auto& entry : card.gradeList())
        out.push_back(entry->locked);
    return out;
}

TEST_F(ReportCardTest, locksByCompletionOrderAndDailyLimit)
{
    auto curriculum = lessons(7);
    // The three stored grades land at grade indexes 2, 4 and 6. The second has the newest local
    // stamp, so position 3 is the last lesson worked on.
    grades->store(*curriculum[1], 2, 1, 100);
    grades->store(*curriculum[3], 2, 1, 900);
    auto worked = grades->store(*curriculum[5], 0, 1, 50); // opened, nothing tried: new, but changed
    auto card = buildNow(curriculum, grades);
    ASSERT_EQ(card->lastLessonWorkedOnIndx(), 3);
    ASSERT_TRUE(worked->isNewLesson);

    struct Case {
        bool order;
        bool limited;
        std::vector<bool> expected;
    };
    // Completion order locks untouched entries after the last worked one, 5 and 7, and leaves the
    // skipped 1 and 3 open. The daily limit locks all four untouched lessons wherever they stand,
    // so adding completion order changes nothing. Entry 6 stays open throughout: it is still new,
    // but its stamps show it was opened.
    for (const auto& c : {Case{false, false, {false, false, false, false, false, false, false, false}},
             Case{true, false, {false, false, false, false, false, true, false, true}},
             Case{false, true, {false, true, false, true, false, true, false, true}},
             Case{true, true, {false, true, false, true, false, true, false, true}}}) {
        ReportCard::PageMap pages;
        card->checkLessonsLock(preferences(c.order, c.limited), &pages);
        EXPECT_EQ(locks(*card), c.expected) << c.order << c.limited;
        // The page map covers the leading entry too, and its keys equal the grade list indexes.
        ASSERT_EQ(pages.size(), 8u);
        EXPECT_EQ(pages[4], card->gradeList()[4]);
    }

    // With no work at all the first lesson stays open as the starting point and the rest are
    // locked. The page map may be left out.
    auto fresh = buildNow(lessons(4), std::make_shared<FakeGrades>());
    fresh->checkLessonsLock(preferences(true, false));
    EXPECT_EQ(locks(*fresh), (std::vector<bool>{false, false, true, true, true}));
}

TEST_F(ReportCardTest, nextLessonSkipsLockedAndCompletedEntries)
{
    auto curriculum = lessons(6);
    auto card = buildNow(curriculum, grades);
    const auto& list = card->gradeList();
    list[3]->locked = true;
    list[4]->gradeData->complete = 1;
    // From entry 2 the search passes the locked 3 and the completed 4 and stops at 5.
    EXPECT_EQ(card->getNextLessonGrade(list[2]), list[5]);
    EXPECT_EQ(card->getNextLessonGrade(list[1]), list[2]);
    EXPECT_EQ(card->getNextLessonGrade(list[6]), nullptr);
    list[6]->locked = true;
    EXPECT_EQ(card->getNextLessonGrade(list[5]), nullptr);
    EXPECT_EQ(card->getNextLessonGrade(nullptr), nullptr);
    // The leading entry has no grade to search from, so the answer is null even though entry 1 is
    // open.
    EXPECT_EQ(card->getNextLessonGrade(list[0]), nullptr);
    auto stranger = std::make_shared<LessonGrade>();
    stranger->gradeData = std::make_shared<Grade>();
    // No entry of this six-lesson card has this lti, so there is no place to continue from.
    stranger->gradeData->lti = "QV.PC.L099";
    EXPECT_EQ(card->getNextLessonGrade(stranger), nullptr);
}

TEST_F(ReportCardTest, registrationFillsTheModelHook)
{
    // A course configuration left in the singleton would add entries to the card and break the
    // count of 1 below.
    CourseConfigData::destroyInstance();
    ModelServices services;
    ReportCardRegistration::Sources sources;
    // The lambda captures the fixture, which outlives the local services object that holds it.
    sources.grades = [this] { return grades; };
    sources.courses = [] { return CourseConfigData::getInstance(); };
    sources.accounts = [] { return StudentSubscriptionData::getInstance(); };
    services.reportCards.fill(ReportCardRegistration::make(std::move(sources)));
    ASSERT_TRUE(services.reportCards.filled());
    auto builder = services.reportCards.get()->makeReportCardBuilder(false, false);
    ASSERT_TRUE(builder);
    bool called = false;
    // This launch takes neither grades nor accounts, as those come from the registered sources.
    // The callback has run by the time it returns.
    auto card = builder->launch(nullptr, false, [&](const auto&) { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(builder->isDone());
    EXPECT_EQ(card->gradeList().size(), 1u); // no course configuration loaded
    CourseConfigData::destroyInstance();
}

} // namespace

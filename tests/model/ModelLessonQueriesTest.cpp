/*
 * Checks what the model answers about the active lesson, the selected grid item, bonus rounds,
 * report cards, lesson counts and developer flags. The model gets much of this from replaceable
 * services, and the fixture fills these with fakes that read their answers from the test object at
 * the time of the call. A test can thus change the lesson or item between two calls without
 * building the model again. Bonus questions and report cards are handed over as numbers behind
 * typed pointers, so that identity and order can be checked without the real classes. The last
 * test takes the fakes away and checks the empty answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "FacadeFixtures.h"
#include "constants/QVEvents.h"
#include "constants/Tracker.h"
#include "model/IReportCardBuilder.h"

using namespace qv;
using namespace qv::facadetest;

namespace {

// The records of the later subsystems are only held by the model: here they
// are numbers behind pointers of those types, never looked into as such.
template <class T>
std::shared_ptr<T> opaque(int value)
{
    // The returned pointer shares ownership of the int but carries its address as a T*. When the
    // last copy goes, the int is deleted as an int, so T needs neither a constructor nor a
    // complete definition.
    auto owner = std::make_shared<int>(value);
    return std::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}
template <class T>
int valueOf(const std::shared_ptr<T>& p)
{
    // Valid only for pointers made by opaque: the cast goes back to the int that really lies at
    // this address. Given a real T it would read foreign memory as a number.
    return *reinterpret_cast<const int*>(p.get());
}

class ModelLessonQueriesTest : public ModelFixture {
protected:
    // The lesson, grid item and content paths the test sets.
    struct Lesson : ILessonServices {
        explicit Lesson(ModelLessonQueriesTest& test) : test(test) {}
        std::optional<LessonInfo> activeLesson() override { return test.lesson; }
        ModelLessonQueriesTest& test;
    };
    struct Navigator : INavigatorServices {
        explicit Navigator(ModelLessonQueriesTest& test) : test(test) {}
        std::optional<GridItem> selectedGridItem() override { return test.item; }
        ModelLessonQueriesTest& test;
    };
    struct Paths : IContentPathServices {
        explicit Paths(ModelLessonQueriesTest& test) : test(test) {}
        std::string practiceSolutionFileName(const std::string& course, bool quiz, int number, int index) override
        {
            // Records the arguments, so that a test can check which course, lesson and index the
            // model worked out. The two methods return different texts to show which of them was
            // chosen.
            test.asked = std::make_tuple(course, quiz, number, index);
            return "practice-solution";
        }
        std::string lessonSolutionFileName(const std::string& course, bool quiz, int number, int index) override
        {
            test.asked = std::make_tuple(course, quiz, number, index);
            return "lesson-solution";
        }
        ModelLessonQueriesTest& test;
    };

    void SetUp() override
    {
        // The base set-up runs first, then the fakes are put in place, so that the model is made
        // with this test's services and not with those of an earlier one.
        ModelFixture::SetUp();
        auto& hooks = QVModel::services();
        hooks.lesson.fill(std::make_shared<Lesson>(*this));
        hooks.navigator.fill(std::make_shared<Navigator>(*this));
        hooks.contentPaths.fill(std::make_shared<Paths>(*this));
        makeOfflineModel();
    }

    // A number of -1 marks an item without one; practice items are told apart by their letter
    // instead.
    static ModelServices::GridItem gridItem(const std::string& type, int number, const std::string& letter = "")
    {
        ModelServices::GridItem g;
        g.type = type;
        g.typenum = number;
        g.practiceLetter = letter;
        return g;
    }

    // Starting values for a test: lesson 12, which is no quiz, and no item selected.
    std::optional<LessonInfo> lesson = LessonInfo(12, "lesson");
    std::optional<ModelServices::GridItem> item;
    std::tuple<std::string, bool, int, int> asked;
};

TEST_F(ModelLessonQueriesTest, prefixesAndFrameLabelsOfTheActiveLesson)
{
    EXPECT_EQ(model->getLessonNum(), 12);
    EXPECT_FALSE(model->isQuizLesson());
    EXPECT_EQ(model->getLessonSpecificPrefix(), "L12_");
    EXPECT_EQ(model->getLectureSpecificPrefix(), "LEC12_");
    // The fake returns this member at each call, so the model sees the quiz at once, and the
    // prefix changes from "L12_" to "Q3_".
    lesson = LessonInfo(3, "quiz");
    EXPECT_TRUE(model->isQuizLesson());
    EXPECT_EQ(model->getLessonSpecificPrefix(), "Q3_");

    // numberOnly wins over withType: practice B with both set gives "B", not "practiceB". A
    // lecture has neither number nor letter, so its label stays "lecture" even when the number
    // alone is asked for.
    struct Case {
        ModelServices::GridItem item;
        bool numberOnly, withType;
        std::string label;
    } cases[] = {
        {gridItem("lecture", -1), false, true, "lecture"},
        {gridItem("lecture", -1), true, false, "lecture"},
        {gridItem("problem", 3), false, true, "problem3"},
        {gridItem("practice", -1, "B"), false, true, "practiceB"},
        {gridItem("practice", -1, "B"), true, true, "B"},
        {gridItem("problem", 3), false, false, "3"},
    };
    for (const auto& c : cases) {
        item = c.item;
        EXPECT_EQ(model->getFrameLabel(c.numberOnly, c.withType), c.label) << c.item.type << c.numberOnly << c.withType;
    }
    // With no item selected the label is empty.
    item.reset();
    EXPECT_EQ(model->getFrameLabel(), "");
}

TEST_F(ModelLessonQueriesTest, theWorkedSolutionOfTheSelectedProblem)
{
    item = gridItem("practice", -1, "C");
    EXPECT_EQ(model->getCurrentSolutionFileName(), "practice-solution");
    // The letter becomes an index counted from zero: A is 0, B is 1, so C gives 2. The course and
    // the lesson number come from the model.
    EXPECT_EQ(asked, std::make_tuple(std::string("PC"), false, 12, 2));
    item = gridItem("problem", 4);
    lesson = LessonInfo(5, "quiz");
    EXPECT_EQ(model->getCurrentSolutionFileName(), "lesson-solution");
    // A problem's number is also turned into an index from zero, so problem 4 asks for 3. The
    // third value is the lesson, 5, and the quiz flag follows the lesson's type.
    EXPECT_EQ(asked, std::make_tuple(std::string("PC"), true, 5, 3));
    item = gridItem("lecture", -1);
    EXPECT_EQ(model->getCurrentSolutionFileName(), "");
}

TEST_F(ModelLessonQueriesTest, bonusRoundQuestionsAreDecodedAndTheirOperatorsTidied)
{
    // Starts at a value that no round here has, so the 4 found later must have come through the
    // service.
    int madeRound = -1;
    struct BonusLesson : Lesson {
        using Lesson::Lesson;
        int bonusRoundNumber() override { return 4; }
        std::vector<std::string> bonusProblemTexts() override
        {
            // The texts arrive URL-encoded, with "+" around the operator. The cases cover a letter
            // as operator, a real plus sign, a sign in UTF-8 bytes, a minus, and a lone "%" that
            // begins no valid escape.
            return {"7+x+8", "1+++2+++3", "9%2B%C3%B7%2B3", "5+-+2", "50%"};
        }
    };
    struct Bonus : IBonusRoundServices {
        explicit Bonus(int& made) : made(made) {}
        std::shared_ptr<BonusQuestions> makeBonusQuestions(int round) override
        {
            made = round;
            return opaque<BonusQuestions>(round);
        }
        int& made;
    };
    // Replaces the fixture's plain lesson fake. The model already exists, so it must look up the
    // service when it needs it.
    QVModel::services().lesson.fill(std::make_shared<BonusLesson>(*this));
    QVModel::services().bonusRound.fill(std::make_shared<Bonus>(madeRound));
    model->createBonusRound();
    EXPECT_EQ(madeRound, 4);
    ASSERT_TRUE(model->getBonusRound());
    EXPECT_EQ(valueOf(model->getBonusRound()), 4);
    // Holding the first round keeps its memory in use. Were it released, the second could get the
    // same address and the comparison below would prove nothing.
    auto previous = model->getBonusRound();
    model->createBonusRound();
    EXPECT_NE(model->getBonusRound(), previous) << "each round starts afresh";
    // "9%2B%C3%B7%2B3" decodes to "9+÷+3" and loses the plus signs around the operator, giving
    // "9÷3". In "1+++2+++3" the first "+++" becomes "+" and the second stays. "50%" passes through
    // unchanged.
    EXPECT_EQ(model->getBonusRoundQuestionData(7),
        (std::vector<std::string>{"7x8", "1+2+++3", "9\u00f73", "5-2", "50%"}));
}

// A builder that finishes at once or, in async mode, when the test calls the stored callbacks. The
// model owns the builders and may destroy them, so what the test needs to see lies in a shared
// Log.
class FakeBuilder : public IReportCardBuilder {
public:
    struct Log {
        int launched = 0;
        int disposed = 0;
        std::vector<Callback> callbacks;
    };
    FakeBuilder(std::shared_ptr<Log> log, bool async) : _log(std::move(log)), _async(async) {}
    std::shared_ptr<ReportCard> launch(platform::Stage*, bool, Callback callback) override
    {
        // The count runs across all builders that share the log, so a card's number tells which
        // launch made it: 1 for the first.
        auto card = opaque<ReportCard>(++_log->launched);
        // The stored callback captures the shared flag and not the builder itself, so it can still
        // be called, and stays silent after dispose, when the builder no longer exists.
        if (_async)
            _log->callbacks.push_back([disposed = _disposed, callback](const std::shared_ptr<ReportCard>& c) {
                if (!*disposed)
                    callback(c);
            });
        else
            callback(card);
        return card;
    }
    // An async builder never reports itself done, so to the model its build is still running when
    // the next card is asked for.
    bool isDone() const override { return !_async; }
    void dispose() override
    {
        *_disposed = true;
        ++_log->disposed;
    }

private:
    std::shared_ptr<Log> _log;
    bool _async;
    std::shared_ptr<bool> _disposed = std::make_shared<bool>(false);
};

TEST_F(ModelLessonQueriesTest, aNewReportCardStopsTheBuildStillRunning)
{
    // A null card is the answer while no service can make a builder; the empty callback is not
    // needed for it.
    EXPECT_EQ(model->getReportCard(false, nullptr, {}), nullptr) << "nothing builds cards yet";
    auto log = std::make_shared<FakeBuilder::Log>();
    struct Cards : IReportCardServices {
        explicit Cards(std::shared_ptr<FakeBuilder::Log> log) : log(std::move(log)) {}
        std::unique_ptr<IReportCardBuilder> makeReportCardBuilder(bool async, bool mathProduct) override
        {
            EXPECT_FALSE(mathProduct);
            return std::make_unique<FakeBuilder>(log, async);
        }
        std::shared_ptr<FakeBuilder::Log> log;
    };
    QVModel::services().reportCards.fill(std::make_shared<Cards>(log));
    std::vector<int> heard;
    auto hear = [&](const std::shared_ptr<ReportCard>& c) { heard.push_back(valueOf(c)); };
    auto first = model->getReportCard(true, nullptr, hear);
    auto second = model->getReportCard(true, nullptr, hear);
    EXPECT_EQ(log->disposed, 1) << "the first build was stopped";
    EXPECT_EQ(model->getLatestReportCard(), second);
    EXPECT_NE(first, second);
    // Both callbacks get the second card. The first belongs to the stopped build and swallows it,
    // so 2 is heard once.
    for (auto& cb : log->callbacks)
        cb(second);
    EXPECT_EQ(heard, std::vector<int>{2});

    auto sync = model->getReportCard(false, nullptr, hear);
    EXPECT_EQ(heard, (std::vector<int>{2, 3}));
    EXPECT_EQ(model->getLatestReportCard(), sync);
    // The count adds up as one for the first build, one for the second, stopped by the synchronous
    // request, and one for the synchronous builder after it finished.
    EXPECT_EQ(log->disposed, 3) << "the running one and the finished synchronous one";
    model->resetLatestReportCard();
    EXPECT_EQ(model->getLatestReportCard(), nullptr);
}

TEST_F(ModelLessonQueriesTest, lessonCountsComeFromTheCourseTables)
{
    std::optional<bool> rebuilt;
    // The course tables must exist before rows can be inserted, so the test waits for the rebuild
    // to answer.
    model->rebuildConfigTables([&](bool ok) { rebuilt = ok; });
    ASSERT_TRUE(settle([&] { return rebuilt.has_value(); }));
    sql("INSERT INTO praxprob (lnum, pnum, type, hint, lti) VALUES (2, 1, 1, 'H', 'a'), (2, 2, 1, '', 'b')");
    sql("INSERT INTO lssnprob (lnum, pnum, type, hint, lti) VALUES (2, 1, 1, '', 'c')");
    std::optional<std::vector<platform::SqlResult>> results;
    model->getLessonCounts(LessonInfo(2, "lesson"), [&](const std::vector<platform::SqlResult>& r) { results = r; });
    ASSERT_TRUE(settle([&] { return results.has_value(); }));
    // The size counts the results of the batch, not rows: three rows were inserted, and five
    // results come back. A quiz is asked with a shorter batch of two.
    EXPECT_EQ(results->size(), 5u);
    model->getLessonCounts(LessonInfo(1, "quiz"), [&](const std::vector<platform::SqlResult>& r) { results = r; });
    results.reset();
    ASSERT_TRUE(settle([&] { return results.has_value(); }));
    EXPECT_EQ(results->size(), 2u);
    // A failed batch still answers, with no results.
    sql("DROP TABLE quizprob");
    // Clears the last answer; otherwise settle would be satisfied by it before the new one
    // arrives.
    results.reset();
    model->getLessonCounts(LessonInfo(1, "quiz"), [&](const std::vector<platform::SqlResult>& r) { results = r; });
    ASSERT_TRUE(settle([&] { return results.has_value(); }));
    EXPECT_TRUE(results->empty());
}

TEST_F(ModelLessonQueriesTest, theDeveloperFlagsNotifyOnlyOnRealChanges)
{
    EventLog events(*model, {QVEvents::EVENT_MODEL_SHOW_DEBUG_UPDATED, QVModel::EVENT_PROPERTY_CHANGE});
    std::vector<std::string> changed;
    // The property event carries the changed property's name as its value, so the list shows which
    // setters really announced something, and in what order.
    model->addEventListener(std::string(QVModel::EVENT_PROPERTY_CHANGE), [&](platform::Event& e) {
        if (auto* v = dynamic_cast<platform::ValueEvent*>(&e); v && v->valueAs<std::string>())
            changed.push_back(*v->valueAs<std::string>());
    });
    model->setShowDebugButton(true);
    model->setShowDebugButton(true);
    model->setUseLogging(true);
    model->setUseLogging(true);
    // The flag is already false at the start, so this call is silent and the next one makes the
    // single announcement.
    model->setDebugCanUnAnswer(false);
    model->setDebugCanUnAnswer(true);
    EXPECT_EQ(events.count(QVEvents::EVENT_MODEL_SHOW_DEBUG_UPDATED), 1);
    EXPECT_EQ(changed, (std::vector<std::string>{"showDebugButton", "useLogging", "debugCanUnAnswer"}));

    EXPECT_TRUE(model->useS3()) << "follows the developer button";
    // A configured "false" overrules the developer button, which is still on, while "true" turns
    // S3 on even with the button off.
    Config::USE_S3_CONFIG = "false";
    EXPECT_FALSE(model->useS3());
    Config::USE_S3_CONFIG = "true";
    model->setShowDebugButton(false);
    EXPECT_TRUE(model->useS3());
    EXPECT_TRUE(model->isPrintingSupported());
    EXPECT_FALSE(model->isAndroidDesktop());

    QVModel::setTrackerVisitDeviceStudents(true);
    EXPECT_TRUE(QVModel::getTrackerVisitDeviceStudents());
    // These flags are static and not part of the model object, so they are set back here and
    // below.
    QVModel::setTrackerVisitDeviceStudents(false);
    QVModel::setTrackerShowHintAnim(true);
    EXPECT_TRUE(Tracker::showHintAnim);
    QVModel::setTrackerShowHintAnim(false);
}

TEST_F(ModelLessonQueriesTest, withoutTheLaterSubsystemsTheQueriesAnswerNothing)
{
    // Replaces the fakes from SetUp, so the lesson and item members are no longer reached. Each
    // query then has to give its neutral answer: -1, false, an empty text, nullopt or null.
    QVModel::services().fillNoData();
    EXPECT_EQ(model->getLessonIndex(), -1);
    EXPECT_FALSE(model->isQuizLesson());
    EXPECT_EQ(model->getFrameLabel(), "");
    EXPECT_EQ(model->getCurrentSolutionFileName(), "");
    EXPECT_TRUE(model->getBonusRoundQuestionData().empty());
    model->createBonusRound();
    EXPECT_EQ(model->getBonusRound(), nullptr);
    EXPECT_EQ(model->createProblemClass("TXT_NINPUT"), std::nullopt);
    EXPECT_EQ(model->getCourseConfigData(), nullptr);
    EXPECT_EQ(model->getAssetDownloadingData(), nullptr);
    // The subscription data is given to the model's constructor and does not come from a service,
    // so it is there all the same.
    EXPECT_NE(model->getStudentSubscriptionData(), nullptr);
}

} // namespace

// The roads the controller builds reach each other through its road context:
// a double put there takes what one road asks of another, and the roads go
// with the controller that built them.

#include "ControllerKit.h"
#include "constants/QVEvents.h"
#include "controllers/GradebookRoad.h"
#include "controllers/ILessonClosing.h"
#include "controllers/LessonNavigationRoad.h"
#include "controllers/RoadContext.h"
#include "model/ModelServices.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/submodels/GradeData.h"
#include "model/QVModel.h"
#include "testing/Debug.h"

namespace qv {
namespace {

using controllertest::AppFixture;

// Notes each close it is asked for and answers at once.
struct ClosingDouble : ILessonClosing {
    std::vector<bool> syncs;
    void closeLesson(std::function<void(bool)> afterSync, bool sync) override
    {
        syncs.push_back(sync);
        if (afterSync)
            afterSync(true);
    }
};

size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

class RoadContextTest : public AppFixture {};

// The lesson-complete Close is the lesson road's; the closing itself is the
// navigation road's, reached through the context and so replaced there.
TEST_F(RoadContextTest, theLessonsCloseGoesToTheClosingInTheContext)
{
    startApp();
    ASSERT_FALSE(HasFatalFailure());
    auto& links = controller()->roads().links();
    ILessonClosing* built = links.lessonClosing;
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built, controller()->road<LessonNavigationRoad>());

    ClosingDouble closing;
    links.lessonClosing = &closing;
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_COMPLETE_CLOSE));
    EXPECT_EQ(closing.syncs, std::vector<bool>{true});

    // No closing linked: the close is logged once as a wiring fault, nothing more.
    links.lessonClosing = nullptr;
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_COMPLETE_CLOSE));
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_COMPLETE_CLOSE));
    EXPECT_EQ(occurrences(Debug::getBuffer(), "programming error: no road answers lessonClosing closeLesson"), 1u);
    EXPECT_EQ(closing.syncs.size(), 1u);
    links.lessonClosing = built;
}

// A road holds the context of the controller that built it: the controller
// builds every road once and they go with it.
TEST_F(RoadContextTest, theRoadsTheControllerBuiltGoWithIt)
{
    std::weak_ptr<LessonNavigationRoad> navigation;
    std::weak_ptr<GradebookRoad> gradebook;
    roadFactory.replace<LessonNavigationRoad>([&](RoadContext& roads) {
        auto made = std::make_shared<LessonNavigationRoad>(roads);
        navigation = made;
        return made;
    });
    roadFactory.replace<GradebookRoad>([&](RoadContext& roads) {
        auto made = std::make_shared<GradebookRoad>(roads);
        gradebook = made;
        return made;
    });
    startApp();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(controller()->road<LessonNavigationRoad>(), navigation.lock().get());
    EXPECT_EQ(controller()->road<GradebookRoad>(), gradebook.lock().get());
    EXPECT_EQ(controller()->roads().links().parentGradebook, gradebook.lock().get());
    settle([] { return QVModel::databaseReady(); });
    // The model's questions on the open lesson are answered through the
    // controller's context...
    auto grades = app->model() ? app->model()->getGradeData() : nullptr;
    ASSERT_NE(grades, nullptr);
    auto lesson = std::make_shared<LessonGrade>();
    lesson->lessonConfig = std::make_shared<LessonInfoConfig>();
    lesson->lessonConfig->lti = "QV.PC.L012";
    lesson->lessonConfig->thenbonus = 2;
    grades->setActiveLessonGrade(lesson);
    auto& services = QVModel::services();
    ASSERT_NE(services.lesson.peek(), nullptr);
    ASSERT_NE(services.navigator.peek(), nullptr);
    EXPECT_EQ(services.lesson.peek()->activeGradeLti(), std::optional<std::string>("QV.PC.L012"));
    EXPECT_EQ(services.lesson.peek()->bonusRoundNumber(), 2);
    app.reset();
    EXPECT_TRUE(navigation.expired());
    EXPECT_TRUE(gradebook.expired());
    // ...and give the neutral answers once it has gone, never those of a
    // context that is gone, though the grade store still holds the lesson.
    grades->setActiveLessonGrade(lesson);
    ASSERT_NE(services.lesson.peek(), nullptr);
    ASSERT_NE(services.navigator.peek(), nullptr);
    EXPECT_EQ(services.lesson.peek()->activeGradeLti(), std::nullopt);
    EXPECT_FALSE(services.lesson.peek()->activeLesson().has_value());
    EXPECT_EQ(services.lesson.peek()->bonusRoundNumber(), 0);
    EXPECT_FALSE(services.navigator.peek()->selectedGridItem().has_value());
    EXPECT_EQ(services.navigator.peek()->shownProblemLti(), std::nullopt);
}

} // namespace
} // namespace qv

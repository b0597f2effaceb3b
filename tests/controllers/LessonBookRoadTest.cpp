// The lesson book's road with the whole application: the pushed book page
// builds its panel through the controller, fills it from the report card and
// greys out on a confirm that the opening decision refuses.

#include "ControllerKit.h"
#include "platform/display/PixelBuffer.h"
#include "platform/shell/HeadlessHost.h"
#include "popups/Alert.h"
#include "constants/QVEvents.h"
#include "components/PageHeader/StudentPageHeader.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "views/screens/lessonSelector/LessonSelectView.h"
#include "views/screens/lessonSelector/LessonSelectorScreen.h"
#include "views/screens/lessonSelector/LessonsSelector.h"
#include "testing/LayoutCheck.h"

namespace qv {
namespace {

class LessonBookRoadTest : public controllertest::AppFixture {
protected:
    void annLoggedIn()
    {
        auto student = std::make_shared<StudentSubscription>();
        student->id = 11;
        student->firstname = "Ann";
        student->subscriptionId = 201;
        model()->getStudentSubscriptionData()->setLoggedInStudent(student);
        auto sub = std::make_shared<Subscription>();
        sub->id = 201;
        sub->student_id = 11;
        model()->getGradeData()->setCurrentSubscription(sub);
    }
};

TEST_F(LessonBookRoadTest, pushedBookIsBuiltAndFilledThroughTheController)
{
    ASSERT_EQ(qv::testing::loadPackageClips("lessonbook.json"), "");
    startApp();
    annLoggedIn();
    auto page = view()->addView<LessonSelectView>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(settle([&] {
        auto screen = page->getScreenLessonSelector();
        return screen && screen->book() && screen->book()->hasData();
    })) << (page->holder() ? "holder " : "no holder ") << (page->getScreenLessonSelector() ? "screen " : "no screen ")
        << (page->getScreenLessonSelector() && page->getScreenLessonSelector()->book() ? "book" : "no book") << "\n"
        << Debug::getBuffer().substr(0, 3000);
    auto screen = page->getScreenLessonSelector();
    EXPECT_EQ(screen->title(), "Ann's " + Config::PRODUCT_NAME);
    EXPECT_EQ(screen->holder(), page->holder());
    EXPECT_GE(screen->book()->page(), 0);

    // Back pops the book and disposes of it.
    int backs = 0;
    view()->addEventListener(std::string(QVEvents::EVENT_VIEW_BACK), [&](platform::Event&) { ++backs; });
    settle([] { return false; }, 1200);
    tap(*screen->header()->getLeftButton());
    EXPECT_EQ(backs, 1);
    settle([&] { return view()->activeViewAs<LessonSelectView>() == nullptr; }, 3000);
    EXPECT_EQ(view()->activeViewAs<LessonSelectView>(), nullptr);
}

// The end of a lesson asks what comes next; without a later open lesson the
// next-lesson choice is not offered, and the cross sends the student back to
// a book that reopens at the last lesson worked on. With QV_SCREENSHOT_DIR
// set the alert is drawn there (docs/lesson-complete.png).
TEST_F(LessonBookRoadTest, lessonEndOffersTheChoicesThatApply)
{
    startApp();
    annLoggedIn();
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE));
    ASSERT_TRUE(settle([&] { return dynamic_cast<Alert*>(popups()->alertPopup()) != nullptr; }));
    auto* alert = dynamic_cast<Alert*>(popups()->alertPopup());
    ASSERT_TRUE(alert->info().radioButtons);
    std::vector<std::string> labels;
    for (const auto& option : *alert->info().radioButtons)
        labels.push_back(option.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Check your gradebook", "Log out for the day"}));

    platform::HeadlessHost host(*shell);
    host.runFrames(30);
    EXPECT_EQ(qv::testing::LayoutCheck::problems(shell->stage()), "") << "lesson-complete.png";
    auto pixels = host.renderStage();
    ASSERT_NE(pixels, nullptr);
    if (const char* out = std::getenv("QV_SCREENSHOT_DIR")) {
        std::string error;
        EXPECT_TRUE(pixels->writePng(std::string(out) + "/lesson-complete.png", &error)) << error;
    }
}

} // namespace
} // namespace qv

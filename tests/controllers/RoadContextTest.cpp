// The roads the controller builds reach each other through its road context:
// a double put there takes what one road asks of another, and the roads go
// with the controller that built them.

#include <typeinfo>

#include "ControllerKit.h"
#include "constants/QVEvents.h"
#include "controllers/ControllerRoads.h"
#include "controllers/ILessonClosing.h"
#include "controllers/RoadContext.h"
#include "model/ModelServices.h"
#include "model/QVModel.h"
#include "testing/Debug.h"

namespace qv {
namespace {

using controllertest::AppFixture;
using Road = ControllerRoads::Road;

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
    EXPECT_EQ(dynamic_cast<IControllerRoad*>(built), ControllerRoads::road(Road::LessonNavigation).peek());

    ClosingDouble closing;
    links.lessonClosing = &closing;
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_COMPLETE_CLOSE));
    EXPECT_EQ(closing.syncs, std::vector<bool>{true});

    // No closing linked: the close is logged once as not built, nothing more.
    links.lessonClosing = nullptr;
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_COMPLETE_CLOSE));
    view()->dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_COMPLETE_CLOSE));
    EXPECT_EQ(occurrences(Debug::getBuffer(), "not built yet: controller.lesson closeLesson"), 1u);
    EXPECT_EQ(closing.syncs.size(), 1u);
    links.lessonClosing = built;
}

// A road holds the controller that built it: left in its seam after the
// controller went, the next event would reach a controller that is gone.
TEST_F(RoadContextTest, theRoadsTheControllerBuiltLeaveTheirSeamsWithIt)
{
    startApp();
    ASSERT_FALSE(HasFatalFailure());
    // Every road: the controller builds them all.
    std::vector<Road> owned;
    for (int i = 0; i < ControllerRoads::ROAD_COUNT; ++i)
        owned.push_back(static_cast<Road>(i));
    for (Road road : owned) {
        EXPECT_TRUE(ControllerRoads::built(road)) << ControllerRoads::roadName(road);
    }
    settle([] { return QVModel::databaseReady(); });
    // The model's questions on the open lesson and the navigator's selection
    // are answered through the controller's context...
    auto& services = QVModel::services();
    ASSERT_NE(services.lesson.peek(), nullptr);
    ASSERT_NE(services.navigator.peek(), nullptr);
    {
        ILessonServices& lesson = *services.lesson.peek();
        INavigatorServices& navigator = *services.navigator.peek();
        EXPECT_NE(typeid(lesson), typeid(ILessonServices));
        EXPECT_NE(typeid(navigator), typeid(INavigatorServices));
    }
    app.reset();
    for (Road road : owned) {
        EXPECT_EQ(ControllerRoads::road(road).peek(), nullptr) << ControllerRoads::roadName(road);
    }
    EXPECT_EQ(ControllerRoads::downloads().peek(), nullptr);
    EXPECT_EQ(ControllerRoads::setupWizard().peek(), nullptr);
    // ...and go back to the neutral answers with it, not to a context that is gone.
    ASSERT_NE(services.lesson.peek(), nullptr);
    ASSERT_NE(services.navigator.peek(), nullptr);
    ILessonServices& lesson = *services.lesson.peek();
    INavigatorServices& navigator = *services.navigator.peek();
    EXPECT_EQ(typeid(lesson), typeid(ILessonServices));
    EXPECT_EQ(typeid(navigator), typeid(INavigatorServices));
}

} // namespace
} // namespace qv

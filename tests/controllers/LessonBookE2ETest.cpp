// The lesson book in the program fetches the lesson priorities (they carry
// each student's bookmark) before it fills, and fills anyway when the server
// never answers them.

#include "LessonRoadKit.h"
#include "controllers/DownloadControllerRoad.h"

namespace qv {
namespace {

using namespace lessonroadtest;

class LessonBookE2E : public LessonRoadE2E {
protected:
    bool bookFilled() const
    {
        auto page = view()->activeViewAs<LessonSelectView>();
        auto screen = page ? page->getScreenLessonSelector() : nullptr;
        return screen && screen->book() && screen->book()->hasData();
    }
    void tapLessons()
    {
        auto home = view()->getMainMenuView();
        ASSERT_NE(home, nullptr);
        tap(*home->getScreenMainMenu()->part("btnLesson"));
        pass(StudentHomeRoad::OPEN_DELAY_MS + 100);
        ASSERT_TRUE(settle([&] { return view()->activeViewAs<LessonSelectView>() != nullptr; }, 10000, 10));
    }
};

TEST_F(LessonBookE2E, theBookAsksForTheLessonPrioritiesAndFillsOnTheirAnswer)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    const int before = server->served("check_lesson_priority");
    ASSERT_NO_FATAL_FAILURE(tapLessons());
    ASSERT_TRUE(settle([&] { return bookFilled(); }, 30000, 10)) << tail();
    EXPECT_GE(server->served("check_lesson_priority"), before + 1) << "the book's request reached the server";
    EXPECT_EQ(Debug::getBuffer().find("not built yet: controller.lessonDownloads"), std::string::npos);
    // A second later the background order is asked for again, by the download controller.
    pass(1500);
    // The background chain may ask again on its own; the controller's ask is the one that must be there.
    EXPECT_GE(server->served("check_lesson_priority"), before + 2) << "the download controller's request";
    EXPECT_EQ(Debug::getBuffer().find("not built yet: controller.lessonDownloads"), std::string::npos);
}

class LessonBookSilentPrioritiesE2E : public LessonBookE2E {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions options;
        options.drop.insert("check_lesson_priority");
        return options;
    }
};

TEST_F(LessonBookSilentPrioritiesE2E, aSilentServerHoldsTheBookOnlyForTheBound)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(tapLessons());
    // The grades come; the priorities never do.
    pass(DownloadControllerRoad::PRIORITIES_WAIT_MS - 3000);
    EXPECT_FALSE(bookFilled()) << "waiting for the priorities";
    ASSERT_TRUE(settle([&] { return bookFilled(); }, 10000, 10)) << tail();
    // The held requests end with the server, while the program still runs.
    server.reset();
    settle([] { return false; }, 5000, 10);
}

} // namespace
} // namespace qv

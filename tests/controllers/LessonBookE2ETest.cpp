// The lesson book in the program fetches the lesson priorities (they carry
// each student's bookmark) before it fills, and fills anyway when the server
// never answers them.

#include <map>

#include "LessonRoadKit.h"
#include "components/OnlineIndicator.h"
#include "controllers/IDownloadController.h"
#include "controllers/DownloadControllerRoad.h"
#include "controllers/LessonSelectionRoad.h"
#include "downloading/DownloadController.h"
#include "downloading/PriorityDownloadController.h"
#include "model/OnlineWatcher.h"
#include "views/screens/lessonSelector/LessonSelectorScreen.h"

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
    // The background chain asks for the priorities on its own, at its lesson
    // step and once the changed lesson files are checked: those asks come
    // first, and the chain rests, before the book's asks are counted.
    void waitForTheChainToRest()
    {
        auto* downloads = controller()->roads().links().downloads;
        DownloadController* dc = downloads ? downloads->controller() : nullptr;
        ASSERT_NE(dc, nullptr);
        ASSERT_TRUE(settle(
            [&] {
                return dc->chainStep() == 7 && !dc->queues().downloadQueue() &&
                       Communications::requestsInFlight() == 0;
            },
            300000, 10))
            << "chain step " << dc->chainStep() << "\n" << tail();
        pass(PriorityDownloadController::NEXT_LESSON_DELAY_MS + 500);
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
    ASSERT_NO_FATAL_FAILURE(waitForTheChainToRest());
    const int before = server->served("check_lesson_priority");
    ASSERT_NO_FATAL_FAILURE(tapLessons());
    ASSERT_TRUE(settle([&] { return bookFilled(); }, 30000, 10)) << tail();
    auto book = view()->activeViewAs<LessonSelectView>()->getScreenLessonSelector();
    auto header = std::dynamic_pointer_cast<PageHeaderUI>(book->headerMC);
    ASSERT_TRUE(header && header->indicator());
    EXPECT_EQ(OnlineWatcher::getInstance().indicatorOf(*header), header->indicator())
        << "the book's header mark switches with the connection";
    // The book asks as it shows and again once the grades are refreshed, each
    // fill after the answer; a second after each fill the download controller
    // asks for the background order again. Nothing else asks meanwhile.
    auto asks = [&] { return server->served("check_lesson_priority") - before; };
    settle([&] { return asks() >= 4; }, 30000, 10);
    pass(LessonSelectionRoad::REPORT_PRIORITIES_DELAY_MS + 1000);
    EXPECT_EQ(asks(), 4) << "two of the book's and two of the download controller's";
    EXPECT_EQ(Debug::getBuffer().find("no road answers lessonDownloads"), std::string::npos);
}

// Lesson 1 came down before the start as the lesson's own download leaves it:
// its files and their records agree, so neither the background chain nor
// the book's tap fetches any of them again.
TEST_F(LessonBookE2E, aLessonDownloadedBeforeTheStartIsNotFetchedAgain)
{
    const fs::path folder = dir / "storage" / "lesson001";
    auto stamps = [&] {
        std::map<std::string, fs::file_time_type> out;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                out[entry.path().string()] = entry.last_write_time();
        return out;
    };
    ASSERT_TRUE(fs::exists(folder / "QV.PC.L001.swf"));
    const auto before = stamps();
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(waitForTheChainToRest());
    ASSERT_NO_FATAL_FAILURE(openLessonOneFromTheBook());
    EXPECT_EQ(stamps(), before) << "no file of lesson 1 was written again";
    EXPECT_EQ(rows(dir / "storage" / "downloads.db", "SELECT downloaded FROM lesson WHERE lti = 'QV.PC.L001'"), "1");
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

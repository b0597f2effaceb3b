#include <gtest/gtest.h>

#include <algorithm>

#include "GradebookKit.h"
#include "components/dynamicButton/UIbutton.h"
#include "controllers/RewardsRoad.h"
#include "components/TabControls.h"
#include "components/movieplayer/CourseCongratsPlayer.h"
#include "model/data/StickerConfig.h"
#include "model/data/Subscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/movie/MovieLoader.h"
#include "views/screens/LoginView.h"
#include "views/StickersView.h"
#include "views/WallpaperView.h"
#include "views/screens/StickerMainMenu.h"
#include "views/screens/WallpaperMainMenu.h"
#include "views/screens/components/stickerBook/StickerThumb.h"
#include "views/screens/components/stickerBook/StickersBook.h"
#include "views/screens/components/stickerBook/StickersGrid.h"
#include "views/screens/components/stickerBook/WallpapersGrid.h"
#include "views/screens/components/wallpaperChooser/WallpaperBook.h"
#include "views/screens/components/wallpaperChooser/WallpaperPreview.h"
#include "wallpaper/WPController.h"

namespace qv {
namespace {

using gradebooktest::GradebookE2E;

// Sample-course ids: the stickers her start share unlocks (Gold star, Big
// smile), the one lesson 1 adds (Sunflower), the buddy it adds.
constexpr int GOLD_STAR = 1;
constexpr int BIG_SMILE = 2;
constexpr int SUNFLOWER = 6;
constexpr int OCEAN = 2;

class RewardsE2E : public GradebookE2E {
protected:
    UserPreference annsPreferences() const
    {
        return model()->getStudentSubscriptionData()->getLoggedInStudentPreferences();
    }
    std::shared_ptr<Subscription> annsEnrolment() const
    {
        return model()->getStudentSubscriptionData()->getSubscriptionByStudentID(11);
    }
    // The server's copy of Ann's preferences.
    std::string onServerPrefs() const
    {
        return lessonroadtest::rows(server->dir() / "server.db", "SELECT app_prefs FROM subscription WHERE id = 201");
    }
    void openFromHome(const char* tile)
    {
        auto home = view()->getMainMenuView();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(settle([&] { return model()->allStickersAvailable && model()->allWallPapersAvailable; }, 60000, 10))
            << tail();
        tap(*home->getScreenMainMenu()->part(tile));
        pass(1500);
    }
    // The book's own Back, in its body: no page header over the book.
    template <class Panel>
    void back(Panel& panel)
    {
        EXPECT_EQ(panel.headerMC, nullptr);
        ASSERT_NE(panel.backButton(), nullptr);
        EXPECT_EQ(panel.backButton()->clip()->name(), "backbutton");
        EXPECT_EQ(panel.backButton()->clip()->parent(), panel.bodyMC.get());
        tap(*panel.backButton()->clip());
        pass(2500);
        ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr; }, 10000, 10));
    }
    static bool shown(const platform::Clip& clip, const char* part)
    {
        auto item = clip.childByName(part);
        return item && item->visible();
    }
    // The lesson's page button on whichever spread holds it.
    void openLesson(uint32_t id)
    {
        ASSERT_NO_FATAL_FAILURE(openTheBook());
        auto page = [&]() -> LessonSelectorPage* {
            for (LessonSelectorPage* p : {&book()->leftPage(), &book()->rightPage()})
                if (p->getInfo() && p->getInfo()->getLessonInfo() && p->getInfo()->getLessonInfo()->id == id &&
                    p->getInfo()->getLessonInfo()->type == "lesson")
                    return p;
            return nullptr;
        };
        for (int turns = 0; !page() && turns < 3; ++turns)
            ASSERT_NO_FATAL_FAILURE(turnPage("forward"));
        for (int turns = 0; !page() && turns < 6; ++turns)
            ASSERT_NO_FATAL_FAILURE(turnPage("rewind"));
        ASSERT_NE(page(), nullptr) << "lesson " << id << " in the book";
        tap(*page()->part("button"));
        ASSERT_TRUE(settle([&] { return lessonScreen() && lessonScreen()->currentPlayer(); }, 30000, 10)) << tail();
        pass(500);
    }
    static std::shared_ptr<platform::DisplayItem> find(const platform::DisplayItem& from, const std::string& name)
    {
        auto* c = dynamic_cast<const platform::Container*>(&from);
        if (!c)
            return nullptr;
        for (const auto& child : c->children()) {
            if (child->name() == name)
                return child;
            if (auto deeper = find(*child, name))
                return deeper;
        }
        return nullptr;
    }
};

// Ann finishes lesson 1; the lesson's end brings what her larger share
// unlocks, a sticker and the first buddy, and unseen they are still marked
// new at her next start. She switches a sticker off and chooses the buddy;
// in lesson 2 the buddy's movie plays behind the lesson, the card takes its colour, the
// switched-off sticker is never among the card's, and the buddy does not
// react to her answers (this course's buddies never do): its playhead runs on.
TEST_F(RewardsE2E, lessonOneUnlocksAStickerAndABuddyThatAnnUsesInLessonTwo)
{
    ASSERT_NO_FATAL_FAILURE(workLessonOneToItsLastAnswer());
    ASSERT_NO_FATAL_FAILURE(untilTheChoices());
    EXPECT_GT(annsEnrolment()->unlock_stickers, courseserver::SampleCourse::START_STICKER_SHARE);
    EXPECT_EQ(annsPreferences().stickersNew(), std::vector<int>{SUNFLOWER});
    ASSERT_NO_FATAL_FAILURE(choose("Log out for the day"));
    ASSERT_TRUE(settle([&] { return view()->activeViewAs<LoginView>() != nullptr && !popups()->showingLoading(); },
                       30000, 10))
        << tail();
    ASSERT_TRUE(settle(
        [&] {
            return lessonroadtest::rows(server->dir() / "server.db",
                                        "SELECT complete FROM grade WHERE sub_id = 201 AND lti = 'QV.PC.L001'") == "1";
        },
        30000, 10))
        << "lesson 1 is complete on the server";

    // The next start: the account download keeps the larger shares and
    // the marks she has not seen.
    closeApp();
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    EXPECT_GT(annsEnrolment()->unlock_stickers, courseserver::SampleCourse::START_STICKER_SHARE);
    EXPECT_EQ(annsPreferences().stickersNew(), std::vector<int>{SUNFLOWER});
    EXPECT_EQ(annsPreferences().wallpapersNew(), std::vector<int>{OCEAN});

    // The sticker book: the new sticker first with its mark, then the two
    // she had; every other neutral one locked.
    ASSERT_NO_FATAL_FAILURE(openFromHome("btnSticker"));
    auto stickers = view()->activeViewAs<StickersView>();
    ASSERT_TRUE(stickers && stickers->getScreenMainMenu() && stickers->getScreenMainMenu()->book()) << tail();
    auto* book = stickers->getScreenMainMenu()->book();
    ASSERT_TRUE(book->grid()->created());
    std::vector<int> unlocked;
    StickerThumb* star = nullptr;
    for (auto* s : book->grid()->stickers()) {
        if (!s->isLocked())
            unlocked.push_back(s->id());
        if (s->id() == GOLD_STAR)
            star = s;
        EXPECT_EQ(shown(*s->clip(), "newMark"), s->id() == SUNFLOWER) << s->stickerID();
    }
    EXPECT_EQ(unlocked, (std::vector<int>{SUNFLOWER, BIG_SMILE, GOLD_STAR})) << "new, then unlocked by title";
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(settle([&] { return star->loadCompleted(); }, 20000, 10)) << tail();
    screenshot("sticker-book.png");
    EXPECT_TRUE(annsPreferences().stickersNew().empty()) << "seen once: the marks go";
    tap(*star);
    EXPECT_EQ(star->state(), "unselected");
    EXPECT_EQ(book->getSelectedIDs(), std::vector<int>{GOLD_STAR});
    ASSERT_NO_FATAL_FAILURE(back(*stickers->getScreenMainMenu()));
    EXPECT_EQ(annsPreferences().stickersOff(), std::vector<int>{GOLD_STAR}) << "stored on the device";
    ASSERT_TRUE(settle([&] { return onServerPrefs().find("stickersOff") != std::string::npos; }, 20000, 10))
        << onServerPrefs();
    pass(1000);

    // The wallpaper book: the new buddy unlocked with its mark; she chooses it.
    ASSERT_NO_FATAL_FAILURE(openFromHome("btnWallpaper"));
    auto chooser = view()->activeViewAs<WallpaperView>();
    ASSERT_TRUE(chooser && chooser->getScreenMainMenu() && chooser->getScreenMainMenu()->book()) << tail();
    auto* wallpapers = chooser->getScreenMainMenu()->book();
    EXPECT_TRUE(wallpapers->plainTab()->isSelected()) << "the plain wallpapers first";
    EXPECT_TRUE(wallpapers->preview("WP_SUNSET")->isLocked());
    tap(*wallpapers->buddyTab()->movie());
    pass(500);
    auto* ocean = wallpapers->preview("WP_OCEAN");
    ASSERT_NE(ocean, nullptr);
    EXPECT_FALSE(ocean->isLocked());
    EXPECT_TRUE(shown(*ocean->clip(), "newburstmc")) << "newly earned";
    EXPECT_TRUE(wallpapers->preview("WP_OWL")->isLocked());
    EXPECT_FALSE(shown(*wallpapers->preview("WP_OWL")->clip(), "newburstmc"));
    tap(*ocean);
    ASSERT_TRUE(settle([&] { return ocean->isSelected(); }, 20000, 10)) << "marked once saved\n" << tail();
    screenshot("wallpaper-book.png");
    EXPECT_EQ(annsPreferences().wallpaper(), "WP_OCEAN");
    EXPECT_EQ(annsPreferences().wallpaperExt(), "swf");
    EXPECT_EQ(annsPreferences().wallpaperColor(), 0xDCEBFA) << "the card colour of its row";
    EXPECT_TRUE(annsPreferences().wallpapersNew().empty());
    ASSERT_NO_FATAL_FAILURE(back(*chooser->getScreenMainMenu()));
    ASSERT_TRUE(settle([&] { return onServerPrefs().find("WP_OCEAN") != std::string::npos; }, 20000, 10));

    // Lesson 2: the movie behind the lesson, the card in its colour, the
    // switched-off sticker not among the card's.
    ASSERT_TRUE(settle([&] { return WPController::getInstance().movie() != nullptr; }, 20000, 10)) << tail();
    ASSERT_NO_FATAL_FAILURE(openLesson(2));
    auto movie = WPController::getInstance().movie();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(WPController::getInstance().wallpaperLoader()->parent()
                == &lessonScreen()->layer("wallpaperContainer"));
    auto cardColor = find(*lessonScreen(), "cardColor");
    ASSERT_NE(cardColor, nullptr);
    EXPECT_EQ(cardColor->colorTransform(), platform::ColorTransform::solid(0xDCEBFA)) << "the card dyed";
    std::vector<int> winnable;
    for (const auto& s : card().genderStickers())
        winnable.push_back(s->id);
    EXPECT_EQ(winnable, (std::vector<int>{BIG_SMILE, SUNFLOWER})) << "switched off: never given";

    // Her answers: the movie plays on, one frame a tick, looping; a
    // reaction would send its playhead to a label.
    std::vector<std::pair<int, int>> jumps;
    int last = movie->currentFrame();
    const int total = movie->totalFrames();
    auto watch = loop.addFrameListener([&] {
        const int now = movie->currentFrame();
        if (now != last && now != last + 1 && !(now <= 2 && last >= total - 1))
            jumps.emplace_back(last, now);
        last = now;
    });
    const int64_t ticks = loop.frameCount();
    ASSERT_NO_FATAL_FAILURE(waitForLectureQuestion());
    ASSERT_NO_FATAL_FAILURE(typeOnKeyboard("3"));
    pass(1000);
    ASSERT_NO_FATAL_FAILURE(nextArrow());
    ASSERT_NO_FATAL_FAILURE(waitForProblem(lessonroadtest::PRACTICE_A));
    ASSERT_NO_FATAL_FAILURE(typeOnKeypad("6"));
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "C");
    ASSERT_TRUE(settle([&] { return card().stickerContainer()->numChildren() > 0; }, 5000, 10)) << "her sticker";
    EXPECT_GT(cardColor->alpha(), 0) << "the back shows its surface";
    EXPECT_EQ(cardColor->colorTransform(), platform::ColorTransform::solid(0xDCEBFA)) << "the back in her colour";
    EXPECT_EQ(qv::testing::LayoutCheck::problems(shell->stage()), "") << "the card's texts read on its colour";
    screenshot("lesson-animated-wallpaper.png");
    ASSERT_NO_FATAL_FAILURE(choose(2, lessonroadtest::PRACTICE_A + 2, 1));
    EXPECT_NE(current()->field_problems, "C") << "a wrong choice";
    pass(1000);
    loop.removeFrameListener(watch);
    EXPECT_GT(loop.frameCount() - ticks, total) << "watched for more than one loop";
    EXPECT_TRUE(movie->isPlaying()) << "the animated wallpaper plays";
    EXPECT_TRUE(jumps.empty()) << "a reaction moved the playhead: " << jumps.size() << " jumps, first "
                               << jumps.front().first << " -> " << jumps.front().second;
    EXPECT_FALSE(WPController::getInstance().reactions().isInteractive()) << "this course's buddies never react";
}


// Ann finishes lesson 1 and, in the same session, finds what it earned: the
// server counts her answers, and a book opened from her home asks it for her
// account, which names the sticker and the buddy lesson 1 unlocked. From
// the lesson's end she goes by the gradebook to her home, without a restart.
TEST_F(RewardsE2E, lessonOnesRewardsAreInTheBooksOfTheSameSession)
{
    ASSERT_NO_FATAL_FAILURE(workLessonOneToItsLastAnswer());
    ASSERT_NO_FATAL_FAILURE(untilTheChoices());
    ASSERT_NO_FATAL_FAILURE(choose("Check your gradebook"));
    ASSERT_NO_FATAL_FAILURE(untilOverview());
    ASSERT_NO_FATAL_FAILURE(GradebookE2E::back());
    ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr; }, 10000, 10)) << tail();
    ASSERT_TRUE(settle(
        [&] {
            return lessonroadtest::rows(server->dir() / "server.db",
                                        "SELECT complete FROM grade WHERE sub_id = 201 AND lti = 'QV.PC.L001'") == "1";
        },
        30000, 10))
        << "lesson 1 is complete on the server";

    ASSERT_NO_FATAL_FAILURE(openFromHome("btnSticker"));
    auto stickers = view()->activeViewAs<StickersView>();
    ASSERT_TRUE(settle([&] { return stickers && stickers->getScreenMainMenu() && stickers->getScreenMainMenu()->book(); },
                       20000, 10))
        << tail();
    EXPECT_GT(annsEnrolment()->unlock_stickers, courseserver::SampleCourse::START_STICKER_SHARE) << "on the device";
    auto* book = stickers->getScreenMainMenu()->book();
    ASSERT_TRUE(settle([&] { return book->grid()->created(); }, 10000, 10));
    std::vector<int> unlocked, marked;
    for (auto* s : book->grid()->stickers()) {
        if (!s->isLocked())
            unlocked.push_back(s->id());
        if (shown(*s->clip(), "newMark"))
            marked.push_back(s->id());
    }
    EXPECT_EQ(unlocked, (std::vector<int>{SUNFLOWER, BIG_SMILE, GOLD_STAR}));
    EXPECT_EQ(marked, std::vector<int>{SUNFLOWER}) << "the one lesson 1 earned";
    ASSERT_TRUE(settle([&] { return annsPreferences().stickersNew().empty(); }, 10000, 10)) << "seen once";
    ASSERT_NO_FATAL_FAILURE(back(*stickers->getScreenMainMenu()));
    ASSERT_TRUE(settle([&] { return onServerPrefs().find("%22stickersNew%22%3A%5B%5D") != std::string::npos; }, 20000, 10))
        << "the mark's emptying stored on the server\n" << onServerPrefs();

    ASSERT_NO_FATAL_FAILURE(openFromHome("btnWallpaper"));
    auto chooser = view()->activeViewAs<WallpaperView>();
    ASSERT_TRUE(settle([&] { return chooser && chooser->getScreenMainMenu() && chooser->getScreenMainMenu()->book(); },
                       20000, 10))
        << tail();
    auto* wallpapers = chooser->getScreenMainMenu()->book();
    tap(*wallpapers->buddyTab()->movie());
    pass(500);
    auto* ocean = wallpapers->preview("WP_OCEAN");
    ASSERT_NE(ocean, nullptr);
    EXPECT_FALSE(ocean->isLocked());
    EXPECT_TRUE(shown(*ocean->clip(), "newburstmc")) << "newly earned";
    EXPECT_TRUE(wallpapers->preview("WP_OWL")->isLocked());
    ASSERT_NO_FATAL_FAILURE(back(*chooser->getScreenMainMenu()));
    EXPECT_TRUE(annsPreferences().wallpapersNew().empty()) << "seen once";
    EXPECT_TRUE(annsPreferences().stickersNew().empty()) << "the sticker's mark does not come back";
}


// Ann finishes lesson 1 and goes home from its end by the gradebook: the
// home's badges already show the sticker and the buddy it earned, before
// any book is opened. The lesson's end asked the server for her account only
// once it held all her answers, the given-up problem's among them.
TEST_F(RewardsE2E, lessonOnesRewardsShowOnTheHomesBadgesOnTheWayBack)
{
    ASSERT_NO_FATAL_FAILURE(workLessonOneToItsLastAnswer());
    ASSERT_NO_FATAL_FAILURE(untilTheChoices());
    const auto device = dir / "storage" / "qv_PC.db";
    EXPECT_EQ(lessonroadtest::rows(device, "SELECT count(*) FROM answers"), "0") << "nothing left queued";
    EXPECT_EQ(lessonroadtest::rows(server->dir() / "server.db",
                                   "SELECT answer FROM answer WHERE sub_id = 201 AND problem = 'P03' ORDER BY id"),
              "1@2;#VIEWED_ANSWER#")
        << "the given-up problem on the server";
    EXPECT_EQ(lessonroadtest::rows(server->dir() / "server.db",
                                   "SELECT complete FROM grade WHERE sub_id = 201 AND lti = 'QV.PC.L001'"),
              "1");
    EXPECT_EQ(annsPreferences().stickersNew(), std::vector<int>{SUNFLOWER}) << "the end's account";
    EXPECT_EQ(annsPreferences().wallpapersNew(), std::vector<int>{OCEAN});

    ASSERT_NO_FATAL_FAILURE(choose("Check your gradebook"));
    ASSERT_NO_FATAL_FAILURE(untilOverview());
    ASSERT_NO_FATAL_FAILURE(GradebookE2E::back());
    ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr; }, 10000, 10)) << tail();
    pass(1500);
    auto home = view()->getMainMenuView()->getScreenMainMenu();
    ASSERT_NE(home, nullptr);
    for (const char* badge : {"stickerNewBadge", "wpNewBadge"}) {
        ASSERT_NE(home->part(badge), nullptr) << badge;
        EXPECT_TRUE(home->part(badge)->visible()) << badge << ": what lesson 1 earned";
    }
    checkLayout();

    // The badge leads to the new sticker; once seen, the home drops it.
    ASSERT_NO_FATAL_FAILURE(openFromHome("btnSticker"));
    auto stickers = view()->activeViewAs<StickersView>();
    ASSERT_TRUE(settle([&] { return stickers && stickers->getScreenMainMenu() && stickers->getScreenMainMenu()->book(); },
                       20000, 10))
        << tail();
    auto* book = stickers->getScreenMainMenu()->book();
    ASSERT_TRUE(settle([&] { return book->grid()->created(); }, 10000, 10));
    std::vector<int> marked;
    for (auto* s : book->grid()->stickers())
        if (shown(*s->clip(), "newMark"))
            marked.push_back(s->id());
    EXPECT_EQ(marked, std::vector<int>{SUNFLOWER});
    ASSERT_NO_FATAL_FAILURE(back(*stickers->getScreenMainMenu()));
    home = view()->getMainMenuView()->getScreenMainMenu();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->part("stickerNewBadge")->visible()) << "seen";
    EXPECT_TRUE(home->part("wpNewBadge")->visible()) << "the buddy not seen yet";
}


// Every other lesson and test of the course already done (on the server, as
// another device of hers would have left them): lesson 1, with its given-up
// problem, completes the course, and its end shows the course's
// congratulation, the server's word once it holds every answer.
TEST_F(RewardsE2E, theLessonThatCompletesTheCourseEndsWithTheCoursesCongratulation)
{
    std::string sql;
    const auto& course = courseserver::SampleCourse::description();
    for (const auto* list : {&course.lessons, &course.quizzes})
        for (const auto& unit : *list) {
            if (unit.lti() == "QV.PC.L001")
                continue;
            std::string problems = std::string(unit.practice.size(), 'C');
            if (!unit.isQuiz)
                problems += " ";
            problems += std::string(unit.problems.size(), 'C');
            std::string attempts = problems;
            std::replace(attempts.begin(), attempts.end(), 'C', '1');
            const auto total = std::to_string(unit.problems.size());
            sql += "INSERT INTO grade (sub_id, student_id, is_quiz, num, lti, vl, attempts, problems, probsdone, "
                   "probscorrect, probstotal, bonuspoints, complete, score, work, lastmod, lastwork, datestarted) "
                   "VALUES (201, 11, " + std::to_string(unit.isQuiz ? 1 : 0) + ", " + std::to_string(unit.number) +
                   ", '" + unit.lti() + "', 1, '" + attempts + "', '" + problems + "', " + total + ", " + total +
                   ", " + total + ", 0, 1, 100, " + total + ", 1709287200000, '3/1/2024', '3/1/2024');";
        }
    ASSERT_FALSE(sql.empty());
    gradebooktest::exec(server->dir() / "server.db", sql);

    ASSERT_NO_FATAL_FAILURE(workLessonOneToItsLastAnswer());
    auto courseCongrats = [&] {
        auto screen = lessonScreen();
        if (!screen)
            return false;
        for (const auto& child : screen->layer("congratsContainer").children())
            if (std::dynamic_pointer_cast<CourseCongratsPlayer>(child))
                return true;
        return false;
    };
    ASSERT_TRUE(settle(
        [&] { return courseCongrats() || alertSaying(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND) != nullptr; },
        60000, 10))
        << tail();
    if (alertSaying(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND)) {
        ASSERT_NO_FATAL_FAILURE(declineTheBonusRound());
    }
    ASSERT_TRUE(settle(courseCongrats, 20000, 10)) << "the course's congratulation\n" << tail();
    EXPECT_EQ(annsEnrolment()->complete, 1) << "the server's word";
    // Played to its end, the lesson's choices follow.
    ASSERT_TRUE(settle([&] { return choicesAlert() && choicesAlert()->info().radioButtons; }, 120000, 10)) << tail();
    // The application does not end this player; it must go while the run loop lives.
    CourseCongratsPlayer::destroyInstance();
}


// The server gone after her sign-in: the book does not wait on it, it opens
// with what the device holds, and its Back still takes her home.
TEST_F(RewardsE2E, withTheServerGoneTheBookOpensWithTheDevicesAccount)
{
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_TRUE(settle([&] { return model()->allStickersAvailable && model()->allWallPapersAvailable; }, 60000, 10))
        << tail();
    server->stop();
    ASSERT_NO_FATAL_FAILURE(openFromHome("btnSticker"));
    auto stickers = view()->activeViewAs<StickersView>();
    ASSERT_TRUE(settle([&] { return stickers && stickers->getScreenMainMenu() && stickers->getScreenMainMenu()->book(); },
                       RewardsRoad::ACCOUNT_WAIT_MS + 5000, 10))
        << tail();
    EXPECT_FALSE(popups()->showingLoading());
    auto* book = stickers->getScreenMainMenu()->book();
    ASSERT_TRUE(settle([&] { return book->grid()->created(); }, 10000, 10));
    std::vector<int> unlocked;
    for (auto* s : book->grid()->stickers())
        if (!s->isLocked())
            unlocked.push_back(s->id());
    EXPECT_EQ(unlocked, (std::vector<int>{BIG_SMILE, GOLD_STAR})) << "her start share";
    ASSERT_NO_FATAL_FAILURE(back(*stickers->getScreenMainMenu()));
}

} // namespace
} // namespace qv

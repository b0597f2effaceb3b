#include "GradebookKit.h"
#include "platform/text/TextBox.h"
#include "platform/text/TextLayout.h"
#include "components/gradebookLists/AwardListItem.h"
#include "components/gradebookLists/GradebookAwardsList.h"
#include "components/gradebookLists/GradebookItemEntity.h"
#include "components/gradebookLists/GradebookItemsEntity.h"
#include "testing/LayoutCheck.h"

namespace qv::gradebooktest {
namespace {

// Marks as she left them; hints and solutions as seen; second chances as
// the course gives them (problem 3's used on its give-up).
const std::vector<std::string> LESSON_ONE_DETAILS = {
    "Practice A (not graded)|2|Yes|Yes|Yes", "Practice B (not graded)|2|N/A|N/A|No",
    "Practice C (not graded)|2|N/A|No|No",   "Problem 1|2|No|No|No",
    "Problem 2|2|N/A|No|No",                 "Problem 3|3|N/A|Yes|No",
    "Problem 4|3|N/A|N/A|No",                "Problem 5|2|N/A|No|No"};

TEST_F(GradebookE2E, annFinishesLessonOneAndHerGradebookShowsWhatTheServerHolds)
{
    ASSERT_NO_FATAL_FAILURE(workLessonOne());
    ASSERT_NO_FATAL_FAILURE(choose("Check your gradebook"));
    ASSERT_NO_FATAL_FAILURE(untilOverview());
    ASSERT_FALSE(screen()->isParent());
    EXPECT_EQ(screen()->header()->getRightButton()->visible(), false) << "no Print for the student";
    // The answers reach the server before the gradebook's synchronisation reads it back.
    const std::string lessonOne = serverRow("QV.PC.L001", "Lesson 1");
    EXPECT_EQ(rowText(0), lessonOne);
    EXPECT_NE(lessonOne.find("|5|5|3|60|"), std::string::npos) << lessonOne;
    EXPECT_FALSE(row(0)->deleteButton()->visible()) << "no Delete for the student";
    EXPECT_FALSE(row(1)->viewButton()->clip()->visible()) << "lesson 2 was never tried";
    // Under the course's lessons the filler rows are blank, not lessons of no work.
    int fillers = 0;
    for (int id = 0; id < 10; ++id) {
        const std::string shown = rowText(id);
        EXPECT_NE(shown, "-|0|0|0|0|-") << "row " << id;
        if (shown == "|||||")
            ++fillers;
        else
            EXPECT_EQ(fillers, 0) << "a lesson row under a filler at " << id;
    }
    EXPECT_GT(fillers, 0) << "the sample course has fewer than ten lessons";
    screenshot("gradebook-overview.png");
    // The pills' words sit in their middle, and the column heads on one line.
    auto viewerPane = screen()->bodyMC->childAs<platform::Container>("GBviewer");
    ASSERT_NE(viewerPane, nullptr);
    for (const auto& pill : {viewerPane->childAs<platform::Container>("awardsBtn"),
                             std::static_pointer_cast<platform::Container>(row(0)->viewButton()->clip())}) {
        ASSERT_NE(pill, nullptr);
        auto body = pill->childByName("mc_btn");
        auto word = pill->childAs<platform::TextBox>("tf_label");
        ASSERT_TRUE(body && word);
        const platform::Rect b = body->bounds(body->root());
        const platform::Rect w = word->bounds(word->root());
        const double wordMiddle = w.y + platform::TextLayout::GUTTER + word->textHeight() / 2;
        EXPECT_NEAR(wordMiddle, b.y + b.height / 2, 2) << word->text() << " sits off its pill's middle";
    }
    auto heads = viewerPane->childAs<platform::Container>("rowHeaders");
    ASSERT_NE(heads, nullptr);
    for (const char* head : {"totalHeader", "doneHeader", "correctHeader", "percentageScore", "completeHeader"})
        EXPECT_EQ(heads->childByName(head)->y(), heads->childByName("lessonHeader")->y()) << head;

    ASSERT_NO_FATAL_FAILURE(viewLesson(0));
    EXPECT_EQ(detailRows(), LESSON_ONE_DETAILS);
    auto* book = screen()->details()->book().get();
    EXPECT_EQ(text(*book, "nameField"), "Lesson 1 Details");
    for (const auto& r : screen()->details()->rows())
        EXPECT_FALSE(r->editButton()->visible()) << "read-only for the student";
    screenshot("gradebook-details-student.png");

    // Back: the overview again; Back once more leaves for the home.
    ASSERT_NO_FATAL_FAILURE(back());
    EXPECT_FALSE(screen()->isDetailsActive());
    EXPECT_TRUE(row(0)->visible() && screen()->overview());
    ASSERT_NO_FATAL_FAILURE(back());
    ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr && !page(); }, 5000, 10));

    // The same from the home's gradebook tile.
    tap(*view()->getMainMenuView()->getScreenMainMenu()->part("btnGradebook"));
    ASSERT_NO_FATAL_FAILURE(untilOverview());
    EXPECT_EQ(rowText(0), lessonOne);
    ASSERT_NO_FATAL_FAILURE(viewLesson(0));
    EXPECT_EQ(detailRows(), LESSON_ONE_DETAILS);

    // The awards: the course has none to give, so the list is empty and says so.
    ASSERT_NO_FATAL_FAILURE(back());
    auto viewer = screen()->bodyMC->childAs<platform::Container>("GBviewer");
    tap(*viewer->childByName("awardsBtn"));
    ASSERT_TRUE(settle(
        [&] {
            auto* awards = screen()->awards();
            return awards && awards->contentList() && awards->contentList()->created();
        },
        5000, 10));
    auto pane = screen()->bodyMC->childAs<platform::Container>("awardsAsset");
    EXPECT_TRUE(pane->visible());
    EXPECT_EQ(text(*pane, "emptyText"), "No awards.");
    EXPECT_FALSE(viewer->visible() && screen()->overview()->lessonsList()->scroller()->visible());
    screenshot("gradebook-awards.png");
    ASSERT_NO_FATAL_FAILURE(back());
    EXPECT_FALSE(pane->visible());
    EXPECT_EQ(screen()->backButtonEventName(), "EVENT_VIEW_BACK");
}

// Under the developer switch the awards pane shows sample certificates, 5 to
// 30 of them, each saying first that it is one.
TEST_F(GradebookE2E, underTheDeveloperSwitchTheAwardsAreSamplesThatSaySo)
{
    qv::testing::sqlRun(server->dir() / "server.db", "UPDATE parent SET dev = 1");
    ASSERT_NO_FATAL_FAILURE(startToSelector());
    // The sign-in screen's and the home's developer layouts are their own roads' to check.
    qv::testing::LayoutCheck::reportOnce(shell->stage());
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_TRUE(model()->showDebugButton());
    qv::testing::LayoutCheck::reportOnce(shell->stage());
    tap(*view()->getMainMenuView()->getScreenMainMenu()->part("btnGradebook"), false);
    ASSERT_NO_FATAL_FAILURE(untilOverview());
    auto viewer = screen()->bodyMC->childAs<platform::Container>("GBviewer");
    tap(*viewer->childByName("awardsBtn"), false);
    ASSERT_TRUE(settle(
        [&] {
            auto* awards = screen()->awards();
            return awards && awards->contentList() && awards->contentList()->created();
        },
        5000, 10));
    int samples = 0;
    for (const auto& r : screen()->awards()->store()->getList())
        samples += r->isEmpty() ? 0 : 1;
    EXPECT_GE(samples, GradebookAwardsList::SAMPLES_MIN);
    EXPECT_LE(samples, GradebookAwardsList::SAMPLES_MAX);
    auto pane = screen()->bodyMC->childAs<platform::Container>("awardsAsset");
    EXPECT_EQ(text(*pane, "emptyText"), "");
    int titled = 0;
    for (const auto& v : screen()->awards()->contentList()->shownViews()) {
        auto* item = dynamic_cast<AwardListItem*>(v.get());
        auto title = item ? item->design()->childAs<platform::TextBox>("title") : nullptr;
        if (!title || title->text().empty())
            continue;
        ++titled;
        EXPECT_EQ(title->text().rfind(AwardListItem::SAMPLE_MARK, 0), 0u) << title->text();
    }
    EXPECT_GT(titled, 0);
}

} // namespace
} // namespace qv::gradebooktest

/*
 * Checks a single page of the lesson book: the texts, marks and figure it shows for an entry, the
 * room its parts leave each other, its button, and the stack edge and shading used while leaves
 * turn. Most tests build a page over the packaged clip, feed it entries through setInfo and read
 * the named parts back. Feeding several entries to one page is deliberate, as each call must also
 * undo what the entry before it had switched on. Positions are measured in stage coordinates where
 * parts are tested for overlap.
 */
#include "LessonBookKit.h"

#include "components/dynamicButton/DynamicButton.h"
#include "constants/Colors.h"
#include "platform/display/Container.h"
#include "platform/text/TextLayout.h"

namespace qv {
namespace {

using lessonbook::BookFixture;
using lessonbook::Entry;

struct LessonSelectorPageTest : BookFixture {
    std::unique_ptr<LessonSelectorPage> page;
    // Each call loads a new body and replaces the page, so a reference from an earlier call is no
    // longer valid. The fixture's book stays empty in these tests.
    LessonSelectorPage& make(bool left = false)
    {
        body = lessonbook::bookBody();
        stage->addChild(body);
        stage->tick();
        page = std::make_unique<LessonSelectorPage>(body->childAs<platform::Clip>(left ? "leftPage" : "rightPage"),
                                                    left);
        return *page;
    }
    static std::string buttonLabel(LessonSelectorPage& p)
    {
        auto* clip = dynamic_cast<platform::Container*>(p.part("button"));
        return clip->childAs<platform::TextBox>("tf_label")->text();
    }
    // Gives the first visible child of the figure group, or null when there is none. It does not
    // ask whether the group itself is visible, so callers check that separately.
    platform::DisplayItem* visibleFigure() const
    {
        auto* group = dynamic_cast<platform::Container*>(page->part("quizBuddy"));
        for (const auto& child : group->children())
            if (child->visible())
                return child.get();
        return nullptr;
    }
};

// What one entry shows, case by case.
TEST_F(LessonSelectorPageTest, showsEachKindOfEntry)
{
    struct Case {
        const char* what;
        Entry entry;
        std::string status;
        std::string score;
        bool scoreLabel;
        bool highlight;
        bool stamp;
        const char* button;
    };
    // The third row keeps the status NEW although a score and the stamp show, because the entry
    // has no tried problems. The second row has the completion set but is new, and being new wins
    // over the stamp.
    const Case cases[] = {
        {"a new lesson", {.isNew = true}, "NEW", "", false, true, false, LessonSelectorPage::LABEL_LESSON},
        {"a new lesson never shows the stamp", {.isNew = true, .complete = 1}, "NEW", "", false, true, false,
         LessonSelectorPage::LABEL_LESSON},
        {"worked on, no problem tried", {.isNew = false, .score = 85, .complete = 1}, "NEW", "85%", true, false,
         true, LessonSelectorPage::LABEL_LESSON},
        {"a score of 0 shows no score", {.isNew = false, .score = 0}, "NEW", "", false, false, false,
         LessonSelectorPage::LABEL_LESSON},
        {"a test in this course", {.isNew = true, .quiz = true}, "NEW", "", false, true, false,
         LessonSelectorPage::LABEL_TEST},
    };
    // One page serves all rows, so the row with 85% is followed by one that must come out with an
    // empty score.
    LessonSelectorPage& p = make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = lessonbook::entry(7, c.entry);
        p.setInfo(7, e);
        EXPECT_TRUE(p.getContent()->visible());
        EXPECT_EQ(text(p, "status"), c.status);
        EXPECT_EQ(text(p, "score"), c.score);
        EXPECT_EQ(p.part("pScoreLabel")->visible(), c.scoreLabel);
        EXPECT_EQ(p.part("yellowHighlight")->visible(), c.highlight);
        EXPECT_EQ(p.isCompleted(), c.stamp);
        EXPECT_EQ(text(p, "page"), "7");
        EXPECT_EQ(text(p, "lesson"), c.entry.quiz ? "Test 7" : "Lesson 7");
        EXPECT_EQ(text(p, "title"), "Topic 7");
        EXPECT_TRUE(p.field("title")->visible());
        EXPECT_EQ(visibleFigure() && p.part("quizBuddy")->visible(), false);
        EXPECT_EQ(buttonLabel(p), c.button);
        EXPECT_FALSE(p.isLocked());
    }
}

// A topic of one or two lines shows whole on its page, above the status and
// its highlight.
TEST_F(LessonSelectorPageTest, aTitleOfTwoLinesShowsWhole)
{
    using platform::TextLayout;
    struct Case {
        const char* topic;
        int lines;
    };
    const Case cases[] = {
        {"Topic 7", 1},
        {"Test 2: polynomials and angles", 2},
    };
    for (bool left : {false, true}) {
        LessonSelectorPage& p = make(left);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.topic) + (left ? ", left page" : ", right page"));
            auto e = lessonbook::entry(2, {.quiz = true});
            // Replaces the numbered topic that entry() wrote, before the page reads it.
            e->lessonConfig->topic = c.topic;
            p.setInfo(2, e);
            const auto* title = p.field("title");
            ASSERT_TRUE(title->visible());
            EXPECT_EQ(title->text(), c.topic);
            EXPECT_EQ(title->numLines(), c.lines);
            // The box has a gutter on both sides of the text, so the text fits only if its height
            // plus two gutters is no more than the box.
            EXPECT_LE(title->textHeight() + 2 * TextLayout::GUTTER, title->boxHeight()) << "the last line is cut";
            EXPECT_LE(title->textWidth() + 2 * TextLayout::GUTTER, title->boxWidth());
            // Vertical positions grow downwards, so the title is clear when its lower edge is at
            // or above the top of the status and of the highlight.
            const double bottom = title->y() + title->boxHeight();
            EXPECT_LE(bottom, p.field("status")->y());
            EXPECT_LE(bottom, p.part("yellowHighlight")->y());
        }
    }
}

TEST_F(LessonSelectorPageTest, aWorkedLessonWithTriedProblemsShowsItsDate)
{
    LessonSelectorPage& p = make();
    auto e = lessonbook::entry(3, {.isNew = false, .score = 50});
    // One C among the dashes is enough to count as tried, and that lets the date take the place of
    // NEW.
    e->gradeData->problems = "C- --";
    e->gradeData->lastwork = "12/20/26";
    p.setInfo(3, e);
    EXPECT_EQ(text(p, "status"), "Last Work Done On: 12/20/26");
    // The same date with nothing tried is not shown.
    e->gradeData->problems = "-- --";
    p.setInfo(3, e);
    EXPECT_EQ(text(p, "status"), "NEW");
}

// The completion tick stands clear of the button and of the status and score
// it marks, on either page, with the longest status and score a page shows.
TEST_F(LessonSelectorPageTest, theCompletionStampLeavesTheButtonAndTextsFree)
{
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left page" : "right page");
        LessonSelectorPage& p = make(left);
        auto e = lessonbook::entry(3, {.isNew = false, .score = 100, .complete = 1});
        e->gradeData->problems = "C- --";
        e->gradeData->lastwork = "12/20/2026";
        p.setInfo(3, e);
        // The parts are measured on the stage, so the page gets a tick to settle after its texts
        // change.
        stage->tick();
        ASSERT_TRUE(p.isCompleted());
        const platform::Rect stamp = p.part("stamp")->bounds(stage.get());
        EXPECT_TRUE(stamp.intersected(p.part("button")->bounds(stage.get())).isEmpty());
        for (const char* name : {"status", "score"}) {
            const platform::TextBox& t = *p.field(name);
            const platform::Rect box = t.bounds(stage.get());
            // The glyphs' span in the box, by the field's alignment.
            const double width = t.textWidth() + 2 * platform::TextLayout::GUTTER;
            // The field is wider than its text, and the empty part may lie under the stamp. For a
            // centred field at x 50 and 200 wide, with glyphs and gutters taking 80, the span
            // starts at 50 + 60 = 110; otherwise it starts at the left edge of the box.
            const double x = t.defaultTextFormat().align == platform::TextAlign::Center
                                 ? box.x + (box.width - width) / 2
                                 : box.x;
            const platform::Rect glyphs{x, box.y, width, t.textHeight() + 2 * platform::TextLayout::GUTTER};
            EXPECT_TRUE(stamp.intersected(glyphs).isEmpty()) << name;
        }
    }
}

TEST_F(LessonSelectorPageTest, aMathCourseTestShowsItsFigureInsteadOfTheTitle)
{
    // The course is changed before the page is built, and the fixture's destructor puts the old
    // one back. Under the fixture's own course, the same kind of entry keeps its title and has the
    // other button label.
    Config::COURSE_ID = "M4";
    LessonSelectorPage& p = make();
    p.setInfo(4, lessonbook::entry(4, {.quiz = true}));
    ASSERT_TRUE(visibleFigure());
    // The figure is picked by course: its name ends in the course id set above.
    EXPECT_EQ(visibleFigure()->name(), "gatorM4");
    EXPECT_TRUE(p.part("quizBuddy")->visible());
    EXPECT_FALSE(p.field("title")->visible());
    EXPECT_EQ(buttonLabel(p), LessonSelectorPage::LABEL_QUIZ);
    // A lesson page of the same course keeps its title.
    p.setInfo(5, lessonbook::entry(5));
    EXPECT_FALSE(p.part("quizBuddy")->visible());
    EXPECT_TRUE(p.field("title")->visible());
}

TEST_F(LessonSelectorPageTest, aPositionWithoutGradeHidesThePageAndChangesNothingElse)
{
    LessonSelectorPage& p = make(true);
    // A real entry comes first, so there is a text that the calls without a grade could wrongly
    // overwrite.
    p.setInfo(2, lessonbook::entry(2));
    p.setInfo(0, std::make_shared<LessonGrade>());
    EXPECT_FALSE(p.getContent()->visible());
    EXPECT_EQ(text(p, "lesson"), "Lesson 2");
    p.setInfo(30, nullptr);
    EXPECT_FALSE(p.getContent()->visible());
    EXPECT_EQ(p.getInfo(), nullptr);
}

// A passing render shows another entry without storing it; restore brings
// the stored one back, and the downloaded mark follows the stored entry.
TEST_F(LessonSelectorPageTest, passingRenderKeepsTheStoredEntry)
{
    LessonSelectorPage& p = make();
    // The two entries differ in the downloaded value, so the mark tells which of them the page
    // followed: it stays hidden for the stored 0, even while the passing entry with 1 is on show.
    auto stored = lessonbook::entry(2, {.downloaded = 0});
    auto passing = lessonbook::entry(4, {.downloaded = 1});
    p.setInfo(2, stored);
    // The third argument marks the render as passing: the texts change, but getInfo still returns
    // the stored entry.
    p.setInfo(4, passing, true);
    EXPECT_EQ(text(p, "lesson"), "Lesson 4");
    EXPECT_EQ(p.getInfo(), stored);
    EXPECT_FALSE(p.part("offline")->visible());
    p.restoreInfo();
    EXPECT_EQ(text(p, "lesson"), "Lesson 2");
    EXPECT_EQ(p.getNumber(), 2);
}

TEST_F(LessonSelectorPageTest, aLockedEntryTakesThePressesOfItsButton)
{
    LessonSelectorPage& p = make();
    auto e = lessonbook::entry(1);
    e->locked = true;
    p.setInfo(1, e);
    // Counts what the page passes on, not the taps, so a locked button that is pressed leaves it
    // at 0.
    int selects = 0;
    p.addEventListener(LessonSelectorPage::EVENT_SELECT, [&](platform::Event&) { ++selects; });
    const auto b = p.part("button")->bounds(stage.get());
    input.tap({b.x + b.width / 2, b.y + b.height / 2});
    EXPECT_EQ(selects, 0);
    e->locked = false;
    // The entry is handed over again after unlocking, as the page takes its state from setInfo.
    p.setInfo(1, e);
    input.tap({b.x + b.width / 2, b.y + b.height / 2});
    EXPECT_EQ(selects, 1);
}

// The stack edge thickens on the left and thins on the right as the book
// advances; hiding it for a snapshot and restoring it gives the same frames.
TEST_F(LessonSelectorPageTest, stackEdgeFollowsTheSpread)
{
    LessonSelectorPage& right = make(false);
    // Both pages sit over the same body, as in an open book. This one is a local and is released
    // before the fixture lets go of the clips.
    LessonSelectorPage left(body->childAs<platform::Clip>("leftPage"), true);
    const int F = right.getContent()->childAs<platform::Clip>("back")->totalFrames();
    ASSERT_EQ(F, 10);
    struct Case {
        int page, count, left, right;
    };
    // The expected frames agree with page / count * 10, rounded, for the left and the rest of the
    // ten for the right, neither below 1. Page 2 of 5 gives 4 and 6; page 100 of 101 gives 10 on
    // the left, and the 0 remaining on the right becomes 1.
    for (const Case& c : {Case{50, 101, 5, 5}, Case{0, 101, 1, 10}, Case{100, 101, 10, 1}, Case{2, 5, 4, 6}}) {
        SCOPED_TRACE(c.page);
        left.updateStack(c.page, c.count);
        right.updateStack(c.page, c.count);
        EXPECT_EQ(left.backFrame(), c.left);
        EXPECT_EQ(right.backFrame(), c.right);
        // Shaded before hiding, so the checks prove that hideStack clears the shade along with the
        // edge and that restoreStack brings both back.
        left.updateBrightness(-0.5);
        left.hideStack();
        EXPECT_EQ(left.backFrame(), 1);
        EXPECT_TRUE(left.getContent()->childByName("content")->colorTransform().isIdentity());
        left.restoreStack();
        EXPECT_EQ(left.backFrame(), c.left);
        EXPECT_FALSE(left.getContent()->childByName("content")->colorTransform().isIdentity());
        // Takes the shade off again so that the next row begins without one.
        left.updateBrightness(std::nullopt);
    }
}

TEST_F(LessonSelectorPageTest, brightnessBlendsTowardBlackOrWhite)
{
    // A negative value only scales the colours down: 1 - 0.9 leaves a multiplier of 0.1 and adds
    // nothing.
    const auto dark = LessonSelectorPage::brightnessTransform(-0.9);
    EXPECT_NEAR(dark.redMultiplier, 0.1, 1e-9);
    EXPECT_EQ(dark.redOffset, 0);
    // A positive value scales down and then lifts towards white: 1 - 0.4 = 0.6 as the multiplier
    // and 255 * 0.4 = 102 as the offset. Full white thus stays at 255 * 0.6 + 102 = 255.
    const auto light = LessonSelectorPage::brightnessTransform(0.4);
    EXPECT_NEAR(light.greenMultiplier, 0.6, 1e-9);
    EXPECT_NEAR(light.greenOffset, 102, 1e-9);
    EXPECT_TRUE(LessonSelectorPage::brightnessTransform(std::nullopt).isIdentity());
}

} // namespace
} // namespace qv

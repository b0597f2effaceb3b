#include <cmath>
#include <cstdlib>
#include <numbers>

#include "LessonBookKit.h"

#include "constants/QVEvents.h"
#include "platform/input/InputEvents.h"
#include "views/base/ScreenUtils.h"
#include "views/screens/lessonSelector/LessonSelectorSlider.h"
#include "views/screens/lessonSelector/LessonsSelectorAreaDragger.h"
#include "platform/display/ProjectedBitmap.h"
#include "views/screens/lessonSelector/PageRotator.h"
#include "testing/LayoutCheck.h"

namespace qv {
namespace {

using lessonbook::BookFixture;

struct LessonsSelectorTest : BookFixture {
    bool tabShown(const char* name) const { return body->childByName(name)->visible(); }
    bool buttonOn(const char* name) const
    {
        auto* clip = dynamic_cast<platform::Clip*>(body->childByName(name).get());
        return clip && clip->enabled() && clip->mouseEnabled();
    }
    void tapChild(const char* name) { input.tap(centreOf(name)); }
    // A drag across the book from x0 to x1 at the pages' height, one frame per step.
    void drag(double x0, double x1, int steps = 6)
    {
        const double y = 65 + 10 + 120;
        input.pointerMove({x0, y});
        input.pointerDown({x0, y});
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            input.pointerMove({x0 + (x1 - x0) * i / steps, y});
            frames(1);
        }
        input.pointerUp({x1, y});
        frames(1);
    }
};

TEST_F(LessonsSelectorTest, opensAtTheSpreadOfTheLastLessonWorkedOn)
{
    struct Case {
        int last, page;
        bool leftShown, leftMarked, rightMarked;
    };
    for (const Case& c : {Case{0, 0, false, false, true}, Case{5, 6, true, true, false}, Case{6, 6, true, false, true}}) {
        SCOPED_TRACE(c.last);
        LessonsSelector& b = open(lessonbook::card(12, c.last));
        EXPECT_EQ(b.page(), c.page);
        EXPECT_EQ(b.leftPage().getContent()->visible(), c.leftShown);
        EXPECT_EQ(b.leftPage().isMarked(), c.leftMarked);
        EXPECT_EQ(b.rightPage().isMarked(), c.rightMarked);
        EXPECT_EQ(text(b.rightPage(), "lesson"), "Lesson " + std::to_string(c.page + 1));
        EXPECT_EQ(buttonOn("rewind"), c.page > 0);
        EXPECT_TRUE(buttonOn("forward"));
        EXPECT_FALSE(tabShown("underMarkLeft"));
        EXPECT_FALSE(tabShown("underMarkRight"));
        EXPECT_FALSE(b.markTimerRunning());
        stage->removeChild(body.get());
    }
}

// The forward button turns one leaf in 0.6 s; a second tap while it turns
// draws nothing new; the left tab shows when the turn ends, not when it starts.
TEST_F(LessonsSelectorTest, forwardButtonTurnsOneLeafAndTheTabFollowsAtTheEnd)
{
    LessonsSelector& b = open(lessonbook::card(12, 0));
    tapChild("forward");
    EXPECT_EQ(b.page(), 2);
    EXPECT_TRUE(b.isTurning());
    EXPECT_EQ(b.rightRotator().leafCount(), 1);
    EXPECT_EQ(b.leftRotator().leafCount(), 1);
    EXPECT_FALSE(tabShown("underMarkLeft")) << "not while turning";
    tapChild("forward");
    input.keyUp(LessonsSelector::KEY_RIGHT);
    EXPECT_EQ(b.page(), 2);
    EXPECT_EQ(b.rightRotator().leafCount(), 1);
    frames(14); // 0.54 s of turning plus the frame that lands it
    frames(2);
    EXPECT_FALSE(b.isTurning());
    EXPECT_EQ(b.rightRotator().leafCount(), 0);
    EXPECT_EQ(text(b.leftPage(), "lesson"), "Lesson 2");
    EXPECT_EQ(text(b.rightPage(), "lesson"), "Lesson 3");
    EXPECT_TRUE(tabShown("underMarkLeft"));
    EXPECT_FALSE(tabShown("underMarkRight"));
    EXPECT_TRUE(b.markTimerRunning());
    EXPECT_FALSE(b.rightPage().isMarked());

    // Turning back to the lesson's spread hides the tab as the turn starts.
    input.keyUp(LessonsSelector::KEY_LEFT);
    EXPECT_EQ(b.page(), 0);
    EXPECT_FALSE(tabShown("underMarkLeft"));
    settle();
    EXPECT_TRUE(b.rightPage().isMarked());
    EXPECT_FALSE(b.markTimerRunning());
}

TEST_F(LessonsSelectorTest, aOneEntryCurriculumCannotTurn)
{
    LessonsSelector& b = open(lessonbook::card(1, 0));
    EXPECT_FALSE(buttonOn("forward"));
    EXPECT_FALSE(buttonOn("rewind"));
    input.keyUp(LessonsSelector::KEY_RIGHT);
    input.keyUp(LessonsSelector::KEY_LEFT);
    tapChild("forward");
    EXPECT_EQ(b.page(), 0);
    EXPECT_FALSE(b.isTurning());
}

// With L = 23 and the first spread open, the right tab turns over 12 spreads
// to position 24 with six leaves (the cap) in 0.8 s: the last leaf starts at
// 0.4 s and lands at 1.12 s.
TEST_F(LessonsSelectorTest, rightTabTurnsOverManySpreadsToTheLastLesson)
{
    LessonsSelector& b = open(lessonbook::card(30, 23));
    ASSERT_EQ(b.page(), 24);
    b.sliderTurn(0);
    settle();
    ASSERT_EQ(b.page(), 0);
    EXPECT_TRUE(tabShown("underMarkRight"));
    EXPECT_TRUE(b.markTimerRunning());

    tapChild("underMarkRight");
    EXPECT_EQ(b.page(), 24);
    EXPECT_EQ(b.rightRotator().leafCount(), 6);
    EXPECT_EQ(b.leftRotator().leafCount(), 6);
    frames(25);        // 1.05 s
    EXPECT_TRUE(b.isTurning());
    frames(4);         // past 1.12 s
    EXPECT_FALSE(b.isTurning());
    EXPECT_TRUE(b.leftPage().isMarked());
    EXPECT_FALSE(tabShown("underMarkRight"));
    // The tab press when the lesson is already open does nothing.
    b.pressTab(true);
    EXPECT_FALSE(b.isTurning());
}

TEST_F(LessonsSelectorTest, markTimerWigglesAVisibleTabEightTimes)
{
    LessonsSelector& b = open(lessonbook::card(12, 9));
    b.sliderTurn(0);
    settle();
    auto* tab = dynamic_cast<platform::Clip*>(body->childByName("underMarkRight").get());
    ASSERT_TRUE(b.markTimerRunning());
    for (int tick = 1; tick <= 8; ++tick) {
        tab->gotoAndStop(tab->totalFrames());
        loop.advance(LessonsSelector::MARK_TIMER_MS);
        EXPECT_TRUE(tab->isPlaying()) << tick;
    }
    EXPECT_FALSE(b.markTimerRunning());
}

// The slider: v = round(x N / 400), odd, capped at C; the target is v - 1.
TEST_F(LessonsSelectorTest, sliderReleaseTurnsToItsPlace)
{
    struct Case {
        int count;
        double x;
        int page;
    };
    for (const Case& c : {Case{100, 202, 50}, Case{100, 0, 0}, Case{100, 400, 99}, Case{12, 400, 11}, Case{11, 400, 10}}) {
        SCOPED_TRACE(c.x);
        LessonsSelector& b = open(lessonbook::card(c.count, 49));
        b.sliderTurn(c.x);
        settle();
        EXPECT_EQ(b.page(), c.page);
        stage->removeChild(body.get());
    }
}

TEST_F(LessonsSelectorTest, sliderDongleMarksTheSpreadAndANeutralReleaseStays)
{
    // N = 101 positions; the spread at 50 puts the dongle at 202.
    LessonsSelector& b = open(lessonbook::card(100, 49));
    ASSERT_EQ(b.page(), 50);
    EXPECT_EQ(b.slider()->dragDongle->x(), 202);
    const platform::Point p = b.slider()->dragDongle->localToGlobal({0, 0});
    input.pointerMove(p);
    input.pointerDown(p);
    EXPECT_TRUE(b.slider()->sliding());
    input.pointerUp(p);
    EXPECT_FALSE(b.isTurning());
    EXPECT_EQ(b.page(), 50);
}

// While sliding the bubble names the entry under the dongle, never one past
// the last; x = 0 counts as value 1.
TEST_F(LessonsSelectorTest, sliderBubbleNamesTheEntryUnderTheDongle)
{
    LessonsSelector& b = open(lessonbook::card(10, 4));
    auto* slider = b.slider();
    const platform::Point at = slider->dragDongle->localToGlobal({0, 0});
    const double y = at.y;
    const double x = at.x;
    input.pointerMove({x, y});
    input.pointerDown({x, y});
    const double trackLeft = x - slider->dragDongle->x();
    struct Case {
        double dongleX;
        int value;
        std::string name;
    };
    for (const Case& c : {Case{0, 1, "Lesson 1"}, Case{200, 6, "Lesson 6"}, Case{400, 11, "Lesson 10"}}) {
        input.pointerMove({trackLeft + c.dongleX, y});
        EXPECT_EQ(slider->updateSlider, c.value);
        EXPECT_EQ(slider->bubbleText()->text(), c.name);
        EXPECT_TRUE(slider->bubbleText()->visible());
    }
    input.pointerUp({trackLeft + 400, y});
    EXPECT_FALSE(slider->bubbleText()->visible());
    settle();
    EXPECT_EQ(b.page(), 9) << "C = 10 is even: the end opens the odd spread C - 1";
}

// A tap at the very end of the track keeps the dongle on the track.
TEST_F(LessonsSelectorTest, trackTapAtTheEndStaysWithinTheBook)
{
    struct Case {
        double x;
        double dongle;
        int page;
    };
    for (const Case& c : {Case{0, 36, 0}, Case{399.9, 400, 9}, Case{404, 400, 9}}) {
        SCOPED_TRACE(c.x);
        LessonsSelector& b = open(lessonbook::card(10, 4)); // N = 11
        const auto track = body->childAs<platform::Container>("slider")->childByName("timelineMC");
        const auto origin = track->localToGlobal({0, 0});
        input.tap({origin.x + c.x, origin.y + 14});
        EXPECT_EQ(b.slider()->dragDongle->x(), c.dongle);
        EXPECT_LE(b.slider()->dragDongle->x(), LessonSelectorSlider::TRACK_WIDTH);
        settle();
        EXPECT_EQ(b.page(), c.page);
        stage->removeChild(body.get());
    }
}

TEST_F(LessonsSelectorTest, pageButtonConfirmsItsEntry)
{
    LessonsSelector& b = open(lessonbook::card(12, 4));
    int confirms = 0;
    stage->addEventListener(std::string(QVEvents::EVENT_VIEW_SELECT_LESSON_CONFIRM),
                            [&](platform::Event&) { ++confirms; });
    input.tap(buttonOf(b.leftPage()));
    EXPECT_EQ(confirms, 1);
    ASSERT_TRUE(b.getSelectedLesson());
    EXPECT_EQ(b.getSelectedLesson()->getLessonInfo()->id, 4u);
    EXPECT_FALSE(b.dragger().isDragging()) << "a press on the button starts no drag";
}

TEST_F(LessonsSelectorTest, lockedEntriesFollowTheParentsOrder)
{
    auto prefs = std::make_shared<UserPreference>();
    prefs->setCompletionOrder(true);
    LessonsSelector& b = open(lessonbook::card(12, 4), prefs);
    ASSERT_EQ(b.page(), 4);
    EXPECT_FALSE(b.leftPage().isLocked()) << "the last lesson's own spread";
    EXPECT_FALSE(b.rightPage().isLocked()) << "the next one, L + 2, may still open";
    int confirms = 0;
    stage->addEventListener(std::string(QVEvents::EVENT_VIEW_SELECT_LESSON_CONFIRM),
                            [&](platform::Event&) { ++confirms; });
    tapChild("forward");
    settle();
    EXPECT_TRUE(b.leftPage().isLocked());
    input.tap(buttonOf(b.leftPage()));
    EXPECT_EQ(confirms, 0);
}

// Dragging the right page past the middle turns forward; letting go on the
// right half lays it back.
TEST_F(LessonsSelectorTest, draggingAPageTurnsOrLaysItBack)
{
    struct Case {
        double releaseX;
        int page;
    };
    // The area runs from x = 120 to 840: fraction 0.4 is 408, 0.6 is 552.
    for (const Case& c : {Case{408, 6}, Case{552, 4}}) {
        SCOPED_TRACE(c.releaseX);
        LessonsSelector& b = open(lessonbook::card(12, 3));
        ASSERT_EQ(b.page(), 4);
        drag(800, c.releaseX);
        settle();
        EXPECT_EQ(b.page(), c.page);
        EXPECT_FALSE(b.isTurning());
        EXPECT_EQ(text(b.leftPage(), "lesson"), "Lesson " + std::to_string(c.page));
        EXPECT_TRUE(b.leftPage().getContent()->mouseEnabled()) << "content comes back on";
        EXPECT_EQ(b.rightRotator().leafCount(), 0);
        stage->removeChild(body.get());
    }
}

TEST_F(LessonsSelectorTest, draggingBackOnTheLeftPage)
{
    LessonsSelector& b = open(lessonbook::card(12, 3));
    drag(200, 700);
    settle();
    EXPECT_EQ(b.page(), 2);
    EXPECT_EQ(text(b.leftPage(), "lesson"), "Lesson 2");
    EXPECT_FALSE(b.leftPage().isMarked());
    EXPECT_TRUE(tabShown("underMarkRight")) << "the last lesson (position 4) lies one spread on";
}

TEST_F(LessonsSelectorTest, dragsThatCannotTurnDrawNothing)
{
    // The first spread has nothing to go back to.
    LessonsSelector& first = open(lessonbook::card(12, 0));
    input.pointerDown({700, 195});
    input.pointerUp({700, 195});
    drag(200, 700);
    settle();
    EXPECT_EQ(first.page(), 0);
    stage->removeChild(body.get());

    // The last spread has nothing ahead: the press draws nothing and leaves
    // the content on.
    LessonsSelector& last = open(lessonbook::card(11, 10));
    ASSERT_EQ(last.page(), 10);
    input.pointerMove({800, 195});
    input.pointerDown({800, 195});
    frames(2);
    EXPECT_TRUE(last.dragger().isDragging());
    EXPECT_FALSE(last.dragger().dragPossible());
    EXPECT_EQ(last.rightRotator().leafCount(), 0);
    EXPECT_TRUE(last.rightPage().getContent()->mouseEnabled());
    input.pointerUp({400, 195});
    EXPECT_EQ(last.page(), 10);
}

// The press eases in: the first frames bring the fraction from the right
// edge toward the pointer with a cubic ease-out over 4.8 frames.
TEST_F(LessonsSelectorTest, dragFractionEasesInFromThePressedSide)
{
    LessonsSelector& b = open(lessonbook::card(12, 3));
    auto& d = b.dragger();
    EXPECT_DOUBLE_EQ(d.moveUpFrames(), 0.2 * 24);
    const double x = 120 + 0.25 * 720; // h = 0.25 on the left half
    input.pointerMove({x, 195});
    input.pointerDown({x, 195});
    // At the press: the side comes from h (left), then one step with t = 1.
    const double D = 4.8;
    auto eased = [&](double t) {
        const double u = t / D - 1;
        return 0 + (0.25 - 0) * (u * u * u + 1);
    };
    EXPECT_NEAR(d.getPercent(), eased(1), 1e-9);
    frames(1);
    EXPECT_NEAR(d.getPercent(), eased(2), 1e-9);
    frames(4);
    EXPECT_NEAR(d.getPercent(), 0.25, 1e-9);
    input.pointerUp({x, 195});
}

TEST_F(LessonsSelectorTest, lowQualityModeShortensTurns)
{
    Config::isLowQualityMode = [] { return true; };
    LessonsSelector& b = open(lessonbook::card(12, 0));
    tapChild("forward");
    frames(4); // 0.168 s: a low-quality turn lasts 0.162 s
    frames(1);
    EXPECT_FALSE(b.isTurning());
    EXPECT_EQ(b.page(), 2);
    Config::isLowQualityMode = nullptr;
}

TEST_F(LessonsSelectorTest, resetDataReopensAtTheLastLessonAndDisposeStopsEverything)
{
    LessonsSelector& b = open(lessonbook::card(12, 0));
    tapChild("forward");
    settle();
    b.setData(lessonbook::card(12, 8), std::make_shared<UserPreference>());
    EXPECT_EQ(b.page(), 2) << "a second card keeps the open spread";
    b.resetData();
    b.setData(lessonbook::card(12, 8), std::make_shared<UserPreference>());
    EXPECT_EQ(b.page(), 8);
    tapChild("rewind");
    b.dispose();
    EXPECT_EQ(b.leftRotator().leafCount(), 0);
    EXPECT_FALSE(b.markTimerRunning());
    input.keyUp(LessonsSelector::KEY_LEFT);
    frames(30);
    b.setData(lessonbook::card(12, 2), std::make_shared<UserPreference>());
    EXPECT_FALSE(b.hasData()) << "a card after dispose changes nothing";
}

// A leaf lifted by a drag to 0, 45 and 90 degrees, on each page: what it
// covers on the screen (the pixels that change when it is hidden) is its page
// turned in space about the spine and seen from the stage centre with a field
// of 45 degrees. The spine edge stays where it is, the far edge comes nearer
// the spine and grows shorter as the leaf rises, and upright it is edge-on;
// the two pages' leaves are mirror images. With QV_SCREENSHOT_DIR set, a leaf
// mid-turn is drawn there (docs/).
TEST_F(LessonsSelectorTest, aLeafTurnsInPerspectiveAboutTheSpine)
{
    LessonsSelector& b = open(lessonbook::card(12, 5));
    ASSERT_TRUE(b.leftPage().getContent()->visible());
    const double focal = 480 / std::tan(22.5 * std::numbers::pi / 180);
    const platform::Point eye{480, 275};
    struct Case {
        bool left;
        double fraction, angle;
    };
    for (const Case& c : {Case{false, 1, 0}, Case{false, 0.75, 45}, Case{false, 0.5, 90}, Case{true, 0, 0},
                          Case{true, 0.25, 45}, Case{true, 0.5, 90}}) {
        SCOPED_TRACE(std::string(c.left ? "left" : "right") + " page at " + std::to_string(int(c.angle)));
        LessonSelectorPage& page = c.left ? b.leftPage() : b.rightPage();
        PageRotator& rotator = c.left ? b.leftRotator() : b.rightRotator();
        rotator.drag(c.fraction);
        ASSERT_EQ(rotator.leafCount(), 1);
        ASSERT_DOUBLE_EQ(rotator.leafAngle(0), c.angle);
        // The page as the leaf's picture holds it: the opaque rows and columns
        // through its middle, from the page clip's origin.
        const auto& pixels = *rotator.leafPicture(0)->pixels();
        int rowTop = -1, rowBottom = -1, columnFirst = -1, columnLast = -1;
        for (int y = 0; y < pixels.height(); ++y)
            if (pixels.getPixel32(pixels.width() / 2, y) >> 24)
                (rowTop < 0 ? rowTop : rowBottom) = y, rowBottom = y;
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.getPixel32(x, pixels.height() / 2) >> 24)
                (columnFirst < 0 ? columnFirst : columnLast) = x, columnLast = x;
        const platform::Point origin = page.getContent()->localToGlobal({0, 0});
        const double width = page.pageWidth(), top = origin.y + rowTop, bottom = origin.y + rowBottom + 1;
        const double spine = origin.x + (c.left ? width : 0);
        // From the spine to the page's far side.
        const double pageReach = c.left ? width - columnFirst : columnLast + 1;
        const double side = c.left ? -1 : 1; // from the spine toward the far edge
        // Where a point of the flat page at distance e from the spine is seen.
        auto seen = [&](double e, double y) {
            const double a = c.angle * std::numbers::pi / 180;
            const double x = spine + side * e * std::cos(a), z = e * std::sin(a);
            const double k = focal / (focal + z);
            return platform::Point{eye.x + (x - eye.x) * k, eye.y + (y - eye.y) * k};
        };
        stage->tick();
        auto shown = render();
        rotator.leafPicture(0)->setVisible(false);
        auto hidden = render();
        auto covered = [&](int x, int y) { return shown->getPixel(x, y) != hidden->getPixel(x, y); };
        const platform::Point farTop = seen(pageReach, top), farBottom = seen(pageReach, bottom);
        // The far edge is shorter than the spine's, and shorter as it rises.
        if (c.angle == 45) {
            EXPECT_LT(farBottom.y - farTop.y, 0.9 * (bottom - top));
        }
        const double reach = std::abs(farTop.x - spine);
        if (reach < 3) {
            // Upright: edge-on over the spine, nothing of it beside it.
            for (int x = int(spine) - 40; x < int(spine) + 40; ++x)
                if (std::abs(x + 0.5 - spine) > 2) {
                    for (int y = int(top); y < int(bottom); y += 3)
                        ASSERT_FALSE(covered(x, y)) << x << "," << y;
                }
        } else {
            // Column by column from the spine to the far edge, the leaf spans
            // from its top edge to its bottom edge, and nothing lies past the far edge.
            for (double t : {0.02, 0.25, 0.5, 0.75, 0.97}) {
                const double x = spine + side * t * reach;
                const double wantTop = top + (farTop.y - top) * t, wantBottom = bottom + (farBottom.y - bottom) * t;
                int first = -1, last = -1;
                for (int y = int(top) - 10; y < int(bottom) + 10; ++y)
                    if (covered(int(x), y))
                        (first < 0 ? first : last) = y, last = y;
                EXPECT_NEAR(first, wantTop, 2) << "top at x " << x;
                EXPECT_NEAR(last + 1, wantBottom, 2) << "bottom at x " << x;
            }
            const int past = int(farTop.x + side * 3);
            for (int y = int(top); y < int(bottom); y += 3)
                ASSERT_FALSE(covered(past, y)) << "past the far edge at " << past << "," << y;
        }
        rotator.dragged(0.5, 0.2);
        settle();
    }

    // Mid-turn: the right leaf half risen over the right page.
    tapChild("forward");
    frames(5);
    ASSERT_EQ(b.rightRotator().leafCount(), 1);
    EXPECT_GT(b.rightRotator().leafAngle(0), 30);
    EXPECT_LT(b.rightRotator().leafAngle(0), 70);
    // No layout check here: a leaf mid-turn covers its page's text by design.
    auto shot = render();
    if (const char* dir = std::getenv("QV_SCREENSHOT_DIR")) {
        EXPECT_TRUE(shot->writePng(std::string(dir) + "/lesson-book-turning.png"));
    }
    settle();
}

// Pictures of the book: an open spread and a spread with a locked entry.
// With QV_SCREENSHOT_DIR set they are written there (docs/).
TEST_F(LessonsSelectorTest, drawsAnOpenAndALockedSpread)
{
    auto prefs = std::make_shared<UserPreference>();
    prefs->setCompletionOrder(true);
    auto c = lessonbook::card(12, 3);
    c->gradeList()[3]->gradeData->score = 85;
    c->gradeList()[3]->gradeData->complete = 1;
    c->gradeList()[3]->gradeData->isNewLesson = false;
    LessonsSelector& b = open(c, prefs);
    b.sliderTurn(0);
    settle();
    b.sliderTurn(200);
    settle();
    b.setData(c, prefs);
    tapChild("rewind");
    settle();
    tapChild("rewind");
    settle();
    ASSERT_EQ(b.page(), 2);
    EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << "lesson-book.png";
    auto shot = render();
    if (const char* dir = std::getenv("QV_SCREENSHOT_DIR")) {
        EXPECT_TRUE(shot->writePng(std::string(dir) + "/lesson-book.png"));
    }
    auto paper = shot->getPixel(480 + 20, 65 + 10 + 300);
    EXPECT_EQ(paper & 0xFFFFFF, 0xFBF8F1u) << "the right page's paper";

    tapChild("forward");
    settle();
    tapChild("forward");
    settle();
    ASSERT_EQ(b.page(), 6);
    ASSERT_TRUE(b.leftPage().isLocked());
    EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << "lesson-book-locked.png";
    shot = render();
    if (const char* dir = std::getenv("QV_SCREENSHOT_DIR")) {
        EXPECT_TRUE(shot->writePng(std::string(dir) + "/lesson-book-locked.png"));
    }
    auto locked = shot->getPixel(120 + 20, 65 + 10 + 300);
    EXPECT_LT((locked >> 16) & 0xFF, 0xD0u) << "the lock darkens the left page";
}

} // namespace
} // namespace qv

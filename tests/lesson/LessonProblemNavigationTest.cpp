/*
 * Exercises the lesson's grid of problem buttons with real clips and injected taps. The fixture
 * builds the grid from the lesson model, puts it on the stage and lays it out, and a listener
 * stores the selected index at each change, so a test taps slots and then reads the stored
 * indexes. Changes to the model come before the grid is opened. Result keys, labels and layout
 * sums are checked without opening it.
 */
#include <gtest/gtest.h>

#include "LessonKit.h"
#include "platform/display/Shape.h"
#include "views/screens/components/lesson/LessonProblemNavigation.h"

using namespace qv;
using namespace qv::lessonkit;

namespace {

struct GridTest : NaviFixture {
    std::vector<int> picks;
    std::shared_ptr<LessonProblemNavigation> grid;

    // An empty string means the clips loaded. EXPECT is used because a fatal ASSERT returns, which
    // a constructor does not allow.
    GridTest() { EXPECT_EQ(qv::testing::loadPackageClips("lesson.json"), ""); }
    void open(bool quiz, bool bonus)
    {
        grid = std::make_shared<LessonProblemNavigation>(quiz, bonus);
        grid->setup(model->lesson);
        stage->addChild(grid);
        grid->layout();
        grid->addEventListener(LessonProblemNavigation::NAV_CHANGE, [this](platform::Event&) {
            picks.push_back(grid->selectedIndex());
        });
        stage->tick();
    }
    std::string labelOf(int n) const { return grid->slot(n)->childAs<platform::TextBox>("tf_label")->text(); }
};

TEST_F(GridTest, resultsReadAsKeysAndLabelsLoseTheirSuffix)
{
    struct Case {
        const char* mark;
        int attempts;
        bool secondChance;
        const char* key;
    };
    // "I" reads as incomplete only while a second chance is left, at one attempt here; after two
    // attempts, or with no second chance, it reads as wrong.
    const std::vector<Case> cases = {
        {"C", 1, false, "correct"},   {"X", 2, true, "wrong"},     {"I", 1, true, "incomplete"},
        {"I", 2, true, "wrong"},      {"I", 1, false, "wrong"},    {"-", 0, true, "not tried"},
        {"", 0, false, ""},
    };
    for (const auto& c : cases) {
        ProblemData p;
        p.field_problems = c.mark;
        p.field_attempts = c.attempts;
        p.hasSecondChance = c.secondChance;
        EXPECT_EQ(LessonProblemNavigation::resultKey(p), c.key) << c.mark << c.attempts << c.secondChance;
    }
    EXPECT_EQ(LessonProblemNavigation::shortLabel("Practice A (not graded)"), "Practice A ");
    EXPECT_EQ(LessonProblemNavigation::shortLabel("Problem 3"), "Problem 3");
}

// Lesson 12 has the lecture, practice A and B and problems 1 to 3.
TEST_F(GridTest, aTapReportsTheProblemListIndex)
{
    navi->refreshData(3);
    navi->getProblemData()->updateCurrentProblem(false, true); // problem 1: first wrong try
    open(false, true);
    EXPECT_EQ(labelOf(0), "Practice A ");
    EXPECT_EQ(labelOf(2), "Try it again");
    ASSERT_NE(grid->bonusRoundButton(), nullptr);
    EXPECT_EQ(grid->bonusRoundButton(), grid->slot(5));
    EXPECT_EQ(grid->slot(6), nullptr) << "slots without an entry are gone";
    for (auto item : {grid->slot(0), grid->slot(4), grid->bonusRoundButton(), grid->lectureButton()})
        input.tap(centreOf(*item));
    // The lecture is index 0, so slot n reports n + 1: slot 0 gives 1, slot 4 gives 5 and the
    // bonus round in slot 5 gives 6.
    EXPECT_EQ(picks, (std::vector<int>{1, 5, 6, 0}));
}

TEST_F(GridTest, aTestHasNoLectureAndCountsFromZero)
{
    model->lesson->lessonConfig->isQuiz = true;
    model->lesson->gradeData->isQuiz = true;
    open(true, false);
    EXPECT_FALSE(grid->lectureButton()->visible());
    EXPECT_EQ(grid->bonusRoundButton(), nullptr);
    input.tap(centreOf(*grid->slot(0)));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], 0);
}

// The layout's arithmetic on grids of a given size.
TEST_F(GridTest, theGridIsScaledAndCentredAndItsBackdropCoversTheScreen)
{
    struct Case {
        double w, h;
        double scale, x, y;
    };
    // The scaled size is centred on 960 by 550: (960 - 800) / 2 = 80 at scale 1, and 900 * 0.8448
    // = 760.32 leaves (960 - 760.32) / 2 = 99.84.
    const std::vector<Case> cases = {{800, 400, 1, 80, 75}, {900, 500, 0.8448, 99.84, 63.8}};
    for (const auto& c : cases) {
        auto g = std::make_shared<LessonProblemNavigation>(false, false);
        // One box replaces the clip's own art, so the measured size is exactly w by h.
        g->asset()->removeChildren();
        auto box = std::make_shared<platform::Shape>();
        QVUtils::drawShape(box.get(), c.w, c.h);
        g->asset()->addChild(box);
        g->layout(960, 550, 1);
        EXPECT_NEAR(g->scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(g->x(), c.x, 1e-6);
        EXPECT_NEAR(g->y(), c.y, 1e-6);
        if (c.scale == 1) {
            EXPECT_DOUBLE_EQ(g->backdrop()->x(), -130);
            EXPECT_DOUBLE_EQ(g->backdrop()->y(), -122.5);
        }
    }
}

} // namespace

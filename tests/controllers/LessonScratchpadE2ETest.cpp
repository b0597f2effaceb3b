// The scratchpad over Ann's lesson in the running program: the control
// panel's button opens it over the problem, a drawing is made, the answer
// button shows the problem's panel inside it and takes keys, and Back puts
// the problem back with what she typed, ready to submit.

#include "LessonRoadKit.h"
#include "views/screens/components/scratchpad/DrawControls.h"
#include "views/screens/components/scratchpad/Scratchpad.h"
#include "components/ui/button/ToggleButton.h"

namespace qv {
namespace {

using namespace lessonroadtest;

TEST_F(LessonRoadE2E, theScratchpadOpensOverTheProblemAndItsAnswerComesBackToTheLesson)
{
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(PROBLEM_1 - 1));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));

    // Where the lesson shows the problem: the scratchpad's copy goes there.
    std::shared_ptr<platform::DisplayItem> problem;
    for (const auto& item : lessonScreen()->layer("playerContainer").children())
        if (item->visible())
            problem = item;
    ASSERT_NE(problem, nullptr);
    const platform::Point shownAt = problem->localToGlobal({0, 0});

    auto* controls = lessonScreen()->controlPanel();
    auto button = controls && controls->panelClip() ? controls->panelClip()->childByName("ScratchpadButton") : nullptr;
    ASSERT_NE(button, nullptr);
    tap(*button);
    std::shared_ptr<Scratchpad> pad;
    ASSERT_TRUE(settle([&] { return (pad = lessonScreen()->getScratchpad()) && pad->paperIndex() >= 0; }, 10000, 10))
        << Debug::getBuffer().substr(0, 3000);
    EXPECT_EQ(pad->parent(), &lessonScreen()->layer("sketchContainer"));
    EXPECT_EQ(panel()->parent(), nullptr) << "the problem's input is put away under the scratchpad";
    ASSERT_TRUE(pad->contains(problem.get())) << "the problem is copied into the scratchpad";
    const platform::Point copiedAt = problem->localToGlobal({0, 0});
    EXPECT_NEAR(copiedAt.x, shownAt.x, 1) << "the copy lies where the lesson showed the problem";
    EXPECT_NEAR(copiedAt.y, shownAt.y, 1) << "the copy lies where the lesson showed the problem";

    // A stroke through the input layer.
    shell->input().pointerMove({300, 300});
    shell->input().pointerDown({300, 300});
    for (int x = 320; x <= 420; x += 20)
        shell->input().pointerMove({static_cast<double>(x), 300});
    shell->input().pointerUp({420, 300});
    loop.pump();
    EXPECT_EQ(pad->strokeCount(), 1);

    // The answer button shows the panel inside the scratchpad; it takes keys there.
    ASSERT_NE(pad->drawControls(), nullptr);
    tap(*pad->drawControls()->answerButton()->clip());
    pass(300);
    ASSERT_NE(panel(), nullptr);
    ASSERT_NE(panel()->parent(), nullptr) << "the panel is shown in the scratchpad";
    EXPECT_TRUE(pad->contains(panel().get())) << "the panel is shown in the scratchpad";
    type("15");

    // Back closes it: the problem comes back with the typed answer, and it submits.
    auto back = pad->uiContainer()->childByName("backBtn");
    ASSERT_NE(back, nullptr);
    tap(*back);
    ASSERT_TRUE(settle([&] { return !lessonScreen()->getScratchpad() && panel() && panel()->parent(); }, 10000, 10))
        << tail();
    pass(300);
    EXPECT_EQ(PSUtility::boxText(panel(), 1), "15");
    ASSERT_NO_FATAL_FAILURE(submit());
    EXPECT_EQ(current()->field_problems, "C");
    ASSERT_TRUE(settle([&] { return onServer("P01") == "15:1:1"; }, 20000, 10)) << onServer("P01");
    // The drawing was kept for the problem on the device.
    EXPECT_EQ(rows(dir / "storage" / "qv_PC.db", "SELECT count(*) FROM sketches WHERE lti = 'QV.PC.L001.P01'"), "1");
}

} // namespace
} // namespace qv

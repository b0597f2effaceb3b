#include "BonusRoundKit.h"

#include "components/ui/MovieButton.h"
#include "views/screens/components/lesson/LessonProblemNavigation.h"

namespace qv::bonusroundtest {
namespace {

// Ann finishes lesson 1 and takes the Bonus Round it offers: the count-in,
// seven questions typed on the round's keypad (one wrong, whose right answer
// shows while the clock waits; a negative result; one above 999), the last
// ten seconds on the manual clock, the score and the point. The point is on
// the device and the server, the gradebook's lesson score counts it, and the
// round cannot be played again.
TEST_F(BonusRoundE2E, annPlaysLessonOnesBonusRoundAndItsPointCountsInHerLessonScore)
{
    ASSERT_NO_FATAL_FAILURE(workLessonOneToItsLastAnswer());
    ASSERT_NO_FATAL_FAILURE(acceptTheBonusRound());

    // The announcer, then the host's introduction after 12 seconds, then the count-in.
    EXPECT_EQ(formClip()->currentFrame(), 1);
    EXPECT_TRUE(part("robot1_mc")->visible());
    ASSERT_TRUE(settle([&] { return formClip()->currentLabel() == "bonusIntro2"; }, 13000, 10));
    auto intro = formClip()->childByName("brondleIntros");
    ASSERT_NE(intro, nullptr) << "the host introduces the round";
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Clip>(intro)->currentLabel(), "intro1") << "round 1's introduction";
    // The host's first line, held in its bubble until the count-in: read whole.
    ASSERT_TRUE(settle([&] { return !std::dynamic_pointer_cast<platform::Clip>(intro)->isPlaying(); }, 5000, 10));
    EXPECT_EQ(qv::testing::LayoutCheck::problems(shell->stage()), "") << "the host's bubble";
    ASSERT_TRUE(settle([&] { return std::dynamic_pointer_cast<platform::Clip>(intro)->currentLabel() == "shared"; },
                       10000, 10))
        << "the count-in";
    EXPECT_FALSE(part("robot1_mc")->visible());
    EXPECT_FALSE(form()->inputsEnabled());
    ASSERT_NO_FATAL_FAILURE(untilTheQuestions());
    EXPECT_EQ(formClip()->childByName("brondleIntros"), nullptr);
    EXPECT_NE(formClip()->childByName("brondleResponses"), nullptr);
    EXPECT_EQ(formText("myTimer"), "2:30");
    EXPECT_EQ(formText("myProgress"), "0/7");
    EXPECT_EQ(form()->questionText(), "7 + 5 =");
    // No tick before any answer.
    auto tickDrawn = [&] {
        auto tick = std::dynamic_pointer_cast<platform::Clip>(part("checkmark_mc"));
        if (!tick || !tick->visible())
            return false;
        for (const auto& child : tick->children())
            if (child->visible())
                return true;
        return false;
    };
    EXPECT_FALSE(tickDrawn()) << "a tick before any answer";

    // Right: the tick, the host's praise, the score line.
    ASSERT_NO_FATAL_FAILURE(answer("12", false));
    EXPECT_EQ(formText("myProgress"), "1/7");
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Clip>(part("checkmark_mc"))->currentLabel(), "show");
    pass(500);
    EXPECT_TRUE(tickDrawn()) << "the tick of the right answer";
    EXPECT_NE(form()->getResponses()->lastLabel().find("correct"), std::string::npos);
    ASSERT_TRUE(settle([&] { return form()->inputsEnabled(); }, 30000, 10));
    EXPECT_EQ(form()->questionText(), "9 x 6 =");

    // Wrong: the right answer shows over the quieter music, the clock waits.
    const int leftBefore = round()->getTimeLeft();
    ASSERT_NO_FATAL_FAILURE(answer("45", false));
    auto rightAnswer = std::dynamic_pointer_cast<platform::Clip>(part("rightAnswer_mc"));
    ASSERT_TRUE(rightAnswer && rightAnswer->visible());
    auto frame = rightAnswer->childAs<platform::Container>("frame_mc");
    EXPECT_EQ(frame->childAs<platform::TextBox>("txt")->text(), "54");
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Clip>(part("questionHolder"))->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(form()->musicVolume(), BonusRoundForm::QUIET_MUSIC);
    EXPECT_EQ(formText("myProgress"), "1/7");
    const std::string held = formText("myTimer");
    pass(2000);
    EXPECT_EQ(formText("myTimer"), held) << "the clock waits while the right answer shows";
    screenshot("bonus-round.png");
    ASSERT_TRUE(settle([&] { return form()->inputsEnabled(); }, 30000, 10));
    EXPECT_FALSE(rightAnswer->visible());
    EXPECT_DOUBLE_EQ(form()->musicVolume(), 1);
    EXPECT_EQ(round()->getTimeLeft(), leftBefore - 1) << "the pause cost one second";

    // A negative result, one above 999, and two more.
    EXPECT_EQ(form()->questionText(), "3 - 8 =");
    ASSERT_NO_FATAL_FAILURE(answer("-5"));
    EXPECT_EQ(formText("myProgress"), "2/7");
    EXPECT_EQ(form()->questionText(), "40 x 30 =");
    ASSERT_NO_FATAL_FAILURE(answer("1200"));
    EXPECT_EQ(form()->questionText(), "15 \u00F7 5 =") << "the division sign and = set larger";
    ASSERT_NO_FATAL_FAILURE(answer("3"));
    EXPECT_EQ(form()->questionText(), "15 - 6 =");
    ASSERT_NO_FATAL_FAILURE(answer("9"));
    EXPECT_EQ(formText("myProgress"), "5/7");

    // The clock runs down to its last ten seconds: the countdown plays.
    EXPECT_EQ(form()->questionText(), "8 x 8 =");
    ASSERT_TRUE(settle([&] { return formText("myTimer") == "0:11"; }, 150000, 10)) << formText("myTimer");
    EXPECT_FALSE(form()->finalCountdownRunning());
    ASSERT_TRUE(settle([&] { return formText("myTimer") == "0:10"; }, 2000, 10));
    EXPECT_TRUE(form()->finalCountdownRunning());
    EXPECT_EQ(formClip()->currentLabel(), "bonusCountDown");
    pass(3000);
    EXPECT_EQ(formText("myTimer"), "0:07");

    // The last answer ends the round at once: the score, then the point.
    ASSERT_NO_FATAL_FAILURE(answer("64", false));
    EXPECT_FALSE(form()->finalCountdownRunning());
    EXPECT_EQ(formClip()->currentLabel(), "stop4");
    ASSERT_TRUE(settle([&] { return part("score1_mc") && part("score1_mc")->visible(); }, 20000, 10)) << tail();
    EXPECT_TRUE(round()->roundCompleted);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Clip>(part("score1_mc"))->currentFrame(), 6);
    EXPECT_EQ(formText("myProgress"), "6/7");
    ASSERT_TRUE(settle([&] { return form()->ratings() != nullptr; }, 5000, 10));
    EXPECT_EQ(form()->ratings()->points(), 1) << "6 right answers give 1 point";
    EXPECT_EQ(form()->ratings()->clip()->currentLabel(), "earn1");
    screenshot("bonus-round-score.png");

    // On the device: the grade's point and score; the result sent and off the queue.
    const auto storage = dir / "storage" / "qv_PC.db";
    EXPECT_EQ(rows(storage, "SELECT bonuspoints || ':' || score FROM lssngrade WHERE lti = 'QV.PC.L001'"), "1:80");
    ASSERT_TRUE(settle([&] { return rows(storage, "SELECT count(*) FROM answers WHERE problem LIKE 'B%'") == "0"; },
                       20000, 10))
        << rows(storage, "SELECT problem || ':' || trynumber FROM answers");
    // On the server: the round's result and the lesson's point.
    EXPECT_EQ(rows(server->dir() / "server.db", "SELECT round || ':' || correct FROM bonusround WHERE sub_id = 201"),
              "1:6");

    // The closing, the end buttons; the gradebook's lesson score counts the point.
    ASSERT_TRUE(settle([&] { return part("returnGradebookBtn") && part("returnGradebookBtn")->visible(); }, 20000, 10))
        << formClip()->currentLabel();
    pass(1500);
    EXPECT_FALSE(bonusScreen()->backButton()->visible());
    // All three stand on the stage between the closed curtains (240 to 720).
    for (const char* name : {"returnGradebookBtn", "returnTextbookBtn", "exitBtn"}) {
        const auto b = part(name)->bounds(&shell->stage());
        EXPECT_TRUE(b.x >= 240 && b.right() <= 720) << name << " at " << b.x << " to " << b.right();
    }
    EXPECT_EQ(qv::testing::LayoutCheck::problems(shell->stage()), "") << "the end buttons";
    tap(*part("returnGradebookBtn"));
    ASSERT_NO_FATAL_FAILURE(untilOverview());
    EXPECT_EQ(rowText(0), serverRow("QV.PC.L001", "Lesson 1"));
    EXPECT_NE(rowText(0).find("|5|5|3|80|"), std::string::npos) << rowText(0);
    EXPECT_EQ(rows(server->dir() / "server.db",
                   "SELECT bonuspoints || ':' || score FROM grade WHERE sub_id = 201 AND lti = 'QV.PC.L001'"),
              "1:80");

    // Back to lesson 1: its Bonus Round is done and is not played again.
    ASSERT_NO_FATAL_FAILURE(back());
    ASSERT_TRUE(settle([&] { return view()->getMainMenuView() != nullptr && !page(); }, 5000, 10));
    ASSERT_NO_FATAL_FAILURE(openLessonOneAgain());
    ASSERT_NO_FATAL_FAILURE(openGrid());
    auto* grid = lessonScreen()->getNavigationView();
    ASSERT_TRUE(grid && grid->bonusRoundButton()) << tail();
    tap(*grid->bonusRoundButton());
    ASSERT_TRUE(settle([&] { return alertSaying(UIMessages::WARNING_BONUS_ROUND_ALREADY_DONE) != nullptr; }, 10000, 10))
        << tail();
    EXPECT_EQ(bonusScreen(), nullptr);
    tap(*alertSaying(UIMessages::WARNING_BONUS_ROUND_ALREADY_DONE)->buttonClips().at(0));
    pass(500);
    EXPECT_EQ(popups()->alertPopup(), nullptr);
    EXPECT_NE(lessonScreen(), nullptr);
}

// Ann takes the round lesson 1 offers and leaves it by its back button
// before the end: nothing is saved, and her lesson goes on to its end, the
// lesson-complete choices, and on from them to her gradebook.
TEST_F(BonusRoundE2E, annLeavesTheBonusRoundEarlyAndHerLessonGoesOnToItsChoices)
{
    ASSERT_NO_FATAL_FAILURE(workLessonOneToItsLastAnswer());
    ASSERT_NO_FATAL_FAILURE(acceptTheBonusRound());
    ASSERT_NO_FATAL_FAILURE(untilTheQuestions());
    ASSERT_NO_FATAL_FAILURE(answer("12", false));
    ASSERT_TRUE(bonusScreen()->backButton() && bonusScreen()->backButton()->visible());
    tap(*bonusScreen()->backButton());
    ASSERT_TRUE(settle([&] { return lessonScreen() != nullptr; }, 5000, 10)) << tail();
    EXPECT_EQ(bonusScreen(), nullptr);

    // The choices come; the round is not offered again on the way.
    ASSERT_TRUE(settle([&] { return choicesAlert() && choicesAlert()->info().radioButtons; }, 30000, 10))
        << shownPopup() << "\n" << tail();
    const auto storage = dir / "storage" / "qv_PC.db";
    EXPECT_EQ(rows(storage, "SELECT bonuspoints FROM lssngrade WHERE lti = 'QV.PC.L001'"), "0");
    EXPECT_EQ(rows(storage, "SELECT count(*) FROM answers WHERE problem LIKE 'B%'"), "0");
    EXPECT_EQ(selected(), PROBLEM_2 + 3) << "the lesson stays on its last problem";

    // Its gradebook choice leads on, with the round still to play.
    settle([&] { return choicesAlert()->alpha() >= 1; }, 3000, 10);
    ASSERT_NO_FATAL_FAILURE(choose(std::string(UIMessages::getCompleteLessonOption(1))));
    ASSERT_NO_FATAL_FAILURE(untilOverview());
    EXPECT_NE(rowText(0).find("|5|5|3|60|"), std::string::npos) << rowText(0);
}

} // namespace
} // namespace qv::bonusroundtest

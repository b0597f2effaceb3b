/*
 * Works the bonus question form through its keypad and reads the shown texts and sent answers
 * back. The fixture loads the clips, hands over three questions and shows the first; the tests
 * then press buttons by their clip names. An answer leaves the form as an event on its clip, and
 * the fixture's listener stores the current question at that moment, so the stored list grows by
 * one for each answer sent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComponentsFixtures.h"
#include "constants/QVEvents.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "views/screens/components/bonusRound/BonusRoundForm.h"

using namespace qv;

namespace {

// The form over its design clip, its keypad pressed in code.
class BonusRoundFormTest : public ::testing::Test {
protected:
    // The clip is put on its "loadBonus" frame and built before the questions go in, so the
    // frame's children exist by then. Inputs are switched on last; with them off, as one test
    // shows, Go sends nothing.
    void SetUp() override
    {
        ASSERT_EQ(qv::testing::loadPackageClips("bonusRound.json"), "");
        form = std::make_unique<BonusRoundForm>();
        form->clip()->gotoAndStop("loadBonus");
        form->clip()->constructFrame();
        form->clip()->addEventListener(std::string(QVEvents::EVENT_VIEW_BONUS_QUESTION_ANSWERED),
                                       [this](platform::Event&) { answered.push_back(form->getCurrentQuestionInfo()); });
        form->setQuestionList({"17 \u00F7 5", "3 - 8", "40 x 30"});
        form->loadQuestionAssets();
        form->startRound();
        form->playQuestion(1);
        form->enableInputs(true);
    }
    void press(const std::string& name)
    {
        auto button = form->clip()->childByName(name);
        // A fatal assertion leaves only this helper, so the test runs on after a missing button.
        ASSERT_NE(button, nullptr) << name;
        platform::Event click(platform::InputEvents::CLICK, true);
        button->dispatchEvent(click);
    }
    void type(const std::string& keys)
    {
        // "-5" presses buttonMinus and then button5.
        for (char c : keys)
            press(c == '-' ? std::string("buttonMinus") : std::string("button") + c);
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    // Declared after the loop, so the form is destroyed first, while its loop still exists.
    std::unique_ptr<BonusRoundForm> form;
    std::vector<BonusQuestion> answered;
};

TEST_F(BonusRoundFormTest, theKeypadTakesAMinusSignAndSevenCharacters)
{
    EXPECT_EQ(form->questionText(), "17 \u00F7 5 =") << "the division's text, shown as markup";
    type("12345678");
    EXPECT_EQ(form->answerText(), "1234567");
    press("buttonMinus");
    EXPECT_EQ(form->answerText(), "1234567") << "no room for the sign";
    press("buttonErase");
    // One press of erase has emptied all seven characters: with any left, the answer would be
    // longer than "-5".
    type("5-");
    EXPECT_EQ(form->answerText(), "-5") << "the sign goes in front";
    press("buttonMinus");
    EXPECT_EQ(form->answerText(), "5") << "and off again";
    auto input = form->clip()->childByName("questionHolder");
    auto field = std::dynamic_pointer_cast<platform::Container>(input)->childAs<platform::TextBox>("input1");
    EXPECT_TRUE(field->acceptsChar(U'-'));
    EXPECT_TRUE(field->acceptsChar(U'7'));
    EXPECT_FALSE(field->acceptsChar(U'a'));
    EXPECT_EQ(field->maxChars(), BonusRoundForm::MAX_ANSWER_CHARS);
}

TEST_F(BonusRoundFormTest, goSendsTheShownQuestionAndTheAnswerAndAnEmptyOneIsWrong)
{
    press("buttonGo");
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0].question, "17 \u00F7 5 =");
    EXPECT_FALSE(answered[0].isCorrect()) << "an empty answer";
    // Positions count from 1, so this shows "3 - 8".
    form->playQuestion(2);
    type("-5");
    press("buttonGo");
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_TRUE(answered[1].isCorrect()) << "3 - 8 answered -5";
    form->enableInputs(false);
    type("1");
    press("buttonGo");
    EXPECT_EQ(answered.size(), 2u) << "inputs off: nothing answers";
}

TEST_F(BonusRoundFormTest, skipAndBackReorderTheQuestions)
{
    std::vector<std::string> skips;
    form->clip()->addEventListener(std::string(QVEvents::EVENT_VIEW_BONUS_SKIP_FORWARD_QUESTION),
                                   [&](platform::Event&) { skips.push_back("forward"); });
    form->clip()->addEventListener(std::string(QVEvents::EVENT_VIEW_BONUS_SKIP_BACKWARD_QUESTION),
                                   [&](platform::Event&) { skips.push_back("back"); });
    press("buttonSkip");
    // The skipped first question goes behind the others, and the second moves up into the position
    // on show.
    EXPECT_EQ(form->questionText(), "3 - 8 =");
    press("buttonBack");
    EXPECT_EQ(form->questionText(), "17 \u00F7 5 =") << "the skipped question comes back";
    EXPECT_EQ(skips, (std::vector<std::string>{"forward", "back"}));
}

} // namespace

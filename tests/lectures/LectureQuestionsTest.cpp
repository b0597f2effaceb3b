/*
 * Plays lecture questions through the real factory, with clips on a stage and simulated input, and
 * checks when a verdict falls and whether it is right. A test puts named parts on the shared clip,
 * calls start() with a type and an answer string, then taps or types and reads the result back
 * from LectureUtility. The parts go on the clip before start(), because the factory is handed that
 * clip to build the question on. Problem data, response count and faux inputs are reached through
 * static LectureUtility calls, so the fixture resets them after a test, and tests that ask several
 * questions also reset between rounds.
 */
#include <gtest/gtest.h>

#include "components/FauxTextInputProperties.h"
#include "constants/Config.h"
#include "components/FauxTextInputs.h"
#include "lectures/LectureClassFactory.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "lectures/TXT_NINPUT_BUTTON_REPEATING.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/Stage.h"
#include "platform/display/Timeline.h"
#include "platform/input/InputRouter.h"
#include "platform/text/TextBox.h"
#include "problemtypes/TextFieldDecimalBar.h"

using namespace qv;
using platform::Clip;

namespace {

// Members are built in the order they are declared: clock comes before the loop that takes it, and
// stage before the input router. They go in reverse, so the question is released before the clip
// it was made on.
struct QuestionFixture : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    std::shared_ptr<Clip> clip = std::make_shared<Clip>();
    std::shared_ptr<ILectureProblemType> question;

    // Initialized before the constructor body runs, so it keeps the value from before the body
    // sets 9; the destructor puts it back for tests that run later in the same process.
    int courseNumber = Config::COURSE_NUMBER;

    QuestionFixture()
    {
        Config::COURSE_NUMBER = 9; // letters may be typed
        stage->addChild(clip);
    }
    ~QuestionFixture() override
    {
        // The destructor body runs before the members are destroyed, so the question, clip and
        // stage still exist during the reset.
        LectureUtility::reset();
        Config::COURSE_NUMBER = courseNumber;
    }

    // A named 50 by 40 rectangle at (x, 100). More than one frame is asked for only where a test
    // watches the question move the clip to another frame.
    static std::shared_ptr<Clip> part(const std::string& name, double x, int frames = 1)
    {
        auto c = std::make_shared<Clip>(std::make_shared<platform::Timeline>(frames));
        c->setName(name);
        auto shape = std::make_shared<platform::Shape>();
        shape->drawing().beginFill(0x3366CC, 1);
        shape->drawing().drawRect(0, 0, 50, 40);
        shape->drawing().endFill();
        c->addChild(shape);
        c->moveTo(x, 100);
        // Stopped, so that a later frame change comes from the question and not from playback.
        c->stop();
        return c;
    }
    void options(int count, bool crosses = false)
    {
        // Options stand 60 apart and are 50 wide, so a tap meets one only: button1 covers x 60 to
        // 110, button2 120 to 170. With six options the last button ends at 410, well short of
        // cross1 at 560.
        for (int k = 1; k <= count; ++k) {
            clip->addChild(part("button" + std::to_string(k), 60.0 * k));
            if (crosses)
                clip->addChild(part("cross" + std::to_string(k), 60.0 * k + 500));
        }
    }
    // The text sits in a child named textBox inside the input clip, unlike the native inputs
    // further down, where the text field itself bears the input's name. Boxes count from 1, the
    // faux inputs' indexes from 0, so input2 is index 1.
    std::shared_ptr<Clip> inputBox(int n)
    {
        auto box = std::make_shared<Clip>(std::make_shared<platform::Timeline>(2));
        box->setName("input" + std::to_string(n));
        auto text = std::make_shared<platform::TextBox>();
        text->setName("textBox");
        text->setSize(80, 30);
        box->addChild(text);
        box->moveTo(100.0 * n, 300);
        clip->addChild(box);
        return box;
    }
    void start(const std::string& type, const std::string& answer, int commutative = 0)
    {
        // Goes before create(), which receives only the type and the clip; the answer reaches the
        // question through LectureUtility.
        LectureUtility::setProblemData(LectureProblem::make(1, type, answer, commutative));
        question = LectureClassFactory::create(type, clip);
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(question) << type;
    }
    // Taps 10 inside the corner of the option's bounds on the stage: button3 at (180, 100) is
    // tapped at (190, 110). The option must be on the clip, since the lookup result is used
    // unchecked.
    void tap(int option)
    {
        auto b = clip->childByName("button" + std::to_string(option))->bounds(stage.get());
        input.tap({b.x + 10, b.y + 10});
    }
    // Hands characters to the faux inputs directly, without the input router, one byte at a time,
    // so the text must be plain ASCII. Works only for questions that use faux inputs.
    void type(const std::string& text)
    {
        for (char c : text)
            LectureUtility::fauxTextInputs()->processKeyChar(std::string(1, c));
    }
    int verdicts() const { return LectureUtility::responseCount(); }
};

} // namespace

TEST_F(QuestionFixture, oneChoiceShowsTheAnswerEvenWhenWrongAndTakesOneTap)
{
    options(3);
    auto answer = part("answer1", 400, 2);
    clip->addChild(answer);
    start("MC_NCHOICE", "button3");
    tap(1);
    EXPECT_EQ(answer->currentFrame(), 2);
    EXPECT_EQ(verdicts(), 1);
    EXPECT_FALSE(LectureUtility::isQuestionCorrect());
    // button3 is the right answer, but it comes after the verdict, so the count must stay at 1.
    tap(3);
    EXPECT_EQ(verdicts(), 1) << "no second tap";
}

TEST_F(QuestionFixture, orderedChoicesCountEveryTap)
{
    struct Case {
        std::vector<int> taps;
        int judgedAfter;
        bool right;
    };
    // The answer is button2, then button1. Tapping 2 twice shows that a repeated tap fills the
    // second place instead of being dropped, and 1, 2 shows that the right options in the wrong
    // order fail.
    for (const Case& c : {Case{{2, 1}, 2, true}, Case{{2, 2}, 2, false}, Case{{1, 2}, 2, false}}) {
        // Brings the response count back to zero; without it the check for 0 after the first tap
        // would fail from the second round on.
        LectureUtility::reset();
        clip->removeChildren();
        options(2);
        start("MC_NCHOICE_ORDER", R"(["button2","button1"])");
        tap(c.taps[0]);
        EXPECT_EQ(verdicts(), 0);
        tap(c.taps[1]);
        EXPECT_EQ(verdicts(), 1);
        EXPECT_EQ(LectureUtility::isQuestionCorrect(), c.right) << c.taps[0] << c.taps[1];
    }
}

TEST_F(QuestionFixture, pickedChoicesAreJudgedByWhichArePicked)
{
    struct Case {
        std::vector<int> taps;
        bool right;
    };
    // Two picks bring the verdict, in either order: 3, 1 matches button1 and button3. In the last
    // case the second tap on 1 takes the pick back, so 3 and 4 are the two that are judged, and
    // they are wrong.
    for (const Case& c : {Case{{3, 1}, true}, Case{{1, 2}, false}, Case{{1, 1, 3, 4}, false}}) {
        LectureUtility::reset();
        clip->removeChildren();
        options(4, true);
        start("MC_NCHOICE_NINPUT", R"(["button1","button3"])");
        for (int t : c.taps)
            tap(t);
        EXPECT_EQ(verdicts(), 1);
        EXPECT_EQ(LectureUtility::isQuestionCorrect(), c.right);
    }
    // These checks read what the last case left on the clip, with 3 and 4 picked, so they depend
    // on that case staying last.
    EXPECT_TRUE(clip->childByName("cross3")->visible());
    EXPECT_FALSE(clip->childByName("cross1")->visible()) << "unpicked again";
    EXPECT_DOUBLE_EQ(clip->childByName("button4")->alpha(), 0.5);
}

TEST_F(QuestionFixture, factorPairsEndAtTheFirstWrongPairOrTheLast)
{
    options(6, true);
    // The lists are read by column, giving the pairs 1 and 6, 2 and 5, 3 and 4. Below, 1 and 6
    // pass, and 2 with 4 ends the question as wrong although a third pair is still open.
    start("MC_NCHOICE_FACTOR", R"([["1","2","3"],["6","5","4"]])");
    EXPECT_FALSE(clip->childByName("cross1")->visible());
    tap(1);
    tap(6);
    EXPECT_EQ(verdicts(), 0) << "a right pair goes on";
    EXPECT_TRUE(clip->childByName("cross6")->visible());
    tap(1);
    EXPECT_FALSE(clip->childByName("button1")->mouseEnabled()) << "an option serves once";
    tap(2);
    tap(4);
    EXPECT_EQ(verdicts(), 1);
    EXPECT_FALSE(LectureUtility::isQuestionCorrect());

    LectureUtility::reset();
    clip->removeChildren();
    options(6, true);
    start("MC_NCHOICE_FACTOR", R"([["1","2","3"],["6","5","4"]])");
    // The second pair is tapped as 5, 2, against the order of the lists, and still counts as
    // right.
    for (int t : {1, 6, 5, 2, 3, 4})
        tap(t);
    EXPECT_EQ(verdicts(), 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
}

TEST_F(QuestionFixture, factorListsOfDifferentLengthsShowANoticeAndRunOn)
{
    options(5, true);
    // Taken before start(), because the notice is added while the question is being made.
    int before = clip->numChildren();
    start("MC_NCHOICE_FACTOR", R"([["1","2","3"],["5","4"]])");
    EXPECT_EQ(clip->numChildren(), before + 1);
    // Both complete pairs, 1 with 5 and 2 with 4, are tapped; option 3 has no partner, so the
    // third pair never comes and no verdict falls.
    for (int t : {1, 5, 2, 4})
        tap(t);
    EXPECT_EQ(verdicts(), 0) << "three pairs are asked for";
}

TEST_F(QuestionFixture, anyChoiceIsRightForAllCorrect)
{
    options(3);
    // The answer names no button on the clip, so a right verdict cannot come from comparing the
    // two.
    start("MC_NCHOICE_ALL_CORRECT", "ignored");
    tap(2);
    EXPECT_EQ(verdicts(), 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
}

TEST_F(QuestionFixture, noButtonQuestionsJudgeWhenEveryInputIsFull)
{
    inputBox(1);
    inputBox(2);
    // The bar separates accepted spellings, and the longest sets when the input is full: 3 is
    // accepted, yet input 2 waits for the five characters of three.
    start("TXT_NINPUT_NOBUTTON", R"(["12","3|three"])");
    auto* faux = LectureUtility::fauxTextInputs();
    ASSERT_TRUE(faux);
    EXPECT_EQ(faux->getTextFieldPropertiesByIndex(1).maxCharacters, 7) << "made before the lengths were populated";
    type("12");
    type("3");
    EXPECT_EQ(verdicts(), 0) << "input 2 is full at 5";
    // Without this the 3 would stay, and the fifth character would complete 3thre, which is not an
    // accepted answer.
    LectureUtility::fauxTextInputs()->processKeyChar("", 46); // the keypad's delete
    type("three");
    EXPECT_EQ(verdicts(), 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
    type("x");
    EXPECT_EQ(verdicts(), 1) << "judged once";
}

TEST_F(QuestionFixture, pairQuestionsWithoutAButtonJudgeOnPerSideLengths)
{
    for (int n = 1; n <= 4; ++n)
        inputBox(n);
    start("TXT_NINPUT_PAIR_NOBUTTON", R"([["1,12"],["3,4"]])");
    // One length for each side of each pair: 1 and 12 give 1 and 2, 3 and 4 give 1 and 1.
    EXPECT_EQ(LectureUtility::getProblemData()->cursorArray, (std::vector<int>{1, 2, 1, 1}));
    type("1");
    EXPECT_EQ(LectureUtility::fauxTextInputs()->getActiveIndex(), 1) << "the first input of a pair fills";
    type("12");
    // The second pair is entered as 4, 3 although the answer lists 3, 4; the sides of a pair may
    // be swapped.
    type("4");
    type("3");
    EXPECT_EQ(verdicts(), 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
}

TEST_F(QuestionFixture, buttonQuestionsJudgeOnTheButtonOnly)
{
    inputBox(1);
    inputBox(2);
    clip->addChild(part("button1", 700));
    start("TXT_NINPUT_BUTTON", R"(["3|three","5"])");
    // Index 1 is input2, whose answer 5 has one character.
    EXPECT_EQ(LectureUtility::fauxTextInputs()->getTextFieldPropertiesByIndex(1).maxCharacters, 1);
    type("three");
    type("5");
    EXPECT_EQ(verdicts(), 0);
    tap(1);
    EXPECT_EQ(verdicts(), 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
    tap(1);
    EXPECT_EQ(verdicts(), 1);
}

// A go button drawn with a drop shadow takes taps on its pressed shape only,
// as the problems' go buttons do.
TEST_F(QuestionFixture, aShadowedGoButtonTakesTapsOnItsPressedShape)
{
    inputBox(1);
    auto shape = [] {
        auto s = std::make_shared<platform::Shape>();
        s->drawing().beginFill(0x4E9A3A, 1);
        s->drawing().drawRect(0, 0, 60, 40);
        s->drawing().endFill();
        return s;
    };
    // Each call makes a new shape, so the pointer comparison below can tell the pressed shape from
    // the other three.
    auto go = std::make_shared<platform::StateButton>(shape(), shape(), shape(), shape());
    go->setName("button1");
    // Set before start(), so the filter is already there when the question is made on the clip.
    go->setFilters({std::make_shared<platform::DropShadowFilter>()});
    go->moveTo(700, 100);
    clip->addChild(go);
    start("TXT_NINPUT_BUTTON", R"(["3"])");
    EXPECT_EQ(go->hitArea(), go->downState());
    type("3");
    input.tap({710, 110});
    EXPECT_EQ(verdicts(), 1);
}

// The repeating digits typed in input2 get the bar where they last stand in
// input1's decimal, and it follows every change.
TEST_F(QuestionFixture, theRepeatingBarLiesOverTheLastRepeatingDigits)
{
    inputBox(1);
    inputBox(2);
    clip->addChild(part("button1", 700));
    start("TXT_NINPUT_BUTTON_REPEATING", R"(["0.1666","6"])");
    // The bar is reached through the concrete type; question itself holds only the interface.
    auto* repeating = dynamic_cast<TXT_NINPUT_BUTTON_REPEATING*>(question.get());
    ASSERT_NE(repeating, nullptr);
    ASSERT_NE(repeating->bar(), nullptr) << "a bar over input1";
    EXPECT_EQ(repeating->bar()->parent(), clip->childByName("input1").get());
    // Six characters fill input1, so the next digit typed goes to input2.
    type("0.1666");
    EXPECT_FALSE(repeating->bar()->barSpan()) << "nothing to mark before input2 holds a digit";
    type("6");
    const auto& marked = repeating->bar()->marked();
    // Guards the copy of the first six entries; marked() may hold more than the typed text needs.
    // The digit 6 stands at positions 3, 4 and 5 of 0.1666, and only 5 is marked.
    ASSERT_GE(marked.size(), 6u);
    EXPECT_EQ(std::vector<bool>(marked.begin(), marked.begin() + 6),
              (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_TRUE(repeating->bar()->barSpan());
    tap(1);
    EXPECT_EQ(verdicts(), 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
}

TEST_F(QuestionFixture, nativeInputsConvertTheirCaseMoveOnAndJudgeOnEnter)
{
    std::vector<std::shared_ptr<platform::TextBox>> fields;
    for (int n = 1; n <= 2; ++n) {
        auto field = std::make_shared<platform::TextBox>();
        field->setType(platform::TextBoxType::Input);
        field->setName("input" + std::to_string(n));
        // The second field takes 3 characters while its answer MC has 2, so the test can tell the
        // fields' lengths from the answers' lengths, and typing alone never fills it.
        field->setMaxChars(n == 1 ? 2 : 3);
        field->setSize(80, 30);
        field->moveTo(100.0 * n, 300);
        clip->addChild(field);
        fields.push_back(field);
    }
    start("TXT_NINPUT_ROMAN_BUTTON", R"(["xi","MC"])", 1);
    EXPECT_FALSE(LectureUtility::isUsingFauxInput());
    EXPECT_EQ(LectureUtility::getProblemData()->cursorArray, (std::vector<int>{2, 3})) << "the fields' lengths";
    EXPECT_EQ(stage->focus(), fields[0].get());
    int nextInputs = 0;
    // Added after start(), which sets the problem data that the listener is attached to.
    LectureUtility::getProblemData()->addEventListener(LectureProblem::EVENT_VIEW_LECTURE_NEXT_INPUT,
                                                       [&](platform::Event&) { ++nextInputs; });
    input.textInput("xi");
    EXPECT_EQ(fields[0]->text(), "XI") << "upper case as typed";
    EXPECT_EQ(stage->focus(), fields[1].get()) << "a full input moves on";
    EXPECT_EQ(nextInputs, 1);
    EXPECT_EQ(LectureUtility::getProblemData()->currentInput, "input2");
    input.textInput("mc");
    EXPECT_EQ(verdicts(), 0) << "input 2 is full at 3";
    input.keyDown(13, U'\r');
    input.keyUp(13, U'\r');
    EXPECT_EQ(verdicts(), 1);
    EXPECT_TRUE(LectureUtility::isQuestionCorrect());
    EXPECT_FALSE(fields[1]->editable()) << "read-only once judged";
}

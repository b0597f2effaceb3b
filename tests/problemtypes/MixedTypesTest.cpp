// The mixed types (options beside faux boxes) driven through the factory and
// the input layer: taps on the options, keys into the boxes, the submit
// button, scores, stored answers, their restore and the cards.
#include <gtest/gtest.h>

#include "ProblemTypesKit.h"
#include "components/FauxTextInputs.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "problemtypes/mixed/MIX_MC_6INPUT_COORDINATE.h"
#include "problemtypes/mixed/MIX_PARENT.h"
#include "problemtypes/mixed/MIX_TIME.h"

namespace qv::problemtypeskit {
namespace {

using platform::Clip;

// Only theFactoryMakesEveryMixedType walks this list, so a new type is checked there once its name
// is added here.
const std::vector<std::string> MIXED_TYPES = {"MIX_PARENT", "MIX_FRACTION_EXCLUSIVE", "MIX_MC_1INPUT_EXCLUSIVE",
    "MIX_MC_1INPUT_EXCLUSIVE1", "MIX_MC_1INPUT_EXCLUSIVE2", "MIX_MC_2INPUT_EXCLUSIVE", "MIX_NOT_REDUCIBLE",
    "MIX_TIME", "MIX_MC_FRACTION", "MIX_MC_2FRACTION", "MIX_MC_6INPUT_COORDINATE", "MIX_MC_COORDINATE",
    "MIX_MC_MONEY", "MIX_MC_WHOLENUM", "MIX_MC_1INPUT", "MIX_PROOF"};

// Holds one open problem at a time. Each open() replaces the type, the panel and the faux inputs,
// and the tests use a returned reference only until the next open(); after that they go through
// the type member.
struct MixedTest : TypeFixture {
    // The same object is also handed to PSUtility::fauxTextInputs(), so open() and the destructor
    // end it and clear both places.
    std::shared_ptr<FauxTextInputs> faux;
    // Both counters run on over every open() of a test and are never reset, so an expected count
    // is a total for the test so far.
    int clearRequests = 0;
    int keyboardRequests = 0;

    // Each load has to return an empty text; anything else is printed as the failure. Both
    // packages are in before a test opens its first panel.
    MixedTest()
    {
        EXPECT_EQ(testing::loadPackageClips("mixedtypes.json"), "");
        EXPECT_EQ(testing::loadPackageClips("choicetypes.json"), "");
    }
    // PSUtility keeps its pointer in static storage, so without the reset the next test would
    // start with this test's boxes. The null check covers tests that never call open(), such as
    // the one that only scores stored answers.
    ~MixedTest() override
    {
        if (faux)
            faux->exit();
        PSUtility::fauxTextInputs().reset();
    }

    // Builds the type, then what the navigator does for a faux panel: one
    // faux input set over its boxes, keys relayed to the type; then opens it.
    IProblemSet& open(const std::string& name, const std::string& answer, const std::string& panelClass,
        const std::string& choices = "", int commutative = 0, bool init = true)
    {
        if (faux)
            faux->exit();
        // Cleared before build(), so that the new type is never made while the last problem's
        // boxes are still registered.
        PSUtility::fauxTextInputs().reset();
        IProblemSet& t = build(name, answer, panelClass, choices, commutative);
        faux = std::make_shared<FauxTextInputs>(stage);
        // Read only after build(), which puts this problem's data and boxes in place of the last
        // one's.
        auto& limits = PSUtility::getProblemData()->cursorArray;
        // Limits and boxes pair up by position, and a box past the end of the list gets 100. With
        // a list of {2} and two boxes, box 1 takes 2 characters and box 2 takes 100.
        size_t i = 0;
        for (auto& clip : PSUtility::getFauxInputAssets())
            faux->addInput(clip, "", false, i < limits.size() ? limits[i++] : 100);
        faux->init();
        // Box 1 gets the cursor, so keys() works right after open() without a typeIn().
        faux->manualSelect(0);
        PSUtility::fauxTextInputs() = faux;
        // Looks up the type member when a key arrives instead of capturing t, so the key goes to
        // whichever type is current at that moment.
        faux->addEventListener(FauxTextInputs::EVENT_KEY_PRESS, [this](platform::Event&) {
            type->handleFauxTextChangeEvent();
        });
        // This and the next listener are attached before init(), so that requests made during
        // init() are counted too.
        t.events().addEventListener(MIX_PARENT::EVENT_CLEAR_WORKING_ANSWER, [this](platform::Event&) {
            ++clearRequests;
        });
        t.events().addEventListener(std::string(QVEvents::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD),
            [this](platform::Event&) { ++keyboardRequests; });
        // Tests that restore a stored answer or only fill a card pass false, and the null state
        // test does so to look at the type before it calls init() itself.
        if (init)
            t.init();
        return t;
    }
    // Sends a press and a release for each character, with the character itself as key code and as
    // text. The cast works byte by byte, so the text has to be plain ASCII.
    void keys(const std::string& text)
    {
        for (char c : text) {
            input.keyDown(c, static_cast<char32_t>(c));
            input.keyUp(c, static_cast<char32_t>(c));
        }
    }
    // Selects box n (from 1) and types into it.
    void typeIn(int n, const std::string& text)
    {
        // Boxes count from 1 in these tests but from 0 in the faux inputs, so box 2 is index 1.
        faux->manualSelect(n - 1);
        keys(text);
    }
    std::shared_ptr<Clip> option(const std::string& name) const { return panel->childAs<Clip>(name); }
    // The tests read frame 1 as an option that is not chosen and frame 2 as a chosen one.
    int frame(const std::string& name) const { return option(name)->currentFrame(); }
    void tap(const std::string& name) { input.tap(centreOf(*option(name))); }
    std::string boxText(int n) const { return box(n)->text(); }
    // Puts the newest event into one string to compare: type, score, then the label if there is
    // one. It gives "SUBMIT_ANSWER 1" for a right answer, "ERROR_ANSWER 0 PS_NO_INPUT_MIX" for a
    // refused one and "none" if nothing was sent.
    std::string last() const
    {
        if (sent.empty())
            return "none";
        const Sent& s = sent.back();
        return s.type + " " + std::to_string(s.score) + (s.label.empty() ? "" : " " + s.label);
    }
    // A type of that name without a panel, to score stored answer texts.
    int score(const std::string& name, const std::string& expected, const std::string& choices,
        const std::string& answer, int commutative = 0)
    {
        // The data has to be in place before the type is made and scores, since checkCorrect() is
        // given the student's text alone and the expected parts come from the problem.
        PSUtility::setProblemData(problem(name, expected, choices, commutative));
        auto make = factory.createClass(name);
        EXPECT_TRUE(make.has_value()) << name;
        auto made = (*make)(nullptr, nullptr, true);
        int result = made->checkCorrect(answer);
        made->dispose();
        return result;
    }
};

TEST_F(MixedTest, theFactoryMakesEveryMixedType)
{
    for (const auto& name : MIXED_TYPES) {
        auto make = factory.createClass(name);
        // An ASSERT, because the next statement dereferences the result and must not run on an
        // empty one.
        ASSERT_TRUE(make.has_value()) << name;
        EXPECT_NE((*make)(nullptr, nullptr, true), nullptr) << name;
    }
}

TEST_F(MixedTest, aPanelWithoutOptionsOrWithoutBoxesIsInTheNullState)
{
    // One missing half is enough for the null state. Calling init() and lock() must then pass
    // quietly, without a request for the keyboard.
    for (const char* panelClass : {"ChoicePanel3", "ProblemPanelFaux2"}) {
        IProblemSet& t = open("MIX_TIME", R"x(["8","30","p.m."])x", panelClass, "", 0, false);
        EXPECT_FALSE(t.hasUserElements()) << panelClass;
        t.init();
        t.lock();
        EXPECT_EQ(keyboardRequests, 0) << panelClass;
    }
    IProblemSet& t = open("MIX_TIME", R"x(["8","30","p.m."])x", "MixedPanel2");
    EXPECT_TRUE(t.hasUserElements());
    // The total is still 1, from the init() inside this open(); the two panels in the null state
    // added nothing.
    EXPECT_EQ(keyboardRequests, 1);
}

// Registered names with no choice handling of their own used to end every
// submit with "no input": both take an answer now.
TEST_F(MixedTest, theBaseAndTheExclusiveBaseCanBeAnswered)
{
    IProblemSet& base = open("MIX_PARENT", R"x(["5","Yes"])x", "MixedPanel1", R"x(["Yes","No"])x");
    typeIn(1, "5");
    tapGo();
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_MIX");
    // Taps the wrong option first to show that options exclude each other: choosing the second one
    // puts the first back to frame 1.
    tap("inputGroup1b");
    tap("inputGroup1a");
    EXPECT_EQ(frame("inputGroup1b"), 1);
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    // Stored answers join their parts with "@", here the box first and the option's text after it.
    EXPECT_EQ(base.serializeUserAnswer(), "5@Yes");

    struct Case {
        std::string option;                   // tapped, or ""
        std::vector<std::string> boxes;       // typed, "" leaves a box empty
        std::string sent, stored;
    };
    // An option alone or two full boxes make a whole answer, so both are submitted, and "3@4"
    // merely scores 0 against "None". One full box of two is refused, and its empty stored text
    // skips the comparison below.
    const Case cases[] = {
        {"inputGroup1a", {}, "SUBMIT_ANSWER 1", "None"},
        {"", {"3", "4"}, "SUBMIT_ANSWER 0", "3@4"},
        {"", {"3", ""}, "ERROR_ANSWER 0 PS_NO_INPUT_MIX", ""},
    };
    for (const Case& c : cases) {
        // Emptied each round, so last() cannot pass on an event left from the round before.
        sent.clear();
        IProblemSet& t = open("MIX_FRACTION_EXCLUSIVE", R"x(["None"])x", "MixedPanel2", R"x(["None","Both"])x");
        for (size_t i = 0; i < c.boxes.size(); ++i)
            if (!c.boxes[i].empty())
                typeIn(static_cast<int>(i + 1), c.boxes[i]);
        if (!c.option.empty())
            tap(c.option);
        tapGo();
        EXPECT_EQ(last(), c.sent) << c.stored;
        if (!c.stored.empty()) {
            EXPECT_EQ(t.serializeUserAnswer(), c.stored);
        }
    }
}

TEST_F(MixedTest, eitherOrTakesTheOptionOrTheBoxesNeverBoth)
{
    IProblemSet& t = open("MIX_MC_1INPUT_EXCLUSIVE1", R"x(["3/4"])x", "MixedPanel2", R"x(["No solution","Every x"])x");
    typeIn(1, "3");
    typeIn(2, "4");
    // Choosing an option empties both boxes at once, and the working answer becomes the option's
    // text alone, without any "@".
    tap("inputGroup1a");
    EXPECT_EQ(frame("inputGroup1a"), 2);
    EXPECT_EQ(boxText(1), "");
    EXPECT_EQ(boxText(2), "");
    EXPECT_EQ(t.getWorkingAnswer(), "No solution");
    // Another option instead, then a key takes the choice back.
    tap("inputGroup1b");
    EXPECT_EQ(frame("inputGroup1a"), 1);
    EXPECT_EQ(t.getWorkingAnswer(), "Every x");
    // One key in a box is enough to drop the choice. Box 2 is still empty from the earlier tap, so
    // the submit below is refused until "4" is typed there.
    typeIn(1, "3");
    EXPECT_EQ(frame("inputGroup1b"), 1);
    tapGo();
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_TXT");
    typeIn(2, "4");
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    // The expected "3/4" is a single part, yet the two boxes are stored as "3@4"; scoring has to
    // bring the two forms together.
    EXPECT_EQ(t.serializeUserAnswer(), "3@4");

    // A chosen option with empty boxes is a whole answer.
    IProblemSet& chosen = open("MIX_MC_1INPUT_EXCLUSIVE", R"x(["No solution"])x", "MixedPanel1",
        R"x(["No solution","Every x"])x");
    tap("inputGroup1a");
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    EXPECT_EQ(chosen.serializeUserAnswer(), "No solution");
}

TEST_F(MixedTest, eitherOrBoxesTakeTwoCharactersWhenTheAnswerIsAWord)
{
    open("MIX_MC_1INPUT_EXCLUSIVE", R"x(["No solution"])x", "MixedPanel1", R"x(["No solution","Every x"])x");
    // The list follows the expected answer, not the choices: with the same two options "No
    // solution" gives 2 and "12" gives 100. There is one entry for each box, hence {2, 2} on the
    // two-box panel below.
    EXPECT_EQ(PSUtility::getProblemData()->cursorArray, std::vector<int>{2});
    open("MIX_MC_1INPUT_EXCLUSIVE", R"x(["12"])x", "MixedPanel1", R"x(["No solution","Every x"])x");
    EXPECT_EQ(PSUtility::getProblemData()->cursorArray, std::vector<int>{100});
    open("MIX_NOT_REDUCIBLE", R"x(["Not Reducible"])x", "MixedPanelNotReducible");
    EXPECT_EQ(PSUtility::getProblemData()->cursorArray, (std::vector<int>{2, 2}));
}

TEST_F(MixedTest, storedAnswersRestoreTheOptionsAndTheBoxes)
{
    IProblemSet& t = open("MIX_MC_1INPUT_EXCLUSIVE", R"x(["No solution"])x", "MixedPanel1",
        R"x(["No solution","Every x"])x", 0, false);
    t.lock();
    // Written in another case than the choice "Every x" to show that an option is found again
    // without regard to case.
    t.setUserAnswer("every X");
    EXPECT_EQ(frame("inputGroup1b"), 2);
    // A stored answer is only looked at, so the submit button goes away. A working answer,
    // restored with true as second argument, keeps it.
    EXPECT_FALSE(panel->childByName("button1")->visible());

    IProblemSet& r = open("MIX_NOT_REDUCIBLE", R"x(["Not Reducible"])x", "MixedPanelNotReducible", "", 0, false);
    r.lock();
    r.setUserAnswer("Not Reducible");
    EXPECT_EQ(frame("option1"), 2);
    EXPECT_FALSE(panel->childByName("button1")->visible());

    // Two parts into one box: box 1 only; a part equal to an option marks it wherever it stands.
    IProblemSet& b = open("MIX_PARENT", R"x(["3","Yes"])x", "MixedPanel1", R"x(["Yes","No"])x", 0, false);
    b.lock();
    b.setUserAnswer("No@3@4");
    // The box takes the first part by position, although "No" is also the text of the second
    // option. The parts "3" and "4" find no box.
    EXPECT_EQ(boxText(1), "No");
    EXPECT_EQ(frame("inputGroup1b"), 2);

    IProblemSet& c = open("MIX_MC_COORDINATE", R"x(["(0,0)","Opens down"])x", "MixedPanel2",
        R"x(["Opens up","Opens down"])x", 0, false);
    c.lock();
    // The expected point "(0,0)" is one part, but its boxes are stored as two. The direction is
    // therefore part 3 here and part 2 in the expected list.
    c.setUserAnswer("0@0@Opens down");
    EXPECT_EQ(frame("inputGroup1b"), 2);
    EXPECT_EQ(boxText(2), "0");

    IProblemSet& m = open("MIX_TIME", R"x(["8","30","p.m."])x", "MixedPanel2", "", 0, false);
    m.lock();
    // MIX_TIME is given no choices here: the first option stands for a.m. and the second for p.m.
    m.setUserAnswer("7@15@a.m.");
    EXPECT_EQ(frame("inputGroup1a"), 2);
    EXPECT_EQ(boxText(1), "7");
    EXPECT_EQ(boxText(2), "15");
}

TEST_F(MixedTest, aWorkingAnswerPutsTheCursorOnTheFirstBoxToFill)
{
    struct Case {
        std::string panelClass, answer;
        // Counts from 0, as getActiveIndex() does.
        int active;
    };
    // The first empty box gets the cursor: "@4@Yes" leaves box 1 empty and gives 0, "3@@Yes"
    // leaves box 2 empty and gives 1. When all boxes are full, the last one gets it, so "3@4"
    // gives 1 on two boxes and "3@Yes" gives 0 on one.
    const Case cases[] = {
        {"MixedPanel2", "@4@Yes", 0},
        {"MixedPanel2", "3@@Yes", 1},
        {"MixedPanel1", "3@Yes", 0},
        {"MixedPanel2", "3@4", 1},
    };
    for (const Case& c : cases) {
        IProblemSet& t = open("MIX_PARENT", R"x(["3","4","Yes"])x", c.panelClass, R"x(["Yes","No"])x");
        // Puts the cursor on the last box beforehand, so on a two-box panel an expected 0 can only
        // come from setUserAnswer() moving it.
        faux->manualSelect(static_cast<int>(PSUtility::getFauxInputAssets().size()) - 1);
        t.setUserAnswer(c.answer, true);
        EXPECT_EQ(faux->getActiveIndex(), c.active) << c.answer;
        EXPECT_TRUE(panel->childByName("button1")->visible());
    }
}

TEST_F(MixedTest, theKeypadTypesInTheProblemsCaseAndMovesOnOnlyToAnEmptyBox)
{
    IProblemSet& t = open("MIX_PARENT", R"x(["AB","7","Yes"])x", "MixedPanel2", R"x(["Yes","No"])x");
    auto& mixed = dynamic_cast<MIX_PARENT&>(t);
    // Set to 1 so that the small letters sent below arrive in the box as capitals.
    PSUtility::getProblemData()->caseConvert = 1;
    faux->enableASI();
    mixed.handleKeypadKey("c");
    EXPECT_EQ(faux->getTextByIndex(0), "C");
    // Keys without a character come as an empty text with a key code.
    mixed.handleKeypadKey("", platform::KeyCodes::DELETE);
    EXPECT_EQ(faux->getTextByIndex(0), "");
    mixed.handleKeypadKey("a");
    mixed.handleKeypadKey("b");
    // "AB" is as long as the first expected part: the cursor moves on.
    EXPECT_EQ(faux->getActiveIndex(), 1);
    mixed.handleKeypadKey("7");
    // A TAB on the last of the two boxes goes round to the first.
    mixed.handleKeypadKey("", platform::KeyCodes::TAB);
    EXPECT_EQ(faux->getActiveIndex(), 0);
    // Box 2 holds text already: a full box 1 stays where it is.
    mixed.handleKeypadKey("", platform::KeyCodes::DELETE);
    // The DELETE took "AB" down to "A", and this key fills the box to its expected length of 2
    // again. That moved the cursor on earlier, when box 2 was empty.
    mixed.handleKeypadKey("b");
    EXPECT_EQ(faux->getTextByIndex(0), "AB");
    EXPECT_EQ(faux->getActiveIndex(), 0);
}

TEST_F(MixedTest, lettersAreTurnedOnForTheBoxesOnlyAfterTheFourthCourse)
{
    // The course number is a global that other tests share, so it is kept here and put back at the
    // end.
    const int course = Config::COURSE_NUMBER;
    // 4 is the last course without letters and 9 is well past it, so the pair tests both sides of
    // the limit.
    for (int number : {4, 9}) {
        Config::COURSE_NUMBER = number;
        IProblemSet& t = open("MIX_MC_WHOLENUM", R"x(["40","Below"])x", "MixedPanel1", "", 0, false);
        // The first init() already ran inside open(). Cutting the boxes back to numbers now means
        // that letters found afterwards must come from the second init().
        faux->restrictToNumericalInput();
        t.init();
        bool letters = faux->acceptedCharacters().find(U'x') != std::u32string::npos;
        // A failed EXPECT lets the loop go on, so the line that restores the course number is
        // always reached.
        EXPECT_EQ(letters, number > 4) << number;
    }
    Config::COURSE_NUMBER = course;
}

TEST_F(MixedTest, boxesAndChoiceNeedBothAndKeepTheChoiceAcrossARebinding)
{
    IProblemSet& t = open("MIX_TIME", R"x(["8","30","p.m."])x", "MixedPanel2");
    auto& time = dynamic_cast<MIX_TIME&>(t);
    typeIn(1, "8");
    typeIn(2, "30");
    tap("inputGroup1b");
    EXPECT_EQ(time.getSelectedButton(), "p.m.");
    // In this type a second tap on the chosen option takes the choice back. Full boxes alone are
    // then refused with the TXT label.
    tap("inputGroup1b");
    EXPECT_EQ(time.getSelectedButton(), "");
    tapGo();
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_TXT");
    tap("inputGroup1b");

    // The scratchpad takes the panel away and gives it back.
    std::string working = t.getWorkingAnswer();
    EXPECT_EQ(working, "8@30@p.m.");
    // Same panel object, bound again. The order matters: bind, init(), then write the working
    // answer back, so that the option and the boxes are filled on the newly bound panel.
    t.setUserInput(panel);
    t.init();
    t.setUserAnswer(working, true);
    EXPECT_EQ(frame("inputGroup1b"), 2);
    EXPECT_EQ(boxText(2), "30");
    tapGo();
    EXPECT_EQ(t.serializeUserAnswer(), "8@30@p.m.");
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    // One request in all, over a refused submit, a rebinding and an accepted submit.
    EXPECT_EQ(clearRequests, 1);

    // A capital in the expected meridiem writes the choice in capitals.
    open("MIX_TIME", R"x(["8","30","P.M."])x", "MixedPanel2");
    tap("inputGroup1b");
    EXPECT_EQ(dynamic_cast<MIX_TIME&>(*type).getSelectedButton(), "P.M.");

    // The choices read "Si" and "Non", but the first option is stored as "Yes". This type writes
    // its own Yes or No by the option's position, whatever the panel shows.
    IProblemSet& f = open("MIX_MC_FRACTION", R"x(["1/2","Yes"])x", "MixedPanel2", R"x(["Si","Non"])x");
    typeIn(1, "1");
    typeIn(2, "2");
    // Two taps cancel each other, as in MIX_TIME, so the submit finds full boxes and no choice.
    tap("inputGroup1b");
    tap("inputGroup1b");
    tapGo();
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_TXT");
    tap("inputGroup1a");
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    EXPECT_EQ(f.serializeUserAnswer(), "1@2@Yes");
}

TEST_F(MixedTest, eachTypeScoresItsStoredAnswer)
{
    struct Case {
        std::string type, expected, choices, answer;
        // With commutative at 1 the boxes may be filled in either order: "5@2" against 2 and 5
        // scores 1 with it and 0 without.
        int commutative, score;
    };
    // In the six-box type the first point is fixed and the other two may trade places:
    // "0@0@-3@0@3@0" passes for (0,0), (3,0), (-3,0), but "3@0@0@0@-3@0" fails because the centre
    // moved. Money takes "5" for 5.00 but not "5.5" for 5.50, which needs both decimals. The
    // choice's case counts for money, where "Yes" fails against "yes", but not for whole numbers
    // or times. "07@5" equals 7:05, since times compare by value.
    const Case cases[] = {
        {"MIX_TIME", R"x(["7","05","a.m."])x", "", "07@5@A.M.", 0, 1},
        {"MIX_TIME", R"x(["7","05","a.m."])x", "", "7@05@p.m.", 0, 0},
        {"MIX_MC_1INPUT_EXCLUSIVE1", R"x(["3/4"])x", R"x(["None","All"])x", "3@4", 0, 1},
        {"MIX_MC_1INPUT_EXCLUSIVE1", R"x(["3/4"])x", R"x(["None","All"])x", "4@3", 0, 0},
        {"MIX_MC_1INPUT_EXCLUSIVE2", R"x(["1/3/4"])x", R"x(["None","All"])x", "1@3@4", 0, 1},
        {"MIX_MC_1INPUT_EXCLUSIVE", R"x(["none"])x", R"x(["None","All"])x", "NONE", 0, 1},
        {"MIX_MC_2INPUT_EXCLUSIVE", R"x(["2","5"])x", R"x(["None","All"])x", "5@2", 1, 1},
        {"MIX_MC_2INPUT_EXCLUSIVE", R"x(["2","5"])x", R"x(["None","All"])x", "5@2", 0, 0},
        {"MIX_MC_2INPUT_EXCLUSIVE", R"x(["2|3","5"])x", R"x(["None","All"])x", "3@5", 0, 1},
        {"MIX_MC_2FRACTION", R"x(["1/2","3/4","Yes"])x", "", "1@2@3@4@Yes", 0, 1},
        {"MIX_MC_2FRACTION", R"x(["1/2","3/4","Yes"])x", "", "1@2@3@4@No", 0, 0},
        {"MIX_MC_FRACTION", R"x(["1/2","No"])x", "", "1@2@no", 0, 1},
        {"MIX_NOT_REDUCIBLE", R"x(["Not Reducible"])x", "", "Not Reducible", 0, 1},
        {"MIX_NOT_REDUCIBLE", R"x(["3","4"])x", "", "Not Reducible", 0, 0},
        {"MIX_MC_6INPUT_COORDINATE", R"x(["(0,0)","(3,0)","(-3,0)","Left/Right"])x", R"x(["Left/Right","Up/Down"])x",
            "0@0@-3@0@3@0@Left/Right", 0, 1},
        {"MIX_MC_6INPUT_COORDINATE", R"x(["(0,0)","(3,0)","(-3,0)","Left/Right"])x", R"x(["Left/Right","Up/Down"])x",
            "0@0@-3@0@3@0@Up/Down", 0, 0},
        {"MIX_MC_6INPUT_COORDINATE", R"x(["(0,0)","(3,0)","(-3,0)","Left/Right"])x", R"x(["Left/Right","Up/Down"])x",
            "3@0@0@0@-3@0@Left/Right", 0, 0},
        {"MIX_MC_COORDINATE", R"x(["(2,-1)","Opens up"])x", R"x(["Opens up","Opens down"])x", "2@-1@Opens up", 0, 1},
        {"MIX_MC_MONEY", R"x(["5.00","Yes"])x", "", "5@Yes", 0, 1},
        {"MIX_MC_MONEY", R"x(["5.00","yes"])x", "", "5@Yes", 0, 0},
        {"MIX_MC_MONEY", R"x(["5.50","Yes"])x", "", "5.5@Yes", 0, 0},
        {"MIX_MC_WHOLENUM", R"x(["40","Below"])x", "", "40@below", 0, 1},
        {"MIX_MC_1INPUT", R"x(["Odd","7"])x", R"x(["Even","Odd"])x", "Odd@7", 0, 1},
        {"MIX_MC_1INPUT", R"x(["Odd","7"])x", R"x(["Even","Odd"])x", "Even@7", 0, 0},
        // A chosen option's own text is never put through the checks for typed numbers.
        {"MIX_MC_1INPUT", R"x(["x-intercept","3"])x", R"x(["slope","x-intercept"])x", "x-intercept@3", 0, 1},
        {"MIX_MC_1INPUT", R"x(["red, blue","2"])x", R"x(["red, blue","green"])x", "red, blue@2", 0, 1},
        {"MIX_MC_1INPUT_EXCLUSIVE", R"x(["(2,3)"])x", R"x(["(2,3)","none"])x", "(2,3)", 0, 1},
        {"MIX_MC_COORDINATE", R"x(["(2,-1)","opens up-right"])x", R"x(["opens up-right","opens down, left"])x",
            "2@-1@opens up-right", 0, 1},
        {"MIX_PARENT", R"x(["4","y-axis"])x", R"x(["x-axis","y-axis"])x", "4@y-axis", 0, 1},
        // Typed parts keep them: a misplaced sign in a box is still wrong.
        {"MIX_MC_1INPUT", R"x(["slope","3"])x", R"x(["slope","x-intercept"])x", "slope@3-", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(score(c.type, c.expected, c.choices, c.answer, c.commutative), c.score)
            << c.type << " " << c.answer;
}

TEST_F(MixedTest, aMisplacedCommaWarnsOnceButAnOptionsCommaNever)
{
    IProblemSet& t = open("MIX_PARENT", R"x(["1000","Yes"])x", "MixedPanel1", R"x(["Yes","No"])x");
    typeIn(1, "10,00");
    // The option is chosen too, so that the comma is the only thing left to object to.
    tap("inputGroup1a");
    tapGo();
    EXPECT_EQ(last(), "COMMA_WARNING 0 PS_COMMA_WARNING");
    // The same text again: the warning is not repeated, and "10,00" is scored as wrong and stored
    // with its comma.
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 0");
    EXPECT_EQ(t.serializeUserAnswer(), "10,00@Yes");

    open("MIX_MC_1INPUT", R"x(["red, blue","2"])x", "MixedPanelOptions", R"x(["green","red, blue","blue"])x");
    // The second option is "red, blue". Its comma must not raise the warning, so the first submit
    // already goes through.
    tap("option2");
    typeIn(1, "2");
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
}

TEST_F(MixedTest, aBusyLessonIgnoresTheSubmitAndLeavesThePanelOpen)
{
    IProblemSet& t = open("MIX_MC_WHOLENUM", R"x(["40","Below"])x", "MixedPanel1");
    bool busy = true;
    // The checker captures busy by reference, so changing the variable below is enough to end the
    // busy state.
    t.setPlayingChecker([&] { return busy; });
    typeIn(1, "40");
    tap("inputGroup1b");
    tapGo();
    // A submit during playback sends nothing at all, not even an error, and the boxes stay
    // unlocked for the second try.
    EXPECT_EQ(last(), "none");
    EXPECT_FALSE(faux->lock());
    busy = false;
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    // Only the accepted submit closes the panel, after which the options no longer take the mouse.
    EXPECT_FALSE(option("inputGroup1a")->mouseEnabled());
    EXPECT_EQ(t.serializeUserAnswer(), "40@Below");
}

TEST_F(MixedTest, coordinatesMoveOnByTheExpectedPiecesAndNeedTheDirection)
{
    // Each entry is the length of one expected piece, with the sign counted: "(3,-2)" gives 1 and
    // 2, "(5,-8)" gives 1 and 2, and "Up/Down" gives 7. A box passes the cursor on when its text
    // reaches that length.
    EXPECT_EQ(MIX_MC_6INPUT_COORDINATE::generateJumpArray({"(3,-2)", "(1,4)", "(5,-8)", "Up/Down"}),
        (std::vector<std::string>{"1", "2", "1", "1", "1", "2", "7"}));
    IProblemSet& t = open("MIX_MC_6INPUT_COORDINATE", R"x(["(3,-2)","(1,4)","(5,-8)","Up/Down"])x", "MixedPanel6",
        R"x(["Left/Right","Up/Down"])x");
    typeIn(1, "3");
    EXPECT_EQ(faux->getActiveIndex(), 1);
    // The "-" alone does not move the cursor, as box 2 expects two characters; the "2" after it
    // does.
    keys("-2");
    EXPECT_EQ(faux->getActiveIndex(), 2);
    keys("1");
    keys("4");
    // By now the cursor has walked to box 6, which stays empty. The submit is refused although the
    // direction is chosen.
    keys("5");
    tap("inputGroup1b");
    tapGo();
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_TXT");
    // Takes the direction back, so the next submit has six full boxes but no choice and is refused
    // as well.
    tap("inputGroup1b");
    typeIn(6, "-8");
    tapGo();
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_TXT");
    tap("inputGroup1b");
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    EXPECT_EQ(t.serializeUserAnswer(), "3@-2@1@4@5@-8@Up/Down");
    // The two refused submits asked for nothing; the count comes to 1 with the accepted one.
    EXPECT_EQ(clearRequests, 1);
}

TEST_F(MixedTest, moneyAndOneOfManyOptionsNeedTheirChoice)
{
    open("MIX_MC_MONEY", R"x(["5.00","Yes"])x", "MixedPanel1");
    // "5" is a valid amount for 5.00, so the refusal below is due to the missing choice alone.
    typeIn(1, "5");
    tapGo();
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_TXT");
    tap("inputGroup1a");
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");

    IProblemSet& t = open("MIX_MC_1INPUT", R"x(["Odd","7"])x", "MixedPanelOptions", R"x(["Even","Odd","Neither"])x");
    tap("option2");
    // Unlike MIX_TIME, a second tap does not take the choice back here: the option stays on frame
    // 2.
    tap("option2");
    EXPECT_EQ(frame("option2"), 2);
    tapGo();
    // The option is chosen and the box is empty; this type reports that with the MIX label, not
    // the TXT one.
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_MIX");
    typeIn(1, "7");
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    // Here the choice is stored before the box, in the order of the expected parts.
    EXPECT_EQ(t.serializeUserAnswer(), "Odd@7");

    IProblemSet& r = open("MIX_MC_1INPUT", R"x(["Odd","7"])x", "MixedPanelOptions", R"x(["Even","Odd","Neither"])x", 0,
        false);
    r.lock();
    r.setUserAnswer("Neither@9");
    EXPECT_EQ(frame("option3"), 2);
    EXPECT_EQ(boxText(1), "9");
}

TEST_F(MixedTest, cardsShowTheTimeCoordinatesAndFractions)
{
    auto card = [] { return platform::ClassLibrary::instance().createAs<Clip>("FeedbackPanel"); };
    auto text = [](const std::shared_ptr<Clip>& c, const char* field) {
        return c->childAs<platform::TextBox>(field)->text();
    };
    auto right = card();
    // The first flag says whether the answer was right, the second whether this was the last try.
    // A wrong answer with false as second flag offers an extra chance; with true the card shows
    // the correct answer.
    open("MIX_TIME", R"x(["8","30","A.M."])x", "MixedPanel2", "", 0, false).setDisplay(right, "8@30@A.M.", true, true);
    // The card closes the sentence with its own ".".
    EXPECT_EQ(text(right, "content2"), "Yep, the correct answer is 8:30 A.M.");
    auto wrong = card();
    // Uses the type opened above with a fresh card, so nothing from the first card can show
    // through.
    type->setDisplay(wrong, "8@40@A.M.", false, true);
    EXPECT_NE(text(wrong, "content2").find("8:40 A.M."), std::string::npos);

    auto second = card();
    open("MIX_MC_6INPUT_COORDINATE", R"x(["(0,0)","(3,0)","(-3,0)","Left/Right"])x", "MixedPanel6",
        R"x(["Left/Right","Up/Down"])x", 0, false)
        .setDisplay(second, "0@0@1@0@-3@0@Up/Down", false, false);
    // This card breaks the line before the third point and ends in a full stop; the last card
    // below does neither.
    EXPECT_EQ(text(second, "content2"), "Your answer was Center: (0,0); (1,0); \n(-3,0); Opens: Up/Down.");
    EXPECT_EQ(text(second, "correctAnswer"), "\nOh, but wait...you have an extra chance!");
    auto final = card();
    type->setDisplay(final, "0@0@1@0@-3@0@Up/Down", false, true);
    EXPECT_EQ(text(final, "content2"), "Your answer: Center: (0,0); (1,0); (-3,0); Opens: Up/Down");
    EXPECT_EQ(text(final, "correctAnswer"), "Correct answer: Center: (0,0); (3,0); (-3,0); Opens: Left/Right");

    auto markup = card();
    open("MIX_MC_FRACTION", R"x(["1/2","Yes"])x", "MixedPanel2", "", 0, false).setDisplay(markup, "1@2@No", false, true);
    // Only the chosen frame is checked for this card, not its text.
    EXPECT_EQ(markup->currentFrameLabel(), "TXT_NINPUT_CUSTFB");
}

} // namespace
} // namespace qv::problemtypeskit

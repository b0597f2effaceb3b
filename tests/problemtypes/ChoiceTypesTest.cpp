// The choice types driven through the factory and the input layer: taps on
// the design panels' options, the submit button, scores, stored answers and
// their restore, and the cards that differ from the general one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PopupsKit.h"
#include "ProblemTypesKit.h"
#include "components/dynamicButton/DynamicButton.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/text/TextBox.h"
#include "popups/DialogBox.h"
#include "popups/PopupBuilders.h"
#include "popups/PopupDialog.h"
#include "problemtypes/mc/MC_PARENT.h"
#include "problemtypes/mixed/MIX_MC_MULTIPLE.h"
#include "testing/LayoutCheck.h"
#include "views/QVView.h"
#include "views/base/ScreenServices.h"

namespace qv::problemtypeskit {
namespace {

using platform::Clip;

// An option is a clip that stands on frame 1 while unchosen and on frame 2 once chosen, so the
// tests read choices from frame numbers. For tab panels the frame of the tab group is the tab on
// show.
struct ChoiceTest : TypeFixture {
    // EXPECT_EQ because a fatal assertion cannot return from a constructor.
    ChoiceTest() { EXPECT_EQ(testing::loadPackageClips("choicetypes.json"), ""); }

    // Refers to the problem built last and throws if that is not an MC_PARENT, so it cannot
    // quietly test the wrong type.
    MC_PARENT& mc() { return dynamic_cast<MC_PARENT&>(*type); }
    std::shared_ptr<Clip> option(const std::string& name) const { return panel->childAs<Clip>(name); }
    int frame(const std::string& name) const { return option(name)->currentFrame(); }
    void tap(const std::string& name)
    {
        // Options and buttons are looked for on the panel first, then inside the tab group, so
        // tests can name tab contents in the same way. An unknown name fails the test but leaves
        // only this helper; the steps after it still run.
        std::shared_ptr<platform::DisplayItem> item = panel->childByName(name);
        if (!item) {
            auto tabs = panel->childAs<Clip>("tabGroup");
            item = tabs ? tabs->childByName(name) : nullptr;
        }
        ASSERT_NE(item, nullptr) << name;
        input.tap(centreOf(*item));
    }
    int tabShown() const { return panel->childAs<Clip>("tabGroup")->currentFrame(); }
    // The last event, as "type score label".
    std::string last() const
    {
        // A word of its own for silence, so a submit that was held back can be told from one that
        // was sent.
        if (sent.empty())
            return "none";
        const Sent& s = sent.back();
        // The label is added only when there is one: a scored answer reads "SUBMIT_ANSWER 1", a
        // refused one "ERROR_ANSWER 0 PS_NO_INPUT_MC".
        return s.type + " " + std::to_string(s.score) + (s.label.empty() ? "" : " " + s.label);
    }
};

TEST_F(ChoiceTest, theFactoryMakesEveryChoiceType)
{
    for (const char* name : {"MC_NCHOICE", "MC_2CHOICE", "MC_NCHOICE_TAB", "MC_NINPUT", "MC_2INPUT", "MC_2SEPARATE",
             "MIX_MC_MULTIPLE"}) {
        auto make = factory.createClass(name);
        ASSERT_TRUE(make.has_value()) << name;
    }
    // The whole name has to match; a known name with something added is not taken for the known
    // one.
    EXPECT_FALSE(factory.createClass("MC_NCHOICE_X").has_value());
}

TEST_F(ChoiceTest, singleChoiceMarksOnlyTheLastTapAndScoresIt)
{
    IProblemSet& t = build("MC_NCHOICE", R"(["B"])", "ChoicePanel3", R"(["A","B","C"])");
    t.init();
    // Go without a choice reports an error but leaves the input open, so the taps that follow
    // still count.
    tapGo();
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_MC");
    tap("option1");
    tap("option2");
    EXPECT_EQ(frame("option1"), 1);
    EXPECT_EQ(frame("option2"), 2);
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    // The stored answer is the text of the option, not its position or clip name.
    EXPECT_EQ(t.serializeUserAnswer(), "B");
    // Input is closed after the submit.
    tap("option3");
    EXPECT_EQ(frame("option3"), 1);
}

TEST_F(ChoiceTest, aWrongChoiceScoresZeroAndTheBusyTestHoldsTheSubmit)
{
    IProblemSet& t = build("MC_2CHOICE", R"(["B"])", "ChoicePanel3", R"(["A","B","C"])");
    bool busy = true;
    // Asked again at each press of the go button. The local is captured by reference, so clearing
    // it below releases the same problem.
    t.setPlayingChecker([&] { return busy; });
    t.init();
    tap("option3");
    tapGo();
    // The held press sends nothing and keeps the choice: the next press submits C without another
    // tap. C is not the expected B, hence the 0.
    EXPECT_EQ(last(), "none");
    busy = false;
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 0");
    EXPECT_EQ(t.serializeUserAnswer(), "C");
}

// Option texts are never typed: commas and signs in them are no misuse.
TEST_F(ChoiceTest, optionTextsWithCommasAndSignsCanBeRight)
{
    struct Case {
        std::string answer, choices, tap;
    };
    // The first case needs the x delimiter because its text contains a bracket followed by a
    // quote, which would end a plain raw string. In the last case "1000" and "1,000" are different
    // options, so the comma has to take part in the comparison.
    const Case cases[] = {
        {R"x(["(2,3)"])x", R"x(["(2,3)","(3,2)","(1,1)"])x", "option1"},
        {R"(["red, blue"])", R"(["green","red, blue","blue, red"])", "option2"},
        {R"(["x-intercept"])", R"(["slope","y-intercept","x-intercept"])", "option3"},
        {R"(["1,000"])", R"(["100","1000","1,000"])", "option3"},
    };
    for (const Case& c : cases) {
        build("MC_NCHOICE", c.answer, "ChoicePanel3", c.choices).init();
        tap(c.tap);
        tapGo();
        EXPECT_EQ(last(), "SUBMIT_ANSWER 1") << c.answer;
    }
}

TEST_F(ChoiceTest, aStoredChoiceRestoresOnALockedPanel)
{
    IProblemSet& t = build("MC_NCHOICE", R"(["B"])", "ChoicePanel3", R"(["A","B","C"])");
    // Locked instead of initialised: the panel shows a finished problem and takes no choices.
    t.lock();
    // An empty stored answer restores nothing and leaves the go button in place. The button goes
    // only once a real answer is shown.
    t.setUserAnswer("");
    EXPECT_TRUE(panel->childByName("button1")->visible());
    t.setUserAnswer("B");
    EXPECT_EQ(frame("option2"), 2);
    EXPECT_FALSE(panel->childByName("button1")->visible());
    EXPECT_EQ(t.getWorkingAnswer(), "B");

    // A second chance: the restored choice counts as made and a tap moves it.
    build("MC_NCHOICE", R"(["B"])", "ChoicePanel3", R"(["A","B","C"])");
    // The object of the second build is reached through type from here on; t was bound to the
    // first one.
    type->init();
    // The true marks the answer as one still being worked on, so the go button stays. The restored
    // A then behaves like a tapped choice: tapping option3 puts it back to frame 1.
    type->setUserAnswer("A", true);
    EXPECT_TRUE(panel->childByName("button1")->visible());
    tap("option3");
    EXPECT_EQ(frame("option1"), 1);
    tapGo();
    EXPECT_EQ(type->serializeUserAnswer(), "C");
}

TEST_F(ChoiceTest, tabChoiceSubmitsTheTabOnShowAndRestoresByTextOrLetter)
{
    IProblemSet& t = build("MC_NCHOICE_TAB", R"(["Blue"])", "ChoicePanelTab", R"(["Red","Blue","Green"])");
    t.init();
    // No tap is needed, because the tab on show is itself the choice. The panel opens on the first
    // tab, so this submits Red, which is wrong, rather than reporting a lack of input.
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 0");
    EXPECT_EQ(t.serializeUserAnswer(), "Red");

    build("MC_NCHOICE_TAB", R"(["Blue"])", "ChoicePanelTab", R"(["Red","Blue","Green"])");
    type->init();
    tap("buttonC");
    EXPECT_EQ(tabShown(), 3);
    // The scratchpad takes the panel away and gives it back.
    std::string working = type->getWorkingAnswer();
    // The working answer is the letter of the tab, while the submitted answer is the option text,
    // "Green" for this tab. A restore has to understand both forms.
    EXPECT_EQ(working, "C");
    // The panel is handed back first, then the problem is initialised, and only then is the answer
    // restored, since the restore needs tabs to act on.
    type->setUserInput(panel);
    type->init();
    type->setUserAnswer(working, true);
    EXPECT_EQ(tabShown(), 3);
    EXPECT_EQ(mc().chosen(), (std::vector<bool>{false, false, true}));
    tap("buttonB");
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");

    // A completed problem shows its stored option text; tabs stay browsable.
    build("MC_NCHOICE_TAB", R"(["Blue"])", "ChoicePanelTab", R"(["Red","Blue","Green"])");
    type->lock();
    type->setUserAnswer("Blue");
    EXPECT_EQ(tabShown(), 2);
    tap("buttonC");
    EXPECT_EQ(tabShown(), 3);
    // Matches neither a text nor a letter, so it changes nothing: the third tab, tapped just
    // before, stays the chosen one.
    type->setUserAnswer("Purple");
    EXPECT_EQ(mc().chosen(), (std::vector<bool>{false, false, true}));
}

TEST_F(ChoiceTest, manyChoicesScoreOnlyTheExpectedSet)
{
    struct Case {
        std::vector<std::string> taps;
        std::string sent;
    };
    // A and C are expected. The order of taps does not matter, one option too many or too few
    // scores 0, and a second tap on an option takes the choice back, so the last case ends with
    // nothing chosen and is refused.
    const Case cases[] = {
        {{"option3", "option1"}, "SUBMIT_ANSWER 1"},
        {{"option1", "option2", "option3"}, "SUBMIT_ANSWER 0"},
        {{"option3"}, "SUBMIT_ANSWER 0"},
        {{"option2", "option2"}, "ERROR_ANSWER 0 PS_NO_INPUT_MC"},
    };
    for (const Case& c : cases) {
        build("MC_NINPUT", R"(["A","C"])", "ChoicePanel3", R"(["A","B","C"])");
        type->init();
        for (const auto& name : c.taps)
            tap(name);
        tapGo();
        EXPECT_EQ(last(), c.sent) << c.taps.size();
    }
    // Still the problem of the last case, whose refused submit stored no answer.
    EXPECT_EQ(type->serializeUserAnswer(), "");

    // Every right option and one more, the extra after them: still wrong.
    build("MC_NINPUT", R"(["A","B"])", "ChoicePanel3", R"(["A","B","C"])");
    type->init();
    for (const char* name : {"option1", "option2", "option3"})
        tap(name);
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 0") << "more options chosen than the right ones";

    build("MC_NINPUT", R"(["A","C"])", "ChoicePanel3", R"(["A","B","C"])");
    type->lock();
    // The stored form joins the option texts with an at sign. It is split again here, so options 1
    // and 3 are marked and option 2 is left alone.
    type->setUserAnswer("A@C");
    EXPECT_EQ(frame("option1"), 2);
    EXPECT_EQ(frame("option2"), 1);
    EXPECT_EQ(frame("option3"), 2);
    EXPECT_EQ(type->getWorkingAnswer(), "A@C");
}

TEST_F(ChoiceTest, twoChoicesRefuseAThirdAndNeedExactlyTwo)
{
    IProblemSet& t = build("MC_2INPUT", R"(["A","C"])", "ChoicePanel3", R"(["A","B","C"])");
    t.init();
    tap("option1");
    // One choice is not enough here; the problem reports missing input just as it does for none.
    tapGo();
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_MC");
    tap("option2");
    // With A and B chosen the third tap is refused and neither earlier choice gives way. Only
    // after B is tapped off is there room for C.
    tap("option3");
    EXPECT_EQ(frame("option3"), 1);
    EXPECT_EQ(mc().chosen(), (std::vector<bool>{true, true, false}));
    tap("option2");
    tap("option3");
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    EXPECT_EQ(t.serializeUserAnswer(), "A@C");
}

// The type over a lesson screen's services: a view manager and its popup
// manager on the same stage, as the navigator hands them.
struct ChoiceDialogTest : ChoiceTest {
    std::shared_ptr<platform::ScreenNavigator> navigator = std::make_shared<platform::ScreenNavigator>();
    std::shared_ptr<popupkit::RecordingScreen> screen = std::make_shared<popupkit::RecordingScreen>();
    std::shared_ptr<PopupManager> manager;
    std::shared_ptr<ScreenServices> services = std::make_shared<ScreenServices>();
    std::shared_ptr<QVView> view;

    ChoiceDialogTest()
    {
        popupkit::loadClips();
        EXPECT_EQ(testing::loadPackageClips("dialog.json"), "");
        stage->addChild(navigator);
        navigator->pushScreen(screen, {.transition = platform::ScreenTransition::none()});
        stage->tick();
        // Drops any manager an earlier test left, so this one starts without a popup, lock or
        // view.
        PopupManager::destroyInstance();
        manager = PopupManager::getInstance();
        manager->setView(std::make_shared<NavigatorPopupView>(navigator));
        // Without the builders the dialog kind could not be made, and the third tap would bring
        // nothing up.
        installPopupBuilders(*manager);
        auto hooks = std::make_shared<PopupManagerHooks>(manager);
        DialogBox::keyboardHooks().fill(hooks);
        // Needed for the OK button: the dialog closes itself through this hook, which leads to the
        // manager.
        PopupDialog::closer().fill(hooks);
        view = std::make_shared<QVView>(nullptr, std::make_shared<platform::ScreenNavigator>(), services);
    }
    ~ChoiceDialogTest() override
    {
        // Lifted first because removePopup() does nothing under the lock. This body runs before
        // the base fixture is destroyed, so the popup leaves while its stage still exists.
        manager->setAllowPopupRemoval(true);
        manager->removePopup();
        DialogBox::keyboardHooks().fill(nullptr);
        PopupDialog::closer().fill(nullptr);
        manager.reset();
        PopupManager::destroyInstance();
    }
    // Null when nothing is shown or when the popup is of another kind, so it also serves as the
    // test for a closed dialog. The pointer is valid only as long as the manager keeps the popup.
    PopupDialog* dialog() const { return dynamic_cast<PopupDialog*>(manager->popupWindow().get()); }
};

TEST_F(ChoiceDialogTest, aThirdChoiceBringsTheStudentDialogAndItsOkClosesIt)
{
    IProblemSet& t = build("MC_2INPUT", R"(["A","C"])", "ChoicePanel3", R"(["A","B","C"])");
    // The link to the popup manager. In the test before, which sets no services, a third choice is
    // refused in the same way but without a dialog.
    t.useServices(services);
    t.init();
    tap("option1");
    tap("option2");
    EXPECT_EQ(dialog(), nullptr) << "two choices are allowed";
    tap("option3");
    ASSERT_NE(dialog(), nullptr);
    ASSERT_NE(dialog()->getBox(), nullptr);
    // Only a telling part of the message is compared, and the full text is printed if it is
    // missing.
    EXPECT_NE(dialog()->getBox()->messageField()->text().find("unselect an option"), std::string::npos)
        << dialog()->getBox()->messageField()->text();
    EXPECT_EQ(mc().chosen(), (std::vector<bool>{true, true, false}));

    ASSERT_NE(dialog()->getBox()->btn1Component, nullptr);
    EXPECT_EQ(dialog()->getBox()->btn1Component->txtFld->text(), "OK");
    auto ok = dialog()->getBox()->btn1;
    ASSERT_NE(ok, nullptr);
    // One tick lets the new dialog settle before the middle of its button is measured.
    stage->tick();
    input.tap(centreOf(*ok));
    EXPECT_EQ(dialog(), nullptr) << "OK closes the dialog";
    // Closing the dialog neither adds the refused option nor drops one of the two already made.
    EXPECT_EQ(mc().chosen(), (std::vector<bool>{true, true, false}));
}

TEST_F(ChoiceTest, separateGroupsTakeOneChoiceEach)
{
    // The four texts are dealt out to two groups: A and B to option1 and option2, C and D to
    // option1b and option2b.
    IProblemSet& t = build("MC_2SEPARATE", R"(["B","C"])", "ChoicePanelSeparate", R"(["A","B","C","D"])");
    t.init();
    tap("option1");
    // Within a group a new tap replaces the old choice, so A goes out. The second group is still
    // empty, which makes the submit below an error.
    tap("option2");
    EXPECT_EQ(frame("option1"), 1);
    tapGo();
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_MC");
    tap("option1b");
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    EXPECT_EQ(t.serializeUserAnswer(), "B@C");

    build("MC_2SEPARATE", R"(["B","C"])", "ChoicePanelSeparate", R"(["A","B","C","D"])");
    type->lock();
    type->setUserAnswer("B@D");
    // The flags run through both groups in one row, so "B@D" sets the second and the fourth.
    EXPECT_EQ(mc().chosen(), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(frame("option2b"), 2);
}

TEST_F(ChoiceTest, everyTabNeedsAnAnswerAndTheAnswersScoreTabByTab)
{
    IProblemSet& t = build("MIX_MC_MULTIPLE", R"(["True","False","True"])", "ChoicePanelMultiple");
    t.init();
    tap("inputGroup1a");
    tap("buttonB");
    // The tabs share the same option clips. Switching to the second tab has to clear the mark of
    // the first, while the answer given there is kept for the way back.
    EXPECT_EQ(frame("inputGroup1a"), 1);
    tap("inputGroup1b");
    // Two of three tabs are answered. The working answer stays empty until none is left open, so a
    // partly filled problem is never stored.
    EXPECT_EQ(t.getWorkingAnswer(), "");
    tapGo();
    EXPECT_EQ(last(), "ERROR_ANSWER 0 PS_NO_INPUT_MC");
    tap("buttonC");
    tap("inputGroup1a");
    tap("buttonA");
    // Back on the first tab, the clip is marked again from the answer kept for that tab.
    EXPECT_EQ(frame("inputGroup1a"), 2);
    EXPECT_EQ(t.getWorkingAnswer(), "True@False@True");
    tapGo();
    EXPECT_EQ(last(), "SUBMIT_ANSWER 1");
    EXPECT_EQ(t.serializeUserAnswer(), "True@False@True");
    // Locked, the tabs still browse the given answers.
    tap("buttonB");
    EXPECT_EQ(frame("inputGroup1b"), 2);
    // Letter case is ignored, but every tab has to match: a single wrong answer in the next check
    // brings the score down to 0 with no part credit.
    EXPECT_EQ(t.checkCorrect("true@false@TRUE"), 1);
    EXPECT_EQ(t.checkCorrect("True@True@True"), 0);

    build("MIX_MC_MULTIPLE", R"(["Yes","No"])", "ChoicePanelMultiple");
    type->lock();
    // The option words follow the expected answers: with Yes and No the first clip means Yes and
    // the second No. The three stored answers therefore mark 1b on the first tab and 1a on the
    // second.
    type->setUserAnswer("No@Yes@No");
    EXPECT_FALSE(panel->childByName("button1")->visible());
    EXPECT_EQ(frame("inputGroup1b"), 2);
    tap("buttonB");
    EXPECT_EQ(frame("inputGroup1a"), 2);
    EXPECT_EQ(dynamic_cast<MIX_MC_MULTIPLE&>(*type).tabAnswers(), (std::vector<std::string>{"No", "Yes", "No"}));
}

TEST_F(ChoiceTest, aPanelWithoutOptionsIsInTheNullState)
{
    // This panel has none of the option clips. The calls below must pass without effect, and the
    // working answer stays empty even after a restore.
    IProblemSet& t = build("MC_NCHOICE", R"(["B"])", "ProblemPanel1", R"(["A","B"])");
    EXPECT_FALSE(t.hasUserElements());
    t.init();
    t.setUserAnswer("B");
    EXPECT_EQ(t.getWorkingAnswer(), "");
}

TEST_F(ChoiceTest, cardsShowFractionsByMarkupAndWrongSetsAsLines)
{
    auto card = platform::ClassLibrary::instance().createAs<Clip>("FeedbackPanel");
    // An option written as a fraction needs the frame that can show markup. The plain numbers in
    // the next case go to the general frame.
    build("MC_NCHOICE", R"(["1/2"])", "ChoicePanel3", R"(["1/2","3/4","5"])").setDisplay(card, "3/4", false, true);
    EXPECT_EQ(card->currentFrameLabel(), "TXT_NINPUT_CUSTFB");

    // A new card each time, so the frame label checked is the one this call chose and not one left
    // over.
    card = platform::ClassLibrary::instance().createAs<Clip>("FeedbackPanel");
    build("MC_NCHOICE", R"(["5"])", "ChoicePanel3", R"(["5","7","9"])").setDisplay(card, "7", false, true);
    EXPECT_EQ(card->currentFrameLabel(), "GENERAL");

    card = platform::ClassLibrary::instance().createAs<Clip>("FeedbackPanel");
    build("MC_NINPUT", R"(["A","C"])", "ChoicePanel3", R"(["A","B","C"])").setDisplay(card, "A@B", false, true);
    EXPECT_EQ(card->currentFrameLabel(), "GENERAL");
    // The at sign of the stored form is turned into a semicolon and a space for the reader: "A@B"
    // becomes "A; B".
    EXPECT_EQ(card->childAs<platform::TextBox>("content2")->text(), "Your answer: A; B");
    EXPECT_EQ(card->childAs<platform::TextBox>("correctAnswer")->text(), "Correct answer: A; C");
}

// Renders an item alone on white, writes it under docs/ when asked, and
// counts its dark pixels.
std::shared_ptr<platform::PixelBuffer> render(platform::DisplayItem& item, int width, int height,
    const std::string& file)
{
    // Filled with opaque white, so whatever is dark later must come from the item.
    auto pixels = platform::PixelBuffer::create(width, height, false, 0xFFFFFFFF);
    platform::Matrix at;
    // A margin of 10 on the left and the top. Pixel 26, 26 in the picture is thus point 16, 16 of
    // the item, which matters to tests that probe single pixels.
    at.tx = 10;
    at.ty = 10;
    platform::Renderer::drawSnapshot(item, *pixels, at, {});
    EXPECT_EQ(qv::testing::LayoutCheck::report(qv::testing::LayoutCheck::checkItem(item, at, width, height, 0xFFFFFF)),
              "")
        << file;
    // Files are written only when the variable names a folder; an ordinary run leaves the disk
    // alone.
    if (const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS")) {
        std::string error;
        EXPECT_TRUE(pixels->writePng((std::filesystem::path(out) / "docs" / file).string(), &error)) << error;
    }
    return pixels;
}

// Looks only at the lowest byte of each pixel and counts it as dark below 96 of 255, so a strong
// colour with little in that byte counts too. Width and height have to fit the picture.
int darkPixels(const platform::PixelBuffer& pixels, int width, int height)
{
    int dark = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dark += (pixels.getPixel(x, y) & 0xFF) < 0x60 ? 1 : 0;
    return dark;
}

TEST_F(ChoiceTest, aChoicePanelAndItsCardDrawTheChoice)
{
    build("MC_NINPUT", R"(["A","C"])", "ChoicePanel3", R"(["A","B","C"])").init();
    tap("option1");
    tap("option3");
    // A frame's children arrive with the next tick.
    stage->tick();
    auto shot = render(*panel, 600, 70, "choice-panel.png");
    // Inside the first option (chosen, tinted) and the second (white).
    EXPECT_NE(shot->getPixel(26, 26) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot->getPixel(188, 26) & 0xFFFFFF, 0xFFFFFFu);
    // A low floor rather than an exact count: it shows that texts and outlines were drawn at all,
    // without tying the test to the shapes of the letters.
    EXPECT_GT(darkPixels(*shot, 600, 70), 200);

    auto card = platform::ClassLibrary::instance().createAs<Clip>("FeedbackPanel");
    type->setDisplay(card, "A@B", false, true);
    // Written by the test itself after the card has been filled, so the picture shows a complete
    // card.
    card->childAs<platform::TextBox>("totalScore")->setText("Total score: 9/10");
    EXPECT_GT(darkPixels(*render(*card, 640, 130, "feedback-choice.png"), 640, 130), 200);
}

} // namespace
} // namespace qv::problemtypeskit

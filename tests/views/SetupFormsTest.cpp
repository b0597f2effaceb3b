/*
 * A test lays a form out on a holder in the stage, types into its text boxes or steps its pickers,
 * then taps Next or releases Enter. The stage records the wizard's events by name, and tests count
 * them to tell a refused action from one sent once or twice. The clips have to be loaded before a
 * form is built, and a form is removed before another takes its place on the same holder. The
 * address and text tests call static functions and need no stage.
 */
#include <functional>
// The set-up wizard's forms on a stage: the rules that enable Next, the
// events they send, and the values they hand to the wizard's controller.

#include <gtest/gtest.h>

#include <ctime>

#include "ComponentsFixtures.h"
#include "ScreenKit.h"
#include "components/FauxTextInputs.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Config.h"
#include "constants/Gender.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "views/base/AssetContainer.h"
#include "views/screens/AddBirthdayForm.h"
#include "views/screens/AddNewStudentForm.h"
#include "views/screens/AddPasswordForm.h"
#include "views/screens/AppSetupForm.h"
#include "views/screens/ConfirmationForm.h"
#include "views/screens/FirstTimeLogin.h"
#include "views/screens/StudentAddedForm.h"

using namespace qv;

namespace {

class SetupForms : public screenkit::StageFixture {
protected:
    // ASSERT works here because SetUp returns void, and a failed load keeps the test body from
    // running. The version flag is global, so its old value is kept for TearDown to put back.
    void SetUp() override
    {
        for (const char* file : {"setup.json", "buttons.json", "switches.json", "headers.json", "checkboxes.json"})
            ASSERT_EQ(qv::testing::loadPackageClips(file), "") << file;
        _desktop = Config::DESKTOP_VERSION;
        Config::DESKTOP_VERSION = true; // no on-screen keyboard in these tests
        holder = std::make_shared<AssetContainer>();
        stage->addChild(holder);
        // Events are noted where they reach the stage, not at the form, so a form's event has to
        // travel up to be counted. Only the names listed here are recorded; an empty list says
        // nothing about others.
        for (auto name : {QVEvents::EVENT_VIEW_FIRST_TIME_SUBMIT, QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_NEXT,
                          QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_PASSWORD_NEXT,
                          QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_PASSWORD_OOPS,
                          QVEvents::EVENT_VIEW_SUBSCRIPTIONS_GET_STARTED, QVEvents::EVENT_VIEW_APP_SETUP_START_DOWNLOAD,
                          QVEvents::EVENT_VIEW_APP_SETUP_DOWNLOAD_OVER_DATA,
                          QVEvents::EVENT_VIEW_APP_SETUP_DO_NOT_DOWNLOAD_OVER_DATA})
            stage->addEventListener(std::string(name), [this](platform::Event& e) { events.push_back(e.type()); });
    }
    void TearDown() override { Config::DESKTOP_VERSION = _desktop; }

    // Selects the box and feeds the text one byte at a time as key characters, so the text must be
    // plain ASCII.
    void type(FauxTextInputs& inputs, int box, const std::string& text)
    {
        inputs.manualSelect(box);
        for (char c : text)
            inputs.processKeyChar(std::string(1, c));
    }
    // Taps the centre of the item's bounds in its root's coordinates, so the item must be on the
    // stage. It taps whether or not the button is enabled, which lets tests show that a disabled
    // one sends nothing. The pump gives the loop a turn before the caller checks.
    void tapItem(const platform::DisplayItem& item)
    {
        const auto r = item.bounds(item.root());
        input.tap({r.x + r.width / 2, r.y + r.height / 2});
        loop.pump();
    }
    void enter()
    {
        input.keyUp(platform::KeyCodes::ENTER);
        loop.pump();
    }
    int count(std::string_view name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }

    std::shared_ptr<AssetContainer> holder;
    std::vector<std::string> events;

private:
    bool _desktop = false;
};

} // namespace

TEST_F(SetupForms, theSignInSendsTheTrimmedAddressOnlyWhenBothBoxesHoldText)
{
    auto form = std::make_shared<FirstTimeLogin>(holder);
    form->layout();
    auto& inputs = *form->inputs();
    // Only the password box is filled, so both Next and Enter must refuse; Enter is a second way
    // to submit and has to obey the same rule as the button.
    type(inputs, 1, "sample-parent");
    // The untouched e-mail box shows its prompt, which is no address.
    EXPECT_EQ(form->getEmail(), "");
    EXPECT_FALSE(form->nextButton()->enabled());
    enter();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_FIRST_TIME_SUBMIT), 0);

    type(inputs, 0, "  parent@example.com ");
    EXPECT_TRUE(form->nextButton()->enabled());
    EXPECT_EQ(form->getEmail(), "parent@example.com");
    form->lock(true);
    EXPECT_FALSE(form->nextButton()->enabled());
    enter();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_FIRST_TIME_SUBMIT), 0) << "locked while a sign-in is tried";
    // Unlocking has to work out the state again from the text in the boxes, as no key press
    // follows that would do it.
    form->lock(false);
    EXPECT_TRUE(form->nextButton()->enabled()) << "unlocked before any key";
    tapItem(*form->nextButton()->clip());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_FIRST_TIME_SUBMIT), 1);
}

// A tap on Next never lands on "Forgot your password?".
TEST_F(SetupForms, theResetLinkLiesClearOfNext)
{
    auto form = std::make_shared<FirstTimeLogin>(holder);
    form->layout();
    // Searches depth first and returns the first item of that name, or null. The std::function
    // gives the lambda a name it can call itself by.
    std::function<platform::DisplayItem*(platform::DisplayItem&)> find = [&](platform::DisplayItem& item) -> platform::DisplayItem* {
        if (item.name() == "forgotBtn")
            return &item;
        if (auto* c = dynamic_cast<platform::Container*>(&item))
            for (const auto& child : c->children())
                if (auto* hit = find(*child))
                    return hit;
        return nullptr;
    };
    auto* forgot = find(*holder);
    ASSERT_NE(forgot, nullptr);
    const auto f = forgot->bounds(forgot->root());
    const auto& next = *form->nextButton()->clip();
    const auto n = next.bounds(next.root());
    // Two rectangles are apart when one ends before the other begins on either axis; edges that
    // merely touch count as apart. Both are measured from their root, so the numbers can be
    // compared.
    const bool apart = f.x + f.width <= n.x || n.x + n.width <= f.x || f.y + f.height <= n.y || n.y + n.height <= f.y;
    EXPECT_TRUE(apart) << "forgot " << f.x << "," << f.y << " " << f.width << "x" << f.height << "; next " << n.x << ","
                       << n.y << " " << n.width << "x" << n.height;
}

TEST_F(SetupForms, aPasswordOfBlanksKeepsTheSignInClosed)
{
    auto form = std::make_shared<FirstTimeLogin>(holder);
    form->layout();
    type(*form->inputs(), 0, "parent@example.com");
    type(*form->inputs(), 1, "   ");
    EXPECT_FALSE(form->nextButton()->enabled());
    enter();
    EXPECT_TRUE(events.empty());
}

TEST(FirstTimeLoginAddress, theResetRequestTakesOnlyAnAddressWithADomain)
{
    struct Case {
        const char* text;
        bool passes;
    };
    // The address may sit inside longer text, as the last row shows. It needs something before the
    // @ and a domain ending in a dot and at least two letters, so ".c" and ".12" both fail.
    const Case cases[] = {
        {"", false},
        {"E-MAIL", false},
        {"@example.com", false},
        {"parent@", false},
        {"parent@example", false},
        {"parent@example.c", false},
        {"parent@example.12", false},
        {"parent@example.com", true},
        {"Parent.Name+tag@Mail.Example.org", true},
        {"see parent@example.com here", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstTimeLogin::isResetAddress(c.text), c.passes) << c.text;
}

TEST_F(SetupForms, theNameFormTakesNamesOfMoreThanBlanksAndGivesThemTrimmed)
{
    auto form = std::make_shared<AddNewStudentForm>(holder, "", "", "");
    form->layout();
    auto& inputs = *form->inputs();
    // Blanks in the first name must hold Next back even though the last name is filled, and Enter
    // has to be refused as well.
    type(inputs, 0, "   ");
    type(inputs, 1, "Sample");
    EXPECT_FALSE(form->nextButton()->enabled()) << "a first name of blanks is no name";
    enter();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_NEXT), 0);
    type(inputs, 0, "Cleo ");
    EXPECT_TRUE(form->nextButton()->enabled());
    EXPECT_EQ(form->firstName(), "Cleo");
    EXPECT_EQ(form->nickName(), "") << "an untouched nickname is none";
    type(inputs, 2, "Nickname");
    EXPECT_EQ(form->nickName(), "") << "the prompt typed as a word is none either";
    enter();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_NEXT), 1);
}

TEST_F(SetupForms, theNameFormComesBackWithAnEmptyNicknameWhenItWasTheFirstName)
{
    // The nickname passed in equals the first name, so the form treats it as none given and leaves
    // the box empty. Next is open without any typing, because both names are already there.
    auto form = std::make_shared<AddNewStudentForm>(holder, "Cleo", "Sample", "Cleo");
    form->layout();
    EXPECT_EQ(form->firstName(), "Cleo");
    EXPECT_EQ(form->lastName(), "Sample");
    EXPECT_EQ(form->nickName(), "");
    EXPECT_TRUE(form->nextButton()->enabled());
}

TEST_F(SetupForms, theBirthdayFormKeepsTheDayAsTyped)
{
    // A fixed year keeps the expectations independent of the day the test runs.
    constexpr int year = 2024;
    struct Case {
        std::optional<AddBirthdayForm::BirthDate> given;
        AddBirthdayForm::BirthDate shown;
    };
    // Months count from 0, so 1 is February and 4 is May. With no date given, the form shows 1
    // January of the current year. A year outside the list is replaced by the current one while
    // month and day are kept.
    const Case cases[] = {
        {std::nullopt, {year, 0, 1}},
        {AddBirthdayForm::BirthDate{2016, 1, 29}, {2016, 1, 29}}, // a leap year keeps 29 February
        {AddBirthdayForm::BirthDate{2015, 1, 29}, {2015, 1, 28}}, // no such day that year
        {AddBirthdayForm::BirthDate{1990, 4, 12}, {year, 4, 12}}, // older than the list: the current year
    };
    for (const auto& c : cases) {
        auto form = std::make_shared<AddBirthdayForm>(holder, "Cleo", c.given, -1, false, year);
        form->layout();
        EXPECT_EQ(form->birthDay(), c.shown);
        // No gender was passed (-1), so Next stays shut whatever the date is.
        EXPECT_FALSE(form->nextEnabled());
        form->removeFromAssetForm();
    }
}

TEST_F(SetupForms, theBirthdayFormNeedsAGenderAndAYearOtherThanTheCurrentOne)
{
    auto form = std::make_shared<AddBirthdayForm>(holder, "Cleo", std::nullopt, -1, false, 2024);
    form->layout();
    form->chooseGender(Gender::GIRLS_INT);
    EXPECT_FALSE(form->nextEnabled()) << "the current year counts as no year";
    // The first argument picks the part to step: 0 is the month, 1 the day and 2 the year. One
    // step back gives 2023, which together with the gender opens Next.
    form->step(2, -1);
    EXPECT_TRUE(form->nextEnabled());
    EXPECT_EQ(form->selectedGender(), Gender::GIRLS_INT);
    // 31 March, then April: the last day of April.
    form->step(0, 2);
    // Thirty steps lead from day 1 to day 31. April has only 30 days, so the next month step must
    // bring the day down to 30 rather than run over into May.
    for (int d = 1; d < 31; ++d)
        form->step(1, 1);
    EXPECT_EQ(form->birthDay(), (AddBirthdayForm::BirthDate{2023, 2, 31}));
    form->step(0, 1);
    EXPECT_EQ(form->birthDay(), (AddBirthdayForm::BirthDate{2023, 3, 30}));
    form->chooseGender(Gender::NEUTRAL_INT);
    EXPECT_EQ(form->selectedGender(), Gender::NEUTRAL_INT);
}

TEST_F(SetupForms, thePasswordFormTellsAMismatchOnlyForEqualLengths)
{
    struct Case {
        const char* first;
        const char* second;
        bool nextEnabled;
        int nextEvents;
        int oopsEvents;
    };
    // A mismatch is reported only once the second entry is as long as the first, with blanks
    // trimmed for that count. "cherri" has six characters like "cherry" and sends the event;
    // "cherries" has eight and sends nothing. The comparison itself minds case and blanks.
    const Case cases[] = {
        {"cherry", "cherry", true, 1, 0},
        {"cherry", "cherri", false, 0, 1},
        {"cherry", "cherry ", false, 0, 1}, // the same length once trimmed, not the same text
        {"cherry", "Cherry", false, 0, 1},
        {"cherry", "cherries", false, 0, 0},
        {"cherry", "", false, 0, 0},
    };
    for (const auto& c : cases) {
        // The counts are per case, so events from the previous form must not carry over.
        events.clear();
        auto form = std::make_shared<AddPasswordForm>(holder, "Cleo");
        form->layout();
        type(*form->inputs(), 0, c.first);
        type(*form->inputs(), 1, c.second);
        EXPECT_EQ(form->nextButton()->enabled(), c.nextEnabled) << c.second;
        enter();
        EXPECT_EQ(count(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_PASSWORD_NEXT), c.nextEvents) << c.second;
        EXPECT_EQ(count(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_ADD_PASSWORD_OOPS), c.oopsEvents) << c.second;
        form->removeFromAssetForm();
    }
}

TEST_F(SetupForms, thePasswordFormComesBackFilled)
{
    auto form = std::make_shared<AddPasswordForm>(holder, "Cleo", std::string("cherry"));
    form->layout();
    EXPECT_EQ(form->getPassword(), "cherry");
    EXPECT_TRUE(form->nextButton()->enabled());
}

TEST_F(SetupForms, getStartedOpensAfterTwoSecondsAndSendsOnce)
{
    auto form = std::make_shared<ConfirmationForm>(holder);
    form->layout();
    auto button = form->getStartedButton();
    tapItem(*button->clip());
    // The clock stops at 1980 ms, one 20 ms frame short of the two seconds, and the button must
    // still be dead. The 40 ms below take it to 2020, and of the two taps that follow only the
    // first may send.
    loop.advance(1980);
    tapItem(*button->clip());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_GET_STARTED), 0);
    loop.advance(40);
    tapItem(*button->clip());
    tapItem(*button->clip());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_SUBSCRIPTIONS_GET_STARTED), 1);
}

TEST_F(SetupForms, aConfirmationReplacedEarlySendsNothing)
{
    auto form = std::make_shared<ConfirmationForm>(holder);
    form->layout();
    // Holding the clip keeps it alive after the form is gone. It is put back on the holder later
    // so that a tap can reach it, which shows that neither the pending delay nor the old handler
    // still acts.
    auto clip = form->getStartedButton()->clip();
    form->removeFromAssetForm();
    loop.advance(ConfirmationForm::ENABLE_DELAY_MS + 100);
    holder->addChild(clip);
    tapItem(*clip);
    EXPECT_TRUE(events.empty());
}

TEST(StudentAddedText, namesAndPronounsFollowTheNamesGiven)
{
    struct Case {
        std::vector<std::string> names;
        int gender;
        const char* has;
    };
    // The gender decides the pronoun only for a single name; two names give "they" even with the
    // girls' value, and so does -1. Names are escaped because the text is markup, so "<b>" must
    // arrive as "&lt;b&gt;" while the form's own "<br>" stays.
    const Case cases[] = {
        {{"Cleo"}, Gender::GIRLS_INT, "a record for Cleo<br>so she can log in"},
        {{"Dan"}, Gender::BOYS_INT, "so he can log in"},
        {{"Cleo"}, -1, "so they can log in"},
        {{"Ann", "Ben"}, Gender::GIRLS_INT, "a record for Ann and Ben<br>so they can log in"},
        {{"A<b>"}, Gender::NEUTRAL_INT, "a record for A&lt;b&gt;"},
    };
    for (const auto& c : cases)
        EXPECT_NE(StudentAddedForm::getTextContent(c.names, c.gender).find(c.has), std::string::npos) << c.has;
}

TEST(AppSetupText, theDownloadSizesAreTheCoursesOwn)
{
    // The course code selects the sizes and also the word for its assessments: "PC" speaks of
    // Tests and "M3" of Quizzes.
    const std::string pc = AppSetupForm::downloadSizeText("PC");
    EXPECT_NE(pc.find("Lessons and Tests we think"), std::string::npos);
    EXPECT_NE(pc.find("will be 2 MB."), std::string::npos);
    EXPECT_NE(pc.find("about 1 MB per Lesson or 1 MB per Test."), std::string::npos);
    const std::string math = AppSetupForm::downloadSizeText("M3");
    EXPECT_NE(math.find("Lessons and Quizzes"), std::string::npos);
    EXPECT_NE(math.find("16 MB per Lesson or 11 MB per Quiz."), std::string::npos);
}

TEST_F(SetupForms, withoutMobileDataTheDownloadsStartAfterThePermission)
{
    auto form = std::make_shared<AppSetupForm>(holder, false, true);
    form->layout();
    // Two taps lead to step 2, the permission page. There Next does nothing until the accept box's
    // button has been tapped, after which it starts the download.
    tapItem(*form->nextButton()->clip());
    tapItem(*form->nextButton()->clip());
    ASSERT_EQ(form->step(), 2);
    tapItem(*form->nextButton()->clip());
    EXPECT_EQ(form->step(), 2) << "Next waits for the permission";
    tapItem(*form->acceptClip()->childByName("btn"));
    tapItem(*form->nextButton()->clip());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_APP_SETUP_START_DOWNLOAD), 1);
    // The sum is zero only if neither answer about mobile data was sent, as that question does not
    // belong to this path.
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_APP_SETUP_DO_NOT_DOWNLOAD_OVER_DATA) +
                  count(QVEvents::EVENT_VIEW_APP_SETUP_DOWNLOAD_OVER_DATA),
              0);
}

TEST_F(SetupForms, downloadingOverDataIsAskedBeforeItsPageShows)
{
    auto form = std::make_shared<AppSetupForm>(holder, true, false);
    form->layout();
    // The same two pages and the permission come first; with mobile data the next tap leads to
    // step 3 instead of starting the download.
    for (int i = 0; i < 2; ++i)
        tapItem(*form->nextButton()->clip());
    tapItem(*form->acceptClip()->childByName("btn"));
    tapItem(*form->nextButton()->clip());
    ASSERT_EQ(form->step(), 3);
    tapItem(*form->downloadButton()->clip());
    // Comparing the whole list shows that agreeing to use data sends that one event and does not
    // start the download yet; it takes another tap on Next to do so.
    EXPECT_EQ(events, (std::vector<std::string>{std::string(QVEvents::EVENT_VIEW_APP_SETUP_DOWNLOAD_OVER_DATA)}));
    EXPECT_EQ(form->text(), std::string(UIMessages::SETUP_OK_DOWNLOAD));
    tapItem(*form->nextButton()->clip());
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_APP_SETUP_START_DOWNLOAD), 1);
}

// The set-up wizard with a student the account already has: the picker, the
// info page with its nickname and password dialogs, the assignment on the
// server; the name check that finds such a student; and a wizard that never
// stays stuck under a popup. Driven through the input layer against the
// course server on loopback.

#include "SetupKit.h"
#ifdef QV_CS_WITH_CONTENT
#include "SampleContent.h"
#endif

#include "constants/ConfigTables.h"
#include "constants/UIMessages.h"
#include "components/PageHeader/ParentPageHeader.h"
#include "components/sliders/SliderUI.h"
#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"
#include "views/screens/SetupStudentInfo.h"
#include "views/screens/SetupStudentSelect.h"
#include "views/screens/parent/ParentView.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

// The sample account, with Ann taking another course: she is a student of the
// account without this course, and the open enrolment can go to her.
void annOnAnotherCourse(const std::filesystem::path& data)
{
    {
        courseserver::ServerStore store(data);
        courseserver::SampleCourse::writeAccount(store);
    }
    qv::testing::sqlRun(data / "server.db", "UPDATE subscription SET product = 'XX' WHERE id = 201");
}

class SetupExistingStudent : public SetupFixture {
public:
    std::filesystem::path deviceDb() const { return dir / "storage" / "qv_PC.db"; }
    std::string debugTail() const { return popupText() + "\n" + Debug::getBuffer().substr(0, 3000); }

    void reachWizard(const qv::testing::SampleServer& server)
    {
#ifdef QV_CS_WITH_CONTENT
        // The first downloads at the end of the set-up come from the server's content.
        courseserver::SampleContent::write(server.dir() / "content");
#endif
        useServer(server.url());
        reachSignIn();
        ASSERT_FALSE(HasFatalFailure());
        signInWith("parent@example.com", "sample-parent");
        ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getStudentSelectForm(); }, 30000)) << debugTail();
    }
    // The keyboard covers the dialog's buttons: its Close key first, then Submit.
    void tapSubmit()
    {
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr);
        tapKey(*keyboard, "Close");
        loop.advance(1000);
        loop.pump();
        tapDialogButton(2);
    }
    void deleteKeys(int n)
    {
        // The keyboard slides in: its keys hold still only once it is up.
        loop.advance(1000);
        loop.pump();
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr);
        for (int i = 0; i < n; ++i)
            tapKey(*keyboard, "Del");
    }
    // "Get started!", the grade sync, the download permission, Wi-Fi only, Next.
    void finishFirstRun(const std::shared_ptr<ConfirmationForm>& confirm)
    {
        loop.advance(ConfirmationForm::ENABLE_DELAY_MS);
        tapButton(confirm->getStartedButton());
        ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getAppSetupForm(); }, 60000)) << debugTail();
        auto appSetup = wizard()->getAppSetupForm();
        tapButton(appSetup->nextButton());
        tapButton(appSetup->nextButton());
        tap(*appSetup->acceptClip()->childByName("btn"));
        tapButton(appSetup->nextButton());
        tapButton(appSetup->doNotDownloadButton());
        tapButton(appSetup->nextButton());
        ASSERT_TRUE(settle([&] { return selectorNames().has_value(); }, 120000, 10)) << debugTail();
    }
};

} // namespace

TEST_F(SetupExistingStudent, annTakesTheOpenEnrolmentUnderANewNicknameAndPasswordAndEndsOnTheSelector)
{
    courseserver::ServerOptions options;
    options.delayMs = 40; // the tables are still coming when the parent is done
    qv::testing::SampleServer server("qv-setup-existing", options, annOnAnotherCourse);
    reachWizard(server);
    ASSERT_FALSE(HasFatalFailure());

    // Ben for this device, then the open enrolment: the picker offers Ann.
    auto select = wizard()->getStudentSelectForm();
    ASSERT_EQ(select->entries().size(), 2u);
    tap(*select->tag(0));
    tap(*select->tag(1));
    auto picker = wizard()->getStudentSetupSelect();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(wizard()->getCurrentForm(), picker);
    ASSERT_NE(picker->tag(0), nullptr);
    EXPECT_EQ(picker->tag(1), nullptr) << "only the students without this course";
    EXPECT_FALSE(picker->nextButton()->enabled());
    tap(*picker->tag(0));
    EXPECT_EQ(picker->selectedStudentId(), 11);
    tap(*picker->tag(0));
    EXPECT_EQ(picker->selectedStudentId(), -1) << "a second tap clears the choice";
    EXPECT_FALSE(picker->nextButton()->enabled());
    tap(*picker->tag(0));
    ASSERT_TRUE(picker->nextButton()->enabled());
    screenshot("setup-existing-pick.png");
    EXPECT_EQ(formreading::faults(*picker->bodyMC), "") << "the picker";
    tapButton(picker->nextButton());

    auto info = wizard()->getStudentStudentSetupInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(wizard()->getCurrentForm(), info);
    EXPECT_EQ(info->selectedStudentId(), 11);
    screenshot("setup-existing-student.png");
    EXPECT_EQ(formreading::faults(*info->bodyMC), "") << "the student's new names";

    // Another student's name is refused; her own would be no clash.
    tapButton(info->nicknameButton());
    EXPECT_EQ(popupText(), "Enter new Nickname for Ann");
    typeOnKeyboard("ben");
    tapSubmit();
    EXPECT_EQ(popupText(),
              "You already have a student named ben. Please enter a unique nickname for Ann or leave the field blank.");
    EXPECT_EQ(dialogCode(), "Code-D2_4");
    tapDialogButton(1);
    EXPECT_EQ(popups()->popupWindow(), nullptr);
    tapButton(info->nicknameButton());
    typeOnKeyboard("Annie");
    tapSubmit();
    EXPECT_EQ(popups()->popupWindow(), nullptr) << popupText();

    tapButton(info->passwordButton());
    EXPECT_EQ(popupText(), "Enter Annie\u2019s new password.");
    typeOnKeyboard("pear");
    nextBox();
    typeOnKeyboard("pear");
    tapSubmit();
    EXPECT_EQ(popups()->popupWindow(), nullptr) << popupText();

    // Next waits for the tables, then assigns; with every enrolled student
    // marked the confirmation follows.
    tapButton(info->nextButton());
    tapAt(middleOf(*info->nextButton()->clip())); // a second tap assigns nothing more
    ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->confirmationForm(); }, 60000)) << debugTail();
    auto confirm = wizard()->confirmationForm();
    EXPECT_EQ(confirm->names(), (std::vector<std::string>{"Ben", "Annie"}));
    EXPECT_TRUE(query(deviceDb(), "SELECT * FROM deviceusers").empty()) << "stored only by Get started!";
    finishFirstRun(confirm);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ben", "Annie"}));
    app.reset();

    EXPECT_EQ(query(server.dir() / "server.db",
                    "SELECT b.id, b.status, s.firstname, s.nickname FROM subscription b JOIN student s "
                    "ON s.id = b.student_id WHERE b.product = 'PC' ORDER BY b.id"),
              (std::vector<std::string>{"202|1|Benjamin|Ben", "203|1|Ann|Annie"}));
    courseserver::ServerStore store(server.dir());
    ASSERT_TRUE(store.student(11));
    EXPECT_EQ(store.student(11)->password, "pear");
}

TEST_F(SetupExistingStudent, theNameCheckFindsTheAccountsStudentsAndNamesThemInItsMessages)
{
    qv::testing::SampleServer server("qv-setup-names", {}, annOnAnotherCourse);
    reachWizard(server);
    ASSERT_FALSE(HasFatalFailure());
    auto select = wizard()->getStudentSelectForm();
    tap(*select->tag(1));
    ASSERT_NE(wizard()->getStudentSetupSelect(), nullptr);
    tapButton(wizard()->getStudentSetupSelect()->addNewButton());
    auto nameForm = wizard()->getStudentAddNewForm();
    ASSERT_NE(nameForm, nullptr);
    ASSERT_EQ(wizard()->getCurrentForm(), nameForm);
    // The tables first, so that no wait comes between the names and their answer.
    ASSERT_TRUE(waitFor([&] { return !poll(deviceDb(), "SELECT * FROM hintsound LIMIT 1").empty(); }, 60000))
        << debugTail();
    loop.advance(1000);
    loop.pump();

    struct Case {
        std::string first, nick, text, code;
    };
    const std::string P = Config::PRODUCT_NAME;
    const Case cases[] = {
        {"Ann", "", "You already have a student named Ann. Would you like to assign Ann to " + P + "?", "Code-D3_1"},
        {"Benjamin", "",
         "You already have a student named Benjamin, using the nickname Ben. Ben is already taking " + P +
             ". You can either enter a different name, or to allow Ben to use " + P +
             " on this device go to Change Students Using This Device on the Parent Home Page.",
         "Code-D2_1"},
        {"Dora", "Ben",
         "You already have a student nicknamed Ben. Please enter a unique nickname for Dora or leave the field blank.",
         "Code-D2_3"},
    };
    size_t typedFirst = 0, typedNick = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " " + c.nick);
        tapBox(*nameForm->inputs(), 0);
        deleteKeys(static_cast<int>(typedFirst));
        typeOnKeyboard(c.first);
        tapBox(*nameForm->inputs(), 2);
        deleteKeys(static_cast<int>(typedNick));
        if (!c.nick.empty())
            typeOnKeyboard(c.nick);
        typedFirst = c.first.size();
        typedNick = c.nick.size();
        tapBox(*nameForm->inputs(), 1);
        if (nameForm->lastName().empty())
            typeOnKeyboard("Sample");
        pressEnter();
        ASSERT_TRUE(waitFor([&] { return dialogBox() != nullptr; }, 20000)) << debugTail();
        EXPECT_EQ(popupText(), c.text);
        EXPECT_EQ(dialogCode(), c.code);
        if (c.first == "Ann") {
            EXPECT_EQ(model()->setupStudentId(), 11);
        }
        tapDialogButton(c.first == "Ann" ? 2 : 1); // No, or OK
        EXPECT_EQ(popups()->popupWindow(), nullptr);
        EXPECT_EQ(wizard()->getCurrentForm(), nameForm) << "the names stay to be changed";
        EXPECT_EQ(model()->setupStudentId(), 0);
    }

    // Yes on the prompt: the info page for Ann, whose assignment follows from there.
    tapBox(*nameForm->inputs(), 0);
    deleteKeys(static_cast<int>(typedFirst));
    typeOnKeyboard("Ann");
    tapBox(*nameForm->inputs(), 2);
    deleteKeys(static_cast<int>(typedNick));
    pressEnter();
    ASSERT_TRUE(waitFor([&] { return dialogBox() != nullptr; }, 20000)) << debugTail();
    tapDialogButton(1);
    auto info = wizard()->getStudentStudentSetupInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(wizard()->getCurrentForm(), info);
    EXPECT_EQ(info->selectedStudentId(), 11);

    // No new password typed: none is sent, and the server keeps hers.
    tapButton(info->nextButton());
    ASSERT_TRUE(waitFor([&] { return wizard()->getCurrentForm() == wizard()->getStudentSelectForm(); }, 20000))
        << debugTail();
    EXPECT_EQ(wizard()->getStudentSelectForm()->entries().size(), 2u) << "Ben is still to be marked";
    app.reset();
    courseserver::ServerStore store(server.dir());
    ASSERT_TRUE(store.subscription(203));
    EXPECT_EQ(store.subscription(203)->studentId, 11);
    EXPECT_EQ(store.student(11)->password, "apple");
}

namespace {

constexpr const char* SAVE_FAILED = "Sorry, the students for this device could not be saved.";

} // namespace

TEST_F(SetupExistingStudent, errorConfiguringCanBeClosedAndTheFailedTableIsAskedForAgain)
{
    courseserver::ServerOptions options;
    options.delayMs = 40;
    qv::testing::SampleServer server("qv-setup-config-error", options);
    reachWizard(server);
    ASSERT_FALSE(HasFatalFailure());
    // The last table cannot be stored, once the tables are made.
    ASSERT_TRUE(waitFor(
        [&] { return poll(deviceDb(), "SELECT COUNT(*) FROM course") == std::vector<std::string>{"1"}; }, 30000))
        << debugTail();
    qv::testing::sqlRun(
        deviceDb(), "CREATE TRIGGER refuse_hints BEFORE INSERT ON hintsound BEGIN SELECT RAISE(ABORT, 'full'); END;");
    ASSERT_FALSE(HasFatalFailure());

    auto select = wizard()->getStudentSelectForm();
    tap(*select->tag(0));
    tap(*select->nextButtonClip());
    ASSERT_TRUE(waitFor([&] { return popupText() == "Error Configuring!"; }, 60000)) << debugTail();
    settle([] { return false; }, 3000, 10);
    EXPECT_EQ(popupText(), "Error Configuring!") << "nothing goes on by itself";
    EXPECT_EQ(wizard()->confirmationForm(), nullptr);

    qv::testing::sqlRun(deviceDb(), "DROP TRIGGER refuse_hints;");
    ASSERT_NE(alert(), nullptr);
    tapAlertButton(0);
    ASSERT_TRUE(waitFor([&] { return wizard()->confirmationForm() != nullptr; }, 60000)) << debugTail();
    EXPECT_EQ(wizard()->confirmationForm()->names(), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(compareTables(server.dir(), deviceDb()), "");
    app.reset();
}

TEST_F(SetupExistingStudent, aMessageAfterTheTablesStaysAndAFailedSaveOfTheStudentsCanBeTriedAgain)
{
    courseserver::ServerOptions options;
    options.delayMs = 40;
    qv::testing::SampleServer server("qv-setup-save", options);
    reachWizard(server);
    ASSERT_FALSE(HasFatalFailure());
    auto select = wizard()->getStudentSelectForm();
    tap(*select->tag(0));
    tap(*select->tag(1));
    tap(*select->nextButtonClip());
    ASSERT_TRUE(waitFor([&] { return wizard()->confirmationForm() != nullptr; }, 60000)) << debugTail();

    // A message that comes up right after the tables outlives the timers that
    // take the wait popup down.
    PopupDialog::Parameters p;
    p.label1 = "OK";
    p.callback1 = [this](platform::Event&) { popups()->removePopup(); };
    view()->addDialogMessage("A message of its own", true, p);
    loop.advance(SubscriptionSetupController::DONE_POPUP_MS + 100);
    loop.pump();
    EXPECT_EQ(popupText(), "A message of its own");
    // The loading animation over the new list goes after 2000 ms; the message stays.
    loop.advance(SubscriptionSetupController::DONE_LOADING_OFF_MS);
    loop.pump();
    EXPECT_EQ(popupText(), "A message of its own");
    tapDialogButton(1);
    EXPECT_EQ(popups()->popupWindow(), nullptr);

    // The students cannot be stored: after the bound the parent is told and may try again.
    qv::testing::sqlRun(deviceDb(),
        "CREATE TRIGGER refuse_users BEFORE INSERT ON deviceusers BEGIN SELECT RAISE(ABORT, 'full'); END;");
    ASSERT_FALSE(HasFatalFailure());
    auto confirm = wizard()->confirmationForm();
    loop.advance(ConfirmationForm::ENABLE_DELAY_MS);
    tapButton(confirm->getStartedButton());
    settle([] { return false; }, 9000, 10); // the save's bound is ten seconds
    EXPECT_EQ(dialogBox(), nullptr) << "still inside the bound: " << popupText();
    ASSERT_TRUE(waitFor([&] { return dialogBox() != nullptr; }, 3000)) << debugTail();
    EXPECT_EQ(popupText().rfind(SAVE_FAILED, 0), 0u) << popupText();
    EXPECT_EQ(wizard()->getAppSetupForm(), nullptr);

    qv::testing::sqlRun(deviceDb(), "DROP TRIGGER refuse_users;");
    tapDialogButton(1); // Try Again
    ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getAppSetupForm(); }, 60000)) << debugTail();
    EXPECT_EQ(query(deviceDb(), "SELECT student_id FROM deviceusers WHERE ondevice = 1 ORDER BY student_id"),
              (std::vector<std::string>{"11", "12"}));
    app.reset();
}

namespace {

std::shared_ptr<platform::Clip> backButton(const HeaderAndBodyScreen& form)
{
    auto header = std::dynamic_pointer_cast<ParentPageHeader>(form.headerMC);
    return header ? header->getLeftButton() : nullptr;
}

} // namespace

TEST_F(SetupExistingStudent, fromTheParentAreaTheWizardSetsUpTheOpenEnrolmentAndGoesBackToTheParentArea)
{
    qv::testing::SampleServer server("qv-setup-parent-area");
    reachWizard(server);
    ASSERT_FALSE(HasFatalFailure());
    auto first = wizard()->getStudentSelectForm();
    tap(*first->tag(0));
    tap(*first->tag(1));
    tap(*first->nextButtonClip());
    ASSERT_TRUE(waitFor([&] { return wizard()->confirmationForm() != nullptr; }, 60000)) << debugTail();
    finishFirstRun(wizard()->confirmationForm());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));

    // What the parent area does before it pushes the wizard.
    auto accounts = model()->getStudentSubscriptionData();
    accounts->setSetupFromParentView(true);
    view()->addSubscriptionsView();
    ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getStudentSelectForm(); })) << debugTail();
    auto select = wizard()->getStudentSelectForm();
    ASSERT_EQ(select->entries().size(), 1u) << "only the enrolment without a student";
    EXPECT_EQ(select->entries()[0].label, "Unassigned PC Course");

    // Back leaves for the parent area: its screen comes back and opens a panel.
    ASSERT_NE(backButton(*select), nullptr);
    tap(*backButton(*select));
    ASSERT_TRUE(waitFor([&] {
        auto area = view()->activeViewAs<ParentView>();
        return area && (area->getScreenLogin() || area->getScreenHome());
    })) << debugTail();
    EXPECT_EQ(wizard(), nullptr);
    EXPECT_EQ(Debug::getBuffer().find("no road answers parentLogin"), std::string::npos);

    // The parent asks for the set-up again.
    accounts->setSetupFromParentView(true);
    view()->addSubscriptionsView();
    ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getStudentSelectForm(); })) << debugTail();
    select = wizard()->getStudentSelectForm();
    ASSERT_EQ(select->entries().size(), 1u);

    // The name form's Back starts the same enrolment afresh rather than going to the list.
    tap(*select->tag(0));
    auto nameForm = wizard()->getStudentAddNewForm();
    ASSERT_NE(nameForm, nullptr);
    ASSERT_EQ(wizard()->getCurrentForm(), nameForm);
    typeOnKeyboard("Dora");
    ASSERT_NE(backButton(*nameForm), nullptr);
    tap(*backButton(*nameForm));
    loop.advance(20);
    loop.pump();
    ASSERT_NE(wizard()->getStudentAddNewForm(), nameForm);
    nameForm = wizard()->getStudentAddNewForm();
    EXPECT_EQ(wizard()->getCurrentForm(), nameForm);
    EXPECT_EQ(nameForm->firstName(), "");
    EXPECT_EQ(model()->setupSubscriptionId(), 203);

    // A new student, then the confirmation; Get started stores the marks and
    // goes back to the parent area: no app set-up, no first-run event.
    typeOnKeyboard("Dora");
    nextBox();
    typeOnKeyboard("Sample");
    pressEnter();
    ASSERT_TRUE(waitFor([&] { return wizard()->getStudentAddBirthdayForm() != nullptr; }, 20000)) << debugTail();
    auto birthday = wizard()->getStudentAddBirthdayForm();
    tapButton(birthday->stepButton(2, -1));
    tap(*birthday->genderOption(2));
    tapButton(birthday->nextButton());
    typeOnKeyboard("plum");
    nextBox();
    typeOnKeyboard("plum");
    pressEnter();
    ASSERT_NE(wizard()->studentAddedForm(), nullptr);
    tapButton(wizard()->studentAddedForm()->nextButton());
    ASSERT_TRUE(waitFor([&] { return wizard()->getCurrentForm() == wizard()->confirmationForm(); }, 20000))
        << debugTail();
    auto confirm = wizard()->confirmationForm();
    EXPECT_EQ(confirm->names(), (std::vector<std::string>{"Ann", "Ben", "Dora"}));
    loop.advance(ConfirmationForm::ENABLE_DELAY_MS);
    tapButton(confirm->getStartedButton());
    ASSERT_TRUE(waitFor([&] { return query(deviceDb(), "SELECT COUNT(*) FROM deviceusers WHERE ondevice = 1") ==
                                     std::vector<std::string>{"3"}; }))
        << debugTail();
    settle([] { return false; }, 3000, 10);
    EXPECT_EQ(wizard() ? wizard()->getAppSetupForm() : nullptr, nullptr);
    EXPECT_NE(view()->activeViewAs<ParentView>(), nullptr) << "back in the parent area";
    EXPECT_FALSE(accounts->forceSetupSubscription());
    app.reset();
}

TEST_F(SetupExistingStudent, fromTheParentAreaBackOnAStudentsPageWarnsOfTypedNamesAndStartsTheEnrolmentAgain)
{
    qv::testing::SampleServer server("qv-setup-parent-back", {}, annOnAnotherCourse);
    reachWizard(server);
    ASSERT_FALSE(HasFatalFailure());
    auto first = wizard()->getStudentSelectForm();
    tap(*first->tag(0)); // Ben
    tap(*first->nextButtonClip());
    ASSERT_TRUE(waitFor([&] { return wizard()->confirmationForm() != nullptr; }, 60000)) << debugTail();
    finishFirstRun(wizard()->confirmationForm());
    ASSERT_FALSE(HasFatalFailure());

    model()->getStudentSubscriptionData()->setSetupFromParentView(true);
    view()->addSubscriptionsView();
    ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getStudentSelectForm(); })) << debugTail();
    tap(*wizard()->getStudentSelectForm()->tag(0));
    auto picker = wizard()->getStudentSetupSelect();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(backButton(*picker), nullptr) << "Back from the parent area";

    // Typed names that turn out to be Ann's lead to her page.
    tapButton(picker->addNewButton());
    auto nameForm = wizard()->getStudentAddNewForm();
    ASSERT_EQ(wizard()->getCurrentForm(), nameForm);
    typeOnKeyboard("Ann");
    nextBox();
    typeOnKeyboard("Sample");
    pressEnter();
    ASSERT_TRUE(waitFor([&] { return dialogBox() != nullptr; }, 20000)) << debugTail();
    tapDialogButton(1); // Yes
    auto info = wizard()->getStudentStudentSetupInfo();
    ASSERT_EQ(wizard()->getCurrentForm(), info);
    ASSERT_NE(backButton(*info), nullptr);

    // Back: the typed names would be lost, so the parent is asked first.
    loop.advance(1000); // the header has dropped into place
    loop.pump();
    tap(*backButton(*info));
    EXPECT_EQ(popupText().rfind("You haven't saved any of your changes yet!", 0), 0u) << popupText();
    tapDialogButton(1); // Cancel
    EXPECT_EQ(popups()->popupWindow(), nullptr);
    EXPECT_EQ(wizard()->getCurrentForm(), info);
    tap(*backButton(*info));
    tapDialogButton(2); // Yes: the enrolment from its start
    ASSERT_NE(wizard()->getStudentSetupSelect(), picker);
    EXPECT_EQ(wizard()->getCurrentForm(), wizard()->getStudentSetupSelect());
    EXPECT_EQ(model()->newStudentFirstName().value_or(""), "");
    EXPECT_EQ(model()->setupSubscriptionId(), 203);

    // The picker's Back returns to the list of open enrolments.
    loop.advance(1000);
    loop.pump();
    tap(*backButton(*wizard()->getStudentSetupSelect()));
    loop.advance(20);
    loop.pump();
    EXPECT_EQ(wizard()->getCurrentForm(), wizard()->getStudentSelectForm());
    EXPECT_EQ(model()->setupSubscriptionId(), 0);
    app.reset();
}

namespace {

// The sample account with Ann on another course and eight more students of the
// account who take none: nine to pick from, three rows more than the picker's window.
const std::vector<std::string> MORE_STUDENTS = {"Cora", "Dan", "Eve", "Finn", "Gail", "Hugo", "Ivy", "Jack"};

void nineWithoutTheCourse(const std::filesystem::path& data)
{
    annOnAnotherCourse(data);
    courseserver::ServerStore store(data);
    int id = 21;
    for (const auto& name : MORE_STUDENTS) {
        courseserver::StudentRecord s;
        s.id = id++;
        s.parentId = 1;
        s.firstname = name;
        s.lastname = "Sample";
        s.password = "pw" + name;
        s.sex = 1;
        s.dob = "2011-01-01";
        store.addStudent(s);
    }
}

} // namespace

TEST_F(SetupExistingStudent, aLongPickerScrollsByItsSliderToAStudentOutOfView)
{
    qv::testing::SampleServer server("qv-setup-many", {}, nineWithoutTheCourse);
    reachWizard(server);
    ASSERT_FALSE(HasFatalFailure());
    auto select = wizard()->getStudentSelectForm();
    tap(*select->tag(0));
    tap(*select->tag(1));
    auto picker = wizard()->getStudentSetupSelect();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(wizard()->getCurrentForm(), picker);
    ASSERT_NE(picker->tag(8), nullptr);
    EXPECT_EQ(picker->tag(9), nullptr);
    auto label = [&](size_t k) { return picker->tag(k)->childAs<platform::TextBox>("label")->text(); };
    ASSERT_EQ(label(7), "Ivy");
    ASSERT_NE(picker->slider(), nullptr);
    const auto& grip = *picker->slider()->getGrip().asset;
    ASSERT_TRUE(picker->slider()->asset->visible() && grip.visible());
    loop.advance(800); // the entry effect ends
    loop.pump();
    checkLayout();

    // Ivy lies below the window, behind the buttons' row: a tap there picks nobody.
    tapRefused(*picker->tag(7));
    EXPECT_EQ(picker->selectedStudentId(), 0);

    // The parent drags the slider's grip down to the end: the last rows come into view.
    const platform::Point from = middleOf(grip);
    shell->input().pointerDown(from);
    for (int i = 1; i <= 6; ++i) {
        loop.advance(42);
        shell->input().pointerMove({from.x, from.y + 40.0 * i});
    }
    shell->input().pointerUp({from.x, from.y + 240});
    loop.pump();
    EXPECT_EQ(picker->slider()->getival(), 1);
    const auto windowBox = picker->namesWindow()->bounds(&shell->stage());
    for (size_t k : {6, 7, 8}) {
        const auto tagBox = picker->tag(k)->bounds(&shell->stage());
        EXPECT_GE(tagBox.y, windowBox.y) << k;
        EXPECT_LE(tagBox.y + tagBox.height, windowBox.y + windowBox.height) << k << ": the last row whole";
    }
    checkLayout();
    tapRefused(*picker->tag(0)); // scrolled out at the top
    EXPECT_EQ(picker->selectedStudentId(), 0);

    tap(*picker->tag(7));
    EXPECT_EQ(picker->selectedStudentId(), 27);
    ASSERT_TRUE(picker->nextButton()->enabled());
    screenshot("setup-existing-pick-many.png");
    tapButton(picker->nextButton());
    auto info = wizard()->getStudentStudentSetupInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->selectedStudentId(), 27);
    EXPECT_EQ(picker->slider(), nullptr) << "the slider goes with the form";

    // Next assigns the open enrolment to Ivy; with Ben marked the confirmation follows.
    tapButton(info->nextButton());
    ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->confirmationForm(); }, 60000)) << debugTail();
    EXPECT_EQ(wizard()->confirmationForm()->names(), (std::vector<std::string>{"Ben", "Ivy"}));
    finishFirstRun(wizard()->confirmationForm());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ben", "Ivy"}));
    app.reset();
    EXPECT_EQ(query(server.dir() / "server.db",
                    "SELECT b.id, b.status, s.firstname FROM subscription b JOIN student s "
                    "ON s.id = b.student_id WHERE b.product = 'PC' ORDER BY b.id"),
              (std::vector<std::string>{"202|1|Benjamin", "203|1|Ivy"}));
}

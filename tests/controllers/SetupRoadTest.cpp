// The first run of a family, from an empty storage folder to the student
// selector, driven through the input layer against the course server on
// loopback; and the refusals a real server gives on the way.

#include "SetupKit.h"
#include "model/GrownCourse.h"

#include <fstream>

#include "constants/Gender.h"
#include "constants/UIMessages.h"
#ifdef QV_CS_WITH_CONTENT
#include "SampleContent.h"
#endif

using namespace qv;
using namespace qv::controllertest;

namespace {

class SetupRoad : public SetupFixture {
public:
    // Each wait text seen while the manual clock runs.
    bool settleRecording(const std::function<bool()>& pred, int64_t maxMs = 60000)
    {
        return settle(
            [&] {
                const std::string text = popupText();
                if (!text.empty() && (waitTexts.empty() || waitTexts.back() != text))
                    waitTexts.push_back(text);
                return pred();
            },
            maxMs, 5);
    }

    // Adds "Cleo Sample", born 29 February of a leap year, a girl, password "cherry".
    void addNewStudent()
    {
        auto nameForm = wizard()->getStudentAddNewForm();
        ASSERT_NE(nameForm, nullptr);
        screenshot("setup-name.png");
        ASSERT_NO_FATAL_FAILURE(nextClearOfTheKeyboard(*nameForm->nextButton()));
        EXPECT_EQ(formreading::faults(*nameForm->bodyMC), "") << "the name form";
        // The nickname's "?" explains the nickname; OK gives the form back.
        auto help = nameForm->bodyMC->childByName("whatsThis");
        ASSERT_NE(help, nullptr);
        tap(*help);
        ASSERT_TRUE(waitFor([&] { return dialogBox() != nullptr; }, 3000)) << "the ? opens nothing";
        EXPECT_EQ(popupText(), std::string(UIMessages::TEXT_WHATS_THIS_NICKNAME));
        tapDialogButton(1);
        ASSERT_TRUE(waitFor([&] { return dialogBox() == nullptr; }, 3000));
        typeOnKeyboard("Cleo");
        nextBox();
        typeOnKeyboard("Sample");
        ASSERT_TRUE(nameForm->nextButton()->enabled());
        pressEnter();
        ASSERT_TRUE(settleRecording([&] { return wizard() && wizard()->getStudentAddBirthdayForm(); }))
            << popupText() << "\n" << Debug::getBuffer().substr(0, 3000);

        auto birthday = wizard()->getStudentAddBirthdayForm();
        const int year = birthday->birthDay().year;
        int leap = year - 1;
        while (!AddBirthdayForm::isLeapYear(leap))
            --leap;
        for (int y = year; y > leap; --y)
            tapButton(birthday->stepButton(2, -1));
        tapButton(birthday->stepButton(0, 1)); // February
        for (int d = 1; d < 29; ++d)
            tapButton(birthday->stepButton(1, 1));
        ASSERT_EQ(birthday->birthDay(), (AddBirthdayForm::BirthDate{leap, 1, 29}));
        EXPECT_FALSE(birthday->nextEnabled()) << "no gender chosen yet";
        tap(*birthday->genderOption(Gender::GIRLS_INT));
        ASSERT_TRUE(birthday->nextEnabled());
        screenshot("setup-birthday.png");
        EXPECT_EQ(formreading::faults(*birthday->bodyMC), "") << "the birthday form";
        tapButton(birthday->nextButton());
        birthYear = leap;

        auto passwordForm = wizard()->getStudentAddPasswordForm();
        ASSERT_NE(passwordForm, nullptr);
        ASSERT_EQ(wizard()->getCurrentForm(), passwordForm);
        typeOnKeyboard("cherry");
        nextBox();
        typeOnKeyboard("cherry");
        ASSERT_TRUE(passwordForm->nextButton()->enabled());
        screenshot("setup-password.png");
        ASSERT_NO_FATAL_FAILURE(nextClearOfTheKeyboard(*passwordForm->nextButton()));
        EXPECT_EQ(formreading::faults(*passwordForm->bodyMC), "") << "the password form";
        pressEnter();

        auto added = wizard()->studentAddedForm();
        ASSERT_NE(added, nullptr);
        ASSERT_EQ(wizard()->getCurrentForm(), added);
        screenshot("setup-student-added.png");
        tapButton(added->nextButton());
    }

    // The page's Next stands whole above the on-screen keyboard, where a
    // finger or the mouse reaches all of it.
    void nextClearOfTheKeyboard(const DynamicButton2& next)
    {
        loop.advance(800); // the entry effects end
        loop.pump();
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_TRUE(keyboard && keyboard->asset() && keyboard->asset()->stage()) << "the keyboard is up";
        const platform::Rect keys = keyboard->asset()->bounds(keyboard->asset()->root());
        // What is drawn of it: the body, its outline and its shadow.
        platform::Rect drawn;
        for (const char* part : {"mc_btn", "mc_stroke", "mc_shd"})
            if (auto item = next.clip()->childByName(part))
                drawn = drawn.united(item->bounds(item->root()));
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_LE(drawn.bottom(), keys.top()) << "Next goes under the keyboard";
    }

    std::vector<std::string> waitTexts;
    int birthYear = 0;
};

} // namespace

TEST_F(SetupRoad, aFamilysFirstRunEndsOnTheSelectorWithEveryTableStoredAndTheNewStudentOnTheServer)
{
    courseserver::ServerOptions options;
    // Slow enough that the parent's pages outrun the course tables.
    options.delayMs = 40;
    qv::testing::SampleServer server("qv-setup", options);
#ifdef QV_CS_WITH_CONTENT
    // The first downloads at the end come from the server's content.
    courseserver::SampleContent::write(server.dir() / "content");
#endif
    useServer(server.url());
    reachSignIn();
    ASSERT_FALSE(HasFatalFailure());
    screenshot("setup-sign-in.png");
    ASSERT_NE(signIn(), nullptr);
    ASSERT_NO_FATAL_FAILURE(nextClearOfTheKeyboard(*signIn()->nextButton()));
    signInWith("parent@example.com", "sample-parent");
    ASSERT_TRUE(settleRecording([&] { return wizard() && wizard()->getStudentSelectForm(); }))
        << popupText() << "\n" << Debug::getBuffer().substr(0, 3000);

    // Ann and Ben for this device, then the enrolment without a student.
    auto select = wizard()->getStudentSelectForm();
    ASSERT_EQ(select->entries().size(), 3u);
    EXPECT_EQ(select->entries()[2].label, "Unassigned PC Course");
    tap(*select->tag(0));
    tap(*select->tag(1));
    EXPECT_TRUE(select->nextEnabled());
    screenshot("setup-enrolments.png");
    EXPECT_EQ(formreading::faults(*select->bodyMC), "") << "the enrolments";
    tap(*select->tag(2));
    ASSERT_NE(wizard()->getStudentAddNewForm(), nullptr);
    EXPECT_TRUE(query(dir / "storage" / "qv_PC.db", "SELECT * FROM deviceusers").empty())
        << "marks are stored only once the parent confirms";

    addNewStudent();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(settleRecording([&] { return wizard() && wizard()->confirmationForm(); }))
        << popupText() << "\n" << Debug::getBuffer().substr(0, 3000);

    // The name check waited for the tables under "Configuring N%", rising.
    std::vector<int> percents;
    for (const auto& t : waitTexts)
        if (t.rfind("Configuring ", 0) == 0 && t.size() > 13 && t.back() == '%')
            percents.push_back(std::stoi(t.substr(12)));
    ASSERT_GE(percents.size(), 2u) << "no progress seen";
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_LT(percents.front(), percents.back());

    auto confirm = wizard()->confirmationForm();
    EXPECT_EQ(confirm->names(), (std::vector<std::string>{"Ann", "Ben", "Cleo"}));
    screenshot("setup-confirmation.png");
    EXPECT_EQ(formreading::faults(*confirm->bodyMC), "") << "the confirmation";
    // Each name sits in the middle of its tag, which shows no second line.
    auto tags = std::dynamic_pointer_cast<platform::Container>(confirm->bodyMC->childByName("names"));
    ASSERT_NE(tags, nullptr);
    ASSERT_EQ(tags->numChildren(), 3u);
    for (const auto& tag : tags->children())
        EXPECT_LE(formreading::nameOffCentre(dynamic_cast<const platform::Container&>(*tag)), 1.5) << tag->name();
    tapRefused(*confirm->getStartedButton()->clip());
    loop.advance(20);
    loop.pump();
    EXPECT_FALSE(confirm->getStartedButton()->enabled()) << "Get started! is tappable only after 2000 ms";
    loop.advance(ConfirmationForm::ENABLE_DELAY_MS);
    tapButton(confirm->getStartedButton());

    // Syncing, the set-up mark, then the app set-up form.
    ASSERT_TRUE(settleRecording([&] { return wizard() && wizard()->getAppSetupForm(); }))
        << popupText() << "\n" << Debug::getBuffer().substr(0, 3000);
    EXPECT_TRUE(std::any_of(waitTexts.begin(), waitTexts.end(),
                            [](const std::string& t) { return t.rfind("Syncing", 0) == 0; }));
    auto appSetup = wizard()->getAppSetupForm();
    tapButton(appSetup->nextButton());
    tapButton(appSetup->nextButton());
    EXPECT_FALSE(appSetup->nextButton()->enabled()) << "the download needs the parent's permission";
    ASSERT_NE(appSetup->acceptClip(), nullptr);
    tap(*appSetup->acceptClip()->childByName("btn"));
    ASSERT_TRUE(appSetup->nextButton()->enabled());
    tapButton(appSetup->nextButton());
    ASSERT_EQ(appSetup->step(), 3) << "mobile data: the choice page";
    // Downloads over Wi-Fi only.
    screenshot("setup-app-choice.png");
    tapButton(appSetup->doNotDownloadButton());
    EXPECT_EQ(appSetup->text(), std::string(UIMessages::SETUP_WIFI_CONNECTION));
    tapButton(appSetup->nextButton());

    // A fresh login screen takes the later-run road to the selector.
    ASSERT_TRUE(settle([&] { return selectorNames().has_value(); }, 120000, 10))
        << popupText() << "\n" << Debug::getBuffer().substr(0, 3000);
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben", "Cleo"}));

    const auto deviceDb = dir / "storage" / "qv_PC.db";
    EXPECT_EQ(compareTables(server.dir(), deviceDb), "");
    EXPECT_EQ(query(deviceDb, "SELECT valuestring FROM keyvaluestorage WHERE keystring LIKE '%WIFI_ONLY_DOWNLOADS'"),
              (std::vector<std::string>{"YES"}));
    const auto cleo = query(server.dir() / "server.db",
                            "SELECT s.firstname, s.lastname, s.sex, s.dob, b.id FROM student s JOIN subscription b "
                            "ON b.student_id = s.id WHERE s.firstname = 'Cleo'");
    EXPECT_EQ(cleo, (std::vector<std::string>{"Cleo|Sample|2|" + std::to_string(birthYear) + "-02-29|203"}))
        << "29 February is kept as typed";
    app.reset();
}

namespace {

// Refusals a real server gives on the way; each case ends where the parent
// can go on, never on a silent finish or a wizard stuck under a popup.
class SetupRefusals;
struct RefusalCase {
    std::string name;
    std::function<void(courseserver::ServerOptions&)> options;
    std::function<void(SetupRefusals&, qv::testing::SampleServer&)> drive;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SetupRefusals : public SetupRoad, public ::testing::WithParamInterface<RefusalCase> {
public:
    void reachWizard()
    {
        ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getStudentSelectForm(); }, 30000))
            << popupText() << "\n" << Debug::getBuffer().substr(0, 3000);
    }
    void deleteKeys(int n)
    {
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr);
        for (int i = 0; i < n; ++i)
            tapKey(*keyboard, "Del");
    }
    const std::filesystem::path deviceDb() const { return dir / "storage" / "qv_PC.db"; }
};

const std::string OFFLINE_CONFIG_TEXT = [] {
    std::string t(UIMessages::ALERT_OFFLINE_CONFIG_CALL);
    return t.substr(0, t.find('\n'));
}();

} // namespace

TEST_P(SetupRefusals, theParentCanGoOn)
{
    courseserver::ServerOptions options;
    if (GetParam().options)
        GetParam().options(options);
    qv::testing::SampleServer server("qv-setup-refusal", options);
    useServer(server.url());
    reachSignIn();
    ASSERT_FALSE(HasFatalFailure());
    GetParam().drive(*this, server);
    app.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SetupRefusals,
    ::testing::Values(
        RefusalCase{"wrongParentPassword", nullptr,
                    [](SetupRefusals& t, qv::testing::SampleServer&) {
                        t.signInWith("parent@example.com", "wrong-parent");
                        ASSERT_TRUE(t.waitFor([&] { return t.dialogBox() != nullptr; }));
                        EXPECT_NE(t.popupText().find("Your email address or password was incorrect."),
                                  std::string::npos);
                        EXPECT_EQ(t.dialogCode(), "Code-B1");
                        EXPECT_EQ(t.wizard(), nullptr);
                        t.tapDialogButton(1); // Try Again: back to the form, unlocked
                        auto form = t.signIn();
                        ASSERT_NE(form, nullptr);
                        EXPECT_FALSE(form->locked());
                        t.loop.advance(1000);
                        t.deleteKeys(static_cast<int>(std::string("wrong-parent").size()));
                        t.typeOnKeyboard("sample-parent");
                        t.loop.advance(QVController::DOUBLE_ENTRY_LOCK_MS);
                        t.pressEnter();
                        t.reachWizard();
                    }},
        RefusalCase{"passwordResetAnswersNeutrally", nullptr,
                    [](SetupRefusals& t, qv::testing::SampleServer& server) {
                        auto form = t.signIn();
                        t.typeOnKeyboard("parent@example.com");
                        t.tap(*form->forgotLink());
                        t.tapAlertButton(1); // OK: send the request
                        ASSERT_TRUE(t.waitFor([&] { return t.alert() && t.alert()->titleField() &&
                                                           t.alert()->titleField()->text() == "Check your email"; }))
                            << t.popupText();
                        EXPECT_EQ(t.popupText().rfind("If the address you entered matches an account", 0), 0u);
                        EXPECT_EQ(server.served("forgot_parent_pass"), 1) << "one request per tap";
                    }},
        RefusalCase{"passwordResetRefused",
                    [](courseserver::ServerOptions& o) { o.fail.insert("forgot_parent_pass"); },
                    [](SetupRefusals& t, qv::testing::SampleServer&) {
                        auto form = t.signIn();
                        t.typeOnKeyboard("parent@example.com");
                        t.tap(*form->forgotLink());
                        t.tapAlertButton(1);
                        ASSERT_TRUE(t.waitFor([&] { return t.dialogBox() != nullptr; })) << t.popupText();
                        EXPECT_EQ(t.popupText().rfind("Sorry, we could not send you a password reset email", 0), 0u)
                            << "a failed request is not reported as an e-mail sent";
                        EXPECT_EQ(t.dialogCode(), "Code-A1");
                    }},
        RefusalCase{"serverUnreachableWhileTheTablesCome",
                    [](courseserver::ServerOptions& o) { o.delayMs = 40; },
                    [](SetupRefusals& t, qv::testing::SampleServer& server) {
                        t.signInWith("parent@example.com", "sample-parent");
                        t.reachWizard();
                        ASSERT_FALSE(t.HasFatalFailure());
                        server.stop();
                        ASSERT_TRUE(t.waitFor([&] { return t.popupText().rfind(OFFLINE_CONFIG_TEXT, 0) == 0; }, 40000))
                            << t.popupText();
                        EXPECT_EQ(t.dialogCode(), "Code-A1");
                        server.start();
                        // Try Again until the server is seen again; then the tables go on.
                        for (int i = 0; i < 20 && t.popupText().rfind(OFFLINE_CONFIG_TEXT, 0) == 0; ++i) {
                            t.tapDialogButton(1);
                            t.waitFor([&] { return t.popupText().rfind(OFFLINE_CONFIG_TEXT, 0) == 0; }, 3000);
                        }
                        auto select = t.wizard()->getStudentSelectForm();
                        t.tap(*select->tag(0));
                        ASSERT_TRUE(select->nextEnabled());
                        t.tap(*select->nextButtonClip());
                        ASSERT_TRUE(t.waitFor([&] { return t.wizard()->confirmationForm() != nullptr; }, 60000))
                            << t.popupText() << "\n" << Debug::getBuffer().substr(0, 3000);
                        EXPECT_EQ(t.compareTables(server.dir(), t.deviceDb()), "");
                    }},
        RefusalCase{"gettableRefused",
                    [](courseserver::ServerOptions& o) { o.fail.insert("gettable"); },
                    [](SetupRefusals& t, qv::testing::SampleServer&) {
                        t.signInWith("parent@example.com", "sample-parent");
                        t.reachWizard();
                        ASSERT_FALSE(t.HasFatalFailure());
                        ASSERT_TRUE(t.waitFor([&] { return t.popupText().rfind(OFFLINE_CONFIG_TEXT, 0) == 0; }))
                            << "a refused table is an error, not a table stored";
                        EXPECT_NE(t.dialogBox()->btn1, nullptr);
                        t.tapDialogButton(1);
                        ASSERT_TRUE(t.waitFor([&] { return t.popupText().rfind(OFFLINE_CONFIG_TEXT, 0) == 0; }))
                            << "asked again, refused again";
                        t.settle([] { return false; }, 3000, 10);
                        EXPECT_EQ(t.wizard()->confirmationForm(), nullptr);
                        EXPECT_EQ(t.query(t.deviceDb(), "SELECT COUNT(*) FROM course"),
                                  (std::vector<std::string>{"0"}));
                        // Logout empties the course database and starts the set-up again.
                        t.tapDialogButton(2);
                        ASSERT_TRUE(t.waitFor([&] { return t.login() && t.view()->getActiveView() == t.login().get() &&
                                                           t.login()->splashArmed(); }))
                            << t.popupText() << "\n" << Debug::getBuffer().substr(0, 2000);
                        EXPECT_EQ(t.query(t.deviceDb(), "SELECT COUNT(*) FROM keyvaluestorage WHERE keystring LIKE "
                                                        "'%parentkey'"),
                                  (std::vector<std::string>{"0"}));
                    }},
        // The account's enrolments refused after the sign-in: Try Again asks
        // again; the wizard never opens on an account it does not have.
        RefusalCase{"accountDownloadRefused",
                    [](courseserver::ServerOptions& o) { o.fail.insert("getsubinfo"); },
                    [](SetupRefusals& t, qv::testing::SampleServer& server) {
                        t.signInWith("parent@example.com", "sample-parent");
                        ASSERT_TRUE(t.waitFor([&] { return t.dialogBox() != nullptr; }, 30000)) << t.popupText();
                        EXPECT_EQ(t.wizard(), nullptr) << "no wizard without the account";
                        EXPECT_NE(t.dialogBox()->btn1, nullptr);
                        EXPECT_EQ(t.query(t.deviceDb(), "SELECT COUNT(*) FROM subscriptions"),
                                  (std::vector<std::string>{"0"}));
                        const int refused = server.served("getsubinfo", "refused");
                        EXPECT_GE(refused, 1);
                        t.tapDialogButton(1); // Try Again
                        ASSERT_TRUE(t.waitFor([&] { return server.served("getsubinfo", "refused") > refused &&
                                                           t.dialogBox() != nullptr; }, 30000))
                            << "asked again, refused again: " << t.popupText();
                        t.settle([] { return false; }, 1000, 10);
                        EXPECT_EQ(t.wizard(), nullptr);
                        EXPECT_EQ(t.query(t.deviceDb(), "SELECT COUNT(*) FROM subscriptions"),
                                  (std::vector<std::string>{"0"}));
                    }},
        // The students' grades refused after Get started!: Try Again asks
        // again; the set-up is not marked done and the app set-up never comes.
        RefusalCase{"gradeSyncRefused",
                    [](courseserver::ServerOptions& o) { o.fail.insert("getLessonGradeData"); },
                    [](SetupRefusals& t, qv::testing::SampleServer& server) {
                        t.signInWith("parent@example.com", "sample-parent");
                        t.reachWizard();
                        ASSERT_FALSE(t.HasFatalFailure());
                        auto select = t.wizard()->getStudentSelectForm();
                        t.tap(*select->tag(0));
                        ASSERT_TRUE(select->nextEnabled());
                        t.tap(*select->nextButtonClip());
                        ASSERT_TRUE(t.waitFor([&] { return t.wizard()->confirmationForm() != nullptr; }, 60000))
                            << t.popupText() << "\n" << Debug::getBuffer().substr(0, 3000);
                        t.loop.advance(ConfirmationForm::ENABLE_DELAY_MS);
                        t.tapButton(t.wizard()->confirmationForm()->getStartedButton());
                        const auto marked = [&] {
                            return t.query(t.deviceDb(), "SELECT COUNT(*) FROM keyvaluestorage WHERE keystring LIKE "
                                                         "'%configtablesdownloaded'");
                        };
                        for (int round = 0; round < 2; ++round) {
                            SCOPED_TRACE(round == 0 ? "first sync" : "Try Again");
                            ASSERT_TRUE(t.waitFor([&] { return t.dialogBox() != nullptr ||
                                                               (t.wizard() && t.wizard()->getAppSetupForm()); },
                                                  60000))
                                << t.popupText();
                            EXPECT_EQ(t.popupText().rfind(OFFLINE_CONFIG_TEXT, 0), 0u) << t.popupText();
                            EXPECT_EQ(t.wizard()->getAppSetupForm(), nullptr) << "no app set-up without the grades";
                            EXPECT_EQ(marked(), (std::vector<std::string>{"0"})) << "the set-up is not marked done";
                            EXPECT_GE(server.served("getLessonGradeData", "refused"), round + 1);
                            if (round == 0 && t.dialogBox())
                                t.tapDialogButton(1); // Try Again
                        }
                    }},
        RefusalCase{"addStudentDropped",
                    [](courseserver::ServerOptions& o) { o.drop.insert("create_student_and_assign_sub"); },
                    [](SetupRefusals& t, qv::testing::SampleServer& server) {
                        t.signInWith("parent@example.com", "sample-parent");
                        t.reachWizard();
                        ASSERT_FALSE(t.HasFatalFailure());
                        t.tap(*t.wizard()->getStudentSelectForm()->tag(2));
                        t.addNewStudent();
                        ASSERT_FALSE(t.HasFatalFailure());
                        // A second tap while the request is out sends nothing more.
                        t.tapAt(t.middleOf(*t.wizard()->studentAddedForm()->nextButton()->clip()));
                        t.settle([] { return false; }, 14000, 10); // the request's bound is 15 s
                        EXPECT_EQ(t.dialogBox(), nullptr) << "still waiting inside the bound";
                        ASSERT_TRUE(t.waitFor([&] { return t.dialogBox() != nullptr; }, 5000));
                        EXPECT_NE(t.popupText().find("Sorry, something went wrong setting up"), std::string::npos);
                        EXPECT_EQ(t.dialogCode(), "Code-A3");
                        t.tapDialogButton(1);
                        EXPECT_EQ(t.wizard()->getCurrentForm(), t.wizard()->getStudentSelectForm());
                        EXPECT_TRUE(t.query(server.dir() / "server.db", "SELECT id FROM student WHERE firstname = 'Cleo'")
                                        .empty());
                    }}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

namespace {

// The course table's counts decide the pages of lesson problems and whether
// the Bonus Round table comes at all.
struct CourseCase {
    std::string name;
    int column; // in the server's course row
    std::string value;
    int parts;
    int lessons;
    bool bonus;
    std::string lastText;
    // The sample course grown to this many lessons with problems (0: as it is).
    int grownTo = 0;
};

void PrintTo(const CourseCase& c, std::ostream* os) { *os << c.name; }

class CourseConfigDownload : public SetupFixture, public ::testing::WithParamInterface<CourseCase> {};

} // namespace

TEST_P(CourseConfigDownload, theCourseRowSetsThePagesAndTheProgress)
{
    const CourseCase& c = GetParam();
    qv::testing::SampleServer server("qv-course", {}, [&](const std::filesystem::path& data) {
        if (c.grownTo > 0)
            qv::testing::growSampleCourse(data, c.grownTo);
        if (c.column < 0)
            return;
        const auto file = data / "tables" / "course.txt";
        std::ifstream in(file);
        std::string row;
        std::getline(in, row);
        in.close();
        auto values = courseserver::splitRow(row);
        values.at(static_cast<size_t>(c.column)) = c.value;
        std::string joined;
        for (size_t i = 0; i < values.size(); ++i)
            joined += (i ? "|" : "") + values[i];
        std::ofstream(file) << joined << "\n";
    });
    useServer(server.url());
    startApp();
    ASSERT_TRUE(settle([&] { return model()->isOnline(); }));
    // The first-run road has put up its splash, which takes any popup down first.
    ASSERT_TRUE(waitFor([&] { return login() && login()->splashArmed(); }));
    loop.advance(FirstTimeSetup::DB_UPGRADE_DELAY_MS + 100);
    CourseConfigController download(model(), view());
    bool finished = false;
    download.addEventListener(std::string(CourseConfigController::EVENT_FINISHED),
                              [&](platform::Event&) { finished = true; });
    view()->addPopupWaitMessage(std::string(UIMessages::TEXT_CONFIGURING));
    download.enableUpdates();
    download.start();
    ASSERT_TRUE(waitFor([&] { return finished; }, 60000)) << popupText();
    EXPECT_EQ(download.partsCount(), c.parts);
    EXPECT_EQ(download.totalLessons(), c.lessons);
    EXPECT_EQ(download.hasBonusQuestions(), c.bonus);
    EXPECT_EQ(popupText(), c.lastText);
    const auto deviceDb = dir / "storage" / "qv_PC.db";
    std::string faults = compareTables(server.dir(), deviceDb);
    if (!c.bonus) {
        // Not asked for at all: the one table the device lacks.
        EXPECT_EQ(query(deviceDb, "SELECT COUNT(*) FROM bonusprob"), (std::vector<std::string>{"0"}));
        faults.erase(0, faults.find('\n') + 1);
    }
    EXPECT_EQ(faults, "");
    app.reset();
}

INSTANTIATE_TEST_SUITE_P(CourseRows, CourseConfigDownload,
                         ::testing::Values(CourseCase{"aCourseOf125Lessons", 5, "125", 26, 125, true,
                                                      "Configuring 100%"},
                                           CourseCase{"aLessonCountOfOneKeeps118", 5, "1", 25, 118, true,
                                                      "Configuring 100%"},
                                           CourseCase{"noBonusRound", 7, "0", 14, 5, false, "Configuring 93%"},
                                           // Lessons with problems on three pages of ten: every page
                                           // asks for the lessons it steps over.
                                           CourseCase{"aCourseOf23LessonsWithProblems", -1, "", 16, 23, true,
                                                      "Configuring 100%", 23}),
                         [](const ::testing::TestParamInfo<CourseCase>& info) { return info.param.name; });

// The parent area against the course server on loopback, driven as the
// parent would: the selector's Parent entry, the parent password typed on the
// on-screen keys (a wrong one refused, then the right one), and the home page
// with the tiles for the students on this device; Logout brings a selector
// back and forgets the typed password.

#include "ParentAreaKit.h"

using namespace qv;
using namespace qv::lessonroadtest;
using namespace qv::parentareatest;

namespace {

TEST_F(ParentAreaE2E, aWrongPasswordIsRefusedThenTheRightOneOpensTheHomeWithTheDevicesTiles)
{
    startToSelector();
    ASSERT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    auto header = std::dynamic_pointer_cast<PageHeaderUI>(passwordForm()->headerMC);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->titleLabel(), "Welcome to " + Config::PRODUCT_NAME);
    EXPECT_TRUE(popups()->isFullKeyboardActive()) << "a device build opens the keyboard at once";
    screenshot("parent-password.png");

    ASSERT_NO_FATAL_FAILURE(enterPassword("pear"));
    EXPECT_EQ(shownText(), std::string(UIMessages::ERROR_PARENT_LOGIN));
    EXPECT_EQ(shownCode(), "Code-B2");
    EXPECT_FALSE(model()->isParentLoggedIn());
    EXPECT_FALSE(model()->verifyParentPassword("pear")) << "a refused password is not kept";
    auto* dialog = dynamic_cast<PopupDialog*>(popups()->popupWindow().get());
    ASSERT_TRUE(dialog && dialog->getBox() && dialog->getBox()->btn1);
    tap(*dialog->getBox()->btn1); // Try Again
    pass(1000);
    auto form = passwordForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->locked());
    EXPECT_EQ(form->getPassword(), "pear") << "the field keeps its text";
    EXPECT_TRUE(popups()->isFullKeyboardActive()) << "the keyboard comes back";
    for (int i = 0; i < 4; ++i)
        tapKey("Del");
    settle([] { return !TimerLock::isLocked(); }, 2000, 10);

    ASSERT_NO_FATAL_FAILURE(enterPassword("sample-parent"));
    auto home = reachParentHome();
    ASSERT_NE(home, nullptr) << shownText() << "\n" << tail();
    EXPECT_TRUE(model()->isParentLoggedIn());
    EXPECT_TRUE(model()->verifyParentPassword("sample-parent")) << "kept for the change of passwords";
    EXPECT_FALSE(popups()->isFullKeyboardActive());
    EXPECT_EQ(std::dynamic_pointer_cast<PageHeaderUI>(home->headerMC)->titleLabel(), "Parent Home Page");
    // Ann and Ben are enrolled and on this device: all five tiles, three over a centred two.
    EXPECT_EQ(home->placedKeys(), (std::vector<std::string>{"gradebook", "settings", "on-device", "answer-key",
                                                            "password"}));
    auto y = [&](const char* key) { return home->tile(key)->y(); };
    auto x = [&](const char* key) { return home->tile(key)->x(); };
    EXPECT_EQ(y("gradebook"), y("on-device"));
    EXPECT_GT(y("answer-key"), y("gradebook"));
    EXPECT_GT(x("answer-key"), x("gradebook")) << "the lower row is centred";
    auto title = home->tile("gradebook")->childAs<platform::TextBox>("txt");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), std::string(UIMessages::PARENT_HOME_GRADEBOOK));
    EXPECT_EQ(Debug::getBuffer().find("sample-parent"), std::string::npos) << "the password is never logged";
    screenshot("parent-home.png");

    // The home page's tour started by itself on this first visit (and was
    // closed); it is recorded on the device and offered again from "?".
    EXPECT_EQ(rows(dir / "storage" / "qv_PC.db",
                   "SELECT valuestring FROM keyvaluestorage WHERE keystring = 'tutorial-parent-home-viewed'"),
              "YES");
    ASSERT_NE(home->tourButton(), nullptr);
    EXPECT_TRUE(home->tourButton()->visible());
    tap(*home->tourButton());
    pass(800);
    ASSERT_NO_FATAL_FAILURE(tapPopupButton(1)); // See the Tutorial
    ASSERT_TRUE(waitForTour()) << tail();
    EXPECT_FALSE(home->tourButton()->visible()) << "hidden while its tour runs";
    EXPECT_FALSE(home->bodyMC->visible() && tours().shownFrames().size() > 1);
    ASSERT_NO_FATAL_FAILURE(closeTour());
    EXPECT_TRUE(home->tourButton()->visible());
    EXPECT_TRUE(home->bodyMC->visible()) << "the exit action shows the page again";

    // Logout: a fresh selector, and nothing of the password stays.
    tap(*std::dynamic_pointer_cast<PageHeaderUI>(home->headerMC)->getLeftButton());
    ASSERT_TRUE(settle([&] { return login() != nullptr && selectorNames().has_value(); }, 10000, 10))
        << "area " << (area() != nullptr) << " login " << (login() != nullptr) << " popup " << popups()->showingPopup()
        << " loading " << popups()->showingLoading() << "\n"
        << tail();
    EXPECT_FALSE(model()->isParentLoggedIn());
    EXPECT_FALSE(model()->verifyParentPassword("sample-parent"));
    app.reset();
}

// The student home's tour with the shipped configuration: it starts by itself
// at Ann's first home (the home greyed under it), not at her second, and "?"
// plays it again; Ben's first home has it too.
TEST_F(ParentAreaE2E, theStudentHomeTourStartsAtEachStudentsFirstHomeOnlyAndComesBackFromTheQuestionMark)
{
    startToSelector();
    ASSERT_TRUE(signInStudent(1, "apple", false)) << shownText() << "\n" << tail();
    auto menu = view()->getMainMenuView()->getScreenMainMenu();
    ASSERT_TRUE(waitForTour()) << "the first home starts its tour\n" << tail();
    EXPECT_EQ(tours().shownFrames(), (std::vector<std::string>{"sh-frame-1"}));
    ASSERT_NE(menu->query(), nullptr);
    EXPECT_FALSE(menu->query()->visible()) << "no \"?\" while its tour runs";
    EXPECT_EQ(tours().holder()->parent(), menu->assetForm.get()) << "over the student home";
    tap(*tours().nextButton()->clip(), false);
    ASSERT_TRUE(settle([] { return tours().nextButton()->enabled() && tours().shownFrames().size() == 2; }, 3000, 10));
    EXPECT_EQ(tours().shownFrames().back(), "sh-frame-2");
    EXPECT_FALSE(menu->bodyMC->visible()) << "the highlights stand in for the tiles";
    ASSERT_NO_FATAL_FAILURE(closeTour());
    EXPECT_TRUE(menu->bodyMC->visible()) << "the cross gives the tiles back";
    EXPECT_TRUE(menu->query()->visible());
    std::optional<std::string> seen;
    model()->getUserKey("Ann", StudentHomeMainMenu::TOUR_KEY, [&](const std::string& v) { seen = v; });
    ASSERT_TRUE(settle([&] { return seen.has_value(); }));
    EXPECT_EQ(*seen, "YES");

    // Asked for from "?": the alert, then the same tour from its first frame.
    tap(*menu->query());
    pass(800);
    ASSERT_NO_FATAL_FAILURE(tapPopupButton(1)); // See the Tutorial
    ASSERT_TRUE(waitForTour()) << tail();
    EXPECT_EQ(tours().shownFrames(), (std::vector<std::string>{"sh-frame-1"}));
    ASSERT_NO_FATAL_FAILURE(closeTour());
    EXPECT_TRUE(menu->query()->visible());

    // Ann's second home: no tour by itself.
    ASSERT_NO_FATAL_FAILURE(logoutOfStudentHome());
    ASSERT_TRUE(signInStudent(1, "apple", false)) << tail();
    EXPECT_FALSE(waitForTour(3000)) << "the tour starts by itself once per student";
    EXPECT_TRUE(view()->getMainMenuView()->getScreenMainMenu()->query()->visible());

    // Ben has not seen it yet.
    ASSERT_NO_FATAL_FAILURE(logoutOfStudentHome());
    ASSERT_TRUE(signInStudent(2, "banana", false)) << tail();
    EXPECT_TRUE(waitForTour()) << "each student's first home has it";
    ASSERT_NO_FATAL_FAILURE(closeTour());
    app.reset();
}

// The account's open enrolment: the parent's sign-in asks to set it up, Yes
// leads to its set-up, the wizard adds a new student for it by the on-screen keys, and Get
// started brings the parent back to the area's home page (no password
// again); the new student is on the selector.
TEST_F(ParentAreaE2E, theOpenEnrolmentIsSetUpFromTheAreaAndItsNewStudentIsOnTheSelector)
{
    startToSelector();
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    ASSERT_NO_FATAL_FAILURE(enterPassword("sample-parent"));
    ASSERT_TRUE(answerSetUpNow(true)) << tail();
    std::shared_ptr<SubscriptionsView> wizard;
    std::shared_ptr<SubscriptionStudentSelectForm> select;
    ASSERT_TRUE(settle(
        [&] {
            wizard = view()->getSubscriptionsView();
            select = wizard ? wizard->getStudentSelectForm() : nullptr;
            return select && select->bodyMC && select->bodyMC->parent() && !popups()->showingLoading();
        },
        10000, 10))
        << tail();
    pass(1000);
    ASSERT_EQ(select->entries().size(), 1u) << "only the enrolment without a student";
    EXPECT_EQ(select->entries()[0].label, "Unassigned " + Config::COURSE_ID + " Course");
    tap(*select->tag(0));
    pass(1000);
    ASSERT_NE(wizard->getStudentAddNewForm(), nullptr) << tail();
    typeOnScreen("dora");
    tapKey("Tab");
    typeOnScreen("sample");
    tapKey("Enter");
    ASSERT_TRUE(settle([&] { return wizard->getStudentAddBirthdayForm() != nullptr; }, 20000, 10)) << tail();
    pass(1000);
    auto birthday = wizard->getStudentAddBirthdayForm();
    tap(*birthday->stepButton(2, -1)->clip());
    tap(*birthday->genderOption(2));
    tap(*birthday->nextButton()->clip());
    pass(1000);
    typeOnScreen("plum");
    tapKey("Tab");
    typeOnScreen("plum");
    tapKey("Enter");
    ASSERT_TRUE(settle([&] { return wizard->studentAddedForm() != nullptr && !popups()->showingLoading(); }, 20000,
                       10))
        << shownText() << "\n" << tail();
    pass(1000);
    tap(*wizard->studentAddedForm()->nextButton()->clip());
    ASSERT_TRUE(settle([&] { return wizard->getCurrentForm() == wizard->confirmationForm() && wizard->confirmationForm(); },
                       20000, 10))
        << tail();
    EXPECT_EQ(wizard->confirmationForm()->names(), (std::vector<std::string>{"Ann", "Ben", "dora"}));
    pass(ConfirmationForm::ENABLE_DELAY_MS + 500);
    tap(*wizard->confirmationForm()->getStartedButton()->clip());

    // Back in the area, on its home page, without the password.
    std::shared_ptr<ParentHomeScreen> home;
    ASSERT_TRUE(settle(
        [&] {
            home = area() ? area()->getScreenHome() : nullptr;
            return home && home->bodyMC && !popups()->showingLoading();
        },
        30000, 10))
        << "active " << view()->getViewID() << "\n" << tail();
    EXPECT_EQ(area()->getScreenLogin(), nullptr);
    pass(1000);
    if (waitForTour(1500)) {
        ASSERT_NO_FATAL_FAILURE(closeTour());
    }
    EXPECT_EQ(rows(dir / "storage" / "qv_PC.db", "SELECT count(*) FROM deviceusers WHERE ondevice = 1"), "3");
    ASSERT_NO_FATAL_FAILURE(logoutOfParentHome());
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben", "dora"}));
    EXPECT_EQ(view()->getViewNavigator().length(), 1) << "the area, the wizard and the area before it are gone";

    // With no enrolment left open, the next sign-in goes straight home.
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    ASSERT_NO_FATAL_FAILURE(enterPassword("sample-parent"));
    ASSERT_TRUE(settle([&] { return area() && area()->getScreenHome() && area()->getScreenHome()->bodyMC; }, 10000, 10))
        << tail();
    EXPECT_EQ(view()->getSubscriptionsView(), nullptr);
    app.reset();
}

TEST_F(ParentAreaE2E, offlineTheAreaDoesNotOpenAndTheSelectorComesBack)
{
    startToSelector();
    server.reset(); // the server stops
    model()->forceOnlineCheck();
    ASSERT_TRUE(settle([&] { return !model()->isOnline(); }, 60000, 10));
    settle([] { return !TimerLock::isLocked(); }, 2000, 10);
    auto selector = login()->getStudentLoginScreen();
    auto tag = selector->picker()->clip()->childByName("nametag0");
    ASSERT_NE(tag, nullptr);
    tap(*tag);
    pass(1000);
    EXPECT_EQ(shownText(), std::string(UIMessages::ERROR_PARENT_HOME_OFFLINE));
    EXPECT_EQ(area(), nullptr);
    auto* alert = dynamic_cast<Alert*>(popups()->popupWindow().get());
    ASSERT_TRUE(alert && !alert->buttonClips().empty());
    tap(*alert->buttonClips()[0]);
    pass(1000);
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_FALSE(login()->getStudentLoginScreen()->locked()) << "the selector answers again";
    app.reset();
}

} // namespace

namespace {

// The settings editor: Ann's hints and scratchpad switched off by taps, Back
// stores them on the device and on the server, and Ann's lesson then offers
// neither the hint button nor the scratchpad.
TEST_F(ParentAreaE2E, hintsAndScratchpadSwitchedOffForAnnReachHerLesson)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    auto choice = settingsChoice(home);
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->students().size(), 2u) << "Ann and Ben are on this device";
    EXPECT_NE(choice->modifyAllButton(), nullptr);
    auto ann = choice->picker()->clip()->childByName("nametag0");
    ASSERT_NE(ann, nullptr);
    tap(*ann);

    std::shared_ptr<ParentSettings> panel;
    ASSERT_TRUE(settle(
        [&] {
            panel = area() ? area()->getScreenSettings() : nullptr;
            return panel && panel->bodyMC && panel->editor();
        },
        5000, 10))
        << tail();
    pass(500);
    // The settings tour starts by itself on the first visit: its frames switch the editor's tabs.
    ASSERT_TRUE(waitForTour()) << tail();
    EXPECT_EQ(tours().shownFrames(), (std::vector<std::string>{"ps-frame-1"}));
    tap(*tours().nextButton()->clip(), false);
    ASSERT_TRUE(settle([] { return tours().nextButton()->enabled() && tours().shownFrames().size() == 2; }, 3000, 10));
    pass(500);
    EXPECT_EQ(tours().shownFrames().back(), "ps-frame-2");
    screenshot("tour-frame.png");
    ASSERT_NO_FATAL_FAILURE(closeTour());
    EXPECT_NE(panel->tourButton(), nullptr);
    EXPECT_TRUE(panel->tourButton()->visible()) << "the \"?\" comes back after the tour";
    EXPECT_EQ(std::dynamic_pointer_cast<PageHeaderUI>(panel->headerMC)->titleLabel(), "Change Settings for Ann");
    EXPECT_TRUE(panel->parentHasWriteAccess());
    EXPECT_FALSE(popups()->showingPopup()) << "no permission message for a parent with the right";
    auto editor = panel->editor();
    EXPECT_FALSE(editor->hasWifiTab()) << "no mobile data on this machine: two tabs";
    auto hints = editor->toggle("AssignmentHintToggle");
    auto scratchpad = editor->toggle("ScratchpadToggle");
    ASSERT_TRUE(hints && scratchpad);
    EXPECT_TRUE(hints->isOn());
    EXPECT_TRUE(scratchpad->isOn());
    auto lesson = editor->clip()->childAs<platform::Container>("LessonSetContent");
    ASSERT_NE(lesson, nullptr);
    auto hintsClip = lesson->childAs<platform::Container>("HintsConfig2")->childByName("AssignmentHintToggle");
    tap(*hintsClip);
    pass(600);
    tap(*lesson->childByName("ScratchpadToggle"));
    pass(600);
    EXPECT_FALSE(hints->isOn());
    EXPECT_FALSE(scratchpad->isOn());
    EXPECT_FALSE(editor->option("effects", 1)->isEnable()) << "the hint effects follow the hints switch";
    screenshot("parent-settings.png");

    // Back: the panel slides out, the settings are stored, the home page comes back.
    tapHeaderLeft(panel->headerMC);
    ASSERT_TRUE(settle(
        [&] {
            auto h = area() ? area()->getScreenHome() : nullptr;
            return h && h != home && h->bodyMC && !popups()->showingLoading();
        },
        30000, 10))
        << shownText() << "\n"
        << tail();
    pass(1000);
    EXPECT_FALSE(popups()->showingPopup()) << shownText();
    for (const auto& [where, text] : {std::pair{"server", serverPrefs(201)}, std::pair{"device", localPrefs(201)}}) {
        const auto prefs = UserPreference::fromURLEncodedJSON(text);
        EXPECT_FALSE(prefs.hintsAssignment()) << where << ": " << text;
        EXPECT_FALSE(prefs.hintsQuiz()) << where << ": tests follow the one hints switch";
        EXPECT_FALSE(prefs.scratchPadAllow()) << where;
        EXPECT_TRUE(prefs.secondChanceAssignment()) << where << ": the rest as it was";
    }
    EXPECT_TRUE(UserPreference::fromURLEncodedJSON(serverPrefs(202)).hintsAssignment()) << "Ben keeps his";
    ASSERT_NO_FATAL_FAILURE(logoutOfParentHome());

    // Ann's lesson: no hint button once the problem's sound has ended, and the scratchpad greyed.
    ASSERT_NO_FATAL_FAILURE(signInAsAnn());
    ASSERT_NO_FATAL_FAILURE(openLessonOneFromTheBook());
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(PROBLEM_1 - 1));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
    pass(8000);
    EXPECT_FALSE(lessonScreen()->hintBtnActive()) << "no hint button";
    auto* controls = lessonScreen()->controlPanel();
    ASSERT_TRUE(controls && controls->scratchpadButton());
    EXPECT_EQ(controls->scratchpadButton()->state(), ToggleButtonStateType::DISABLED);
    auto button = controls->panelClip()->childByName("ScratchpadButton");
    ASSERT_NE(button, nullptr);
    tapRefused(*button);
    pass(1000);
    EXPECT_EQ(lessonScreen()->getScratchpad(), nullptr) << "the scratchpad does not open";
}

// The passwords: Ben's changed on the server and the device, the parent's
// own changed; Ben then signs in with the new one online and with the server
// stopped, the old one refused; the parent signs in with hers.
TEST_F(ParentAreaE2E, changedPasswordsHoldOnlineAndOffline)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    ASSERT_NO_FATAL_FAILURE(tapTile(home, "password"));
    auto list = passwordList();
    ASSERT_NE(list, nullptr) << tail();
    EXPECT_EQ(list->entryNames(), (std::vector<std::string>{"Change Your Parent Password", "Ann", "Ben"}));

    // Ben: the new password twice.
    auto form = openPasswordForm(2);
    ASSERT_NE(form, nullptr) << tail();
    EXPECT_FALSE(form->isParentMode());
    EXPECT_EQ(form->instructions()->text(), "Please enter new password for Ben:");
    typeOnScreen("kiwi");
    EXPECT_FALSE(form->nextEnabled()) << "the confirmation is still empty";
    tapKey("Tab");
    typeOnScreen("kiwi");
    EXPECT_TRUE(form->nextEnabled());
    tapKey("Enter");
    ASSERT_TRUE(settle([&] { return !popups()->showingLoading() && popups()->showingPopup(); }, 30000, 10)) << tail();
    EXPECT_EQ(shownText(), std::string(UIMessages::SUCCESS_MATCH_PASSWORD));
    ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    settle([] { return !TimerLock::isLocked(); }, 2000, 10);

    // The parent: the current password, then the new one.
    form = openPasswordForm(0);
    ASSERT_NE(form, nullptr) << tail();
    EXPECT_TRUE(form->isParentMode());
    typeOnScreen("sample-parent");
    tapKey("Tab");
    typeOnScreen("fig-tree");
    tapKey("Enter");
    ASSERT_TRUE(settle([&] { return !popups()->showingLoading() && popups()->showingPopup(); }, 30000, 10)) << tail();
    EXPECT_EQ(shownText(), std::string(UIMessages::SUCCESS_MATCH_PARENT_PASSWORD));
    ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    EXPECT_TRUE(model()->verifyParentPassword("fig-tree")) << "the new one is the current one now";
    EXPECT_EQ(Debug::getBuffer().find("fig-tree"), std::string::npos) << "never logged";

    // Back on the list: the area again, on its home page without the password.
    list = passwordList();
    ASSERT_NE(list, nullptr);
    tapHeaderLeft(list->headerMC);
    ASSERT_TRUE(settle([&] { return area() && area()->getScreenHome() && area()->getScreenHome()->bodyMC; }, 10000,
                       10))
        << tail();
    pass(1000);
    ASSERT_NO_FATAL_FAILURE(logoutOfParentHome());

    // The parent with her new password; the home page's tour does not start again.
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    ASSERT_NO_FATAL_FAILURE(enterPassword("fig-tree"));
    home = reachParentHome(false);
    ASSERT_NE(home, nullptr) << shownText() << "\n" << tail();
    EXPECT_FALSE(waitForTour(1500)) << "the tour starts once on a device";
    ASSERT_NO_FATAL_FAILURE(logoutOfParentHome());

    // Ben online: the old password refused, the new one taken.
    EXPECT_FALSE(signInStudent(2, "banana")) << "the old password is refused";
    ASSERT_TRUE(popups()->showingPopup());
    ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    auto passwordForm = login()->getStudentLoginPasswordForm();
    ASSERT_NE(passwordForm, nullptr);
    tapHeaderLeft(passwordForm->headerMC);
    pass(1000);
    ASSERT_TRUE(signInStudent(2, "kiwi")) << shownText() << "\n" << tail();
    ASSERT_NO_FATAL_FAILURE(logoutOfStudentHome());

    // The server stops: Ben signs in on the device with the new password.
    server.reset();
    model()->forceOnlineCheck();
    ASSERT_TRUE(settle([&] { return !model()->isOnline(); }, 60000, 10));
    ASSERT_TRUE(signInStudent(2, "kiwi")) << shownText() << "\n" << tail();
    EXPECT_TRUE(view()->getMainMenuView()->getScreenMainMenu()->studentData());
    app.reset();
}

// The gradebook tile with two students on this device: the choice, the
// chosen student's gradebook on the area's holder, Back to the choice, and
// Back there to the home page.
TEST_F(ParentAreaE2E, theGradebookTileOpensTheChosenStudentsGradebookAndBackGoesToTheChoiceThenHome)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    ASSERT_NO_FATAL_FAILURE(tapTile(home, "gradebook"));
    auto choice = gradebookChoice();
    ASSERT_NE(choice, nullptr) << tail();
    EXPECT_EQ(std::dynamic_pointer_cast<PageHeaderUI>(choice->headerMC)->titleLabel(),
              "Select a " + Config::PRODUCT_NAME + " Gradebook");
    ASSERT_EQ(choice->students().size(), 2u);
    tap(*choice->picker()->clip()->childByName("nametag1"));
    auto gradebook = gradebookOf("Ben");
    ASSERT_NE(gradebook, nullptr) << shownText() << "\n" << tail();
    EXPECT_EQ(area()->getScreenStudentSelector()->bodyMC->parent(), nullptr) << "the choice left the holder";
    EXPECT_EQ(std::dynamic_pointer_cast<PageHeaderUI>(gradebook->headerMC)->titleLabel(),
              "Ben's " + Config::PRODUCT_NAME + " Gradebook");
    EXPECT_EQ(Debug::getBuffer().find("no road answers"), std::string::npos) << tail();

    // Back: the choice again, then Ann's gradebook in the same panel.
    tapHeaderLeft(gradebook->headerMC);
    choice = gradebookChoice();
    ASSERT_NE(choice, nullptr) << tail();
    EXPECT_EQ(area()->getGradebookScreen(), nullptr) << "the choice forgets the gradebook";
    tap(*choice->picker()->clip()->childByName("nametag0"));
    gradebook = gradebookOf("Ann");
    ASSERT_NE(gradebook, nullptr) << tail();

    tapHeaderLeft(gradebook->headerMC);
    choice = gradebookChoice();
    ASSERT_NE(choice, nullptr);
    tapHeaderLeft(choice->headerMC);
    ASSERT_TRUE(settle([&] { return area() && area()->getScreenHome() && area()->getScreenHome()->bodyMC &&
                                    area()->getScreenHome()->bodyMC->parent(); },
                       10000, 10))
        << tail();
    app.reset();
}

// The students on this device: Ben taken off and put back (the selector
// follows), then the full reset empties the device and the first-run
// set-up starts.
TEST_F(ParentAreaE2E, studentsOnThisDeviceAndTheFullReset)
{
    startToSelector();
    auto openDevicePanel = [&]() -> std::shared_ptr<ParentDeviceStudents2> {
        auto home = signInParent();
        if (!home)
            return nullptr;
        tapTile(home, "on-device");
        std::shared_ptr<ParentDeviceStudents2> panel;
        settle(
            [&] {
                panel = area() ? area()->getScreenDeviceStudents() : nullptr;
                return panel && panel->bodyMC && panel->picker();
            },
            5000, 10);
        pass(1000);
        return panel;
    };
    auto toggleBenAndConfirm = [&](const std::string& expected) {
        auto panel = area()->getScreenDeviceStudents();
        ASSERT_FALSE(panel->doneEnabled());
        auto ben = panel->picker()->clip()->childByName("nametag1");
        ASSERT_NE(ben, nullptr);
        tap(*ben);
        pass(600);
        ASSERT_TRUE(panel->doneEnabled());
        EXPECT_EQ(panel->getAlertMessage(), expected);
        tap(*panel->doneButton()->clip());
        ASSERT_TRUE(settle([&] { return popups()->showingPopup(); }, 5000, 10));
        EXPECT_EQ(shownText(), expected);
        ASSERT_NO_FATAL_FAILURE(tapPopupButton()); // Confirm
        ASSERT_TRUE(settle(
            [&] {
                return area() && !area()->getScreenDeviceStudents() && area()->getScreenHome() &&
                       area()->getScreenHome()->bodyMC && !popups()->showingLoading();
            },
            10000, 10))
            << tail();
        pass(800);
    };

    auto panel = openDevicePanel();
    ASSERT_NE(panel, nullptr) << tail();
    EXPECT_EQ(panel->getData().size(), 2u);
    screenshot("parent-students.png");
    ASSERT_NO_FATAL_FAILURE(toggleBenAndConfirm("Ben will be removed from this device."));
    const fs::path device = dir / "storage" / "qv_PC.db";
    // Ann alone on this device: the gradebook tile opens her gradebook at
    // once, and its Back leads home.
    ASSERT_NO_FATAL_FAILURE(tapTile(area()->getScreenHome(), "gradebook"));
    auto gradebook = gradebookOf("Ann");
    ASSERT_NE(gradebook, nullptr) << tail();
    EXPECT_EQ(area()->getScreenStudentSelector(), nullptr) << "no choice for one student";
    tapHeaderLeft(gradebook->headerMC);
    ASSERT_TRUE(settle([&] { return area() && area()->getScreenHome() && area()->getScreenHome()->bodyMC &&
                                    area()->getScreenHome()->bodyMC->parent() && !gradebook->bodyMC->parent(); },
                       10000, 10))
        << tail();
    pass(1000);
    ASSERT_NO_FATAL_FAILURE(logoutOfParentHome());
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann"}));

    ASSERT_NE(openDevicePanel(), nullptr);
    ASSERT_NO_FATAL_FAILURE(toggleBenAndConfirm("Ben will be added to this device."));
    ASSERT_NO_FATAL_FAILURE(logoutOfParentHome());
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));

    // The reset: confirmed, every file but the databases goes, the first-run sign-in shows.
    panel = openDevicePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->resetButton(), nullptr);
    tap(*panel->resetButton()->clip());
    ASSERT_TRUE(settle([&] { return popups()->showingPopup(); }, 5000, 10));
    EXPECT_EQ(shownText(), std::string(UIMessages::DIALOG_RESET_CONFIRMATION_POPUP_TEXT));
    ASSERT_NO_FATAL_FAILURE(tapPopupButton()); // Yes
    ASSERT_TRUE(settle(
        [&] {
            auto screen = login();
            return screen && screen->getFirstTimeScreen() && screen->getFirstTimeScreen()->bodyMC &&
                   !popups()->showingLoading();
        },
        60000, 10))
        << "active " << view()->getViewID() << "\n"
        << tail();
    for (const auto& entry : fs::directory_iterator(dir / "storage")) {
        const auto name = entry.path().filename().string();
        EXPECT_TRUE(name.size() > 3 && (name.ends_with(".db") || name.ends_with(".db-journal") ||
                                        name.ends_with(".db-wal") || name.ends_with(".db-shm")))
            << name << " is left";
    }
    EXPECT_EQ(rows(device, "SELECT count(*) FROM student"), "0");
    EXPECT_EQ(rows(device, "SELECT count(*) FROM keyvaluestorage WHERE keystring = 'parentkey'"), "0");
    EXPECT_EQ(rows(dir / "storage" / "downloads.db", "SELECT count(*) FROM lesson"), "0");
    EXPECT_FALSE(model()->isParentLoggedIn());
    EXPECT_FALSE(model()->verifyParentPassword("sample-parent"));
    app.reset();
}

} // namespace

namespace {

// "Modify All" gives the chosen settings to each student of this device and
// keeps each one's own choices; a student whose enrolment the parent may not
// change gets a locked editor, the server's reason, and nothing is saved.
TEST_F(ParentAreaE2E, modifyAllReachesEachStudentAndAReadOnlyEnrolmentIsNeverSaved)
{
    const fs::path serverDb = server->dir() / "server.db";
    // Ann's own wallpaper choice, stored with her preferences.
    sqlRun(serverDb, "UPDATE subscription SET app_prefs = '%7B%22wallpaper%22%3A%22WP3%22%7D' WHERE id = 201");
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    auto choice = settingsChoice(home);
    ASSERT_NE(choice, nullptr);
    tap(*choice->modifyAllButton()->clip());
    std::shared_ptr<ParentSettings> panel;
    ASSERT_TRUE(settle(
        [&] {
            panel = area() ? area()->getScreenSettings() : nullptr;
            return panel && panel->bodyMC && panel->editor();
        },
        5000, 10));
    pass(500);
    if (waitForTour(2000)) {
        ASSERT_NO_FATAL_FAILURE(closeTour());
    }
    EXPECT_TRUE(panel->allStudents());
    EXPECT_TRUE(panel->parentHasWriteAccess()) << "both enrolments may be changed";
    EXPECT_EQ(std::dynamic_pointer_cast<PageHeaderUI>(panel->headerMC)->titleLabel(), "Change Settings for All Students");
    auto lesson = panel->editor()->clip()->childAs<platform::Container>("LessonSetContent");
    tap(*lesson->childByName("ScratchpadToggle"));
    pass(600);
    tapHeaderLeft(panel->headerMC);
    ASSERT_TRUE(settle(
        [&] {
            auto h = area() ? area()->getScreenHome() : nullptr;
            return h && h != home && h->bodyMC && !popups()->showingLoading();
        },
        30000, 10))
        << shownText() << "\n"
        << tail();
    pass(1000);
    EXPECT_FALSE(popups()->showingPopup()) << shownText();
    const auto ann = UserPreference::fromURLEncodedJSON(serverPrefs(201));
    const auto ben = UserPreference::fromURLEncodedJSON(serverPrefs(202));
    EXPECT_FALSE(ann.scratchPadAllow());
    EXPECT_FALSE(ben.scratchPadAllow());
    EXPECT_EQ(ann.wallpaper(), "WP3") << "her own choice stays";
    EXPECT_EQ(rows(serverDb, "SELECT count(*) FROM subscription WHERE id = 0"), "0");
    ASSERT_NO_FATAL_FAILURE(logoutOfParentHome());

    // Ben's enrolment becomes read-only for the parent on the server.
    sqlRun(serverDb, "UPDATE subscription SET pp = 2 WHERE id = 202");
    const std::string before = serverPrefs(202);
    const std::string stampBefore = rows(serverDb, "SELECT app_sync FROM subscription WHERE id = 202");
    const std::string localBefore =
        rows(dir / "storage" / "qv_PC.db", "SELECT coalesce(app_prefs, '') || '@' || coalesce(app_sync, '') FROM subscriptions WHERE id = 202");
    const int savesBefore = server->served("save_preferences") + server->served("save_preferences", "refused");
    home = signInParent();
    ASSERT_NE(home, nullptr);
    choice = settingsChoice(home);
    ASSERT_NE(choice, nullptr);
    tap(*choice->picker()->clip()->childByName("nametag1"));
    ASSERT_TRUE(settle(
        [&] {
            panel = area() ? area()->getScreenSettings() : nullptr;
            return panel && panel->bodyMC && popups()->showingPopup();
        },
        10000, 10))
        << tail();
    pass(800);
    EXPECT_FALSE(panel->parentHasWriteAccess());
    EXPECT_TRUE(panel->editor()->locked());
    EXPECT_EQ(panel->tourButton(), nullptr) << "no tour without the right to change";
    EXPECT_NE(shownText().find("managed by the student's school"), std::string::npos) << shownText();
    ASSERT_NO_FATAL_FAILURE(tapPopupButton()); // Close
    auto scratchpad = panel->editor()->toggle("ScratchpadToggle");
    const bool shown = scratchpad->isOn();
    lesson = panel->editor()->clip()->childAs<platform::Container>("LessonSetContent");
    tapRefused(*lesson->childByName("ScratchpadToggle"));
    pass(600);
    EXPECT_EQ(scratchpad->isOn(), shown) << "a locked switch takes no press";
    tapHeaderLeft(panel->headerMC);
    ASSERT_TRUE(settle(
        [&] {
            auto h = area() ? area()->getScreenHome() : nullptr;
            return h && h != home && h->bodyMC && !popups()->showingLoading();
        },
        30000, 10));
    pass(500);
    // Neither store is written: the server hears no save (one it would take
    // for unchanged settings still stamps them) and the device keeps its row.
    EXPECT_EQ(server->served("save_preferences") + server->served("save_preferences", "refused"), savesBefore)
        << "nothing is sent without the right";
    EXPECT_EQ(serverPrefs(202), before);
    EXPECT_EQ(rows(serverDb, "SELECT app_sync FROM subscription WHERE id = 202"), stampBefore);
    EXPECT_EQ(rows(dir / "storage" / "qv_PC.db", "SELECT coalesce(app_prefs, '') || '@' || coalesce(app_sync, '') FROM subscriptions WHERE id = 202"),
              localBefore);
}

} // namespace

namespace {

// A failed save of the students on this device: the loading animation goes,
// the parent is told, nothing changed; Try Again stores them once the device
// can write again.
TEST_F(ParentAreaE2E, aFailedSaveOfTheStudentsOnThisDeviceSaysSoAndTryAgainStoresThem)
{
    const fs::path device = dir / "storage" / "qv_PC.db";
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    ASSERT_NO_FATAL_FAILURE(tapTile(home, "on-device"));
    std::shared_ptr<ParentDeviceStudents2> panel;
    ASSERT_TRUE(settle(
        [&] {
            panel = area() ? area()->getScreenDeviceStudents() : nullptr;
            return panel && panel->bodyMC && panel->picker();
        },
        5000, 10));
    pass(1000);
    tap(*panel->picker()->clip()->childByName("nametag1")); // Ben off
    pass(600);
    tap(*panel->doneButton()->clip());
    ASSERT_TRUE(settle([&] { return popups()->showingPopup(); }, 5000, 10));
    // The device refuses every write of the table.
    sqlRun(device, "CREATE TRIGGER refuse BEFORE INSERT ON deviceusers BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_NO_FATAL_FAILURE(tapPopupButton()); // Confirm
    ASSERT_TRUE(settle([&] { return popups()->showingPopup() && !popups()->showingLoading(); }, 10000, 10)) << tail();
    EXPECT_EQ(shownText().rfind("The students on this device could not be changed", 0), 0u) << shownText();
    EXPECT_FALSE(popups()->showingLoading());
    EXPECT_EQ(rows(device, "SELECT ondevice FROM deviceusers WHERE student_id = 12"), "1") << "Ben is still on it";
    EXPECT_EQ(area()->getScreenDeviceStudents(), panel) << "the panel stays for another try";

    sqlRun(device, "DROP TRIGGER refuse");
    ASSERT_NO_FATAL_FAILURE(tapPopupButton()); // Try Again
    ASSERT_TRUE(settle(
        [&] {
            return area() && !area()->getScreenDeviceStudents() && area()->getScreenHome() &&
                   area()->getScreenHome()->bodyMC && !popups()->showingLoading() && !popups()->showingPopup();
        },
        10000, 10))
        << shownText() << "\n" << tail();
    EXPECT_EQ(rows(device, "SELECT ondevice FROM deviceusers WHERE student_id = 12"), "0");
    pass(800);
    ASSERT_NO_FATAL_FAILURE(logoutOfParentHome());
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann"}));
    app.reset();
}

// The forgotten parent password from the area's password form (its link's OK
// sends the request from the form's holder): "Check your email" only when the
// server took the request; a refusal and no reply both say it was not sent.
struct ForgotCase {
    const char* name;
    std::function<void(courseserver::ServerOptions&)> options;
    std::string_view title;
    std::string_view text;
    const char* outcome;
};
void PrintTo(const ForgotCase& c, std::ostream* os) { *os << c.name; }

class ParentForgotPasswordE2E : public ParentAreaE2E, public ::testing::WithParamInterface<ForgotCase> {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions o;
        if (GetParam().options)
            GetParam().options(o);
        return o;
    }
};

TEST_P(ParentForgotPasswordE2E, onlyATakenRequestSaysCheckYourEmail)
{
    startToSelector();
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    // The form's "Forgot your password?" link, then OK on its question.
    auto link = passwordForm()->forgotLink();
    ASSERT_NE(link, nullptr);
    tap(*link);
    pass(800);
    ASSERT_NO_FATAL_FAILURE(tapPopupButton(1));
    ASSERT_TRUE(settle([&] { return popups()->showingPopup() && !popups()->showingLoading(); }, 30000, 10)) << tail();
    auto* alert = dynamic_cast<Alert*>(popups()->popupWindow().get());
    ASSERT_TRUE(alert && alert->titleField());
    EXPECT_EQ(alert->titleField()->text(), GetParam().title);
    EXPECT_EQ(shownText(), GetParam().text);
    EXPECT_EQ(server->served("forgot_parent_pass", GetParam().outcome), 1) << "one request per tap";
    ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_NE(passwordForm(), nullptr) << "the password form stays";
    app.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ParentForgotPasswordE2E,
    ::testing::Values(
        ForgotCase{"taken", nullptr, UIMessages::ALERT_CHECK_EMAIL_TITLE,
                   UIMessages::SUCCESS_FORGOT_PARENT_PASSWORD_EXIST, "ok"},
        ForgotCase{"refused", [](courseserver::ServerOptions& o) { o.fail.insert("forgot_parent_pass"); },
                   UIMessages::ALERT_OOPS_TITLE, UIMessages::FAIL_FORGOT_PARENT_PASSWORD, "refused"},
        ForgotCase{"unanswered", [](courseserver::ServerOptions& o) { o.drop.insert("forgot_parent_pass"); },
                   UIMessages::ALERT_OOPS_TITLE, UIMessages::FAIL_FORGOT_PARENT_PASSWORD, "dropped"}),
    [](const ::testing::TestParamInfo<ForgotCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A device that lost the stored parent key is no dead end. Started online,
// the start-up takes the address from the server again and the parent is
// told it once after signing in; started offline, the area signs in with the
// address of the account's parent record and stores it as the key again.
struct LostKeyCase {
    const char* name;
    bool startOffline;
    bool notice;
};
void PrintTo(const LostKeyCase& c, std::ostream* os) { *os << c.name; }

class ParentLostKeyE2E : public ParentAreaE2E, public ::testing::WithParamInterface<LostKeyCase> {};

TEST_P(ParentLostKeyE2E, isNoDeadEnd)
{
    const fs::path device = dir / "storage" / "qv_PC.db";
    sqlRun(device, "DELETE FROM keyvaluestorage WHERE keystring = 'parentkey'");
    if (GetParam().startOffline) {
        server->stop();
        startApp();
        ASSERT_TRUE(settle([&] { return selectorNames().has_value() && !popups()->showingLoading(); }, 120000, 10))
            << tail();
        server->start();
        model()->forceOnlineCheck();
        ASSERT_TRUE(settle([&] { return model()->isOnline(); }, 60000, 10));
        pass(600);
    } else {
        startToSelector();
    }
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    ASSERT_NO_FATAL_FAILURE(enterPassword("sample-parent"));
    if (GetParam().notice) {
        ASSERT_TRUE(popups()->showingPopup()) << tail();
        EXPECT_NE(shownText().find("changed your email to \nparent@example.com."), std::string::npos) << shownText();
        ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    }
    ASSERT_NE(reachParentHome(), nullptr) << shownText() << "\n" << tail();
    EXPECT_EQ(rows(device, "SELECT valuestring FROM keyvaluestorage WHERE keystring = 'parentkey'"),
              "parent@example.com");
    EXPECT_EQ(rows(device, "SELECT valuestring FROM keyvaluestorage WHERE keystring = 'EMAIL_UPDATED'"),
              GetParam().notice ? "NO" : "") << "the notice comes once";
    app.reset();
}

INSTANTIATE_TEST_SUITE_P(StoredKey, ParentLostKeyE2E,
                         ::testing::Values(LostKeyCase{"startedOnline", false, true},
                                           LostKeyCase{"startedOffline", true, false}),
                         [](const ::testing::TestParamInfo<LostKeyCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A settings save the server refuses: the parent is told it failed, Try
// Again included, and neither side changes; Cancel goes home and the editor
// shows the stored setting again. Once the server takes the save, both sides
// hold it.
class ParentSettingsRefusedE2E : public ParentAreaE2E {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions o;
        o.fail.insert("save_preferences");
        return o;
    }
    // Ann's panel by the settings tile and her name tag; a tour that starts by itself is closed.
    std::shared_ptr<ParentSettings> openAnnsSettings()
    {
        auto home = area() ? area()->getScreenHome() : nullptr;
        EXPECT_TRUE(home && home->tile("settings") && home->tile("settings")->childByName("btn"));
        if (!home || !home->tile("settings") || !home->tile("settings")->childByName("btn"))
            return nullptr;
        auto choice = settingsChoice(home);
        auto tag = choice && choice->picker() ? choice->picker()->clip()->childByName("nametag0") : nullptr;
        EXPECT_NE(tag, nullptr) << tail();
        if (!tag)
            return nullptr;
        tap(*tag);
        std::shared_ptr<ParentSettings> panel;
        settle(
            [&] {
                panel = area() ? area()->getScreenSettings() : nullptr;
                return panel && panel->bodyMC && panel->bodyMC->parent() && panel->editor();
            },
            5000, 10);
        pass(500);
        if (waitForTour(1500))
            closeTour();
        return panel && panel->editor() ? panel : nullptr;
    }
    void tapHintsSwitch(const std::shared_ptr<ParentSettings>& panel)
    {
        auto lesson = panel->editor()->clip()->childAs<platform::Container>("LessonSetContent");
        ASSERT_NE(lesson, nullptr);
        auto config = lesson->childAs<platform::Container>("HintsConfig2");
        ASSERT_TRUE(config && config->childByName("AssignmentHintToggle"));
        tap(*config->childByName("AssignmentHintToggle"));
        pass(600);
    }
    bool annsHints(const std::string& text) { return UserPreference::fromURLEncodedJSON(text).hintsAssignment(); }
    bool homeShown()
    {
        return settle(
            [&] {
                auto h = area() ? area()->getScreenHome() : nullptr;
                return h && h->bodyMC && h->bodyMC->parent() && !popups()->showingLoading() &&
                       !popups()->showingPopup();
            },
            30000, 10);
    }
};

TEST_F(ParentSettingsRefusedE2E, aRefusedSaveIsToldAndChangesNeitherSide)
{
    startToSelector();
    ASSERT_NE(signInParent(), nullptr) << tail();
    const std::string device = localPrefs(201);
    const std::string onServer = serverPrefs(201);
    ASSERT_TRUE(annsHints(device));

    auto panel = openAnnsSettings();
    ASSERT_NE(panel, nullptr) << tail();
    ASSERT_TRUE(panel->editor()->toggle("AssignmentHintToggle")->isOn());
    ASSERT_NO_FATAL_FAILURE(tapHintsSwitch(panel));
    ASSERT_FALSE(panel->editor()->toggle("AssignmentHintToggle")->isOn());
    tapHeaderLeft(panel->headerMC);
    for (int refusals = 1; refusals <= 2; ++refusals) {
        SCOPED_TRACE("refusal " + std::to_string(refusals));
        ASSERT_TRUE(settle([&] { return popups()->showingPopup() && !popups()->showingLoading(); }, 30000, 10))
            << tail();
        pass(800);
        EXPECT_EQ(shownText(), UIMessages::ALERT_SETTINGS_FAILED);
        EXPECT_EQ(server->served("save_preferences", "refused"), refusals);
        EXPECT_EQ(localPrefs(201), device) << "the device keeps what the server has";
        EXPECT_EQ(serverPrefs(201), onServer);
        // Try Again, then Cancel.
        ASSERT_NO_FATAL_FAILURE(tapPopupButton(refusals == 1 ? 0 : 1));
    }
    ASSERT_TRUE(homeShown()) << shownText() << "\n" << tail();
    pass(1000);
    EXPECT_EQ(localPrefs(201), device);
    EXPECT_EQ(serverPrefs(201), onServer);

    // The editor opened again shows what both sides store.
    panel = openAnnsSettings();
    ASSERT_NE(panel, nullptr) << tail();
    EXPECT_TRUE(panel->editor()->toggle("AssignmentHintToggle")->isOn()) << "the refused change is gone";

    // The server takes saves again: the same change is kept on both sides.
    server->stop();
    server->options().fail.clear();
    server->start();
    model()->forceOnlineCheck();
    ASSERT_TRUE(settle([&] { return model()->isOnline(); }, 60000, 10));
    ASSERT_NO_FATAL_FAILURE(tapHintsSwitch(panel));
    tapHeaderLeft(panel->headerMC);
    ASSERT_TRUE(homeShown()) << shownText() << "\n" << tail();
    // The row is written once the server's reply is in, beside the way home.
    EXPECT_TRUE(settle([&] { return !annsHints(localPrefs(201)); }, 5000, 10)) << localPrefs(201);
    EXPECT_EQ(QVString::conditionalDecode(serverPrefs(201)), QVString::conditionalDecode(localPrefs(201)));
    app.reset();
}

} // namespace

namespace {

class KeyboardIconE2E : public ParentAreaE2E {
protected:
    // The icon that stands for the keyboard, tapped; the keyboard it opens.
    void openKeyboardFromTheIcon()
    {
        ASSERT_FALSE(popups()->isFullKeyboardActive());
        auto icon = popups()->keyboardIcon();
        ASSERT_TRUE(icon && icon->stage() && icon->visible()) << "the keyboard icon shows";
        tap(*icon);
        pass(800);
        ASSERT_TRUE(popups()->isFullKeyboardActive()) << "the icon opens the keyboard\n" << tail();
    }
    // The keyboard's own Close: the icon takes its place.
    void closeKeyboardByItsKey()
    {
        ASSERT_TRUE(popups()->isFullKeyboardActive());
        ASSERT_NO_FATAL_FAILURE(tapKey("Close"));
        pass(800);
        ASSERT_FALSE(popups()->isFullKeyboardActive()) << "Close closes the keyboard";
    }
};

// A family with a mouse only, on the desktop build: the password forms show
// the keyboard icon, and the parent and Ann sign in on the keys it opens.
TEST_F(KeyboardIconE2E, onTheDesktopBuildTheParentAndAStudentSignInThroughTheIcon)
{
    useDesktopBuild();
    startToSelector();
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    EXPECT_FALSE(popups()->isFullKeyboardActive()) << "the desktop build waits for the icon";
    ASSERT_NO_FATAL_FAILURE(openKeyboardFromTheIcon());
    ASSERT_NO_FATAL_FAILURE(enterPassword("sample-parent"));
    auto home = reachParentHome();
    ASSERT_NE(home, nullptr) << shownText() << "\n" << tail();
    EXPECT_TRUE(model()->isParentLoggedIn());
    ASSERT_NO_FATAL_FAILURE(logoutOfParentHome());

    auto tag = login()->getStudentLoginScreen()->picker()->clip()->childByName("nametag1");
    ASSERT_NE(tag, nullptr);
    tap(*tag);
    pass(1600);
    auto form = login()->getStudentLoginPasswordForm();
    ASSERT_NE(form, nullptr) << tail();
    ASSERT_NO_FATAL_FAILURE(openKeyboardFromTheIcon());
    typeOnScreen("apple");
    EXPECT_EQ(form->getPassword(), "apple");
    tapKey("Enter");
    ASSERT_TRUE(settle(
        [&] {
            auto menu = view()->getMainMenuView();
            return menu && menu->getScreenMainMenu() && menu->getScreenMainMenu()->studentData();
        },
        30000, 10))
        << shownText() << "\n" << tail();
    EXPECT_EQ(view()->getMainMenuView()->getScreenMainMenu()->studentData()->userName(), "Ann");
    app.reset();
}

// On the tablet build the keyboard's own Close leaves the icon, and the icon
// opens the keyboard again: on the parent's password form and on both kinds
// of change-password form, each typed into afterwards.
TEST_F(KeyboardIconE2E, afterTheKeyboardsCloseTheIconOpensItAgainOnTheParentsForms)
{
    startToSelector();
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    ASSERT_NO_FATAL_FAILURE(closeKeyboardByItsKey());
    ASSERT_NO_FATAL_FAILURE(openKeyboardFromTheIcon());
    ASSERT_NO_FATAL_FAILURE(enterPassword("sample-parent"));
    auto home = reachParentHome();
    ASSERT_NE(home, nullptr) << shownText() << "\n" << tail();

    ASSERT_NO_FATAL_FAILURE(tapTile(home, "password"));
    auto form = openPasswordForm(0);
    ASSERT_NE(form, nullptr) << tail();
    ASSERT_TRUE(form->isParentMode());
    ASSERT_NO_FATAL_FAILURE(closeKeyboardByItsKey());
    ASSERT_NO_FATAL_FAILURE(openKeyboardFromTheIcon());
    typeOnScreen("fig");
    EXPECT_EQ(form->getTextByIndex(0), "fig") << "the keys reach the parent's form";
    tapHeaderLeft(form->headerMC);
    pass(1000);

    form = openPasswordForm(1);
    ASSERT_NE(form, nullptr) << tail();
    ASSERT_FALSE(form->isParentMode());
    ASSERT_NO_FATAL_FAILURE(closeKeyboardByItsKey());
    ASSERT_NO_FATAL_FAILURE(openKeyboardFromTheIcon());
    typeOnScreen("kiwi");
    EXPECT_EQ(form->getTextByIndex(0), "kiwi") << "the keys reach the student's form";
    app.reset();
}

// A wrong password, Try Again and Next again inside the double-tap lock: the
// second Next is dropped and the form stays as it was, its keyboard up; once
// the lock is over Next sends again, and Back leaves the area.
TEST_F(ParentAreaE2E, aNextDroppedByTheDoubleTapLockLeavesThePasswordFormUsable)
{
    startToSelector();
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    auto form = passwordForm();
    ASSERT_NE(form, nullptr);
    typeOnScreen("pear");
    const int64_t firstNext = loop.now();
    tapKey("Enter");
    // The lock runs on the program's clock from the first Next; the server's
    // refusal must not eat into it on a slow machine.
    ASSERT_TRUE(settleAnsweredAtOnce([&] { return !popups()->showingLoading() && popups()->showingPopup(); }, 1000))
        << tail();
    ASSERT_EQ(shownCode(), "Code-B2");
    ASSERT_NO_FATAL_FAILURE(tapDialogButton(1)); // Try Again
    pass(300);
    ASSERT_TRUE(popups()->isFullKeyboardActive());
    ASSERT_LT(loop.now() - firstNext, 1500) << "the second Next falls inside the lock";
    tapKey("Enter");
    pass(100);
    EXPECT_FALSE(popups()->showingLoading() || popups()->showingPopup()) << "the second Next is dropped";
    EXPECT_FALSE(form->locked()) << "a dropped Next leaves the form unlocked";
    EXPECT_TRUE(popups()->isFullKeyboardActive()) << "and its keyboard up";

    ASSERT_TRUE(settle([] { return !TimerLock::isLocked(); }, 2000, 10));
    tapKey("Enter");
    ASSERT_TRUE(settle([&] { return !popups()->showingLoading() && popups()->showingPopup(); }, 30000, 10))
        << "Next sends again\n" << tail();
    EXPECT_EQ(shownCode(), "Code-B2");
    ASSERT_NO_FATAL_FAILURE(tapDialogButton(1));
    pass(1000);
    tapHeaderLeft(form->headerMC);
    ASSERT_TRUE(settle([&] { return login() != nullptr && selectorNames().has_value(); }, 10000, 10))
        << "Back leaves the area\n" << tail();
    app.reset();
}

} // namespace

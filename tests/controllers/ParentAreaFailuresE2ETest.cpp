// The parent area's second choices and failures, driven by taps against the
// course server on loopback: "Modify All" with students whose settings
// differ, a save the server takes for one student and refuses for the other,
// a reset while an answer waits for the server, a wrong current password, a
// student's new passwords that differ or that the server refuses, and the
// settings of the one student on the device.

#include "ParentAreaKit.h"
#include "components/TabControls.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace qv;
using namespace qv::lessonroadtest;
using namespace qv::parentareatest;

namespace {

// Drives the parent area by taps and keys, then checks three places against each other: the
// screen, the server's database and the device's own store. The tests share one path: start the
// app, sign the parent in, open a panel from a home tile, act, then read both stores back. Screens
// are replaced as the parent moves about, so the helpers poll for the new one and hand back null
// or false when it does not come, and the calling test asserts on that. What a test writes to the
// server's database goes in either before the app starts or at the exact step where the change
// should bite. Derived fixtures alter the server's options to have one kind of request refused.
class ParentAreaFailuresE2E : public ParentAreaE2E {
protected:
    // The settings tile, then "Modify All": the all-students editor, its tour closed.
    std::shared_ptr<ParentSettings> openModifyAll(const std::shared_ptr<ParentHomeScreen>& home)
    {
        // Null here means the choice of students never opened; it is passed on so that the calling
        // test fails with its own log tail and not on a null pointer.
        auto choice = settingsChoice(home);
        if (!choice)
            return nullptr;
        tap(*choice->modifyAllButton()->clip());
        std::shared_ptr<ParentSettings> panel;
        // The result of the wait is not used: panel is refreshed on every poll, and the return
        // below repeats the check on whatever the last poll left in it.
        settle(
            [&] {
                panel = area() ? area()->getScreenSettings() : nullptr;
                return panel && panel->bodyMC && panel->editor();
            },
            5000, 10);
        pass(500);
        // The tour may or may not come up, so its absence is no failure; when it does, it is
        // closed before the tests tap the editor's controls.
        if (waitForTour(2000))
            closeTour();
        // Checked again after the pause and the tour. A panel that opened for a single student
        // also gives null, since allStudents() would be false.
        return panel && panel->editor() && panel->allStudents() ? panel : nullptr;
    }
    // Back on the editor; true once the home page is shown again.
    bool leaveSettings(const std::shared_ptr<ParentSettings>& panel)
    {
        // The home page shown after the settings is a new object, so the old one is kept for
        // comparison. Holding it also keeps its address from being used again for the new page.
        auto before = area()->getScreenHome();
        tapHeaderLeft(panel->headerMC);
        // The wait also ends with true when a popup stands with no loading display, which is how a
        // refused save ends. A true result therefore does not prove the save was taken: callers go
        // on to check the popup and the stores.
        return settle(
            [&] {
                auto h = area() ? area()->getScreenHome() : nullptr;
                return (h && h != before && h->bodyMC && !popups()->showingLoading()) ||
                       (popups()->showingPopup() && !popups()->showingLoading());
            },
            30000, 10);
    }
    // Preferences on the server for both enrolments, as the given record with
    // the lessons a day of its own.
    void storeOnServer(int subscription, const UserPreference& prefs)
    {
        // Each call writes one row: 201 is Ann's enrolment and 202 is Ben's. The tests call it
        // before startToSelector, so the app meets these values from its first start.
        sqlRun(server->dir() / "server.db", "UPDATE subscription SET app_prefs = ? WHERE id = ?",
            {{prefs.getEncodedJSON(), subscription}});
    }

    // The settings "Modify All" gives each student, each read as text.
    struct Setting {
        // Goes into the trace of a failing check, so the failure names the setting next to the
        // subscription.
        const char* name;
        // Gives text for every kind of setting, so that switches, numbers and words can all go
        // through one comparison loop.
        std::function<std::string(const UserPreference&)> read;
    };
    static std::vector<Setting> settings()
    {
        // Turns a const getter of the record into a reader that says "on" or "off". The member
        // pointer is captured by value, so the readers stay valid after this function has
        // returned.
        auto flag = [](bool (UserPreference::*get)() const) {
            return [get](const UserPreference& p) { return std::string((p.*get)() ? "on" : "off"); };
        };
        // The wallpaper a student has picked is left out on purpose: wallpapersAllowed() is the
        // parent's rule and is compared here, while wallpaper() is the student's own and must
        // survive the save.
        return {
            {"hints in assignments", flag(&UserPreference::hintsAssignment)},
            {"hints in quizzes", flag(&UserPreference::hintsQuiz)},
            {"hint effects", flag(&UserPreference::animationHintsParent)},
            {"second chance in assignments", flag(&UserPreference::secondChanceAssignment)},
            {"second chance in quizzes", flag(&UserPreference::secondChanceQuiz)},
            {"scratchpad", flag(&UserPreference::scratchPadAllow)},
            {"completion order", flag(&UserPreference::completionOrder)},
            {"lessons a day", [](const UserPreference& p) { return std::to_string(p.lessonsPerDay()); }},
            {"wallpapers", [](const UserPreference& p) { return p.wallpapersAllowed(); }},
            {"messages", [](const UserPreference& p) { return p.messagesAllowed(); }},
            {"stickers off", flag(&UserPreference::stickersDisabled)},
            {"sticker kind", [](const UserPreference& p) { return p.gender(); }},
        };
    }
    // Each of a student's starting settings away from the editor's first
    // showing (the defaults), the lessons a day as given.
    static UserPreference awayFromTheDefaults(int lessonsPerDay, const std::string& wallpapers,
                                              const std::string& messages)
    {
        // Starts from a default record and inverts its switches instead of writing fixed values,
        // so the result differs from the defaults whatever those are.
        UserPreference p;
        p.setHintsAssignment(!p.hintsAssignment());
        p.setHintsQuiz(!p.hintsQuiz());
        p.setAnimationHintsParent(!p.animationHintsParent());
        p.setSecondChanceAssignment(!p.secondChanceAssignment());
        p.setSecondChanceQuiz(!p.secondChanceQuiz());
        p.setScratchPadAllow(!p.scratchPadAllow());
        p.setCompletionOrder(false); // the parent's pick of lessons a day asks for it on
        p.setLessonsPerDay(lessonsPerDay);
        p.setWallpapersAllowed(wallpapers);
        p.setMessagesAllowed(messages);
        p.setStickersDisabled(!p.stickersDisabled());
        // Must not be the sticker kind the editor first shows, or the check that each setting
        // starts with another value fails.
        p.setGender("G");
        return p;
    }
};

// Ann and Ben start with settings unlike the editor's and unlike each other's
// lessons a day; the parent picks one lesson a day under "Modify All" (the
// rest as the editor shows them): each student has every one of them on the
// device and on the server, and keeps the wallpaper that is her own.
TEST_F(ParentAreaFailuresE2E, modifyAllGivesEverySettingToEachStudent)
{
    // Ann starts with 3 lessons a day and Ben with 2, both unlike the 1 picked later, so neither
    // can end up right without being saved.
    UserPreference ann = awayFromTheDefaults(3, "simple", "academic");
    // Not one of the settings "Modify All" gives. It marks Ann's record, so a save that replaced
    // the whole record instead of merging into it would lose it and show at the end of the test.
    ann.setWallpaper("WP3");
    storeOnServer(201, ann);
    storeOnServer(202, awayFromTheDefaults(2, "none", "none"));
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    auto panel = openModifyAll(home);
    ASSERT_NE(panel, nullptr) << tail();
    ASSERT_TRUE(panel->editor()->toggle("LessonLockToggle"));
    // The switch is tapped only when it is off, because a tap on one already on would turn it off
    // again. The line before makes sure the toggle exists before it is used.
    if (!panel->editor()->toggle("LessonLockToggle")->isOn()) {
        auto lesson = panel->editor()->clip()->childAs<platform::Container>("LessonSetContent");
        tap(*lesson->childByName("LessonLockToggle"));
        pass(600);
    }
    ASSERT_TRUE(panel->editor()->option("lessons", 1));
    tap(*panel->editor()->option("lessons", 1)->clip());
    pass(600);
    // The editor's values are copied before leaving, because this record is what both students are
    // compared with once the panel is gone.
    const UserPreference chosen = panel->editor()->shownPreferences();
    ASSERT_EQ(chosen.lessonsPerDay(), 1);
    // Going back to the home page is what sends the save; there is no separate save button in this
    // path.
    ASSERT_TRUE(leaveSettings(panel)) << tail();
    pass(1000);
    // leaveSettings also returns true on a popup, so this check is what tells a taken save from a
    // refused one.
    EXPECT_FALSE(popups()->showingPopup()) << shownText();

    for (int subscription : {201, 202}) {
        const UserPreference onServer = UserPreference::fromURLEncodedJSON(serverPrefs(subscription));
        // The device may write its copy a little after the server has taken the save, so the
        // comparison is polled. Both texts are decoded first, so a difference in encoding alone
        // does not count.
        ASSERT_TRUE(settle([&] { return QVString::conditionalDecode(localPrefs(subscription)) ==
                                        QVString::conditionalDecode(serverPrefs(subscription)); },
                           5000, 10))
            << subscription << ": the device stores what the server has";
        // Ben's starting record is built again with the same arguments that were stored for him.
        // For the lessons a day, the loop then sees 3 to 1 for Ann and 2 to 1 for Ben.
        const UserPreference started = subscription == 201 ? ann : awayFromTheDefaults(2, "none", "none");
        for (const auto& s : settings()) {
            SCOPED_TRACE(std::to_string(subscription) + " " + s.name);
            // Guards the check below it: a setting that already had the chosen value would pass
            // even if nothing had been saved.
            EXPECT_NE(s.read(started), s.read(chosen)) << "the student starts with another value";
            EXPECT_EQ(s.read(onServer), s.read(chosen));
        }
    }
    EXPECT_EQ(UserPreference::fromURLEncodedJSON(serverPrefs(201)).wallpaper(), "WP3") << "her own choice stays";
    // The app is let go inside the test body, ahead of the fixture's own teardown.
    app.reset();
}

// "Modify All" while Ben's enrolment becomes read-only on the server: Ann's
// save is taken, Ben's refused. The parent is told, each student's settings
// agree on the device and the server (Ann's new, Ben's as they were), and
// Ben's editor shows what is stored.
TEST_F(ParentAreaFailuresE2E, aModifyAllSaveRefusedForOneStudentLeavesBothSidesAgreeing)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    // Kept as the whole decoded text and not as single settings, so any change at all to Ben's
    // record is noticed on either side.
    const std::string bensBefore = QVString::conditionalDecode(serverPrefs(202));
    // Both students must start with the scratchpad on. Otherwise the tap that turns it off in the
    // editor would change nothing for one of them, and the later checks would prove nothing.
    ASSERT_TRUE(UserPreference::fromURLEncodedJSON(serverPrefs(201)).scratchPadAllow());
    ASSERT_TRUE(UserPreference::fromURLEncodedJSON(serverPrefs(202)).scratchPadAllow());
    auto panel = openModifyAll(home);
    ASSERT_NE(panel, nullptr) << tail();
    auto lesson = panel->editor()->clip()->childAs<platform::Container>("LessonSetContent");
    tap(*lesson->childByName("ScratchpadToggle"));
    pass(600);
    ASSERT_FALSE(panel->editor()->toggle("ScratchpadToggle")->isOn());
    // Done only after the editor is open and the switch is tapped, so that the refusal meets the
    // save itself and not the sign-in or the opening of the editor.
    sqlRun(server->dir() / "server.db", "UPDATE subscription SET pp = 2 WHERE id = 202");
    // Here the wait ends through the popup branch of leaveSettings, since the failure is told
    // before the parent is taken home.
    ASSERT_TRUE(leaveSettings(panel)) << tail();
    pass(800);
    EXPECT_EQ(shownText(), UIMessages::ALERT_SETTINGS_FAILED);
    EXPECT_EQ(shownCode(), "Code-A1");
    // One request taken and one refused: each student is saved by a request of her own, so one
    // refusal does not undo the other's save.
    EXPECT_EQ(server->served("save_preferences"), 1);
    EXPECT_EQ(server->served("save_preferences", "refused"), 1);
    EXPECT_FALSE(UserPreference::fromURLEncodedJSON(serverPrefs(201)).scratchPadAllow());
    // Polled because the device may store Ann's settings after the server has answered. Ben's copy
    // below must simply be unchanged.
    EXPECT_TRUE(settle([&] { return !UserPreference::fromURLEncodedJSON(localPrefs(201)).scratchPadAllow(); }, 5000,
                       10))
        << "Ann's taken save is kept on the device";
    EXPECT_EQ(QVString::conditionalDecode(serverPrefs(202)), bensBefore);
    EXPECT_EQ(QVString::conditionalDecode(localPrefs(202)), bensBefore) << "Ben's refused save is not kept";

    // Buttons count from 0, so 1 is the second one; the calls without an argument press the first.
    ASSERT_NO_FATAL_FAILURE(tapPopupButton(1)); // Cancel
    // The home page counts as back only when its body has a parent, that is, is placed in the
    // display tree, and the popup has gone. A tap made earlier could land on the popup.
    ASSERT_TRUE(settle(
        [&] {
            auto h = area() ? area()->getScreenHome() : nullptr;
            return h && h->bodyMC && h->bodyMC->parent() && !popups()->showingPopup();
        },
        10000, 10))
        << tail();
    pass(1000);
    auto choice = settingsChoice(area()->getScreenHome());
    ASSERT_NE(choice, nullptr);
    // The name tags count from 0 in the order of the students: nametag0 is Ann and nametag1 is
    // Ben.
    tap(*choice->picker()->clip()->childByName("nametag1"));
    ASSERT_TRUE(settle(
        [&] {
            panel = area() ? area()->getScreenSettings() : nullptr;
            return panel && panel->bodyMC && panel->editor();
        },
        10000, 10))
        << tail();
    pass(800);
    // The switch was off in the "Modify All" editor, so on here shows that the value came from the
    // stored settings and not from the parent's refused pick.
    EXPECT_TRUE(panel->editor()->toggle("ScratchpadToggle")->isOn()) << "Ben's editor shows what is stored";
    app.reset();
}

// The reset asked for while an answer of Ann's still waits for the server,
// which refuses it: the parent is told the device is offline, and nothing
// is deleted, the answer still queued.
class ParentResetRefusedE2E : public ParentAreaFailuresE2E {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions o;
        // Requests are refused by name; the other options keep their defaults, so sign-in and the
        // lesson itself still work.
        o.fail.insert("submit_student_answer");
        return o;
    }
};

// Runs the app twice on the same storage. The first run leaves the answer 42 for P01 queued, the
// second reports the refused upload at start, and only then does the parent ask for the reset. The
// counts taken before the reset are compared with those after it.
TEST_F(ParentResetRefusedE2E, aResetWithAnAnswerStillQueuedDeletesNothing)
{
    const fs::path device = dir / "storage" / "qv_PC.db";
    // Left by an earlier lesson of Ann's whose answer the server refused.
    ASSERT_NO_FATAL_FAILURE(annInLessonOne());
    ASSERT_NO_FATAL_FAILURE(chooseInGrid(3));
    ASSERT_NO_FATAL_FAILURE(waitForProblem(PROBLEM_1));
    type("42");
    tap(*panel()->childByName("button1"));
    ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 30000, 10)) << tail();
    // The queue is read from the device's database as problem, colon, answer. The wait matters:
    // closing the app before the row is written would leave nothing for the second start to
    // upload.
    ASSERT_TRUE(settle([&] { return rows(device, "SELECT problem || ':' || answer FROM answers") == "P01:42"; }))
        << "queued on the device";
    if (auto screen = lessonScreen())
        if (auto* ps = screen->getProblemSetPlayer())
            ps->unloadMovie();
    closeApp();
    // The next start tries the upload again and says it was refused.
    startToSelector();
    ASSERT_TRUE(settle([&] { return popups()->showingPopup(); }, 5000, 10)) << tail();
    pass(800);
    // Only the first 30 characters of the message are looked for, so the popup may word the rest
    // differently or add text around it.
    EXPECT_NE(shownText().find(std::string(UIMessages::ALERT_ANSWER_UPLOAD_FAILED).substr(0, 30)), std::string::npos)
        << shownText();
    ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    // Counted after the second start and the sign-in, so files those steps create are already
    // included. Folders add 0 and regular files 1.
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "storage"))
        files += entry.is_regular_file();

    tapTile(home, "on-device");
    std::shared_ptr<ParentDeviceStudents2> panel;
    ASSERT_TRUE(settle(
        [&] {
            panel = area() ? area()->getScreenDeviceStudents() : nullptr;
            return panel && panel->bodyMC && panel->resetButton();
        },
        5000, 10));
    pass(1000);
    tap(*panel->resetButton()->clip());
    ASSERT_TRUE(settle([&] { return popups()->showingPopup(); }, 5000, 10));
    ASSERT_EQ(shownText(), std::string(UIMessages::DIALOG_RESET_CONFIRMATION_POPUP_TEXT));
    ASSERT_NO_FATAL_FAILURE(tapPopupButton()); // Yes
    // The refused answer is reported first; its OK ends the upload unfinished.
    const std::string refused = std::string(UIMessages::ALERT_ANSWER_UPLOAD_FAILED).substr(0, 30);
    // Waits for the wording and not just for a popup, since the confirmation popup may still be
    // showing right after the tap and would end the wait too early.
    ASSERT_TRUE(settle([&] { return shownText().find(refused) != std::string::npos; }, 30000, 10))
        << shownText() << "\n" << tail();
    pass(800);
    EXPECT_EQ(rows(device, "SELECT count(*) FROM student"), "2") << "nothing is deleted while the parent reads it";
    ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    // A loading display without a popup does not end the wait, nor does a popup while loading is
    // still shown; the second message must stand alone.
    ASSERT_TRUE(settle([&] { return popups()->showingPopup() && !popups()->showingLoading(); }, 30000, 10))
        << shownText() << "\n" << tail();
    pass(800);
    EXPECT_EQ(shownText(), UIMessages::ERROR_PARENT_HOME_OFFLINE);
    EXPECT_EQ(shownCode(), "") << "no error code";
    // A lower bound, because the same answer is tried more than once: in the lesson, at the second
    // start and again for the reset.
    EXPECT_GE(server->served("submit_student_answer", "refused"), 1);
    ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    // A long pause before the checks, so that a deletion that started late would still be caught.
    pass(2500);

    EXPECT_FALSE(popups()->showingPopup()) << shownText();
    EXPECT_TRUE(area() && area()->getScreenDeviceStudents()) << "the parent stays on the panel";
    // From here on each store is checked by itself: the queued answer, the student rows, the
    // parent's key, the downloaded lessons in their own database, the number of files and the
    // sign-in. A reset that got partway would show in at least one of them.
    EXPECT_EQ(rows(device, "SELECT problem || ':' || answer FROM answers"), "P01:42") << "still queued";
    EXPECT_EQ(rows(device, "SELECT count(*) FROM student"), "2");
    EXPECT_EQ(rows(device, "SELECT count(*) FROM keyvaluestorage WHERE keystring = 'parentkey'"), "1");
    EXPECT_NE(rows(dir / "storage" / "downloads.db", "SELECT count(*) FROM lesson"), "0");
    size_t left = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "storage"))
        left += entry.is_regular_file();
    EXPECT_EQ(left, files) << "no file deleted";
    EXPECT_TRUE(model()->isParentLoggedIn());
    // Being signed in could be mere state in memory; checking the password as well shows that what
    // it is verified against has survived too.
    EXPECT_TRUE(model()->verifyParentPassword("sample-parent"));
    app.reset();
}

// A wrong current password in the parent's change of password: the parent
// is told, nothing goes to the server, and the form stays for another try.
TEST_F(ParentAreaFailuresE2E, aWrongCurrentPasswordIsToldAndNothingIsSent)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    tapTile(home, "password");
    // Entry 0 is the parent's own password, which the parent-mode check below confirms; the tests
    // for Ben use entry 2.
    auto form = openPasswordForm(0);
    ASSERT_NE(form, nullptr) << tail();
    ASSERT_TRUE(form->isParentMode());
    // In parent mode the first field takes the current password, and Tab moves on to the new one.
    // Enter submits the form.
    typeOnScreen("pear");
    tapKey("Tab");
    typeOnScreen("fig-tree");
    tapKey("Enter");
    ASSERT_TRUE(settle([&] { return !popups()->showingLoading() && popups()->showingPopup(); }, 30000, 10)) << tail();
    pass(800);
    EXPECT_EQ(shownText(), UIMessages::ERROR_WRONG_CURRENT_PASSWORD);
    // Taken, refused and dropped requests are counted apart. None of the counts can be negative,
    // so a sum of 0 means that no request of this kind went out in any way.
    EXPECT_EQ(server->served("change_parent_pass") + server->served("change_parent_pass", "refused") +
                  server->served("change_parent_pass", "dropped"),
              0)
        << "nothing is sent";
    ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    EXPECT_FALSE(popups()->showingPopup());
    // Compares the object itself: the parent must get the same form back, not a new one opened in
    // its place.
    EXPECT_EQ(passwordScreen()->getChangePasswordForm(), form);
    EXPECT_FALSE(form->exited()) << "the form stays for another try";
    // The old password still verifies and the new one does not, so the attempt changed nothing on
    // the device.
    EXPECT_TRUE(model()->verifyParentPassword("sample-parent"));
    EXPECT_FALSE(model()->verifyParentPassword("fig-tree"));
    app.reset();
}

// A student's password as each store holds it: the server's and the device's.
struct StoredPasswords {
    // The tests fill these by position, server first and then device. Both are plain strings, so a
    // swapped order would compile without a word.
    std::string server, device;
    // Compares both members, so a change in either store makes two records unequal.
    bool operator==(const StoredPasswords&) const = default;
};

// Ben's new password and its confirmation differ: Done stays off and Enter
// does nothing, so nothing reaches the server and neither store changes.
TEST_F(ParentAreaFailuresE2E, aStudentsMismatchedNewPasswordsAreNeverSent)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    // Reads both databases anew on each call. Student 12 is Ben in both. The columns are compared
    // only with their own earlier value, never with each other, so it does not matter in what form
    // each store keeps the password.
    auto stored = [&] {
        return StoredPasswords{rows(server->dir() / "server.db", "SELECT password_box FROM student WHERE id = 12"),
                               rows(dir / "storage" / "qv_PC.db", "SELECT password FROM student WHERE id = 12")};
    };
    const StoredPasswords before = stored();
    tapTile(home, "password");
    auto form = openPasswordForm(2);
    ASSERT_NE(form, nullptr) << tail();
    ASSERT_FALSE(form->isParentMode());
    typeOnScreen("kiwi");
    tapKey("Tab");
    // Same length and different only in the last letter, so a check that looked at length or at
    // the beginning alone would wrongly let it through.
    typeOnScreen("kiwj");
    EXPECT_FALSE(form->nextEnabled());
    EXPECT_FALSE(form->nextButton()->enabled()) << "Done is off while they differ";
    // Both ways of submitting are tried, the key and a tap in the middle of the button, since each
    // could reach the form by its own route.
    tapKey("Enter");
    tapAt(middleOf(*form->nextButton()->clip()));
    // Nothing is expected to happen, so there is no condition to wait for; the fixed pause gives a
    // wrongly sent request time to show up.
    pass(1500);
    EXPECT_FALSE(popups()->showingLoading());
    EXPECT_EQ(server->served("change_password") + server->served("change_password", "refused"), 0) << "nothing is sent";
    EXPECT_TRUE(stored() == before) << "neither store changes";
    EXPECT_EQ(passwordScreen()->getChangePasswordForm(), form);
    EXPECT_FALSE(form->exited()) << "the form stays for the parent to mend";
    app.reset();
}

// The server refuses Ben's new password: the parent is told it failed (never
// that it is done), the form stays, and Ben keeps his old password on both sides.
class StudentPasswordRefusedE2E : public ParentAreaFailuresE2E {
protected:
    courseserver::ServerOptions serverOptions() const override
    {
        courseserver::ServerOptions options;
        // The student's change of password has its own request name, separate from the parent's,
        // and only this one is refused.
        options.fail.insert("change_password");
        return options;
    }
};

TEST_F(StudentPasswordRefusedE2E, isToldAsFailedAndBenKeepsHisOldPassword)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    auto stored = [&] {
        return StoredPasswords{rows(server->dir() / "server.db", "SELECT password_box FROM student WHERE id = 12"),
                               rows(dir / "storage" / "qv_PC.db", "SELECT password FROM student WHERE id = 12")};
    };
    const StoredPasswords before = stored();
    tapTile(home, "password");
    auto form = openPasswordForm(2);
    ASSERT_NE(form, nullptr) << tail();
    // Both entries match this time, so the form lets the request go out and the failure comes from
    // the server, not from the form's own check.
    typeOnScreen("kiwi");
    tapKey("Tab");
    typeOnScreen("kiwi");
    tapKey("Enter");
    ASSERT_TRUE(settle([&] { return !popups()->showingLoading() && popups()->showingPopup(); }, 30000, 10)) << tail();
    pass(800);
    // rfind with position 0 finds the text only at the very start, so the message must begin with
    // the failure wording but may go on after it.
    EXPECT_EQ(shownText().rfind(UIMessages::FAIL_MATCH_PARENT_PASSWORD, 0), 0u) << shownText();
    EXPECT_EQ(shownText().find(UIMessages::SUCCESS_MATCH_PASSWORD), std::string::npos) << shownText();
    // Exactly one: the refused change is not sent again on its own.
    EXPECT_EQ(server->served("change_password", "refused"), 1);
    EXPECT_TRUE(stored() == before) << "neither store changes";
    ASSERT_NO_FATAL_FAILURE(tapPopupButton());
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_EQ(passwordScreen()->getChangePasswordForm(), form);
    EXPECT_FALSE(form->exited()) << "the form stays for another try";
    app.reset();
}

// With only Ann left on this device, the settings tile opens her settings at
// once (no choice of one); her change reaches both stores, Ben's stays.
TEST_F(ParentAreaFailuresE2E, withOneStudentOnTheDeviceTheSettingsTileOpensHerSettings)
{
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    ASSERT_NO_FATAL_FAILURE(tapTile(home, "on-device"));
    std::shared_ptr<ParentDeviceStudents2> students;
    ASSERT_TRUE(settle(
        [&] {
            students = area() ? area()->getScreenDeviceStudents() : nullptr;
            return students && students->bodyMC && students->picker();
        },
        5000, 10));
    pass(1000);
    tap(*students->picker()->clip()->childByName("nametag1")); // Ben off
    pass(600);
    tap(*students->doneButton()->clip());
    ASSERT_TRUE(settle([&] { return popups()->showingPopup(); }, 5000, 10));
    ASSERT_NO_FATAL_FAILURE(tapPopupButton()); // Confirm
    // The home page is built anew after the students are confirmed, so the old page is ruled out
    // by comparing with home, and any loading display or popup must be gone.
    ASSERT_TRUE(settle(
        [&] {
            auto h = area() ? area()->getScreenHome() : nullptr;
            return h && h != home && h->bodyMC && !popups()->showingLoading() && !popups()->showingPopup();
        },
        10000, 10))
        << shownText() << "\n" << tail();
    pass(1000);
    // Ben's row stays on the device but is marked as not in use there. The rest of the test
    // depends on this, so it stops here if the mark is missing.
    ASSERT_EQ(rows(dir / "storage" / "qv_PC.db", "SELECT ondevice FROM deviceusers WHERE student_id = 12"), "0");
    // The earlier pointer belongs to the replaced page; the settings tile must be tapped on the
    // page now showing.
    home = area()->getScreenHome();
    const std::string bensBefore = serverPrefs(202);
    // Read and not assumed, so the later check is only that one tap turned the value over,
    // whichever way it stood.
    const bool annsScratchpad = UserPreference::fromURLEncodedJSON(serverPrefs(201)).scratchPadAllow();

    ASSERT_NO_FATAL_FAILURE(tapTile(home, "settings"));
    std::shared_ptr<ParentSettings> panel;
    // Ends on either screen, the settings or the choice of students. If the wrong one comes, the
    // test fails at once with a clear message instead of running out the wait.
    ASSERT_TRUE(settle(
        [&] {
            panel = area() ? area()->getScreenSettings() : nullptr;
            return (panel && panel->bodyMC && panel->bodyMC->parent() && panel->editor()) ||
                   (area() && area()->getScreenSettingsSelectStudent());
        },
        5000, 10))
        << tail();
    ASSERT_NE(panel, nullptr) << "the student choice came instead of her settings";
    EXPECT_EQ(area()->getScreenSettingsSelectStudent(), nullptr);
    pass(500);
    if (waitForTour(1500))
        closeTour();
    // False shows that the editor is for one student and not the "Modify All" form; the next lines
    // make sure that the student is Ann.
    EXPECT_FALSE(panel->allStudents());
    ASSERT_NE(panel->getStudentData(), nullptr);
    EXPECT_EQ(panel->getStudentData()->userName(), "Ann");
    auto lesson = panel->editor()->clip()->childAs<platform::Container>("LessonSetContent");
    tap(*lesson->childByName("ScratchpadToggle"));
    pass(600);
    ASSERT_TRUE(leaveSettings(panel)) << tail();
    pass(1000);
    EXPECT_FALSE(popups()->showingPopup()) << shownText();
    EXPECT_NE(UserPreference::fromURLEncodedJSON(serverPrefs(201)).scratchPadAllow(), annsScratchpad);
    EXPECT_TRUE(settle([&] { return QVString::conditionalDecode(localPrefs(201)) ==
                                    QVString::conditionalDecode(serverPrefs(201)); },
                       5000, 10))
        << "the device stores what the server has";
    // Compared as raw text, with no decoding, since Ben's row must not have been written at all.
    EXPECT_EQ(serverPrefs(202), bensBefore) << "Ben's settings stay";
    app.reset();
}

// The student settings editor: each switch and option the parent taps is
// written back into Ann's preferences, as the server stores them and the
// device takes them over. Each case starts Ann away from the value its tap gives.
struct EditorCase {
    // Also becomes the last part of the test's name, so it must be unique among the cases and hold
    // only letters, digits and underscores.
    const char* name;
    // Changes Ann's stored record in place before the app starts; settings it does not touch keep
    // the server's values.
    std::function<void(UserPreference&)> start;
    int tab;                          // 0 the lesson settings, 1 the wallpapers and stickers
    std::vector<std::string> control; // the panel, its groups, the control tapped
    // May join two settings into one text when a single tap should change both, as "on 1" does for
    // the order and the lessons a day.
    std::function<std::string(const UserPreference&)> read;
    // What read gives after the tap. It must differ from what read gives for the starting record,
    // which the test asserts first.
    std::string expected;
};
// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as EditorCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.name; }

std::string onOff(bool on) { return on ? "on" : "off"; }

class ParentSettingsEditorE2E : public ParentAreaFailuresE2E, public ::testing::WithParamInterface<EditorCase> {};

// One run for each case: store Ann's starting value, open her editor, check that it shows that
// value, tap the one control, leave, and compare both stores. Leaving is what saves, so the server
// is read only after that.
TEST_P(ParentSettingsEditorE2E, eachTappedSettingReachesTheServer)
{
    const EditorCase& c = GetParam();
    UserPreference start = UserPreference::fromURLEncodedJSON(serverPrefs(201));
    c.start(start);
    ASSERT_NE(c.read(start), c.expected) << "the tap has something to change";
    storeOnServer(201, start);
    startToSelector();
    auto home = signInParent();
    ASSERT_NE(home, nullptr) << tail();
    auto choice = settingsChoice(home);
    ASSERT_NE(choice, nullptr);
    tap(*choice->picker()->clip()->childByName("nametag0"));
    std::shared_ptr<ParentSettings> panel;
    ASSERT_TRUE(settle(
        [&] {
            panel = area() ? area()->getScreenSettings() : nullptr;
            return panel && panel->bodyMC && panel->bodyMC->parent() && panel->editor();
        },
        5000, 10))
        << tail();
    pass(500);
    if (waitForTour(1500))
        closeTour();
    // Checked before the tap: if the editor showed something other than the stored value, the tap
    // could turn the switch the wrong way and the result would mislead.
    EXPECT_EQ(c.read(panel->editor()->shownPreferences()), c.read(start)) << "the editor shows what is stored";
    // The lesson settings are showing when the editor opens, so tab 0 needs no tap. For tab 1 the
    // size check demands at least two tabs before indexing.
    if (c.tab > 0) {
        ASSERT_GT(panel->editor()->tabs().size(), static_cast<size_t>(c.tab));
        tap(*panel->editor()->tabs()[static_cast<size_t>(c.tab)]->movie());
        pass(400);
    }
    // Walks down from the editor's clip one name at a time. For the hints case that is
    // LessonSetContent, then HintsConfig2, then AssignmentHintToggle. A step that is missing or is
    // no container gives null, and the assertion names the step. The full path matters, as radio2
    // exists both in LessonSetContent and in HintsConfig2.
    std::shared_ptr<platform::DisplayItem> control = panel->editor()->clip();
    for (const auto& name : c.control) {
        auto holder = std::dynamic_pointer_cast<platform::Container>(control);
        control = holder ? holder->childByName(name) : nullptr;
        ASSERT_NE(control, nullptr) << name;
    }
    tap(*control);
    pass(600);
    ASSERT_TRUE(leaveSettings(panel)) << tail();
    pass(1000);
    EXPECT_FALSE(popups()->showingPopup()) << shownText();
    EXPECT_EQ(c.read(UserPreference::fromURLEncodedJSON(serverPrefs(201))), c.expected);
    EXPECT_TRUE(settle([&] { return QVString::conditionalDecode(localPrefs(201)) ==
                                    QVString::conditionalDecode(serverPrefs(201)); },
                       5000, 10))
        << "the device stores what the server has";
    app.reset();
}

// Between them the cases tap switches and options on both tabs. The last argument names each test
// after its case, so a failure can be found and run alone by name.
INSTANTIATE_TEST_SUITE_P(
    Controls, ParentSettingsEditorE2E,
    ::testing::Values(
        EditorCase{"secondChanceInAssignments", [](UserPreference& p) { p.setSecondChanceAssignment(true); }, 0,
                   {"LessonSetContent", "SecChancesAssignToggle"},
                   [](const UserPreference& p) { return onOff(p.secondChanceAssignment()); }, "off"},
        EditorCase{"secondChanceInQuizzes", [](UserPreference& p) { p.setSecondChanceQuiz(false); }, 0,
                   {"LessonSetContent", "SecChancesQuizToggle"},
                   [](const UserPreference& p) { return onOff(p.secondChanceQuiz()); }, "on"},
        EditorCase{"scratchpad", [](UserPreference& p) { p.setScratchPadAllow(false); }, 0,
                   {"LessonSetContent", "ScratchpadToggle"},
                   [](const UserPreference& p) { return onOff(p.scratchPadAllow()); }, "on"},
        // In order: one lesson a day at first.
        EditorCase{"completionOrder",
                   [](UserPreference& p) {
                       // Starts with the order off and -1 lessons a day. The single tap on the
                       // switch must change both, giving "on 1".
                       p.setCompletionOrder(false);
                       p.setLessonsPerDay(-1);
                   },
                   0, {"LessonSetContent", "LessonLockToggle"},
                   [](const UserPreference& p) {
                       return onOff(p.completionOrder()) + " " + std::to_string(p.lessonsPerDay());
                   },
                   "on 1"},
        EditorCase{"twoLessonsADay",
                   [](UserPreference& p) {
                       // The order has to be on already, so that the tap on the second option
                       // changes only the number, from 1 to 2.
                       p.setCompletionOrder(true);
                       p.setLessonsPerDay(1);
                   },
                   0, {"LessonSetContent", "radio2"},
                   [](const UserPreference& p) { return std::to_string(p.lessonsPerDay()); }, "2"},
        // One switch for the hints: the quizzes' follow the assignments'.
        EditorCase{"hints",
                   [](UserPreference& p) {
                       // Both start off and only the assignments' switch is tapped, so "on on" can
                       // come about only if the quizzes' setting follows it.
                       p.setHintsAssignment(false);
                       p.setHintsQuiz(false);
                   },
                   0, {"LessonSetContent", "HintsConfig2", "AssignmentHintToggle"},
                   [](const UserPreference& p) { return onOff(p.hintsAssignment()) + " " + onOff(p.hintsQuiz()); },
                   "on on"},
        EditorCase{"noHintEffects",
                   [](UserPreference& p) {
                       // Hints are on from the start, so the case changes the effects alone.
                       p.setHintsAssignment(true);
                       p.setAnimationHintsParent(true);
                   },
                   0, {"LessonSetContent", "HintsConfig2", "radio2"},
                   [](const UserPreference& p) { return onOff(p.animationHintsParent()); }, "off"},
        EditorCase{"stickersOff",
                   [](UserPreference& p) {
                       // Starts from "off G" and expects "on N": turning the stickers off also
                       // puts the sticker kind back to N, so both are read.
                       p.setStickersDisabled(false);
                       p.setGender("G");
                   },
                   1, {"prizesContent", "StickersToggle"},
                   [](const UserPreference& p) { return onOff(p.stickersDisabled()) + " " + p.gender(); }, "on N"},
        EditorCase{"girlsStickers",
                   [](UserPreference& p) {
                       // Stickers are allowed in the three cases that pick a kind, and each starts
                       // from a kind other than the one its option gives, here B to G.
                       p.setStickersDisabled(false);
                       p.setGender("B");
                   },
                   1, {"prizesContent", "radioStick1"}, [](const UserPreference& p) { return p.gender(); }, "G"},
        EditorCase{"boysStickers",
                   [](UserPreference& p) {
                       p.setStickersDisabled(false);
                       p.setGender("G");
                   },
                   1, {"prizesContent", "radioStick2"}, [](const UserPreference& p) { return p.gender(); }, "B"},
        EditorCase{"everyonesStickers",
                   [](UserPreference& p) {
                       p.setStickersDisabled(false);
                       p.setGender("B");
                   },
                   1, {"prizesContent", "radioStick3"}, [](const UserPreference& p) { return p.gender(); }, "N"},
        EditorCase{"allWallpapers", [](UserPreference& p) { p.setWallpapersAllowed("none"); }, 1,
                   {"prizesContent", "radioWP1"}, [](const UserPreference& p) { return p.wallpapersAllowed(); },
                   "all"},
        EditorCase{"simpleWallpapers", [](UserPreference& p) { p.setWallpapersAllowed("all"); }, 1,
                   {"prizesContent", "radioWP2"}, [](const UserPreference& p) { return p.wallpapersAllowed(); },
                   "simple"},
        EditorCase{"noWallpapers", [](UserPreference& p) { p.setWallpapersAllowed("all"); }, 1,
                   {"prizesContent", "radioWP3"}, [](const UserPreference& p) { return p.wallpapersAllowed(); },
                   "none"}),
    [](const ::testing::TestParamInfo<EditorCase>& info) { return std::string(info.param.name); });

} // namespace

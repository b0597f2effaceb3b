// A family with a mouse or a touch screen and no hardware keyboard: the parent
// adds the open enrolment's new student from the parent area and the student
// signs in, every letter typed on the on-screen keys. In the desktop build the
// forms show the keyboard icon and its tap opens the keyboard; in the tablet
// build the keyboard opens by itself. And the parent area's change of a
// password on the desktop build.

#include "ParentAreaKit.h"

#include "ServerStore.h"
#include "constants/Gender.h"
#include "views/screens/AddPasswordForm.h"
#include "views/screens/ConfirmationForm.h"
#include "views/screens/StudentAddedForm.h"
#include "views/screens/SubscriptionStudentSelectForm.h"
#include "views/screens/SubscriptionsView.h"

using namespace qv;
using namespace qv::parentareatest;

namespace {

class ParentAddsStudentE2E : public ParentAreaE2E, public ::testing::WithParamInterface<bool> {
protected:
    bool lessonOneOnTheDevice() const override { return false; }
    bool desktop() const { return GetParam(); }

    // The keyboard the form shows: on the desktop build its icon first, whose
    // tap opens it; on the tablet build it is open already.
    void openKeyboard(const char* form, const char* picture = nullptr)
    {
        pass(1000);
        if (desktop()) {
            if (picture)
                screenshot(picture);
            ASSERT_FALSE(popups()->isFullKeyboardActive()) << form << ": the desktop build waits for the icon";
            auto icon = popups()->keyboardIcon();
            ASSERT_TRUE(icon && icon->stage()) << form << ": no keyboard icon";
            tap(*icon);
            pass(1000);
        }
        ASSERT_TRUE(popups()->isFullKeyboardActive()) << form << ": no on-screen keyboard";
    }
    // Letters (capitals with the shift key), digits and the Tab and Enter keys, all on the on-screen keyboard.
    void keys(const std::string& text)
    {
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr) << "no on-screen keyboard";
        auto press = [&](const std::string& id) {
            auto key = keyboard->asset()->childByName("key" + id);
            ASSERT_TRUE(key && key->visible()) << id;
            tap(*key, false);
            loop.advance(10);
            loop.pump();
        };
        for (char c : text) {
            if (c == '\t') {
                press("Tab");
            } else if (c == '\n') {
                press("Enter");
            } else if (c == '-') {
                press("Minus");
            } else if (std::isupper(static_cast<unsigned char>(c))) {
                press("ShiftL");
                press(std::string(1, c));
            } else if (std::isalpha(static_cast<unsigned char>(c))) {
                press(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))));
            } else {
                press(std::string(1, c));
            }
            if (HasFatalFailure())
                return;
        }
    }
    std::shared_ptr<SubscriptionsView> wizard() const { return view() ? view()->getSubscriptionsView() : nullptr; }
    template <class F>
    auto waitForForm(F get, int64_t ms = 20000)
    {
        decltype(get()) form;
        settle(
            [&] {
                form = get();
                return form && form->bodyMC && form->bodyMC->stage() && !popups()->showingPopup() &&
                       !popups()->showingLoading();
            },
            ms, 10);
        pass(800);
        return form;
    }
};

} // namespace

TEST_P(ParentAddsStudentE2E, theNewStudentIsAddedAndSignsInOnTheOnScreenKeysAlone)
{
    if (desktop())
        useDesktopBuild();
    startToSelector();
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    ASSERT_NO_FATAL_FAILURE(openKeyboard("the parent's password"));
    ASSERT_NO_FATAL_FAILURE(keys("sample-parent\n"));
    ASSERT_TRUE(settle([&] { return !popups()->showingLoading() && popups()->showingPopup(); }, 30000, 10)) << tail();
    ASSERT_TRUE(answerSetUpNow(true)) << popupText() << "\n" << tail();

    auto select = waitForForm([&] { return wizard() ? wizard()->getStudentSelectForm() : nullptr; });
    ASSERT_NE(select, nullptr) << popupText() << "\n" << tail();
    ASSERT_EQ(select->entries().size(), 1u);
    tap(*select->tag(0));

    // The names, then Back from the birthday and Next again: the keyboard
    // comes back each time.
    auto names = waitForForm([&] { return wizard()->getStudentAddNewForm(); });
    ASSERT_NE(names, nullptr) << tail();
    ASSERT_NO_FATAL_FAILURE(openKeyboard("the names"));
    ASSERT_NO_FATAL_FAILURE(keys("Cleo\tSample\n"));
    auto birthday = waitForForm([&] { return wizard()->getStudentAddBirthdayForm(); });
    ASSERT_NE(birthday, nullptr) << popupText() << "\n" << tail();
    for (int year = 0; year < 10; ++year) {
        tap(*birthday->stepButton(2, -1)->clip());
        pass(20);
    }
    tap(*birthday->genderOption(Gender::GIRLS_INT));
    ASSERT_TRUE(birthday->nextEnabled());
    tap(*birthday->nextButton()->clip());
    for (int round = 0; round < 2; ++round) {
        auto password = waitForForm([&] { return wizard()->getStudentAddPasswordForm(); });
        ASSERT_NE(password, nullptr) << round << "\n" << tail();
        ASSERT_EQ(wizard()->getCurrentForm(), password);
        ASSERT_NO_FATAL_FAILURE(
            openKeyboard("the student's password", round == 0 ? "setup-password-desktop.png" : nullptr));
        if (round == 0) {
            ASSERT_NO_FATAL_FAILURE(keys("cherry"));
            EXPECT_EQ(password->getPassword(), "cherry");
            // Back to the birthday, and on again to a new password form.
            ASSERT_TRUE(password->headerMC);
            tapHeaderLeft(password->headerMC);
            auto again = waitForForm([&] { return wizard()->getStudentAddBirthdayForm(); });
            ASSERT_NE(again, nullptr) << tail();
            tap(*again->nextButton()->clip());
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(keys("cherry\tcherry"));
        ASSERT_TRUE(password->nextButton()->enabled()) << "both boxes match";
        ASSERT_NO_FATAL_FAILURE(keys("\n"));
    }
    auto added = waitForForm([&] { return wizard() ? wizard()->studentAddedForm() : nullptr; });
    ASSERT_NE(added, nullptr) << popupText() << "\n" << tail();
    EXPECT_FALSE(popups()->keyboardIcon()) << "no keyboard icon on a form without text";
    tap(*added->nextButton()->clip());
    auto confirm = waitForForm([&] { return wizard() ? wizard()->confirmationForm() : nullptr; }, 60000);
    ASSERT_NE(confirm, nullptr) << popupText() << "\n" << tail();
    pass(ConfirmationForm::ENABLE_DELAY_MS);
    tap(*confirm->getStartedButton()->clip());

    // The server holds the new student on the open enrolment, the device has
    // her with her password; she is on the selector.
    const auto serverDb = server->dir() / "server.db";
    const auto device = dir / "storage" / "qv_PC.db";
    ASSERT_TRUE(settle([&] { return rows(serverDb, "SELECT count(*) FROM student") == "3"; }, 60000, 10))
        << popupText() << "\n" << tail();
    EXPECT_EQ(rows(serverDb, "SELECT s.firstname || ' ' || s.lastname || ',' || s.sex || ',' || b.status FROM student s "
                             "JOIN subscription b ON b.student_id = s.id WHERE b.id = 203"),
              "Cleo Sample,2,1");
    ASSERT_TRUE(settle([&] { return rows(device, "SELECT count(*) FROM deviceusers WHERE ondevice = 1") == "3"; },
                       60000, 10))
        << popupText() << "\n" << tail();
    const std::string cleo = rows(serverDb, "SELECT s.id FROM student s JOIN subscription b ON b.student_id = s.id "
                                            "WHERE b.id = 203");
    EXPECT_EQ(rows(device, "SELECT student_id FROM subscriptions WHERE id = 203"), cleo);
    ASSERT_TRUE(settle([&] { return selectorNames().has_value() || (area() && area()->getScreenHome()); }, 60000,
                       10))
        << popupText() << "\n" << tail();
    pass(1000);
    if (!selectorNames().has_value()) {
        // Back on the area's home, its first tour closed, then out to the selector.
        if (waitForTour(1500)) {
            ASSERT_NO_FATAL_FAILURE(closeTour());
        }
        ASSERT_NO_FATAL_FAILURE(logoutOfParentHome());
    }
    ASSERT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben", "Cleo"}));

    // Cleo's tag and her password on the on-screen keys.
    ASSERT_NO_FATAL_FAILURE(tapNameTag(3, 600));
    ASSERT_NO_FATAL_FAILURE(openKeyboard("Cleo's password"));
    ASSERT_NO_FATAL_FAILURE(keys("cherry\n"));
    ASSERT_NO_FATAL_FAILURE(untilStudentHome());
    auto home = view()->getMainMenuView()->getScreenMainMenu();
    EXPECT_EQ(home->studentData()->userName(), "Cleo");
    app.reset();
}

INSTANTIATE_TEST_SUITE_P(Builds, ParentAddsStudentE2E, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("desktop") : std::string("tablet");
                         });

namespace {

class ParentPasswordsDesktopE2E : public ParentAreaE2E {
protected:
    bool lessonOneOnTheDevice() const override { return false; }
};

} // namespace

// The parent area's change of a password on the desktop build: the form shows
// the keyboard icon, whose tap opens the keyboard that fills both boxes.
TEST_F(ParentPasswordsDesktopE2E, aStudentsPasswordIsChangedFromTheKeyboardIcon)
{
    useDesktopBuild();
    startToSelector();
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    auto icon = [&] { return popups()->keyboardIcon(); };
    ASSERT_TRUE(icon() && icon()->stage()) << "the parent's password form shows the icon";
    tap(*icon());
    pass(1000);
    ASSERT_NO_FATAL_FAILURE(enterPassword("sample-parent"));
    auto home = reachParentHome();
    ASSERT_NE(home, nullptr) << tail();
    ASSERT_NO_FATAL_FAILURE(tapTile(home, "password"));
    auto form = openPasswordForm(2);
    ASSERT_NE(form, nullptr) << tail();
    EXPECT_FALSE(popups()->isFullKeyboardActive()) << "the desktop build waits for the icon";
    ASSERT_TRUE(icon() && icon()->stage()) << "the change-password form shows the icon";
    tap(*icon());
    pass(1000);
    ASSERT_TRUE(popups()->isFullKeyboardActive());
    typeOnScreen("kiwi");
    tapKey("Tab");
    typeOnScreen("kiwi");
    ASSERT_TRUE(form->nextEnabled());
    tapKey("Enter");
    ASSERT_TRUE(settle([&] { return !popups()->showingLoading() && popups()->showingPopup(); }, 30000, 10)) << tail();
    EXPECT_EQ(shownText(), std::string(UIMessages::SUCCESS_MATCH_PASSWORD));
    courseserver::ServerStore store(server->dir());
    ASSERT_TRUE(store.student(12));
    EXPECT_EQ(store.student(12)->password, "kiwi");
    app.reset();
}

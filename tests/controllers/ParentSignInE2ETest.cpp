// The parent's way into the parent area against the course server on
// loopback, by taps: the password form's "Forgot your password?" link asks
// first and then has the server send the reset mail, and a sign-in while an
// enrolment of the account has no student asks whether to set it up now.

#include "ParentAreaKit.h"
#include "platform/display/Container.h"
#include "platform/text/TextBox.h"
#include "views/screens/AddNewStudentForm.h"

using namespace qv;
using namespace qv::lessonroadtest;

namespace {

// The texts of the item's text boxes, depth first, joined by "|".
std::string textsIn(const platform::DisplayItem& item)
{
    std::string out;
    if (auto* box = dynamic_cast<const platform::TextBox*>(&item))
        out = box->text();
    if (auto* container = dynamic_cast<const platform::Container*>(&item))
        for (const auto& child : container->children()) {
            const std::string inner = textsIn(*child);
            if (!inner.empty())
                out += (out.empty() ? "" : "|") + inner;
        }
    return out;
}

class ParentSignInE2E : public parentareatest::ParentAreaE2E {
protected:
    bool lessonOneOnTheDevice() const override { return false; }

    Alert* alert() const { return dynamic_cast<Alert*>(popups()->popupWindow().get()); }
    std::string alertTitle() const
    {
        return alert() && alert()->titleField() ? alert()->titleField()->text() : std::string();
    }

    void tapAlertButton(size_t index)
    {
        ASSERT_NE(alert(), nullptr) << "no alert; popup text: " << popupText();
        ASSERT_GT(alert()->buttonClips().size(), index);
        tap(*alert()->buttonClips()[index]);
        pass(800);
    }
    std::shared_ptr<ParentHomeScreen> parentHome()
    {
        std::shared_ptr<ParentHomeScreen> home;
        settle(
            [&] {
                home = area() ? area()->getScreenHome() : nullptr;
                return home && home->bodyMC && home->bodyMC->parent() && !popups()->showingPopup();
            },
            10000, 10);
        return home;
    }
    std::string resetMails() const { return rows(server->dir() / "server.db", "SELECT email FROM reset_mail"); }
};

// The link asks first: Cancel sends nothing, OK has the server send one
// reset mail to the parent's address. After the answer the form is as it
// was: the parent signs in with it.
TEST_F(ParentSignInE2E, theResetLinkAsksFirstThenTheServerMailsTheParentAndTheFormStaysUsable)
{
    startToSelector();
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    auto form = passwordForm();
    auto link = form->forgotLink();
    ASSERT_NE(link, nullptr) << "the parent's password form has the link";
    EXPECT_TRUE(link->visible());
    EXPECT_EQ(textsIn(*link), "Forgot your password?");

    tap(*link);
    pass(800);
    EXPECT_EQ(popupText(), "Click OK to have us send you an email with instructions to reset your Orvessa password.");
    ASSERT_NO_FATAL_FAILURE(tapAlertButton(0)); // Cancel
    EXPECT_FALSE(popups()->showingPopup());
    EXPECT_EQ(server->served("forgot_parent_pass"), 0) << "Cancel sends nothing";

    tap(*link);
    pass(800);
    ASSERT_NO_FATAL_FAILURE(tapAlertButton(1)); // OK
    ASSERT_TRUE(settle([&] { return popups()->showingPopup() && !popups()->showingLoading(); }, 20000, 10)) << tail();
    pass(800);
    EXPECT_EQ(alertTitle(), "Check your email");
    EXPECT_EQ(popupText(),
              "Within a few minutes, an email will be sent to you, with instructions on how to reset your password.");
    EXPECT_EQ(server->served("forgot_parent_pass"), 1) << "one request per OK";
    EXPECT_EQ(resetMails(), "parent@example.com");

    ASSERT_NO_FATAL_FAILURE(tapAlertButton(0));
    EXPECT_FALSE(popups()->showingPopup());
    ASSERT_EQ(passwordForm(), form) << "still on the password form";
    EXPECT_FALSE(form->locked());
    EXPECT_TRUE(popups()->isFullKeyboardActive()) << "the keyboard is back for the password";
    ASSERT_NO_FATAL_FAILURE(enterPassword("sample-parent"));
    ASSERT_TRUE(leaveTheSetUpForLater()) << tail();
    EXPECT_NE(parentHome(), nullptr) << tail();
    EXPECT_EQ(resetMails(), "parent@example.com") << "signing in sends no second mail";
    app.reset();
}

// With Ann and Ben on this device the sample account's open enrolment is
// offered, not forced: "Not right now" brings the parent home with nothing
// changed on either side, and the next sign-in asks again; Yes goes on to
// its set-up.
TEST_F(ParentSignInE2E, anOpenEnrolmentIsOfferedAtSignInNotNowLeavesItForTheNextSignInAndYesSetsItUp)
{
    const auto device = dir / "storage" / "qv_PC.db";
    const auto serverDb = server->dir() / "server.db";
    std::string question;
    auto asked = [&] {
        return settle([&] { return dialogBox() && popupText() == question && !popups()->showingLoading(); }, 10000,
                      10);
    };
    startToSelector();
    question = "You have 1 new " + Config::PRODUCT_NAME + " enrollment without a student.\nWould you like to set it up now?";
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    ASSERT_NO_FATAL_FAILURE(enterPassword("sample-parent"));
    ASSERT_TRUE(asked()) << popupText() << "\n" << tail();
    pass(800);
    auto wizard = view()->getSubscriptionsView();
    ASSERT_NE(wizard, nullptr) << "asked on the set-up wizard";
    EXPECT_EQ(view()->getActiveView(), wizard.get());
    EXPECT_EQ(wizard->getCurrentForm(), nullptr) << "nothing of the set-up before the answer";
    ASSERT_TRUE(dialogBox()->btn1 && dialogBox()->btn2);
    EXPECT_EQ(textsIn(*dialogBox()->btn1), "Yes");
    EXPECT_EQ(textsIn(*dialogBox()->btn2), "Not right now");

    ASSERT_NO_FATAL_FAILURE(tapDialogButton(2));
    pass(800);
    EXPECT_EQ(popupText(), "No problem. We will ask you again the next time you sign in to the parent area.");
    ASSERT_NO_FATAL_FAILURE(tapDialogButton(1));
    pass(500);
    auto home = parentHome();
    ASSERT_NE(home, nullptr) << "the area's home page, without the password again\n" << tail();
    EXPECT_EQ(passwordForm(), nullptr);
    EXPECT_EQ(wizard->getCurrentForm(), nullptr) << "the set-up never started";
    EXPECT_EQ(rows(device, "SELECT student_id FROM subscriptions WHERE id = 203"), "0");
    EXPECT_EQ(rows(device, "SELECT student_id FROM deviceusers WHERE ondevice = 1 ORDER BY student_id"), "11;12");
    EXPECT_EQ(rows(serverDb, "SELECT student_id || ',' || status FROM subscription WHERE id = 203"), "0,0");
    EXPECT_EQ(rows(serverDb, "SELECT count(*) FROM student"), "2");

    // Logout, and the next sign-in asks again.
    tap(*std::dynamic_pointer_cast<PageHeaderUI>(home->headerMC)->getLeftButton());
    ASSERT_TRUE(settle([&] { return login() && selectorNames().has_value(); }, 10000, 10)) << tail();
    pass(600);
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));
    ASSERT_NO_FATAL_FAILURE(openParentArea());
    ASSERT_NO_FATAL_FAILURE(enterPassword("sample-parent"));
    ASSERT_TRUE(asked()) << popupText() << "\n" << tail();
    pass(800);

    // Yes: the enrolment list with the open enrolment, whose tap starts its new student.
    ASSERT_NO_FATAL_FAILURE(tapDialogButton(1));
    wizard = view()->getSubscriptionsView();
    ASSERT_NE(wizard, nullptr);
    std::shared_ptr<SubscriptionStudentSelectForm> select;
    ASSERT_TRUE(settle(
        [&] {
            select = wizard->getStudentSelectForm();
            return select && select->bodyMC && select->bodyMC->parent() && !popups()->showingPopup();
        },
        10000, 10))
        << popupText() << "\n" << tail();
    pass(1000);
    ASSERT_EQ(select->entries().size(), 1u);
    EXPECT_EQ(select->entries()[0].label, "Unassigned " + Config::COURSE_ID + " Course");
    tap(*select->tag(0));
    pass(1000);
    EXPECT_NE(wizard->getStudentAddNewForm(), nullptr) << tail();
    EXPECT_EQ(wizard->getCurrentForm(), wizard->getStudentAddNewForm());
    app.reset();
}

} // namespace

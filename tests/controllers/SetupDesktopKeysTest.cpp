// The first run on the desktop build, by a family without a hardware keyboard:
// every text box of the set-up (the parent's sign-in, an account student's
// nickname and password dialogs) shows the keyboard icon, whose tap opens the
// on-screen keyboard that fills it. Against the course server on loopback.

#include "SetupKit.h"
#ifdef QV_CS_WITH_CONTENT
#include "SampleContent.h"
#endif

#include "components/ui/button/ToggleButtonContainer.h"
#include "views/screens/SetupStudentInfo.h"
#include "views/screens/SetupStudentSelect.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

// The sample account with Ann on another course: the open enrolment can go to her.
void annOnAnotherCourse(const std::filesystem::path& data)
{
    {
        courseserver::ServerStore store(data);
        courseserver::SampleCourse::writeAccount(store);
    }
    qv::testing::sqlRun(data / "server.db", "UPDATE subscription SET product = 'XX' WHERE id = 201");
}

class SetupDesktopKeys : public SetupFixture {
public:
    std::string debugTail() const { return popupText() + "\n" + Debug::getBuffer().substr(0, 3000); }
    // The icon stands for the keyboard until its tap opens it.
    void openKeyboardByIcon(const char* what)
    {
        loop.advance(1000);
        loop.pump();
        ASSERT_FALSE(popups()->isFullKeyboardActive()) << what << ": the desktop build opens no keyboard by itself";
        auto icon = popups()->keyboardIcon();
        ASSERT_TRUE(icon && icon->stage()) << what << ": no keyboard icon";
        tap(*icon);
        loop.advance(20);
        loop.pump();
        ASSERT_TRUE(popups()->isFullKeyboardActive()) << what << ": the icon opens no keyboard\n" << debugTail();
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
};

} // namespace

TEST_F(SetupDesktopKeys, theSignInAndTheStudentDialogsFillFromTheKeyboardIcon)
{
    useDesktopBuild();
    qv::testing::SampleServer server("qv-setup-desktop", {}, annOnAnotherCourse);
#ifdef QV_CS_WITH_CONTENT
    courseserver::SampleContent::write(server.dir() / "content");
#endif
    useServer(server.url());
    reachSignIn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(openKeyboardByIcon("the parent's sign-in"));
    signInWith("parent@example.com", "sample-parent");
    ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->getStudentSelectForm(); }, 30000)) << debugTail();

    auto select = wizard()->getStudentSelectForm();
    ASSERT_EQ(select->entries().size(), 2u);
    tap(*select->tag(0));
    tap(*select->tag(1));
    auto picker = wizard()->getStudentSetupSelect();
    ASSERT_NE(picker, nullptr);
    tap(*picker->tag(0));
    tapButton(picker->nextButton());
    auto info = wizard()->getStudentStudentSetupInfo();
    ASSERT_NE(info, nullptr);

    tapButton(info->nicknameButton());
    ASSERT_EQ(popupText(), "Enter new Nickname for Ann");
    ASSERT_NO_FATAL_FAILURE(openKeyboardByIcon("the nickname dialog"));
    typeOnKeyboard("Annie");
    tapSubmit();
    EXPECT_EQ(popups()->popupWindow(), nullptr) << popupText();

    tapButton(info->passwordButton());
    ASSERT_EQ(popupText(), "Enter Annie\u2019s new password.");
    ASSERT_NO_FATAL_FAILURE(openKeyboardByIcon("the password dialog"));
    typeOnKeyboard("pear");
    nextBox();
    typeOnKeyboard("pear");
    tapSubmit();
    EXPECT_EQ(popups()->popupWindow(), nullptr) << popupText();

    tapButton(info->nextButton());
    ASSERT_TRUE(waitFor([&] { return wizard() && wizard()->confirmationForm(); }, 60000)) << debugTail();
    EXPECT_EQ(wizard()->confirmationForm()->names(), (std::vector<std::string>{"Ben", "Annie"}));
    app.reset();
}

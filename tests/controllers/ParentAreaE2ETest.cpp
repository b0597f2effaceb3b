// The parent area against the course server on loopback, driven as the
// parent would: the selector's Parent entry, the parent password typed on the
// on-screen keys (a wrong one refused, then the right one), and the home page
// with the tiles for the students on this device; Logout brings a selector
// back and forgets the typed password.

#include "LessonRoadKit.h"
#include "components/PageHeader/PageHeaderUI.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "constants/UIMessages.h"
#include "controllers/ControllerRoads.h"
#include "platform/display/Stage.h"
#include "platform/text/TextBox.h"
#include "views/screens/parent/ParentHomeScreen.h"
#include "views/screens/parent/ParentLoginPasswordForm.h"
#include "views/screens/parent/ParentView.h"

using namespace qv;
using namespace qv::lessonroadtest;

namespace {

class ParentAreaE2E : public LessonRoadE2E {
protected:
    std::shared_ptr<ParentView> area() const { return view() ? view()->activeViewAs<ParentView>() : nullptr; }
    std::shared_ptr<ParentLoginPasswordForm> passwordForm() const
    {
        auto a = area();
        auto f = a ? a->getScreenLogin() : nullptr;
        return f && !f->exited() ? f : nullptr;
    }

    // The selector's Parent entry, up to the password panel.
    void openParentArea()
    {
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        auto selector = login()->getStudentLoginScreen();
        ASSERT_TRUE(selector && selector->picker());
        auto tag = selector->picker()->clip()->childByName("nametag0");
        ASSERT_NE(tag, nullptr);
        tap(*tag);
        ASSERT_TRUE(settle([&] { return passwordForm() != nullptr; }, 5000, 10)) << tail();
        pass(1000); // the panel fades in, the keyboard slides up
    }

    void tapKey(const std::string& id)
    {
        auto keyboard = popups()->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr) << "no on-screen keyboard";
        auto key = keyboard->asset()->childByName("key" + id);
        ASSERT_NE(key, nullptr) << id;
        tap(*key);
        loop.advance(10);
        loop.pump();
    }
    // Lower-case letters, digits and '-' on the on-screen keys.
    void typeOnScreen(const std::string& text)
    {
        for (char c : text) {
            if (c == '-')
                tapKey("Minus");
            else if (std::isalpha(static_cast<unsigned char>(c)))
                tapKey(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))));
            else
                tapKey(std::string(1, c));
        }
    }
    // The password entered with the on-screen Enter; the answer has come when this returns.
    void enterPassword(const std::string& password)
    {
        auto form = passwordForm();
        ASSERT_NE(form, nullptr);
        typeOnScreen(password);
        ASSERT_EQ(form->getPassword(), password);
        tapKey("Enter");
        EXPECT_TRUE(form->locked()) << "locked while the server answers";
        ASSERT_TRUE(settle([&] { return !popups()->showingLoading() && (popups()->showingPopup() || !passwordForm()); },
                           30000, 10))
            << tail();
        pass(1000);
    }

    std::string shownText() const
    {
        auto window = popups()->popupWindow();
        if (auto* alert = dynamic_cast<Alert*>(window.get()))
            return alert->messageField() ? alert->messageField()->text() : std::string();
        if (auto* dialog = dynamic_cast<PopupDialog*>(window.get()))
            if (auto box = dialog->getBox())
                return box->messageField() ? box->messageField()->text() : std::string();
        return {};
    }
    std::string shownCode() const
    {
        auto* dialog = dynamic_cast<PopupDialog*>(popups()->popupWindow().get());
        auto box = dialog ? dialog->getBox() : nullptr;
        return box && box->errorField() ? box->errorField()->text() : std::string();
    }

    std::shared_ptr<ParentHomeScreen> reachParentHome()
    {
        std::shared_ptr<ParentHomeScreen> home;
        settle(
            [&] {
                auto a = area();
                home = a ? a->getScreenHome() : nullptr;
                return home && home->bodyMC;
            },
            10000, 10);
        pass(1000);
        return home;
    }
};

TEST_F(ParentAreaE2E, aWrongPasswordIsRefusedThenTheRightOneOpensTheHomeWithTheDevicesTiles)
{
    startToSelector();
    ASSERT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));
    ASSERT_TRUE(ControllerRoads::built(ControllerRoads::Road::ParentArea));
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

/*
 * Drives the parent side of the app for tests: helpers tap, wait until a condition holds, then
 * hand back the screen that came. signInParent chains openParentArea, enterPassword and
 * reachParentHome; the tile, settings and logout helpers start from the home page it leads to.
 * Screens are looked up anew through view(), so no helper keeps one between calls. The void
 * helpers report trouble with gtest assertions, which end just that helper, while those returning
 * a pointer or a bool often leave the verdict to the caller.
 */
#pragma once

// The parent area driven as the parent would, against the course server on
// loopback: the Parent entry, the password on the on-screen keys, the home
// page, its tiles and panels, and the change-password screen.

#include <filesystem>
#include <memory>
#include <string>

#include "LessonRoadKit.h"
#include "SqlRows.h"
#include "components/PageHeader/PageHeaderUI.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "constants/UIMessages.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/text/TextBox.h"
#include "views/base/AssetContainer.h"
#include "views/screens/gradebook/GradebookScreen.h"
#include "views/screens/parent/ParentHomeScreen.h"
#include "views/screens/parent/ParentLoginPasswordForm.h"
#include "views/screens/parent/ParentView.h"
#include "components/OnOffToggle.h"
#include "components/RadioButtons.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleButtonContainer.h"
#include "components/ui/button/ToggleButtonStateType.h"
#include "components/unscroller/Unscroller4.h"
#include "model/valueobjects/UserPreference.h"
#include "views/screens/ChangePasswordForm.h"
#include "views/screens/ChangePasswordListScreen.h"
#include "views/screens/parent/ChangePasswordView.h"
#include "views/screens/AddBirthdayForm.h"
#include "views/screens/AddNewStudentForm.h"
#include "views/screens/ConfirmationForm.h"
#include "views/screens/FirstTimeLogin.h"
#include "views/screens/StudentAddedForm.h"
#include "views/screens/parent/ParentDeviceStudents2.h"
#include "views/screens/parent/ParentSettings.h"
#include "views/screens/parent/ParentSelectStudentGradeBook.h"
#include "views/screens/parent/ParentSettingsSelectStudent.h"
#include "views/screens/parent/StudentSettingsManager.h"
#include "tutorials/TutorialsManager.h"
#include "utils/QVString.h"

namespace qv::parentareatest {

using namespace qv::lessonroadtest;

// Adds no fields to LessonRoadE2E: dir, server, shell and loop are all inherited, so what a helper
// finds depends only on which screen is up when it is called.
class ParentAreaE2E : public LessonRoadE2E {
protected:
    // The answer key's pages ship in the installed program's package.
    void SetUp() override
    {
        LessonRoadE2E::SetUp();
        // Without the variable the sources are looked for in the working directory. The copy
        // throws if package/answers is not there, and it creates just the last folder, so dir /
        // "package" must exist already.
        const char* root = std::getenv("QV_SOURCE_DIR");
        std::filesystem::copy(std::filesystem::path(root ? root : ".") / "package" / "answers",
                              dir / "package" / "answers", std::filesystem::copy_options::recursive);
    }
    // Fetched at each call, because a new ParentView can replace the old one during a test;
    // callers take null to mean that the parent area is not up.
    std::shared_ptr<ParentView> area() const { return view() ? view()->activeViewAs<ParentView>() : nullptr; }
    std::shared_ptr<ParentLoginPasswordForm> passwordForm() const
    {
        auto a = area();
        auto f = a ? a->getScreenLogin() : nullptr;
        // A form that has exited counts as none even while the area still holds it; enterPassword
        // relies on this to see that the password was accepted.
        return f && !f->exited() ? f : nullptr;
    }

    // The selector's Parent entry, up to the password panel.
    void openParentArea()
    {
        // The result is dropped: a lock that outlasts the 2000 ms does not fail here, but can show
        // in the steps that follow.
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        auto selector = login()->getStudentLoginScreen();
        ASSERT_TRUE(selector && selector->picker());
        // Tag 0 on the selector is the Parent entry; signInStudent builds the same kind of name
        // from the number it is given.
        auto tag = selector->picker()->clip()->childByName("nametag0");
        ASSERT_NE(tag, nullptr);
        tap(*tag);
        ASSERT_TRUE(settle([&] { return passwordForm() != nullptr; }, 5000, 10)) << tail();
        pass(1000); // the panel fades in, the keyboard slides up
    }

    // The id is the key's clip name without its "key" prefix: "Q" finds keyQ, "Enter" finds
    // keyEnter. The loop is moved on after each tap, so one key is dealt with before the next is
    // tapped.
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
        // Compared before Enter, so that a missed key fails here and is not mistaken for a
        // password the server refused.
        ASSERT_EQ(form->getPassword(), password);
        tapKey("Enter");
        // Must stay directly after the Enter key: once settle has let the answer in, the form may
        // be unlocked or gone.
        EXPECT_TRUE(form->locked()) << "locked while the server answers";
        // A popup or the form's exit both end the wait, so a refusal passes here too and the
        // caller must check which one came. The loading panel's absence alone would not do, as it
        // proves no outcome.
        ASSERT_TRUE(settle([&] { return !popups()->showingLoading() && (popups()->showingPopup() || !passwordForm()); },
                           30000, 10))
            << tail();
        pass(1000);
    }

    std::string shownText() const { return popupText(); }
    std::string shownCode() const { return dialogCode(); }

    // Signed in with the password, on the home page.
    std::shared_ptr<ParentHomeScreen> signInParent(const std::string& password = "sample-parent")
    {
        openParentArea();
        // A failed ASSERT in openParentArea returns only from that method; without this check the
        // password would be typed with no panel open.
        if (HasFatalFailure())
            return nullptr;
        enterPassword(password);
        if (HasFatalFailure())
            return nullptr;
        return reachParentHome();
    }
    void tapTile(const std::shared_ptr<ParentHomeScreen>& home, const char* key)
    {
        ASSERT_TRUE(home && home->tile(key) && home->tile(key)->childByName("btn")) << key;
        tap(*home->tile(key)->childByName("btn"));
        pass(200);
    }
    // The settings tile, up to the student choice faded in; none when it did not come.
    std::shared_ptr<ParentSettingsSelectStudent> settingsChoice(const std::shared_ptr<ParentHomeScreen>& home)
    {
        tapTile(home, "settings");
        std::shared_ptr<ParentSettingsSelectStudent> choice;
        const bool shown = settle(
            [&] {
                // Reassigned at each poll, so after a timeout it can hold a panel that is only
                // half built; that is why the return goes by shown and not by the pointer.
                choice = area() ? area()->getScreenSettingsSelectStudent() : nullptr;
                return choice && choice->bodyMC && choice->picker() && choice->modifyAllButton();
            },
            5000, 10);
        pass(1000);
        EXPECT_TRUE(shown) << "the settings' student choice\n" << tail();
        return shown ? choice : nullptr;
    }
    void tapHeaderLeft(const std::shared_ptr<platform::Container>& header)
    {
        // The header comes typed as a plain container; one that is not a PageHeaderUI casts to
        // null and fails the assertion.
        auto page = std::dynamic_pointer_cast<PageHeaderUI>(header);
        ASSERT_TRUE(page && page->getLeftButton());
        tap(*page->getLeftButton());
    }
    // The open alert's or dialog's button (0 the first).
    void tapPopupButton(size_t index = 0)
    {
        auto window = popups()->popupWindow();
        // With no popup open the pointer is null, both casts give null and the last branch fails
        // the test.
        if (auto* alert = dynamic_cast<Alert*>(window.get())) {
            ASSERT_GT(alert->buttonClips().size(), index);
            tap(*alert->buttonClips()[index]);
        } else if (auto* dialog = dynamic_cast<PopupDialog*>(window.get())) {
            auto box = dialog->getBox();
            ASSERT_TRUE(box);
            // Index 0 is btn1, 1 is btn2, and anything higher is btn3; an alert, by contrast,
            // fails on an index past its buttons.
            auto button = index == 0 ? box->btn1 : index == 1 ? box->btn2 : box->btn3;
            ASSERT_TRUE(button);
            tap(*button);
        } else {
            FAIL() << "no popup";
        }
        pass(800);
    }
    // The area's gradebook panel for the student, filled and faded in.
    std::shared_ptr<GradebookScreen> gradebookOf(const std::string& student)
    {
        std::shared_ptr<GradebookScreen> gradebook;
        settle(
            [&] {
                // The name is compared because the panel may still hold another student, and the
                // lessons must be there because the student data alone does not mean the panel is
                // filled.
                gradebook = area() ? area()->getGradebookScreen() : nullptr;
                return gradebook && gradebook->bodyMC && gradebook->bodyMC->parent() && gradebook->getStudentData() &&
                       gradebook->getStudentData()->userName() == student && !gradebook->getLessonData().empty() &&
                       !popups()->showingLoading();
            },
            30000, 10);
        pass(1000);
        // Checked again since the wait may have timed out. Only the name counts here, so a panel
        // still without lessons can be returned.
        return gradebook && gradebook->getStudentData() && gradebook->getStudentData()->userName() == student
                   ? gradebook
                   : nullptr;
    }
    std::shared_ptr<ParentSelectStudentGradeBook> gradebookChoice()
    {
        std::shared_ptr<ParentSelectStudentGradeBook> choice;
        settle(
            [&] {
                choice = area() ? area()->getScreenStudentSelector() : nullptr;
                return choice && choice->bodyMC && choice->bodyMC->parent() && choice->picker();
            },
            10000, 10);
        pass(1000);
        // The outcome of the wait is not reported: this is what the last poll saw, possibly null
        // or a panel without its picker.
        return choice;
    }
    void logoutOfParentHome()
    {
        auto home = area() ? area()->getScreenHome() : nullptr;
        ASSERT_NE(home, nullptr);
        tapHeaderLeft(home->headerMC);
        ASSERT_TRUE(settle([&] { return login() != nullptr && selectorNames().has_value(); }, 10000, 10)) << tail();
        pass(600);
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
    }
    // A student's name tag on the selector and the password on hardware keys;
    // true when the student home opened (its first tour closed unless asked).
    bool signInStudent(int tag, const std::string& password, bool closeFirstTour = true)
    {
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        auto selector = login() ? login()->getStudentLoginScreen() : nullptr;
        if (!selector || !selector->picker())
            return false;
        auto clip = selector->picker()->clip()->childByName("nametag" + std::to_string(tag));
        if (!clip)
            return false;
        tap(*clip);
        pass(600);
        auto form = login()->getStudentLoginPasswordForm();
        if (!form)
            return false;
        // What an earlier try left in the box goes first.
        for (int i = 0; i < 30 && !form->getPassword().empty(); ++i) {
            // Each press is pumped so that the loop's next look at the password sees its effect;
            // the limit of 30 keeps a box that never empties from hanging the test.
            shell->input().keyDown(platform::KeyCodes::BACKSPACE);
            shell->input().keyUp(platform::KeyCodes::BACKSPACE);
            loop.pump();
        }
        for (char ch : password) {
            // The character serves as key code and as text alike, which suits plain ASCII
            // passwords. The keys are pumped together after Enter.
            shell->input().keyDown(ch, static_cast<char32_t>(ch));
            shell->input().keyUp(ch, static_cast<char32_t>(ch));
        }
        shell->input().keyDown(platform::KeyCodes::ENTER);
        shell->input().keyUp(platform::KeyCodes::ENTER);
        loop.pump();
        const bool home = settle(
            [&] {
                auto menu = view()->getMainMenuView();
                // A popup ends the wait as well, so a refused sign-in need not run the full 30
                // seconds. home then means only that something came, hence the second look for the
                // main menu in the return.
                return (menu && menu->getScreenMainMenu() && menu->getScreenMainMenu()->studentData()) ||
                       popups()->showingPopup();
            },
            30000, 10);
        pass(700);
        if (home && view()->getMainMenuView() && closeFirstTour)
            closeStudentHomeTour();
        return home && view()->getMainMenuView() != nullptr;
    }
    void logoutOfStudentHome()
    {
        auto menu = view()->getMainMenuView();
        ASSERT_TRUE(menu && menu->getScreenMainMenu());
        tapHeaderLeft(menu->getScreenMainMenu()->headerMC);
        ASSERT_TRUE(settle([&] { return login() != nullptr && selectorNames().has_value(); }, 20000, 10)) << tail();
        pass(600);
    }
    std::string localPrefs(int subscription) const
    {
        // Read from the device's database file and not through the model, so a change held only in
        // memory does not show. serverPrefs reads the same column on the server's side, where the
        // table is called subscription.
        return rows(dir / "storage" / "qv_PC.db",
                    "SELECT app_prefs FROM subscriptions WHERE id = " + std::to_string(subscription));
    }
    std::string serverPrefs(int subscription) const
    {
        return rows(server->dir() / "server.db",
                    "SELECT app_prefs FROM subscription WHERE id = " + std::to_string(subscription));
    }
    std::shared_ptr<ChangePasswordView> passwordScreen() const
    {
        return view() ? view()->activeViewAs<ChangePasswordView>() : nullptr;
    }
    // The change-password list laid out, its entries shown.
    std::shared_ptr<ChangePasswordListScreen> passwordList()
    {
        std::shared_ptr<ChangePasswordListScreen> list;
        settle(
            [&] {
                auto screen = passwordScreen();
                list = screen ? screen->getStudentsListScreen() : nullptr;
                return list && list->bodyMC && list->bodyMC->parent() && !list->locked();
            },
            10000, 10);
        pass(800);
        return list;
    }
    std::shared_ptr<ChangePasswordForm> openPasswordForm(int tag)
    {
        auto list = passwordList();
        if (!list || !list->picker())
            return nullptr;
        auto clip = list->picker()->clip()->childByName("nametag" + std::to_string(tag));
        if (!clip)
            return nullptr;
        tap(*clip);
        std::shared_ptr<ChangePasswordForm> form;
        settle(
            [&] {
                form = passwordScreen() ? passwordScreen()->getChangePasswordForm() : nullptr;
                // A form that has exited is passed over, so one left from an earlier entry is not
                // taken for the new one. After a timeout the last form seen is still returned.
                return form && form->bodyMC && !form->exited();
            },
            5000, 10);
        pass(1000);
        return form;
    }

    // A picture of the stage under docs/ when QV_WRITE_DOC_SCREENSHOTS names
    // the repository; the screen passes the layout check first.
    void screenshot(const char* name)
    {
        // Runs before the variable is read, so a call checks the layout even in runs that write no
        // picture.
        checkLayout();
        const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS");
        if (!out)
            return;
        auto pixels = platform::PixelBuffer::create(960, 550, false);
        platform::Renderer renderer;
        renderer.render(shell->stage(), *pixels, {});
        std::string error;
        EXPECT_TRUE(pixels->writePng((std::filesystem::path(out) / "docs" / name).string(), &error)) << error;
    }

    static TutorialsManager& tours() { return TutorialsManager::getInstance(); }
    // The tour that starts by itself, once it takes taps.
    bool waitForTour(int64_t ms = 3000)
    {
        // The holder and the button are looked at only once the tour is open. False just means
        // that no tour came in time, which callers may accept.
        return settle(
            [] { return tours().isOpen() && tours().holder()->mouseEnabled() && tours().nextButton()->enabled(); }, ms,
            10);
    }
    void closeTour()
    {
        ASSERT_TRUE(waitForTour()) << tail();
        tap(*tours().crossButton(), false);
        ASSERT_TRUE(settle([] { return !tours().isOpen(); }, 2000, 10));
        pass(300);
    }
    std::shared_ptr<ParentHomeScreen> reachParentHome(bool closeFirstTour = true)
    {
        // An EXPECT, so the method goes on to look for the home page even when the set-up could
        // not be left.
        EXPECT_TRUE(leaveTheSetUpForLater()) << "the open enrolment's set-up comes first\n" << tail();
        std::shared_ptr<ParentHomeScreen> home;
        settle(
            [&] {
                auto a = area();
                home = a ? a->getScreenHome() : nullptr;
                return home && home->bodyMC;
            },
            10000, 10);
        // Gives the page a second before the tour is looked for. A tour that does not come is no
        // failure, and home is returned even if closeTour fails, so callers that care must check
        // for a fatal failure.
        pass(1000);
        // The home page's tour on the first visit of this device.
        if (closeFirstTour && waitForTour(1500))
            closeTour();
        return home;
    }
};

// The kit's tests change a database file (a server's or the device's) by the shared helper.
using qv::testing::sqlRun;

} // namespace qv::parentareatest

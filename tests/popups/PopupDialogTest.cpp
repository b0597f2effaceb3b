/*
 * Drives popup dialogs as a user would: a test opens one through the popup manager, hands it a
 * Parameters value with labels, callbacks and options, taps its buttons or keys, and reads the
 * result from the dialog box and the manager. The base fixture counts removal events and puts back
 * the global state that dialogs touch. A second fixture on top of it opens the dialog in password
 * mode and types on the on-screen keyboard. References to a dialog or its box hold only until the
 * popup is removed, so tests that need another dialog call open again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PopupsKit.h"
#include "components/FauxTextInputs.h"
#include "components/dynamicButton/DynamicButton.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"
#include "popups/AlertCheckbox.h"
#include "popups/AlertHtml.h"
#include "popups/DialogBox.h"
#include "popups/PopupBuilders.h"
#include "popups/PopupDialog.h"
#include "testing/LayoutCheck.h"

using namespace qv;
using platform::Clip;
using platform::Event;

namespace {

// Fixture with the dialog and keyboard clips loaded and the popup builders installed on the
// manager. The keyboard's shared instance is reset at both ends, so no test meets the keyboard of
// the one before.
struct PopupDialogTest : popupkit::PopupFixture {
    // The setting is static and password tests change it; the value from before the test is kept
    // here and written back in the destructor.
    bool desktopBefore = Config::DESKTOP_VERSION;
    // Counts removal events, which lets a test tell one removal from two.
    int removed = 0;

    PopupDialogTest()
    {
        EXPECT_EQ(qv::testing::loadPackageClips("dialog.json"), "");
        EXPECT_EQ(qv::testing::loadPackageClips("keyboard.json"), "");
        QVFullKeyboard::resetInstance();
        installPopupBuilders(*manager);
        manager->addEventListener(std::string(QVEvents::EVENT_VIEW_POPUP_REMOVED), [this](Event&) { ++removed; });
    }
    // The body runs before the base fixture is torn down, so the manager is still there to take
    // the popup, keyboard and icon away.
    ~PopupDialogTest() override
    {
        // Nothing of the dialog may outlive the stage it stood on.
        manager->setAllowPopupRemoval(true);
        manager->removePopup();
        manager->showFullKeyboard(false);
        manager->showKeyboardIcon(false);
        Config::DESKTOP_VERSION = desktopBefore;
        QVFullKeyboard::resetInstance();
    }

    // Shows a student or parent dialog, lets one frame pass and returns the dialog the manager now
    // holds. The manager keeps ownership, so the reference must not be used after the popup is
    // removed.
    PopupDialog& open(const std::string& text = "Do you want to go on?", bool student = true)
    {
        manager->show(student ? PopupManager::STUDENT_DIALOG : PopupManager::PARENT_DIALOG, text);
        auto* dialog = dynamic_cast<PopupDialog*>(manager->popupWindow().get());
        EXPECT_NE(dialog, nullptr);
        frame();
        return *dialog;
    }
    // Walks from the clip up through its parents, because a clip whose own flag is visible is
    // still unseen under a hidden parent. A null clip skips the loop and gives false at the last
    // line.
    static bool shown(const std::shared_ptr<Clip>& clip)
    {
        for (auto* item = static_cast<const platform::DisplayItem*>(clip.get()); item; item = item->parent())
            if (!item->visible())
                return false;
        return clip != nullptr;
    }
    // Lets a frame pass before tapping. The ASSERT leaves this helper alone, so after a null
    // button the calling test goes on to its next check.
    void tapButton(const std::shared_ptr<Clip>& button)
    {
        ASSERT_NE(button, nullptr);
        frame();
        tapOn(*button);
    }
};

TEST_F(PopupDialogTest, theManagerCentresTheBoxOverAWhiteSheet)
{
    auto& dialog = open();
    EXPECT_EQ(dialog.getBox()->x(), 280);
    EXPECT_EQ(dialog.getBox()->y(), 171);
    ASSERT_NE(dialog.backdrop(), nullptr);
    EXPECT_EQ(dialog.childAt(0), dialog.backdrop()) << "the sheet lies under the box";
    auto b = dialog.backdrop()->bounds(&dialog);
    EXPECT_EQ(b, (platform::Rect{0, 0, 960, 550}));
    EXPECT_TRUE(dialog.getBox()->isStudent());
    manager->setAllowPopupRemoval(true);
    manager->removePopup();
    EXPECT_FALSE(open("x", false).getBox()->isStudent());
}

TEST_F(PopupDialogTest, buttonsFollowTheLabelsInOrder)
{
    struct Case {
        const char* name;
        std::string l1, l2, l3;
        std::string layout;
        int buttons;
        // The frame of the button area that stands for the arrangement; it is not compared when
        // buttons is 0.
        int areaFrame; // 1 one, 3 spread, 4 three, 5 stacked
    };
    // Labels count from the first up to the first gap: A, empty, C stops after A and makes one
    // button, while empty, B, empty stops at once and makes none.
    const Case cases[] = {
        {"three", "A", "B", "C", "", 3, 4},
        {"one and three count as one", "A", "", "C", "", 1, 1},
        {"two alone counts as none", "", "B", "", "", 0, 0},
        {"an empty layout is spread", "A", "B", "", "", 2, 3},
        {"stacked", "A", "B", "", DialogBox::LAYOUT_STACKED, 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& dialog = open();
        PopupDialog::Parameters p;
        p.label1 = c.l1;
        p.label2 = c.l2;
        p.label3 = c.l3;
        p.layout = c.layout;
        dialog.setParameters(p);
        auto& box = *dialog.getBox();
        // Each comparison adds 0 or 1, so the sum is the number of buttons that were really built.
        const int made = (box.btn1Component != nullptr) + (box.btn2Component != nullptr) + (box.btn3Component != nullptr);
        if (c.buttons == 0) {
            EXPECT_FALSE(box.buttonArea()->visible());
        } else {
            EXPECT_EQ(made, c.buttons);
            EXPECT_EQ(box.buttonArea()->currentFrame(), c.areaFrame);
        }
        // The next round has to start from a new dialog, not from one that already has buttons.
        manager->removePopup();
    }
}

TEST_F(PopupDialogTest, callbacksGetTheClickAndMayRemoveTheDialog)
{
    auto& dialog = open();
    std::vector<std::string> log;
    PopupDialog::Parameters p;
    p.label1 = "Yes";
    // Logs the event type before removing the popup, since the removal frees the dialog that is
    // dispatching this click.
    p.callback1 = [&](Event& e) {
        log.push_back("yes " + e.type());
        manager->removePopup(); // frees the dialog while its button is still dispatching
    };
    p.label2 = "No";
    p.callback2 = [&](Event&) { log.push_back("no"); };
    dialog.setParameters(p);
    tapButton(dialog.getBox()->btn1);
    EXPECT_EQ(log, (std::vector<std::string>{"yes EVENT_CLICK"}));
    EXPECT_FALSE(manager->isActive());
    // Exactly one removal event, even though the popup went away in the middle of a click.
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(view->isEnabled());
}

TEST_F(PopupDialogTest, aLabelledButtonWithoutCallbackClosesTheDialog)
{
    auto& dialog = open();
    PopupDialog::Parameters p;
    // No callback1 is set, and that is the case under test: the tap itself has to remove the popup
    // and enable the view again.
    p.label1 = "OK";
    dialog.setParameters(p);
    tapButton(dialog.getBox()->btn1);
    EXPECT_FALSE(manager->isActive()) << "no button of a modal dialog does nothing";
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(view->isEnabled());
}

TEST_F(PopupDialogTest, aDisabledButtonIsGreyAndIgnoresTaps)
{
    auto& dialog = open();
    int taps = 0;
    PopupDialog::Parameters p;
    p.label1 = "A";
    p.callback1 = [&](Event&) { ++taps; };
    p.label2 = "B";
    p.callback2 = [&](Event&) { ++taps; };
    p.enabled2 = false;
    dialog.setParameters(p);
    EXPECT_FALSE(dialog.getBox()->btn2Component->enabled());
    tapButton(dialog.getBox()->btn2);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(manager->isActive());
    // Tapping the live button afterwards shows that the zero above came from the disabled button
    // and not from a dialog that takes no taps at all.
    tapButton(dialog.getBox()->btn1);
    EXPECT_EQ(taps, 1);
}

TEST_F(PopupDialogTest, checkboxStartsTickedReportsChangesAndStaysHiddenUnderTheFooter)
{
    auto& dialog = open();
    std::vector<bool> changes;
    PopupDialog::Parameters p;
    p.label1 = "OK";
    p.callback1 = [](Event&) {};
    p.checkbox = PopupDialog::Checkbox{"Don't show <b>again</b>", true, [&](bool on) { changes.push_back(on); }};
    dialog.setParameters(p);
    // A reference into the box, good until removePopup below.
    auto& checkbox = dialog.getBox()->checkboxMC;
    ASSERT_NE(checkbox, nullptr);
    EXPECT_TRUE(checkbox->checkboxVisible());
    EXPECT_TRUE(checkbox->isSelected());
    checkbox->unselect();
    // One entry, false, comes from the unselect; the tick set at the start was not reported as a
    // change.
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    manager->removePopup();

    auto& withFooter = open();
    PopupDialog::Parameters q;
    q.footer = true;
    q.checkbox = PopupDialog::Checkbox{"label", true, nullptr};
    withFooter.setParameters(q);
    // The checkbox object still exists beside a footer, as the calls on it show; it is just not
    // visible.
    EXPECT_FALSE(withFooter.getBox()->checkboxMC->checkboxVisible());
    EXPECT_TRUE(shown(withFooter.getBox()->footerClip()));
    withFooter.getBox()->checkboxMC->unselect(); // the default callback does nothing
}

TEST_F(PopupDialogTest, outsideTextShowsAsTyped)
{
    // The callers escape outside values into the markup; labels are plain text.
    const std::string name = "<b>Sam</b> & <i>co</i>";
    auto& dialog = open(AlertHtml::fill("Delete <b>NAME</b>?", "NAME", name));
    PopupDialog::Parameters p;
    p.label1 = "<u>Yes</u>";
    p.callback1 = [](Event&) {};
    dialog.setParameters(p);
    auto& box = *dialog.getBox();
    ASSERT_NE(box.messageField(), nullptr);
    // The field's text must contain the name with its tags as characters. Were the name put in
    // unescaped, its tags would be read as markup and the search would find nothing.
    EXPECT_NE(box.messageField()->text().find(name), std::string::npos) << box.messageField()->text();
    auto label = box.btn1Component->txtFld;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "<u>Yes</u>");
}

TEST_F(PopupDialogTest, errorCodeGoesToTheShownDialog)
{
    auto& dialog = open();
    manager->setDialogErrorCode("b", 3);
    ASSERT_NE(dialog.getBox()->errorField(), nullptr);
    // The letter is put in upper case and joined to the number: "b" and 3 give "Code-B3".
    EXPECT_EQ(dialog.getBox()->errorField()->text(), "Code-B3");
}

// Adds a dialog in password mode with Cancel and Save. Saving copies the password into a member,
// where a test can still read it later.
struct PasswordDialog : PopupDialogTest {
    PopupDialog* dialog = nullptr;
    // The desktop flag is set before the dialog opens, so that opening and password() both run
    // under it; the base destructor restores it.
    void openPassword(bool desktop = false)
    {
        Config::DESKTOP_VERSION = desktop;
        dialog = &open("Choose a new password for <b>Sam</b>.");
        PopupDialog::Parameters p;
        p.label1 = "Cancel";
        p.callback1 = [this](Event&) { manager->removePopup(); };
        p.label2 = "Save";
        p.callback2 = [this](Event&) { saved = dialog->getBox()->getPassword(); };
        dialog->setParameters(p);
        dialog->getBox()->password();
        frames(2);
    }
    // Taps one key for each character: "ab" taps keyA and keyB, and a newline taps keyEnter. The
    // keyboard is fetched again for each one, so if a key took it down, the next would fail the
    // ASSERT and not tap a stale asset.
    void typeOnKeyboard(const std::string& ids)
    {
        for (char c : ids) {
            auto keyboard = manager->popupKeyboardFull();
            ASSERT_NE(keyboard, nullptr);
            const std::string id = c == '\n' ? "Enter" : std::string(1, char(std::toupper(c)));
            auto key = keyboard->asset()->childAs<platform::Container>("key" + id);
            ASSERT_NE(key, nullptr) << c;
            tapOn(*key);
        }
    }
    // Starts with a text no test types, so a Save that never ran differs from one that saved an
    // empty password.
    std::string saved = "(none)";
};

TEST_F(PasswordDialog, submitIsLiveOnlyForAMatchingPair)
{
    openPassword();
    auto& box = *dialog->getBox();
    ASSERT_TRUE(manager->isFullKeyboardActive());
    frames(30); // the keyboard slides up
    EXPECT_FALSE(box.btn2->mouseEnabled()) << "empty entries: submit is not live at the start";
    typeOnKeyboard("ab");
    EXPECT_FALSE(box.btn2->mouseEnabled());
    // Moves typing to the other entry. Until now one entry holds "ab" and its partner is empty, so
    // the pair does not match.
    box.textInputs()->manualSelect(1);
    typeOnKeyboard("ab");
    EXPECT_TRUE(box.btn2->mouseEnabled());
    // The keyboard covers the lower buttons; its Enter submits a complete entry.
    typeOnKeyboard("\n");
    EXPECT_EQ(saved, "ab");
}

TEST_F(PasswordDialog, removalWithoutKeyboardLeavesItAndPlainRemovalClosesIt)
{
    openPassword();
    ASSERT_TRUE(manager->isFullKeyboardActive());
    manager->removePopupWithoutKeyboard();
    EXPECT_FALSE(manager->isActive());
    EXPECT_TRUE(manager->isFullKeyboardActive());

    // Opens a second dialog while the keyboard left by the first removal is still up; the plain
    // removal then has to take down keyboard and icon together.
    openPassword();
    manager->removePopup();
    EXPECT_FALSE(manager->isFullKeyboardActive());
    EXPECT_EQ(manager->keyboardIcon(), nullptr);
}

#ifdef QV_DOC_SCREENSHOTS
// Writes docs/dialog-password.png (scripts/doc-screenshots).
TEST_F(PasswordDialog, docScreenshot)
{
    const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS");
    ASSERT_NE(out, nullptr) << "QV_WRITE_DOC_SCREENSHOTS names the repository folder";
    stage->setBackgroundColor(0xFFDCE8F2);
    // The desktop build: the physical keys type and only the keyboard icon shows.
    openPassword(true);
    auto typeKeys = [this](const std::string& text) {
        for (char c : text) {
            input.keyDown(0, static_cast<char32_t>(c));
            input.keyUp(0, static_cast<char32_t>(c));
        }
    };
    typeKeys("secret");
    input.keyDown(platform::KeyCodes::TAB, U'\t');
    // Differs from "secret" in its last letter, so the picture shows a pair that does not match.
    // The Tab before it moves to the second entry.
    typeKeys("secrex");
    frames(40);
    EXPECT_NE(manager->keyboardIcon(), nullptr);
    EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "");
    auto pixels = platform::PixelBuffer::create(960, 550, false);
    platform::Renderer renderer;
    renderer.render(*stage, *pixels, {});
    std::string error;
    ASSERT_TRUE(pixels->writePng((std::filesystem::path(out) / "docs" / "dialog-password.png").string(), &error))
        << error;
}
#endif

} // namespace

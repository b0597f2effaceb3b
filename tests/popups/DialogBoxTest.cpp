/*
 * Checks the dialog box from its artwork up to its password and nickname forms, running it on a
 * real stage with the soft keyboards attached. DialogFixture puts dialogs on a shared screen and
 * hands the dialog code a Hooks object, through which requests for the keyboard or its icon reach
 * the fixture. The early tests compare positions, frames, labels and colours after layout calls.
 * PasswordForm then drives typed keys and taps through an opened form and counts what reaches the
 * buttons. Keyboard, hooks, keyboard source and desktop flag are shared state, so SetUp fills or
 * clears them and TearDown puts them back in a fixed order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KeyboardKit.h"
#include "components/FauxTextInputs.h"
#include "components/ShowPasswordButton.h"
#include "components/dynamicButton/DynamicButton.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "components/softKeyboard/SoftKeyboardPopups.h"
#include "constants/Colors.h"
#include "constants/Config.h"
#include "platform/display/ColorMatrixFilter.h"
#include "constants/UIMessages.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "popups/AlertCheckbox.h"
#include "popups/DialogBox.h"
#include "utils/SoftKeyboardSource.h"
#include "testing/LayoutCheck.h"

using namespace qv;
using platform::Clip;
using platform::Container;
using platform::Event;
using platform::TextBox;

namespace {

// Owns the screen, the keyboards and the dialogs of one test. The counters record icon requests,
// so a test can tell how often the dialog or the keyboard asked for the icon, not just its last
// state.
struct DialogFixture : keyboardkit::KeyboardFixture {
    std::shared_ptr<Container> screen = std::make_shared<Container>();
    std::unique_ptr<SoftKeyboardPopups> keyboards;
    int iconShown = 0;
    int iconHidden = 0;
    // Taken when the fixture is constructed, before a test can change the static flag, so TearDown
    // can restore what the next test expects.
    bool desktopBefore = Config::DESKTOP_VERSION;

    // The popup manager's keyboard side, here over the fixture's keyboards.
    struct Hooks : DialogBox::KeyboardHooks {
        // Keeps a plain reference, so the hooks must be emptied before the fixture is destroyed;
        // TearDown does that.
        explicit Hooks(DialogFixture& f) : fixture(f) {}
        std::shared_ptr<QVFullKeyboard> showFullKeyboard(bool show) override
        {
            fixture.keyboards->showFullKeyboard(show);
            // Hiding returns null, so a caller gets a keyboard to listen to only after asking for
            // one to be shown.
            return show ? fixture.keyboards->popupKeyboardFull() : nullptr;
        }
        // One call adds to exactly one counter: true counts in iconShown, false in iconHidden.
        void showKeyboardIcon(bool show) override { ++(show ? fixture.iconShown : fixture.iconHidden); }
        DialogFixture& fixture;
    };

    void SetUp() override
    {
        ASSERT_EQ(qv::testing::loadPackageClips("dialog.json"), "");
        // The keyboard instance and the source are static and outlive a test, so both are cleared
        // before the new popups are built.
        QVFullKeyboard::resetInstance();
        SoftKeyboardSource::clear();
        stage->addChild(screen);
        SoftKeyboardPopups::Context context;
        // The lambda reads the screen member at each call instead of keeping a copy, so it follows
        // a later reset of that pointer.
        context.currentContainer = [this] { return screen; };
        keyboards = std::make_unique<SoftKeyboardPopups>(context);
        DialogBox::keyboardHooks().fill(std::make_shared<Hooks>(*this));
    }
    void TearDown() override
    {
        // Dialogs exit while the hooks and keyboards still exist, because exit closes the keyboard
        // and hides the icon through them. Emptying the hooks first would cut that path. A test
        // may already have called exit itself, so a second call has to be harmless.
        for (auto& d : dialogs)
            d->exit();
        dialogs.clear();
        DialogBox::keyboardHooks().fill(nullptr);
        keyboards.reset();
        QVFullKeyboard::resetInstance();
        Config::DESKTOP_VERSION = desktopBefore;
    }

    // A dialog on the screen at the popup manager's place.
    std::shared_ptr<DialogBox> dialog(const std::string& message, bool student = true)
    {
        auto d = std::make_shared<DialogBox>(message, student);
        d->moveTo(280, 171);
        screen->addChild(d);
        stage->tick();
        // Keeps the dialog alive past the end of the test body and lets TearDown exit it.
        dialogs.push_back(d);
        return d;
    }
    // Counts EVENT_CLICK of a button into the slot.
    static void count(const std::shared_ptr<DynamicButton>& button, int& slot)
    {
        // A failed ASSERT leaves only this helper, not the calling test. The slot is captured by
        // reference and must therefore outlive every click sent to the button.
        ASSERT_NE(button, nullptr);
        button->addEventListener(DynamicButton::EVENT_CLICK, [&slot](Event&) { ++slot; });
    }
    // Sends a key down and up for each character with key code 0, so the fields have to work from
    // the character alone. Keep the text to plain ASCII: a negative char would widen to a
    // meaningless code point.
    void typeKeys(const std::string& text)
    {
        for (char c : text) {
            input.keyDown(0, static_cast<char32_t>(c));
            input.keyUp(0, static_cast<char32_t>(c));
        }
    }
    // Taps a key drawn on the soft keyboard, unlike typeKeys, which acts as a device keyboard. The
    // id is the part of the clip's name after "key", and it must exist because the lookup is
    // dereferenced directly.
    void tapKey(const std::string& id)
    {
        auto keyboard = keyboards->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr);
        tapItem(*keyboard->asset()->childAs<Container>("key" + id));
    }
    // A missing button counts as not live, so a false result alone does not prove that the button
    // exists.
    static bool live(const std::shared_ptr<Clip>& button) { return button && button->mouseEnabled(); }

    std::vector<std::shared_ptr<DialogBox>> dialogs;
};

// Repeats a ten-character chunk until it is long enough, then cuts it to exactly n. For 175 it
// builds 18 chunks, 180 characters, and drops the last five. Exact lengths matter because the tier
// limits are tested one character apart.
std::string text(size_t n)
{
    std::string s;
    while (s.size() < n)
        s += "abcdefghi ";
    s.resize(n);
    return s;
}

// Walks the frames of the raw artwork without a DialogBox, so a part missing from the design is
// reported by name here and not as a null pointer in a later test.
TEST_F(DialogFixture, theDesignHasEveryNamedPartOnItsFrames)
{
    auto asset = platform::ClassLibrary::instance().createAs<Clip>(DialogBox::ASSET_CLASS);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->totalFrames(), 3);
    // Row f - 1 belongs to frame f. The first two columns are text boxes and the other three are
    // clips, which is why they are looked up as different types.
    const char* tiers[3][5] = {{"smallText", "smallCode", "BGColor1s", "BGColor2s", "Paper"},
                               {"mediumText", "middleCode", "BGColor1m", "BGColor2m", "Paper"},
                               {"largeText", "bigCode", "BGColor1l", "BGColor2l", "Paper"}};
    for (int f = 1; f <= 3; ++f) {
        SCOPED_TRACE(f);
        asset->gotoAndStop(f);
        asset->constructFrame();
        EXPECT_NE(asset->childAs<TextBox>(tiers[f - 1][0]), nullptr);
        EXPECT_NE(asset->childAs<TextBox>(tiers[f - 1][1]), nullptr);
        for (int i = 2; i < 5; ++i)
            EXPECT_NE(asset->childAs<Clip>(tiers[f - 1][i]), nullptr) << tiers[f - 1][i];
        for (const char* shared : {"BtnLayoutMC", "headerMC", "footerText", "checkboxAsset"})
            EXPECT_NE(asset->childAs<Clip>(shared), nullptr) << shared;
    }
    EXPECT_EQ(asset->childAs<Clip>("headerMC")->totalFrames(), 4);
    auto area = asset->childAs<Clip>("BtnLayoutMC");
    ASSERT_EQ(area->totalFrames(), 7);
    // Row f - 1 lists the parts of button frame f. Frames 2, 3 and 5 have the same names and
    // differ only in where the buttons stand.
    const std::vector<std::vector<const char*>> parts = {
        {"btn1MC"},
        {"btn1MC", "btn2MC"},
        {"btn1MC", "btn2MC"},
        {"btn1MC", "btn2MC", "btn3MC"},
        {"btn1MC", "btn2MC"},
        {"btn1MC", "btn2MC", "mcPassword", "mcPassword2", "togglePassMC", "matchText"},
        {"btn1MC", "btn2MC", "mcNickname"}};
    std::shared_ptr<platform::DisplayItem> spreadFirst;
    for (int f = 1; f <= 7; ++f) {
        SCOPED_TRACE(f);
        area->gotoAndStop(f);
        area->constructFrame();
        for (const char* name : parts[size_t(f - 1)])
            EXPECT_NE(area->childByName(name), nullptr) << name;
        // Also checks absence: a third button on any frame but 4 fails.
        EXPECT_EQ(area->childByName("btn3MC") != nullptr, f == 4);
        if (f == 3)
            spreadFirst = area->childByName("btn1MC");
        if (f >= 6) {
            // Compares object identity, not just the name. The password and nickname forms rely on
            // it: a button shifted and given listeners on frame 3 must still be the same object on
            // frame 6 or 7. Frames 4 and 5 are visited in between, so the button has to survive
            // that too.
            EXPECT_EQ(area->childByName("btn1MC"), spreadFirst) << "the entry frames keep the same buttons";
            for (const char* field : {"mcPassword", "mcPassword2", "mcNickname"})
                if (auto box = area->childAs<Clip>(field)) {
                    EXPECT_EQ(box->totalFrames(), 2);
                    EXPECT_NE(box->childAs<TextBox>("textBox"), nullptr);
                }
        }
    }
    auto check = asset->childAs<Clip>("checkboxAsset");
    EXPECT_EQ(check->childAs<Clip>("box")->totalFrames(), 2);
    EXPECT_NE(check->childAs<TextBox>("label"), nullptr);
}

// The dialog picks its frame from a counted length, which a footer or stacked buttons raise above
// the real one. Up to 175 is frame 1, 176 to 550 is frame 2, and 551 is frame 3. A 150-character
// message fits frame 1 alone, but with a footer it counts as 225 and moves to frame 2.
TEST_F(DialogFixture, theMessageLengthChoosesTheTier)
{
    struct Case {
        size_t length;
        bool footer;
        bool stacked;
        int frame;
        const char* field;
        const char* code;
        // The length after the footer or stacking has been added, as layoutCount reports it.
        int counted;
    };
    const Case cases[] = {
        {150, false, false, 1, "smallText", "smallCode", 150},
        {150, true, false, 2, "mediumText", "middleCode", 225},
        {175, false, false, 1, "smallText", "smallCode", 175},
        {176, false, false, 2, "mediumText", "middleCode", 176},
        {550, false, false, 2, "mediumText", "middleCode", 550},
        {551, false, false, 3, "largeText", "bigCode", 551},
        {100, false, true, 2, "mediumText", "middleCode", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length << (c.footer ? " footer" : "") << (c.stacked ? " stacked" : ""));
        auto d = dialog(text(c.length));
        if (c.stacked)
            d->twoBtn(DialogBox::LAYOUT_STACKED, "Yes", "No");
        else
            d->oneBtn("OK");
        if (c.footer)
            d->footer();
        EXPECT_EQ(d->layoutCount(), c.counted);
        EXPECT_EQ(d->asset()->currentFrame(), c.frame);
        EXPECT_EQ(d->messageField(), d->asset()->childAs<TextBox>(c.field));
        EXPECT_EQ(d->errorField(), d->asset()->childAs<TextBox>(c.code));
        // Changing tier means changing text field, so the message must have been written into the
        // new one.
        EXPECT_EQ(d->messageField()->text(), text(c.length));
    }
}

TEST_F(DialogFixture, messagesArePlacedByTier)
{
    // The first pass has the button area hidden: every message starts at 10.
    auto small = dialog(text(150));
    EXPECT_DOUBLE_EQ(small->messageField()->y(), 10);
    small->oneBtn("OK");
    EXPECT_DOUBLE_EQ(small->messageField()->y(), 10) << "the small tier keeps its place";

    auto medium = dialog(text(300));
    medium->oneBtn("OK");
    const double h = medium->messageField()->height();
    // The medium message is centred on y 74, and on y 60 once a footer needs room below. With a
    // height of 80 it would start at 34, then at 20, and the footer would follow at 20 + 80 + 10 =
    // 110.
    EXPECT_DOUBLE_EQ(medium->messageField()->y(), 74 - h / 2);
    medium->footer();
    // Read again, since the footer causes another layout pass and the earlier height may no longer
    // hold.
    const double hf = medium->messageField()->height();
    EXPECT_DOUBLE_EQ(medium->messageField()->y(), 60 - hf / 2);
    EXPECT_DOUBLE_EQ(medium->footerClip()->y(), medium->messageField()->y() + hf + 10);
    EXPECT_TRUE(medium->footerClip()->visible());

    auto none = dialog(text(300));
    none->oneBtn("OK");
    // Removing the buttons hides their area and returns the message to its starting place, undoing
    // the centring.
    none->noneBtn();
    EXPECT_FALSE(none->buttonArea()->visible());
    EXPECT_DOUBLE_EQ(none->messageField()->y(), 10);
}

TEST_F(DialogFixture, headersPickTheirPictureAboveTheMessage)
{
    // A kind that is not known, here "shrug", falls back to frame 1. Position is checked only for
    // the frames with a picture.
    const std::pair<const char*, int> cases[] = {
        {DialogBox::OOPS, 2}, {DialogBox::WARNING, 3}, {DialogBox::SORRY, 4}, {"shrug", 1}};
    for (auto [kind, frame] : cases) {
        SCOPED_TRACE(kind);
        auto d = dialog("Something went wrong.");
        d->oneBtn("OK");
        d->header(kind);
        EXPECT_EQ(d->headerClip()->currentFrame(), frame);
        if (frame != 1) {
            EXPECT_DOUBLE_EQ(d->headerClip()->y(), d->messageField()->y() - 30);
        }
    }
}

TEST_F(DialogFixture, buttonsAreLabelledAndEachTapRunsItsOwnCallback)
{
    auto d = dialog("Pick one.");
    d->threeBtn("Cancel", "Not Complete", "Delete");
    EXPECT_EQ(d->buttonArea()->currentFrame(), 4);
    EXPECT_TRUE(d->buttonArea()->visible());
    int clicks[3] = {0, 0, 0};
    count(d->btn1Component, clicks[0]);
    count(d->btn2Component, clicks[1]);
    count(d->btn3Component, clicks[2]);
    EXPECT_EQ(d->btn1Component->txtFld->text(), "Cancel");
    EXPECT_EQ(d->btn3Component->txtFld->text(), "Delete");
    // The tick runs a stage frame between the layout and the taps.
    stage->tick();
    // The order 3, 1, 3 returns to a button after another was used, so a callback attached to the
    // wrong button shows up in the counts 1, 0 and 2.
    tapItem(*d->btn3);
    tapItem(*d->btn1);
    tapItem(*d->btn3);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 0);
    EXPECT_EQ(clicks[2], 2);

    auto one = dialog("Done.");
    one->oneBtn("OK");
    EXPECT_EQ(one->buttonArea()->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(one->btn1->scaleX(), 1);
    // A layout without a second button leaves its pointer null, so callers must check before using
    // it.
    EXPECT_EQ(one->btn2, nullptr);
    auto smaller = dialog("Done.");
    smaller->oneBtn("OK", DialogBox::LAYOUT_SMALLER_BUTTON);
    EXPECT_DOUBLE_EQ(smaller->btn1->scaleX(), 0.8);
}

TEST_F(DialogFixture, twoButtonLayoutsShiftLongLabels)
{
    // Reads a button's x from a fresh copy of the artwork, giving a baseline that no dialog has
    // shifted.
    auto drawn = [&](int frame, const char* name) {
        auto asset = platform::ClassLibrary::instance().createAs<Clip>(DialogBox::ASSET_CLASS);
        auto area = asset->childAs<Clip>("BtnLayoutMC");
        area->gotoAndStop(frame);
        area->constructFrame();
        return area->childByName(name)->x();
    };
    struct Case {
        const char* first;
        const char* second;
        double firstShift;
        double secondShift;
    };
    // Labels longer than 6 move 5 * (length - 4) inward.
    const Case spread[] = {{"OK", "Cancel", 0, 0}, {"Try Again", "Cancel", 25, 0}, {"Cancel", "Delete Lesson", 0, -45}};
    // "Try Again" has 9 characters, so the first button moves right by 5 * (9 - 4) = 25. "Delete
    // Lesson" has 13, so the second moves left by 5 * (13 - 4) = 45. "Cancel" has exactly 6 and
    // stays put.
    for (const auto& c : spread) {
        SCOPED_TRACE(::testing::Message() << c.first << " / " << c.second);
        auto d = dialog("Really?");
        d->twoBtn(DialogBox::LAYOUT_SPREAD, c.first, c.second);
        EXPECT_EQ(d->buttonArea()->currentFrame(), 3);
        EXPECT_DOUBLE_EQ(d->btn1->x(), drawn(3, "btn1MC") + c.firstShift);
        EXPECT_DOUBLE_EQ(d->btn2->x(), drawn(3, "btn2MC") + c.secondShift);
    }

    // The middle pair moves apart by half of what a button is wider than 93.
    auto d = dialog("Really?");
    d->twoBtn(DialogBox::LAYOUT_MIDDLE, "Show as Not Complete", "OK");
    const double w1 = d->btn1Component->buttonWidth();
    // The formula below holds only for a button wider than 93, so the label must really be that
    // wide. A width of 133 would move the button 20 to the left.
    ASSERT_GT(w1, 93);
    EXPECT_DOUBLE_EQ(d->btn1->x(), drawn(2, "btn1MC") - (w1 - 93) / 2);
    ASSERT_LE(d->btn2Component->buttonWidth(), 93);
    EXPECT_DOUBLE_EQ(d->btn2->x(), drawn(2, "btn2MC"));

    auto stacked = dialog("Really?");
    stacked->twoBtn(DialogBox::LAYOUT_STACKED, "Show as Complete", "Delete Lesson");
    EXPECT_EQ(stacked->buttonArea()->currentFrame(), 5);
    // Buttons on top of each other cannot collide sideways, so a long label causes no shift in
    // this layout.
    EXPECT_DOUBLE_EQ(stacked->btn2->x(), drawn(5, "btn2MC"));
}

// A long label's shift never lays one button on the other: the pair stands
// apart, on the spread and the middle rows and on the password form, which
// keeps them where the caller put them.
TEST_F(DialogFixture, aLongLabelNeverLaysOneButtonOnTheOther)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"Cancel", "Submit New Password"}, {"Change the Nickname Now", "Cancel"}, {"Show as Not Complete", "Keep It"}};
    // "password" is only a marker in this test: it means the spread layout followed by a call to
    // password().
    for (const std::string& layout : {std::string(DialogBox::LAYOUT_SPREAD), std::string(DialogBox::LAYOUT_MIDDLE), std::string("password")})
        for (const auto& [first, second] : pairs) {
            SCOPED_TRACE(layout + ": " + first + " / " + second);
            auto d = dialog("Enter Annie's new password.");
            d->twoBtn(layout == "password" ? DialogBox::LAYOUT_SPREAD : layout, first, second);
            if (layout == "password")
                d->password();
            const double w1 = d->btn1Component->buttonWidth(), w2 = d->btn2Component->buttonWidth();
            // A button's x is its centre, so half the width is added or taken away to find the
            // facing edges. A first button at -70 with width 100 ends at -20; a second at 60 with
            // width 120 starts at 0, leaving a gap of 20.
            EXPECT_GE(d->btn2->x() - w2 / 2 - (d->btn1->x() + w1 / 2), 12) << "the bodies and their hit margins apart";
            std::string hits;
            // The checker looks at the whole stage, and only findings about overlapping or covered
            // parts are collected; other kinds are ignored here.
            for (const auto& f : qv::testing::LayoutCheck::check(*stage))
                if (f.kind == qv::testing::LayoutFinding::Kind::HitOverlap ||
                    f.kind == qv::testing::LayoutFinding::Kind::Covered)
                    hits += f.describe() + "\n";
            EXPECT_EQ(hits, "");
            // All dialogs stand at the same place, so one left on the screen would overlap the
            // next and be reported. It stays in the dialogs list for TearDown.
            screen->removeChild(d.get());
        }
}

// The button area is moved to the middle of the message, so button positions are measured from
// that centre. With a message width of 400 and buttons 100 wide, the outer two stand at -146 and
// 146: half the message, less half a button, less a margin of 4.
TEST_F(DialogFixture, multilineButtonsSpreadOverTheMessageWithARedMiddle)
{
    auto d = dialog("Would you like to show this lesson as not complete or delete it entirely?", false);
    d->threeMultilineBtn("Cancel", "Show as\nNot Complete", "Delete\nLesson");
    const double mw = d->messageField()->width();
    const double bw = d->btn1->width();
    EXPECT_DOUBLE_EQ(d->buttonArea()->x(), d->messageField()->x() + mw / 2);
    EXPECT_DOUBLE_EQ(d->btn1->x(), -mw / 2 + bw / 2 + 4);
    EXPECT_DOUBLE_EQ(d->btn2->x(), 0);
    EXPECT_DOUBLE_EQ(d->btn3->x(), mw / 2 - bw / 2 - 4);
    EXPECT_EQ(d->btn2Component->txtFld->defaultTextFormat().size, 18.0);
    // Returns the identity matrix if the first filter is of another kind, so the null result of
    // the cast is not dereferenced.
    auto tint = [](const DynamicButton& b) {
        auto f = std::dynamic_pointer_cast<const platform::ColorMatrixFilter>(b.btnMC->filters().at(0));
        return f ? f->matrix() : platform::ColorMatrixFilter::identity();
    };
    EXPECT_EQ(tint(*d->btn2Component), Colors::COLORDATA_RED_BUTTON.getFilterData()->matrix());
    // The dialog was built with student false, so the outer buttons take the parent colour.
    EXPECT_EQ(tint(*d->btn1Component), Colors::COLORDATA_PARENT_BUTTON.getFilterData()->matrix());
}

TEST_F(DialogFixture, theCheckboxShowsCentredUnderTheMessageUnlessTheFooterShows)
{
    auto d = dialog("Your message has been sent to the Storage");
    d->oneBtn("OK");
    ASSERT_NE(d->checkboxMC, nullptr);
    EXPECT_FALSE(d->checkboxMC->checkboxVisible()) << "hidden until asked for";
    d->checkbox("Don't show this message again.", true);
    auto& box = *d->checkboxMC;
    EXPECT_TRUE(box.checkboxVisible());
    EXPECT_TRUE(box.isSelected());
    auto paper = d->asset()->childAs<Clip>("Paper");
    EXPECT_DOUBLE_EQ(box.checkboxX(), paper->x() + (paper->width() - box.checkboxWidth()) / 2);
    // Uses the height of the text, not of its field, so the checkbox follows the lines actually
    // filled.
    EXPECT_DOUBLE_EQ(box.checkboxY(),
                     d->messageField()->y() + d->messageField()->textHeight() + DialogBox::CHECKBOX_GAP);
    EXPECT_EQ(d->asset()->childAs<Clip>("checkboxAsset")->childAs<TextBox>("label")->text(),
              "Don't show this message again.");

    // Ticking sends the change the owner listens to.
    int changes = 0;
    d->checkboxMC->addEventListener(AlertCheckbox::CHANGE, [&](Event&) { ++changes; });
    stage->tick();
    // The box started ticked, so a single tap must clear it and send one change.
    tapItem(*d->asset()->childAs<Clip>("checkboxAsset")->childByName("box"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(d->checkboxMC->isSelected());

    // Footer and checkbox exclude each other in both directions: the footer hides a visible
    // checkbox, and a later request to show one is turned down.
    d->footer();
    EXPECT_FALSE(d->checkboxMC->checkboxVisible()) << "the footer hides a shown checkbox";
    d->checkbox("Again", false);
    EXPECT_FALSE(d->checkboxMC->checkboxVisible()) << "refused while the footer shows";
}

TEST_F(DialogFixture, theErrorCodeGoesIntoTheCurrentTierAndALayoutPassClearsIt)
{
    auto d = dialog(text(300));
    d->oneBtn("OK");
    // The letter comes out in upper case and the extra part follows an underscore: "d", 2 and "4"
    // give "Code-D2_4".
    d->setErrorCode(UIMessages::getErrorCode("d", 2, {"4"}));
    EXPECT_EQ(d->errorField()->text(), "Code-D2_4");
    EXPECT_EQ(d->asset()->childAs<TextBox>("middleCode")->text(), "Code-D2_4");
    d->header(DialogBox::OOPS);
    EXPECT_EQ(d->errorField()->text(), "") << "an error code is set after the last layout change";
    d->setErrorCode("Code-A1");
    // No value clears the code instead of leaving the previous one on show.
    d->setErrorCode(std::nullopt);
    EXPECT_EQ(d->errorField()->text(), "");
}

TEST_F(DialogFixture, theBackgroundIsTintedForStudentOrParent)
{
    struct Case {
        bool student;
        uint32_t first, second;
    };
    for (auto c : {Case{true, 0x5375A6, 0x334E73}, Case{false, 0x5C4A93, 0x3F306B}}) {
        SCOPED_TRACE(c.student);
        // No button layout is requested, so the tint must already be in place after construction.
        auto d = dialog("Hello", c.student);
        EXPECT_EQ(d->asset()->childByName("BGColor1s")->colorTransform(), platform::ColorTransform::solid(c.first));
        EXPECT_EQ(d->asset()->childByName("BGColor2s")->colorTransform(), platform::ColorTransform::solid(c.second));
    }
}

// Both tinted parts belong to the band along the paper's top: the second
// one once lay as a dark bar across the bottom of every dialog.
TEST_F(DialogFixture, theTintedPartsStayInTheTopBand)
{
    // Lengths 150, 300 and 600 land in the three tiers, each with its own pair of tinted parts.
    const struct {
        size_t length;
        const char* paper;
        const char* first;
        const char* second;
    } tiers[] = {{150, "Paper", "BGColor1s", "BGColor2s"},
                 {300, "Paper", "BGColor1m", "BGColor2m"},
                 {600, "Paper", "BGColor1l", "BGColor2l"}};
    for (const auto& t : tiers) {
        SCOPED_TRACE(t.second);
        auto d = dialog(text(t.length));
        d->oneBtn("OK");
        auto paper = d->asset()->childByName(t.paper);
        auto band = d->asset()->childByName(t.first);
        auto second = d->asset()->childByName(t.second);
        ASSERT_TRUE(paper && band && second);
        // The three boxes are measured in the coordinates of the same asset; otherwise their edges
        // could not be compared.
        const auto p = paper->bounds(d->asset().get());
        const auto b = band->bounds(d->asset().get());
        const auto s2 = second->bounds(d->asset().get());
        EXPECT_LE(s2.bottom(), b.bottom() + 6) << "the second part hangs under the top band";
        // The second part must end in the top quarter of the paper: on a paper 200 high starting
        // at 0, above 50.
        EXPECT_LT(s2.bottom(), p.y + p.height / 4) << "a bar low on the paper";
    }
}

// The dialog popup would wire the caller's callbacks to these clicks.
struct PasswordForm : DialogFixture {
    std::shared_ptr<DialogBox> d;
    int cancels = 0;
    int submits = 0;
    std::string submitted;

    // The desktop flag must be set before password() or nickname() runs, as it decides between
    // showing the icon and opening the keyboard. The listeners are attached before that call and
    // keep working because the form reuses the buttons of the spread layout.
    void open(bool desktop, bool nickname = false)
    {
        Config::DESKTOP_VERSION = desktop;
        d = dialog(nickname ? "Type a new nickname" : "Type a new password");
        d->twoBtn(DialogBox::LAYOUT_SPREAD, "Cancel", "Submit");
        count(d->btn1Component, cancels);
        d->btn2Component->addEventListener(DynamicButton::EVENT_CLICK, [this](Event&) {
            ++submits;
            // Read inside the click, so it holds what a caller would get at the moment of
            // submitting.
            submitted = d->getPassword();
        });
        if (nickname)
            d->nickname();
        else
            d->password();
        stage->tick();
    }
};

TEST_F(PasswordForm, submitIsNeverLiveForAnEmptyOrMismatchedEntry)
{
    open(true);
    EXPECT_EQ(d->buttonArea()->currentFrame(), 6);
    EXPECT_EQ(d->asset()->currentFrame(), 1);
    EXPECT_FALSE(live(d->btn2)) << "the check runs as the form opens";
    EXPECT_TRUE(live(d->btn1));
    EXPECT_FALSE(d->matchText()->visible());
    tapItem(*d->btn2);
    EXPECT_EQ(submits, 0);
    // Enter is a second way to submit, so it needs the same guard as the disabled button.
    input.keyDown(platform::KeyCodes::ENTER, U'\r');
    EXPECT_EQ(submits, 0) << "Enter submits nothing while the fields are empty";

    struct Step {
        const char* typed; // into the active field
        bool tab;          // then go to the next field
        bool note;
        bool submitLive;
    };
    // The steps build on each other: "secret" goes into the first field, then "secre" and "x" make
    // "secrex" in the second. At five characters against six the user is still typing, so no note
    // appears; at six against six the difference is certain.
    const Step steps[] = {
        {"secret", true, false, false},
        {"secre", false, false, false}, // shorter: no note yet
        {"x", false, true, false},      // same length, one character differs
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        typeKeys(s.typed);
        if (s.tab) {
            input.keyDown(platform::KeyCodes::TAB, U'\t');
            input.keyUp(platform::KeyCodes::TAB, U'\t');
        }
        EXPECT_EQ(d->matchText()->visible(), s.note);
        EXPECT_EQ(live(d->btn2), s.submitLive);
    }
    EXPECT_EQ(d->getPassword(), "secret") << "the first field, even while the confirmation differs";
    input.keyDown(platform::KeyCodes::ENTER, U'\r');
    EXPECT_EQ(submits, 0);

    // Deletes the "x" and types "t", which makes both fields "secret": the note goes away and the
    // button comes alive together.
    input.keyDown(platform::KeyCodes::BACKSPACE, 0);
    typeKeys("t");
    EXPECT_FALSE(d->matchText()->visible());
    EXPECT_TRUE(live(d->btn2));
    tapItem(*d->btn2);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(submitted, "secret");
}

TEST_F(PasswordForm, onTheDesktopOnlyTheIconShowsAndTheKeysComeFromTheDevice)
{
    open(true);
    EXPECT_EQ(SoftKeyboardSource::source, SoftKeyboardSource::SETUP_STUDENT_CHANGE_PASSWORD);
    EXPECT_FALSE(keyboards->isFullKeyboardActive());
    // The form asks for the icon once and leaves the keyboard closed.
    EXPECT_EQ(iconShown, 1);
    // Both fields are masked password fields with their prompts.
    EXPECT_EQ(d->textInputs()->getTextFieldByIndex(0)->text(), DialogBox::PASSWORD_PROMPT);
    EXPECT_EQ(d->textInputs()->getTextFieldByIndex(1)->text(), DialogBox::CONFIRM_PROMPT);
    // No field was tapped first, so the form must make the first one active when it opens.
    typeKeys("ab");
    EXPECT_EQ(d->textInputs()->getTextFieldByIndex(0)->text().find("ab"), std::string::npos) << "masked";
    // The toggle reveals and masks again.
    stage->tick();
    tapItem(*d->asset()->childAs<Clip>("BtnLayoutMC")->childByName("togglePassMC"));
    EXPECT_EQ(d->textInputs()->getTextFieldByIndex(0)->text(), "ab");
    tapItem(*d->asset()->childAs<Clip>("BtnLayoutMC")->childByName("togglePassMC"));
    EXPECT_NE(d->textInputs()->getTextFieldByIndex(0)->text(), "ab");

    // A tap on the icon reaches the shown dialog.
    d->showSoftKeyboard(true);
    // Opening the keyboard also takes the icon away, which the next count confirms.
    EXPECT_TRUE(keyboards->isFullKeyboardActive());
    EXPECT_EQ(iconHidden, 1);
}

TEST_F(PasswordForm, onADeviceTheKeyboardTypesAndEnterSubmitsAMatchingPair)
{
    open(false);
    ASSERT_TRUE(keyboards->isFullKeyboardActive());
    EXPECT_TRUE(keyboards->popupKeyboardFull()->useFauxInput());
    loop.advance(900);
    // The keys are named in capitals but type small letters, so the submitted text is "pin".
    for (const char* k : {"P", "I", "N"})
        tapKey(k);
    tapKey("Tab");
    for (const char* k : {"P", "I", "X"})
        tapKey(k);
    EXPECT_TRUE(d->matchText()->visible());
    EXPECT_FALSE(live(d->btn2));
    // The entries are "pin" and "pix", so Enter is refused. The keyboard has to stay open, since
    // the correction below is typed on it.
    tapKey("Enter");
    EXPECT_EQ(submits, 0);
    loop.advance(1600); // past the Enter lock
    tapKey("Del");
    tapKey("N");
    EXPECT_FALSE(d->matchText()->visible());
    EXPECT_TRUE(live(d->btn2));
    tapKey("Enter");
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(submitted, "pin");
    EXPECT_FALSE(keyboards->isFullKeyboardActive()) << "Enter closes the keyboard before submitting";
    // The total covers both Enter presses: only the accepted one closes the keyboard and brings
    // the icon back.
    EXPECT_EQ(iconShown, 1);
}

TEST_F(PasswordForm, theNicknameButtonFollowsTheFieldAndEnterNeverSubmits)
{
    open(true, true);
    EXPECT_EQ(d->buttonArea()->currentFrame(), 7);
    EXPECT_EQ(SoftKeyboardSource::source, SoftKeyboardSource::SETUP_STUDENT_CHANGE_NICKNAME);
    EXPECT_EQ(d->textInputs()->getTextFieldByIndex(0)->text(), DialogBox::NICKNAME_PROMPT);
    EXPECT_FALSE(live(d->btn2)) << "the prompt is no nickname";
    // The prompt is visible in the field but must not be returned as if it had been typed.
    EXPECT_EQ(d->getNickname(), "");
    typeKeys("Zed");
    EXPECT_TRUE(live(d->btn2));
    EXPECT_EQ(d->getNickname(), "Zed");
    // The button is live at this point, so only the missing reaction to Enter keeps the count at
    // 0.
    input.keyDown(platform::KeyCodes::ENTER, U'\r');
    EXPECT_EQ(submits, 0);
    // Three deletions empty "Zed" again, and the button must follow the field back to disabled.
    for (int i = 0; i < 3; ++i)
        input.keyDown(platform::KeyCodes::BACKSPACE, 0);
    EXPECT_FALSE(live(d->btn2));
}

TEST_F(PasswordForm, theSpreadButtonsStayWhereTheCallerPutThem)
{
    Config::DESKTOP_VERSION = true;
    d = dialog("Type a new password");
    // "Go Back Now" has 11 characters, so the spread layout has already moved the button by 5 *
    // (11 - 4) = 35. Opening the form must neither undo that shift nor add it a second time.
    d->twoBtn(DialogBox::LAYOUT_SPREAD, "Go Back Now", "Submit");
    const double x1 = d->btn1->x();
    auto first = d->btn1;
    d->password();
    EXPECT_EQ(d->btn1, first);
    EXPECT_EQ(d->buttonArea()->childByName("btn1MC"), first);
    EXPECT_DOUBLE_EQ(d->btn1->x(), x1);
}

TEST_F(PasswordForm, exitReleasesTheInputsTheKeyboardAndTheIcon)
{
    open(false);
    ASSERT_TRUE(keyboards->isFullKeyboardActive());
    d->exit();
    EXPECT_FALSE(keyboards->isFullKeyboardActive());
    EXPECT_EQ(iconHidden, 2); // the keyboard opening, then exit
    // Keys still reach the stage after exit, so an input left listening would show up as a
    // non-empty password.
    typeKeys("abc");
    EXPECT_EQ(d->getPassword(), "") << "the inputs no longer listen";
}

#ifdef QV_DOC_SCREENSHOTS
// Writes docs/dialog.png (scripts/doc-screenshots).
TEST_F(PasswordForm, docScreenshot)
{
    const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS");
    // Checked before use, because a path cannot be built from a null pointer.
    ASSERT_NE(out, nullptr) << "QV_WRITE_DOC_SCREENSHOTS names the repository folder";
    stage->setBackgroundColor(0xFFDCE8F2);
    auto backdrop = std::make_shared<platform::Shape>();
    backdrop->drawing().beginFill(0xFFFFFF, 0.4);
    backdrop->drawing().drawRect(0, 0, 960, 550);
    // Added before the dialog so that it lies beneath it.
    screen->addChild(backdrop);
    open(true);
    d->header(DialogBox::OOPS);
    typeKeys("secret");
    input.keyDown(platform::KeyCodes::TAB, U'\t');
    // Differs from the first entry in its last character, so the picture includes the mismatch
    // note.
    typeKeys("secrex");
    // Moves the clock on in twelve steps, 504 in all, with a stage tick after each, so time-based
    // changes have run before the picture is drawn.
    for (int i = 0; i < 12; ++i) {
        loop.advance(42);
        stage->tick();
    }
    // Checked before drawing, so a picture with layout problems fails the test.
    EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "");
    auto pixels = platform::PixelBuffer::create(960, 550, false);
    platform::Renderer renderer;
    renderer.render(*stage, *pixels, {});
    std::string error;
    ASSERT_TRUE(pixels->writePng((std::filesystem::path(out) / "docs" / "dialog.png").string(), &error)) << error;
}
#endif

} // namespace

// A dialog still up when its screen and stage go (the program ending) takes
// its inputs down without touching the parts already freed.
TEST_F(PasswordForm, aDialogStillUpWhenTheStageGoesEndsCleanly)
{
    open(false);
    auto keyboard = keyboards->popupKeyboardFull();
    ASSERT_NE(keyboard, nullptr);
    // Proves that something was listening beforehand; without it, the later dispatches could pass
    // without testing anything.
    ASSERT_TRUE(keyboard->hasEventListener(QVFullKeyboard::EVENT_KEYPRESS));
    // The list and d both own the dialog, so both must let go before the screen and stage can
    // release the last parts. The empty list also leaves TearDown nothing to exit.
    dialogs.clear();
    d.reset();
    screen.reset();
    stage.reset();
    // The keyboard outlives them: its keys reach no freed dialog or input.
    keyboard->dispatch(QVFullKeyboard::EVENT_KEYPRESS);
    keyboard->dispatch(QVFullKeyboard::EVENT_ENTER_KEY);
    EXPECT_EQ(submits, 0);
    EXPECT_EQ(cancels, 0);
}

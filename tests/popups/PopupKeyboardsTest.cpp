/*
 * Exercises the keyboards and hints the popup manager puts on the screen: the full keyboard, its
 * corner icon, the small keypad, the hint animation and hint content taken from loaded movies.
 * Tests ask the manager to show or remove something, then look at the screen's children, the
 * manager's flags and the list of recorded events. The keyboards and the text source are static
 * state, so the fixture clears them before and after each test. The keypad tests replace the
 * manager's view with one that reports a lesson placement, because the keypad goes on the screen
 * only when there is one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PopupsKit.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "components/ui/button/ToggleButtonContainer.h"
#include "constants/ColorData.h"
#include "constants/QVEvents.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"
#include "platform/movie/MovieWriter.h"
#include "platform/text/TextBox.h"
#include "popups/PopupHintAnim.h"
#include "utils/SoftKeyboardSource.h"
#include "testing/LayoutCheck.h"

using namespace qv;
using platform::Container;
using platform::Event;

namespace {

// The view manager while the lesson screen is the active screen.
struct LessonScreenView : NavigatorPopupView {
    using NavigatorPopupView::NavigatorPopupView;
    // An empty placement stands for any other screen being active; a test switches between the two
    // cases by setting or resetting the member.
    std::optional<LessonPlacement> lessonPlacement() const override { return placement; }
    std::optional<LessonPlacement> placement;
};

// Fixture for all tests here. It loads the keyboard and keypad clips and records two of the
// manager's events.
struct PopupKeyboardsTest : popupkit::PopupFixture {
    // Types of the recorded events in order of arrival; a test clears the list when it wants to
    // count from a later point.
    std::vector<std::string> events;

    PopupKeyboardsTest()
    {
        EXPECT_EQ(qv::testing::loadPackageClips("keyboard.json"), "");
        EXPECT_EQ(qv::testing::loadPackageClips("keypad.json"), "");
        QVFullKeyboard::resetInstance();
        QVSmallKeyPad::resetInstance();
        SoftKeyboardSource::clear();
        for (auto name : {QVEvents::EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON,
                          QVEvents::EVENT_VIEW_POPUP_HINT_NOTIFY_REMOVED})
            manager->addEventListener(std::string(name), [this](Event& e) { events.push_back(e.type()); });
    }
    // Takes everything down through the manager first and drops the shared instances after that,
    // while the base fixture's manager still exists.
    ~PopupKeyboardsTest() override
    {
        manager->showFullKeyboard(false);
        manager->showKeyboardIcon(false);
        manager->removeSmallKeyboard();
        QVFullKeyboard::resetInstance();
        QVSmallKeyPad::resetInstance();
        SoftKeyboardSource::clear();
    }
    // Counts how often the item is a direct child of the screen: 0 means it is gone and 1 is the
    // wanted answer. A deeper descendant is not counted.
    int onScreen(const platform::DisplayItem* item) const
    {
        int n = 0;
        for (int i = 0; i < screen->numChildren(); ++i)
            n += screen->childAt(i).get() == item;
        return n;
    }
    // Finds the key by its child name, so "Close" taps the child "keyClose". The keyboard has to
    // be up, and the callers let 30 frames pass first.
    void tapKey(const std::string& id)
    {
        auto keyboard = manager->popupKeyboardFull();
        ASSERT_NE(keyboard, nullptr);
        tapOn(*keyboard->asset()->childAs<Container>("key" + id));
    }
    // True when the item has exactly one filter and its colour matrix equals the one ColorData
    // builds here. A filter of another kind makes the cast null and gives false.
    static bool greyed(const platform::DisplayItem& item)
    {
        auto grey = ColorData(0, 0, 0, -100).getFilterData();
        if (item.filters().size() != 1)
            return false;
        auto* filter = dynamic_cast<const platform::ColorMatrixFilter*>(item.filters()[0].get());
        return filter && filter->matrix() == grey->matrix();
    }
};

TEST_F(PopupKeyboardsTest, aSecondKeyboardTakesTheFirstDownWithItsListeners)
{
    manager->showFullKeyboard(true);
    auto first = manager->popupKeyboardFull();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(onScreen(first->asset().get()), 1);
    int firstKeys = 0;
    // Listens on the first keyboard only. The key tapped later belongs to the second, so the count
    // must stay 0.
    first->addEventListener(QVFullKeyboard::EVENT_KEYPRESS, [&](Event&) { ++firstKeys; });

    manager->showFullKeyboard(true);
    auto second = manager->popupKeyboardFull();
    // The local pointer keeps the first keyboard alive after its replacement, which is why its
    // parent can still be checked.
    ASSERT_NE(second, first);
    EXPECT_EQ(first->asset()->parent(), nullptr) << "the old keyboard is not left on the screen";
    EXPECT_EQ(onScreen(second->asset().get()), 1);
    frames(30);
    tapKey("A");
    EXPECT_EQ(firstKeys, 0);
    EXPECT_EQ(second->getLastKeyCode(), "");
    // Replacing a keyboard leaves the restore flag unset; taking one down with
    // showFullKeyboard(false) sets it.
    EXPECT_FALSE(manager->isKeyboardRestoreRequired());
    manager->showFullKeyboard(false);
    EXPECT_TRUE(manager->isKeyboardRestoreRequired());
    EXPECT_FALSE(manager->isFullKeyboardActive());
}

TEST_F(PopupKeyboardsTest, theCloseKeyTakesTheKeyboardDownAndShowsTheIcon)
{
    manager->showFullKeyboard(true);
    frames(30);
    tapKey("Close");
    EXPECT_FALSE(manager->isFullKeyboardActive());
    EXPECT_FALSE(manager->isKeyboardRestoreRequired()) << "the Close key leaves the flag as it was";
    ASSERT_NE(manager->keyboardIcon(), nullptr);
    EXPECT_EQ(onScreen(manager->keyboardIconContainer().get()), 1);
}

TEST_F(PopupKeyboardsTest, theIconSitsInTheCornerAtHalfScaleAndIsReplacedNotStacked)
{
    manager->showKeyboardIcon(true);
    auto holder = manager->keyboardIconContainer();
    auto icon = manager->keyboardIcon();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->scaleX(), 0.5);
    EXPECT_EQ(holder->scaleY(), 0.5);
    // The holder is drawn at half scale, so half the icon's width is what shows, with a margin of
    // 10 to the screen edge. An icon 100 wide would put the holder at 960 - 50 - 10 = 900.
    EXPECT_DOUBLE_EQ(holder->x(), 960 - icon->width() / 2 - 10);
    EXPECT_DOUBLE_EQ(holder->y(), 550 - icon->height() / 2 - 10);
    frame();
    tapOn(*holder);
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON"}));

    manager->showKeyboardIcon(true);
    EXPECT_EQ(holder->parent(), nullptr);
    EXPECT_NE(manager->keyboardIconContainer(), holder);
    events.clear();
    // The old icon is off the screen and cannot be tapped, so the click is dispatched on it
    // directly. A listener still attached would put an event in the list.
    icon->dispatchEvent(*std::make_unique<Event>(platform::InputEvents::CLICK, true));
    EXPECT_TRUE(events.empty()) << "the old icon no longer speaks for the manager";

    manager->showKeyboardIcon(false);
    EXPECT_EQ(manager->keyboardIcon(), nullptr);
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(PopupKeyboardsTest, greyingTheKeyboardAppearanceDisablesTheIcon)
{
    manager->showFullKeyboard(true);
    manager->showKeyboardIcon(true);
    frames(30);
    manager->enableKeyboardAppearance(false);
    EXPECT_TRUE(greyed(*manager->popupKeyboardFull()->asset()));
    EXPECT_TRUE(greyed(*manager->keyboardIcon()));
    // The icon is still on the screen while greyed, but a tap on it must not reach the manager's
    // listeners.
    tapOn(*manager->keyboardIconContainer());
    EXPECT_TRUE(events.empty());

    manager->enableKeyboardAppearance(true);
    EXPECT_FALSE(greyed(*manager->popupKeyboardFull()->asset()));
    frame();
    tapOn(*manager->keyboardIconContainer());
    EXPECT_EQ(events.size(), 1u);
}

// Adds a lesson view and two text fields on the screen, the state in which the keypad is shown.
struct SmallKeypadTest : PopupKeyboardsTest {
    std::shared_ptr<LessonScreenView> lessonView;
    std::shared_ptr<platform::TextBox> field = std::make_shared<platform::TextBox>();
    std::shared_ptr<platform::TextBox> second = std::make_shared<platform::TextBox>();

    SmallKeypadTest()
    {
        lessonView = std::make_shared<LessonScreenView>(navigator);
        // A default value is enough: what matters is that the optional holds one, which marks the
        // lesson screen as active.
        lessonView->placement = IPopupView::LessonPlacement{};
        manager->setView(lessonView);
        screen->addChild(field);
        screen->addChild(second);
        SoftKeyboardSource::source = std::string(SoftKeyboardSource::LESSON_SCREEN);
        // Answers with the second field whichever field it is asked about.
        manager->setKeypadFieldSource([this](const std::shared_ptr<platform::TextBox>&) {
            return PopupManager::KeypadFields{false, {second}};
        });
    }
};

TEST_F(SmallKeypadTest, theKeypadStandsBesideTheNotepad)
{
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        manager->showSmallKeypadNumeric(field, left);
        auto keypad = manager->popupKeyboardSmall();
        ASSERT_NE(keypad, nullptr);
        EXPECT_TRUE(manager->isSmallKeyboardActive());
        ASSERT_TRUE(manager->keypadRect);
        EXPECT_DOUBLE_EQ(manager->keypadRect->width, 232);
        EXPECT_DOUBLE_EQ(manager->keypadRect->height, 481);
        // The side is chosen by the second argument of the show call: x is -20 on the left and 736
        // on the right.
        EXPECT_DOUBLE_EQ(keypad->asset()->x(), left ? -20 : 736);
        const double scale = keypad->asset()->scaleX();
        // The keypad's height includes its shadow, so that part is taken off before comparing: the
        // pad itself ends at 32 + 481 = 513.
        EXPECT_DOUBLE_EQ(keypad->asset()->y() + keypad->asset()->height() - QVSmallKeyPad::SHADOW_HEIGHT, 32 + 481)
            << "the pad's bottom, less its shadow, rests on the notepad's bottom (scale " << scale << ")";
        EXPECT_FALSE(keypad->asset()->mouseEnabled());
        EXPECT_EQ(keypad->getCurrentTextField(), field);
        // Removes the keypad so that the other side is not laid out over one that is already up.
        manager->removeSmallKeyboard();
    }
}

TEST_F(SmallKeypadTest, alphaOverANumberKeypadKeepsItsFieldsAndSide)
{
    manager->showSmallKeypadNumeric(field, true);
    auto keypad = manager->popupKeyboardSmall();
    ASSERT_NE(keypad, nullptr);
    // Both arguments differ from the first call and both are ignored, since a keypad is already
    // up: it turns to its letter page but keeps its text field and its place on the left.
    manager->showSmallKeypadAlpha(second, false);
    EXPECT_EQ(manager->popupKeyboardSmall(), keypad);
    EXPECT_TRUE(keypad->alphaPageShown());
    EXPECT_EQ(keypad->getCurrentTextField(), field);
    EXPECT_DOUBLE_EQ(keypad->asset()->x(), -20);
}

TEST_F(SmallKeypadTest, removalTakesItDownAndClearsTheFocus)
{
    manager->showSmallKeypadNumeric(field);
    auto keypad = manager->popupKeyboardSmall();
    // Focus is set first, so that finding none afterwards proves the removal cleared it.
    stage->setFocus(field.get());
    manager->removeSmallKeyboard();
    EXPECT_EQ(keypad->asset()->parent(), nullptr);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_FALSE(manager->isSmallKeyboardActive());
    manager->removeSmallKeyboard(); // nothing left: only the flag
    EXPECT_FALSE(manager->isSmallKeyboardActive());
}

TEST_F(SmallKeypadTest, offTheLessonScreenTheKeypadIsMadeButNotShown)
{
    // Without a placement the keypad is still created and counts as active, but its asset gets no
    // parent.
    lessonView->placement.reset();
    manager->showSmallKeypadNumeric(field);
    ASSERT_NE(manager->popupKeyboardSmall(), nullptr);
    EXPECT_EQ(manager->popupKeyboardSmall()->asset()->parent(), nullptr);
    EXPECT_TRUE(manager->isSmallKeyboardActive());
}

TEST_F(SmallKeypadTest, aLeavingScreenTakesDownTheKeypadAndTheHintAnimation)
{
    ASSERT_EQ(qv::testing::loadPackageClips("hintpopups.json"), "");
    manager->showSmallKeypadNumeric(field);
    auto keypad = manager->popupKeyboardSmall();
    auto animation = PopupHintAnim::getInstance();
    ASSERT_NE(animation->asset(), nullptr);
    screen->addChild(animation);
    // The animation is added to the screen and also registered with the manager; the checks below
    // expect both ties to be cut.
    manager->setHintAnimation(animation);
    stage->setFocus(field.get());

    PopupManager::onRemovingView(screen.get());
    EXPECT_FALSE(manager->isSmallKeyboardActive());
    EXPECT_EQ(keypad->asset()->parent(), nullptr);
    EXPECT_EQ(animation->parent(), nullptr);
    EXPECT_EQ(manager->hintAnimation(), nullptr);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_VIEW_POPUP_HINT_NOTIFY_REMOVED"}));
    // The leaving screen detaches the animation but does not replace it, so the next call gives
    // the same object.
    EXPECT_EQ(PopupHintAnim::getInstance(), animation) << "one instance for the run";
}

// Hint content comes only from classes that loaded movies define.
struct HintContentTest : PopupKeyboardsTest {
    // Runs once before the suite. It writes a small movie in memory, parses it back and adds it to
    // the class library, so the class L12_hint2 exists for these tests without a file on disk.
    static void SetUpTestSuite()
    {
        platform::MovieWriter w;
        w.shape("hint_box").fill(0x336699).rect(0, 0, 300, 120);
        w.clip("L12_hint2").place("hint_box", "box");
        w.exportClass("L12_hint2", "L12_hint2");
        auto parsed = platform::MovieParser::parse(w.toBytes(), "lesson12.json");
        ASSERT_TRUE(parsed);
        std::string error;
        auto library = platform::MovieLibrary::build(parsed.document, {}, "lesson12.json", &error);
        ASSERT_NE(library, nullptr) << error;
        token = platform::ClassLibrary::instance().add(library);
    }
    // Takes the movie out again by its token, so that later suites do not find the class.
    static void TearDownTestSuite() { platform::ClassLibrary::instance().remove(token); }
    // The hint builder is reached through a static call and outlives the test, so the one a test
    // put in is taken out here.
    ~HintContentTest() override { PopupManager::hintContent().fill(nullptr); }
    static inline platform::ClassLibrary::Token token = 0;
};

TEST_F(HintContentTest, onlyPlainNamesOfLoadedClassesGiveContent)
{
    struct Case {
        const char* prefix;
        const char* label;
        bool found;
    };
    // The class name is the prefix, "hint" and the label: "L12_" and "2" give L12_hint2, which the
    // movie defines, while label "3" gives a name with no class. The rows with a path in the
    // prefix or label must give nothing.
    const Case cases[] = {
        {"L12_", "2", true},
        {"L12_", "3", false},
        {"../L12_", "2", false},
        {"L12_", "2/x", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + "hint" + c.label);
        EXPECT_EQ(PopupManager::grabHintContent(c.prefix, 12, c.label) != nullptr, c.found);
    }
    // A builder that notes its arguments and hands the clip back unchanged, so the result stays
    // non-null.
    struct Noting : IHintContentBuilder {
        std::string seen;
        std::shared_ptr<platform::DisplayItem> build(const std::string& name, int index,
                                                     std::shared_ptr<platform::DisplayItem> clip, double scale) override
        {
            // The cast drops the decimals; without it a scale of 2 would read 2.000000.
            seen = name + " " + std::to_string(index) + " " + std::to_string(int(scale));
            return clip;
        }
    };
    auto noting = std::make_shared<Noting>();
    const std::string& seen = noting->seen;
    PopupManager::hintContent().fill(noting);
    EXPECT_NE(PopupManager::grabHintContent("L12_", 12, "2"), nullptr);
    // The parts are class name, index and scale. The last 2 is the scale the builder received, not
    // the label "2".
    EXPECT_EQ(seen, "L12_hint2 12 2");
}

#ifdef QV_DOC_SCREENSHOTS
// Writes docs/keyboard.png (scripts/doc-screenshots).
TEST_F(PopupKeyboardsTest, docScreenshot)
{
    const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS");
    ASSERT_NE(out, nullptr) << "QV_WRITE_DOC_SCREENSHOTS names the repository folder";
    stage->setBackgroundColor(0xFFDCE8F2);
    manager->showFullKeyboard(true);
    // The pause comes before the layout check and the render, so both see the keyboard after it
    // has slid up.
    frames(30);
    EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "");
    auto pixels = platform::PixelBuffer::create(960, 550, false);
    platform::Renderer renderer;
    renderer.render(*stage, *pixels, {});
    std::string error;
    ASSERT_TRUE(pixels->writePng((std::filesystem::path(out) / "docs" / "keyboard.png").string(), &error)) << error;
}
#endif

} // namespace

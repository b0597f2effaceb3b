/*
 * Tests the small two-page keypad through simulated taps on a staged screen. The screen is the
 * keypad's parent and records the text-change and close events that reach it, while typed text is
 * read from registered fields or, in faux mode, from the last key code. Each keypad test calls
 * make() itself, after any change to the course id. The last two tests need no keypad object: one
 * checks label shrinking on a hand-built button, the other the design's named parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyboardKit.h"
#include "components/softKeyboard/KeyboardButton.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "constants/Config.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

using qv::KeyboardButton;
using qv::QVSmallKeyPad;
using qv::platform::Clip;
using qv::platform::Container;
using qv::platform::Event;
using qv::platform::TextBox;

namespace {

constexpr const char* TEXT_CHANGE = "EVENT_VIEW_SOFT_KEYBOARD_TEXT_CHANGE";
constexpr const char* CLOSE = "EVENT_VIEW_SOFT_KEYBOARD_CLOSE_BUTTON";

struct SmallKeyPad : qv::keyboardkit::KeyboardFixture {
    std::shared_ptr<Container> screen = std::make_shared<Container>();
    std::shared_ptr<QVSmallKeyPad> pad;
    std::vector<std::string> events; // heard on the screen under the keypad
    // Holds the static course id from before the test, so that TearDown can put it back for the
    // tests that follow.
    std::string courseId = qv::Config::COURSE_ID;

    void SetUp() override
    {
        stage->addChild(screen);
        for (const char* name : {TEXT_CHANGE, CLOSE})
            screen->addEventListener(name, [this, name](Event&) { events.push_back(name); });
    }
    void TearDown() override
    {
        // Null when a test never called make(), as in longLabelsShrinkToFitTheirField.
        if (pad)
            pad->dispose();
        qv::Config::COURSE_ID = courseId;
    }
    // Kept apart from SetUp so that a test can set the course id before the keypad exists.
    void make()
    {
        pad = QVSmallKeyPad::getInstance(true);
        screen->addChild(pad->asset());
        stage->tick();
    }
    const Container& key(const std::string& id) { return *pad->asset()->childAs<Container>("key" + id); }
    void tap(const std::string& id) { tapItem(key(id)); }
    // Buttons are looked up by the bare id, while the clips in key() carry a "key" prefix.
    std::string label(const std::string& id) { return pad->keyButton(id)->label(); }
    bool shown(const std::string& id) { return key(id).visible(); }
};

} // namespace

TEST_F(SmallKeyPad, startsOnTheNumberPageAndSwitchesPages)
{
    make();
    EXPECT_TRUE(pad->asset()->childByName("numbg")->visible());
    EXPECT_FALSE(pad->asset()->childByName("alphabg")->visible());
    // Both pages' keys exist from the start, and switching pages only changes which are visible.
    for (const auto& id : QVSmallKeyPad::numberKeys)
        EXPECT_TRUE(shown(id)) << id;
    for (const auto& id : QVSmallKeyPad::alphaKeys)
        EXPECT_FALSE(shown(id)) << id;
    EXPECT_EQ(label("Alpha"), "Alphabet");
    EXPECT_EQ(label("Comma"), ",");
    // The number page's delete key shows an icon.
    EXPECT_TRUE(pad->keyButton("DelNum")->icon()->visible());

    tap("Alpha");
    EXPECT_TRUE(pad->alphaPageShown());
    EXPECT_TRUE(pad->asset()->childByName("alphabg")->visible());
    EXPECT_FALSE(shown("7"));
    EXPECT_TRUE(shown("Q"));
    EXPECT_EQ(label("Q"), "Q") << "a new keypad types capitals";
    EXPECT_FALSE(shown("Shift")) << "this course types capitals only";
    tap("Number");
    EXPECT_TRUE(shown("7"));
    EXPECT_FALSE(shown("Q"));
}

TEST_F(SmallKeyPad, shiftRelabelsAndTypesSmallLetters)
{
    // With this course id the alphabet page offers Shift, which
    // startsOnTheNumberPageAndSwitchesPages finds hidden under the default one. It has to be set
    // before make().
    qv::Config::COURSE_ID = "Z9";
    make();
    pad->setUseFauxInput(true);
    pad->start();
    pad->switchAlpha();
    EXPECT_TRUE(shown("Shift"));
    // A new keypad begins with shift on, so the first tap turns it off and the letters become
    // small; the second brings the capitals back.
    tap("Shift");
    EXPECT_FALSE(pad->shift());
    EXPECT_EQ(label("G"), "g");
    tap("G");
    EXPECT_EQ(pad->getLastKeyCode(), "g");
    tap("Shift");
    EXPECT_EQ(label("G"), "G");
    tap("G");
    EXPECT_EQ(pad->getLastKeyCode(), "G");
}

TEST_F(SmallKeyPad, fauxModeOnlyReportsKeys)
{
    make();
    pad->setUseFauxInput(true);
    pad->start();
    struct Step {
        const char* key;
        const char* last;
        bool deleteKey;
    };
    // Delete leaves the last key code alone, so "7" is still reported after DelNum. Listeners have
    // to ask isDeleteKey() to tell a deletion from a repeated 7.
    const Step steps[] = {{"7", "7", false}, {"DelNum", "7", true}, {"Period", ".", false},
                          {"Minus", "-", false}, {"Plus", "+", false}, {"Comma", ",", false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        events.clear();
        tap(s.key);
        // Exactly one event per tap, deletions included.
        EXPECT_EQ(events, std::vector<std::string>{TEXT_CHANGE});
        EXPECT_EQ(pad->getLastKeyCode(), s.last);
        EXPECT_EQ(pad->isDeleteKey(), s.deleteKey);
        EXPECT_FALSE(pad->isTabKey());
    }
    EXPECT_EQ(pad->getCurrentTextField()->text(), "") << "faux mode types into nothing";
}

TEST_F(SmallKeyPad, textFieldModeAppendsWithinTheInputLengths)
{
    make();
    auto first = std::make_shared<TextBox>();
    auto second = std::make_shared<TextBox>();
    first->moveTo(600, 100);
    second->moveTo(600, 250);
    screen->addChild(first);
    screen->addChild(second);
    // Lengths match the fields in the order they are registered: two characters for the first, and
    // 0 for no limit on the second.
    pad->setInputLengths(std::vector<int>{2, 0});
    pad->registerTextField(first);
    pad->registerTextField(second);
    pad->start();
    EXPECT_EQ(pad->getCurrentTextField(), first);
    // Fields handed to the keypad can't be selected once it has started.
    EXPECT_FALSE(first->selectable());

    tap("1");
    tap("2");
    // Forgets whatever the two accepted digits sent, so the check below concerns the refused "3"
    // alone.
    events.clear();
    tap("3");
    EXPECT_EQ(first->text(), "12");
    EXPECT_TRUE(events.empty()) << "a refused character sends nothing";

    // Focus moves the keys to the other field, which has no length given.
    input.setFocus(second.get());
    EXPECT_EQ(pad->getCurrentTextField(), second);
    for (int i = 0; i < 5; ++i)
        tap("9");
    EXPECT_EQ(second->text(), "99999");
    // Puts the caret before the first character, where a delete that followed the caret would find
    // nothing to remove.
    second->setSelection(0, 0);
    events.clear();
    tap("DelNum");
    EXPECT_EQ(second->text(), "9999") << "delete removes the last character wherever the caret is";
    // Deleting in a real field is silent, unlike in faux mode, where it sends a text change.
    EXPECT_TRUE(events.empty());
}

TEST_F(SmallKeyPad, aFieldsOwnMaximumAlsoRefuses)
{
    make();
    auto field = std::make_shared<TextBox>();
    // No input lengths are set in this test, so the refusal of "5" comes from the field's own
    // limit.
    field->setMaxChars(1);
    field->moveTo(600, 100);
    screen->addChild(field);
    pad->registerTextField(field);
    pad->start();
    tap("4");
    tap("5");
    EXPECT_EQ(field->text(), "4");
}

TEST_F(SmallKeyPad, closeKeysOnlyAnnounce)
{
    make();
    pad->start();
    // Each page has its own close key, and both send the same event. The keypad stays on its
    // parent, so removing it is left to whoever listens.
    tap("CloseNum");
    pad->switchAlpha();
    tap("Close");
    EXPECT_EQ(events, (std::vector<std::string>{CLOSE, CLOSE}));
    EXPECT_EQ(pad->asset()->parent(), screen.get());
}

TEST_F(SmallKeyPad, pressedKeysNudgeTheirLabelAndComeBack)
{
    make();
    pad->start();
    const auto& field = *pad->keyButton("5")->labelField();
    const double x = field.x(), y = field.y();
    const auto p = centreOf(key("5"));
    // Press and release are sent separately because the nudge, one unit left and one down, exists
    // only between them.
    input.pointerDown(p);
    EXPECT_DOUBLE_EQ(field.x(), x - 1);
    EXPECT_DOUBLE_EQ(field.y(), y + 1);
    input.pointerUp(p);
    EXPECT_DOUBLE_EQ(field.x(), x);
    EXPECT_DOUBLE_EQ(field.y(), y);
    input.pointerDown(p);
    // A release off the key must restore the label too, or it would stay shifted and drift further
    // with later presses.
    input.pointerUp({1, 1});
    EXPECT_DOUBLE_EQ(field.x(), x) << "released outside";
    EXPECT_DOUBLE_EQ(field.y(), y);
}

TEST_F(SmallKeyPad, longLabelsShrinkToFitTheirField)
{
    auto clip = std::make_shared<Container>();
    auto field = std::make_shared<TextBox>();
    field->setName("field");
    field->setSize(40, 30);
    auto format = field->defaultTextFormat();
    format.size = 20;
    field->setDefaultTextFormat(format);
    clip->addChild(field);
    // The button is built on a bare clip holding just a text child named "field", which is enough
    // for fitting labels.
    auto button = std::make_shared<KeyboardButton>(std::string("Alpha"), clip);
    button->setLabel("Alphabet");
    // An unset size falls back to 20 and fails the check, so the button must really have stored a
    // smaller one.
    EXPECT_LT(field->textFormat().size.value_or(20), 20);
    // The text has to fit in 36, which is 4 less than the field's width of 40.
    EXPECT_LE(field->textWidth(), 36);
    const double shrunk = field->textFormat().size.value_or(0);
    button->setLabel("7");
    // The reduced size has become the field's default, so a label as short as "7" doesn't grow
    // back to 20.
    EXPECT_EQ(field->defaultTextFormat().size.value_or(0), shrunk) << "a lowered size stays";
    button->dispose();
}

TEST(KeyboardClips, smallKeypadDesignHasBothPages)
{
    ASSERT_EQ(qv::testing::loadPackageClips("keypad.json"), "");
    auto pad = qv::platform::ClassLibrary::instance().createAs<Clip>(QVSmallKeyPad::ASSET_CLASS);
    ASSERT_NE(pad, nullptr);
    for (const char* child : {"back", "numbg", "alphabg"})
        EXPECT_NE(pad->childByName(child), nullptr) << child;
    for (const auto* ids : {&QVSmallKeyPad::numberKeys, &QVSmallKeyPad::alphaKeys})
        for (const auto& id : *ids) {
            SCOPED_TRACE(id);
            auto key = pad->childAs<Container>("key" + id);
            ASSERT_NE(key, nullptr);
            EXPECT_NE(key->childByName("upState"), nullptr);
            EXPECT_NE(key->childByName("downState"), nullptr);
            const bool iconKey = id == "Del" || id == "DelNum" || id == "Shift";
            // Checked both ways: these three keys must have an icon and the others must not. Icon
            // keys still need a text field, as the next check shows.
            EXPECT_EQ(key->childByName("icon") != nullptr, iconKey);
            EXPECT_NE(key->childAs<TextBox>("field"), nullptr);
        }
    // The shadow is part of the clip's height and is taken off first; the rest must measure
    // between 480 and 482.
    EXPECT_NEAR(pad->height() - QVSmallKeyPad::SHADOW_HEIGHT, 481, 1);
}

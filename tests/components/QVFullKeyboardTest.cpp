/*
 * Tests the full on-screen keyboard from the parsing of its key strings up to simulated taps. The
 * fixture puts one keyboard on a stage in faux-input mode and records what its events announce;
 * tests then tap or hold keys by id and compare the recorded characters, labels and state. Time
 * moves only as the fixture's loop is advanced, which lets the delete repeat and the Enter lock be
 * checked to the millisecond. Two tests use other keyboards: one types into registered text
 * fields, the other goes through the shared instance and the device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyboardKit.h"
#include "components/softKeyboard/KeyMapEntry.h"
#include "components/softKeyboard/KeyboardButton.h"
#include "components/softKeyboard/KeyboardDevice.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

using qv::KeyMapEntry;
using qv::QVFullKeyboard;
using qv::platform::Clip;
using qv::platform::Container;
using qv::platform::Event;
using qv::platform::TextBox;

namespace {

// Runs a keyboard in faux-input mode with no registered fields, so typed keys show up as events
// rather than text. The stage, input and loop come from the base fixture.
struct FullKeyboard : qv::keyboardkit::KeyboardFixture {
    std::shared_ptr<QVFullKeyboard> keyboard;
    // What each EVENT_KEYPRESS announced: the character, or "<del>" / "<tab>".
    std::vector<std::string> keys;
    int enters = 0;
    int closes = 0;
    // Copied inside the key listener, because the keyboard has already dropped shift by the time a
    // tap returns.
    bool shiftDuringLastKey = false;

    void SetUp() override
    {
        keyboard = std::make_shared<QVFullKeyboard>();
        stage->addChild(keyboard->asset());
        stage->tick();
        keyboard->addEventListener(QVFullKeyboard::EVENT_KEYPRESS, [this](Event&) {
            shiftDuringLastKey = keyboard->shift();
            // Delete and Tab are tested first, and only other keys are read through their key
            // code.
            keys.push_back(keyboard->isDeleteKey() ? "<del>"
                           : keyboard->isTabKey()  ? "<tab>"
                                                   : keyboard->getLastKeyCode());
        });
        keyboard->addEventListener(QVFullKeyboard::EVENT_ENTER_KEY, [this](Event&) { ++enters; });
        keyboard->addEventListener(QVFullKeyboard::EVENT_CLOSE_KEY, [this](Event&) { ++closes; });
        keyboard->setUseFauxInput(true);
        keyboard->start();
    }
    // A test may already have disposed the keyboard, as disposingEndsAHeldDelete does, so a second
    // dispose has to be harmless.
    void TearDown() override { keyboard->dispose(); }

    // The id is given without its "key" prefix and must name an existing child, since the result
    // is dereferenced unchecked.
    const Container& key(const std::string& id) { return *keyboard->asset()->childAs<Container>("key" + id); }
    void tap(const std::string& id) { tapItem(key(id)); }
    std::string label(const std::string& id) { return keyboard->keyButton("key" + id)->label(); }
};

} // namespace

TEST(KeyMapEntry, parsesIdAndLabels)
{
    struct Case {
        const char* text;
        const char* id;
        const char* up;
        const char* down;
        bool hasLabel;
    };
    // The words are id, label without shift and label with shift. "Caps Caps_Lock" has no third
    // word, so the second label copies the first, while the trailing blanks of "Space Space_Bar  "
    // give an empty second label. An id alone means no label at all.
    const Case cases[] = {{"A a A", "A", "a", "A", true},
                          {"Space Space_Bar  ", "Space", "Space Bar", "", true},
                          {"Caps Caps_Lock", "Caps", "Caps Lock", "Caps Lock", true},
                          {"Tab Tab", "Tab", "Tab", "Tab", true},
                          {"Minus - _", "Minus", "-", "_", true},
                          {"Close", "Close", "", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KeyMapEntry entry(c.text);
        EXPECT_EQ(entry.id, c.id);
        EXPECT_EQ(entry.instanceNm, std::string("key") + c.id);
        EXPECT_EQ(entry.labelUp, c.up);
        EXPECT_EQ(entry.labelDown, c.down);
        EXPECT_EQ(entry.hasLabel, c.hasLabel);
        // A freshly parsed entry has no position; the entries in a keyboard's map carry their
        // place in it.
        EXPECT_EQ(entry.index, -1);
    }
}

TEST(KeyMapEntry, onlyTheFirstUnderscoreOfTheUpLabelIsABlank)
{
    // "a_b_c" becomes "a b_c", and the shifted label is left as written. The Minus key depends on
    // that, because its shifted label is a bare underscore.
    KeyMapEntry entry("X a_b_c d_e");
    EXPECT_EQ(entry.labelUp, "a b_c");
    EXPECT_EQ(entry.labelDown, "d_e");
}

TEST_F(FullKeyboard, keyMapHasTheDesignedIdsLabelsAndIndexes)
{
    // Without shift, with shift: every key of the letters, digits and marks.
    struct Row {
        const char* id;
        const char* up;
        const char* down;
    };
    const Row marks[] = {{"1", "1", "!"},  {"2", "2", "`"},      {"3", "3", "#"},      {"4", "4", "$"},
                         {"5", "5", "%"},  {"6", "6", "^"},      {"7", "7", "&"},      {"8", "8", "*"},
                         {"9", "9", "("},  {"0", "0", ")"},      {"Accent", "@", "~"}, {"Minus", "-", "_"},
                         {"Equals", "=", "+"}, {"LBracket", "[", "{"}, {"RBracket", "]", "}"},
                         {"BSlash", "\\", "|"}, {"SColon", ";", ":"}, {"Apost", "'", "\""},
                         {"Comma", ",", "<"}, {"Period", ".", ">"}, {"FSlash", "/", "?"}};
    const auto& map = keyboard->keyMap();
    // 26 letters, 21 digits and marks, and 8 special keys make 55. The loops below rely on that
    // order: letters at 0 to 25, marks at 26 to 46, specials at 47 to 54.
    ASSERT_EQ(map.size(), 55u);
    for (int i = 0; i < 26; ++i) {
        const std::string capital(1, static_cast<char>('A' + i));
        EXPECT_EQ(map[i]->id, capital);
        EXPECT_EQ(map[i]->labelUp, std::string(1, static_cast<char>('a' + i)));
        EXPECT_EQ(map[i]->labelDown, capital);
    }
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(marks[i].id);
        EXPECT_EQ(map[26 + i]->id, marks[i].id);
        EXPECT_EQ(map[26 + i]->labelUp, marks[i].up);
        EXPECT_EQ(map[26 + i]->labelDown, marks[i].down);
    }
    const char* specials[] = {"Space", "Del", "Tab", "Caps", "Enter", "ShiftL", "ShiftR", "Close"};
    const char* specialLabels[] = {"Space Bar", "Delete", "Tab", "Caps Lock", "Enter", "Shift", "Shift", "Close"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(map[47 + i]->id, specials[i]);
        // Read from the button on screen rather than from the map entry, so this also covers the
        // step from mapping to visible label.
        EXPECT_EQ(label(specials[i]), specialLabels[i]);
    }
    for (size_t i = 0; i < map.size(); ++i)
        EXPECT_EQ(map[i]->index, static_cast<int>(i));
    EXPECT_EQ(label("A"), "a");
    EXPECT_EQ(label("1"), "1");
}

TEST_F(FullKeyboard, keysSendTheirCharacterInTheStateOfShiftAndCaps)
{
    struct Case {
        std::vector<std::string> taps;
        std::vector<std::string> sent;
    };
    // Taps on Shift and Caps send nothing themselves, so the sent list can be shorter than the
    // taps. In {"Caps", "ShiftL", "1", "Caps"} only the digit is announced, as "!", because shift
    // still acts on digits while caps is on.
    const Case cases[] = {
        {{"A"}, {"a"}},
        {{"ShiftL", "A", "A"}, {"A", "a"}},       // shift lasts one character
        {{"ShiftR", "2"}, {"`"}},                 // a backtick, not an at sign
        {{"Accent"}, {"@"}},
        {{"ShiftL", "Accent"}, {"~"}},
        {{"Caps", "A", "1", "Caps"}, {"A", "1"}}, // caps does not shift digits
        {{"Caps", "ShiftL", "1", "Caps"}, {"!"}},
        {{"Space", "Apost", "ShiftL", "Apost"}, {" ", "'", "\""}},
        {{"Del", "Tab", "Z"}, {"<del>", "<tab>", "z"}},
        {{"ShiftL", "ShiftL", "B"}, {"b"}},       // shift toggles
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taps.front() + "... (" + std::to_string(c.taps.size()) + " taps)");
        // One keyboard serves all the cases, so the record is emptied each time.
        keys.clear();
        for (const auto& id : c.taps)
            tap(id);
        EXPECT_EQ(keys, c.sent);
        // Each case must leave shift and caps off, or the next one would start in the wrong state.
        // That is why the Caps cases end with a second Caps tap.
        EXPECT_FALSE(keyboard->shift());
        EXPECT_FALSE(keyboard->caps());
    }
}

TEST_F(FullKeyboard, listenersStillSeeShiftDuringTheShiftedKey)
{
    // Shift is released only after the key event has gone out: the listener still reads true, yet
    // the state is false once the tap is over.
    tap("ShiftL");
    tap("Q");
    EXPECT_TRUE(shiftDuringLastKey);
    EXPECT_FALSE(keyboard->shift());
    EXPECT_EQ(keys, std::vector<std::string>{"Q"});
}

TEST_F(FullKeyboard, labelsFollowShiftAndCaps)
{
    tap("ShiftL");
    EXPECT_EQ(label("A"), "A");
    EXPECT_EQ(label("1"), "!");
    // Typing a character uses up the shift, so letters and digits both return to their plain
    // labels.
    tap("A");
    EXPECT_EQ(label("A"), "a");
    EXPECT_EQ(label("1"), "1");

    tap("Caps");
    EXPECT_EQ(label("A"), "A");
    EXPECT_EQ(label("1"), "1");
    auto caps = keyboard->asset()->childAs<Container>("keyCaps");
    // The Caps key shows its state by swapping two child clips, with exactly one of them visible.
    EXPECT_TRUE(caps->childByName("downState")->visible());
    EXPECT_FALSE(caps->childByName("upState")->visible());
    // Caps on, shift on, shift off: the letters stay capitals.
    tap("ShiftL");
    // No character is typed between the two taps, so shift ends by toggling here and not by being
    // used up.
    tap("ShiftL");
    EXPECT_EQ(label("A"), "A");
    EXPECT_EQ(label("2"), "2");
    tap("Caps");
    EXPECT_EQ(label("A"), "a");
    EXPECT_TRUE(caps->childByName("upState")->visible());
}

TEST_F(FullKeyboard, capsFollowsTheDeviceCapsLock)
{
    input.setCapsLock(true);
    // Starting again makes the keyboard read the device's caps lock, which was changed after SetUp
    // had started it.
    keyboard->start();
    EXPECT_TRUE(keyboard->caps());
    EXPECT_EQ(label("M"), "M");
    // While the device's caps lock is on, the Caps key changes nothing.
    tap("Caps");
    EXPECT_TRUE(keyboard->caps());
    tap("M");
    EXPECT_EQ(keys, std::vector<std::string>{"M"});

    input.setCapsLock(false);
    // Activation reads the device again, and this time it clears caps.
    keyboard->activate();
    EXPECT_FALSE(keyboard->caps());
    // Sets caps directly, even though the device's lock is off at this point.
    keyboard->capsLockKey(true);
    EXPECT_TRUE(keyboard->caps());
}

TEST_F(FullKeyboard, heldDeleteRepeatsEvery200ms)
{
    struct Case {
        int64_t heldMs;
        size_t deletes;
    };
    // A repeat at each 200 ms while held, and the tap at the release.
    for (const Case& c : {Case{100, 1}, Case{199, 1}, Case{200, 2}, Case{650, 4}, Case{1000, 6}}) {
        SCOPED_TRACE(c.heldMs);
        keys.clear();
        hold(key("Del"), c.heldMs);
        EXPECT_EQ(keys, std::vector<std::string>(c.deletes, "<del>"));
        loop.advance(1000);
        EXPECT_EQ(keys.size(), c.deletes) << "the repeat stops at the release";
    }
}

TEST_F(FullKeyboard, deleteReleasedOutsideStopsRepeating)
{
    const auto p = centreOf(key("Del"));
    input.pointerDown(p);
    // Repeats fall at 200 and 400 ms. The release away from the key adds no tap, so the total
    // stays at 2.
    loop.advance(450);
    input.pointerUp({5, 545});
    loop.advance(1000);
    EXPECT_EQ(keys, (std::vector<std::string>{"<del>", "<del>"}));
}

TEST_F(FullKeyboard, disposingEndsAHeldDelete)
{
    input.pointerDown(centreOf(key("Del")));
    // One repeat has happened, at 200 ms, and the pointer is still down. Only dispose can end the
    // repeating here, so the count must stay at 1.
    loop.advance(250);
    keyboard->dispose();
    loop.advance(1000);
    EXPECT_EQ(keys.size(), 1u);
}

TEST_F(FullKeyboard, enterLocksEveryKeyFor1500ms)
{
    tap("Enter");
    loop.advance(700);
    // This Enter falls inside the lock and must neither be announced nor restart the 1500 ms. If
    // it did restart them, the keys would still be dead at the end of the test.
    tap("Enter");
    tap("A");
    tap("Close");
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(closes, 0);
    // 700 + 799 = 1499 ms since the first Enter, the last millisecond of the lock; one more opens
    // it.
    loop.advance(799);
    tap("B");
    EXPECT_TRUE(keys.empty());
    loop.advance(1);
    tap("B");
    tap("Enter");
    EXPECT_EQ(keys, std::vector<std::string>{"b"});
    EXPECT_EQ(enters, 2);
}

TEST_F(FullKeyboard, registeredFieldsTakeTheKeysThemselves)
{
    // A second keyboard is needed because the fixture's own was started in faux-input mode.
    auto board = std::make_shared<QVFullKeyboard>();
    stage->addChild(board->asset());
    stage->tick();
    auto first = std::make_shared<TextBox>();
    auto second = std::make_shared<TextBox>();
    first->moveTo(100, 400);
    second->moveTo(300, 400);
    stage->addChild(first);
    stage->addChild(second);
    board->registerTextField(first);
    board->registerTextField(second);
    // The first registered field receives the opening keys without being focused by the test.
    board->start(0);
    int events = 0;
    board->addEventListener(QVFullKeyboard::EVENT_KEYPRESS, [&](Event&) { ++events; });
    auto tapOn = [&](const char* id) { tapItem(*board->asset()->childByName(std::string("key") + id)); };
    tapOn("H");
    tapOn("I");
    tapOn("Tab");
    tapOn("X");
    // With two fields, Tab from the last goes back to the first, so the delete that follows turns
    // "hi" into "h" and leaves "x" alone.
    tapOn("Tab");
    tapOn("Del");
    EXPECT_EQ(first->text(), "h");
    EXPECT_EQ(second->text(), "x");
    EXPECT_EQ(events, 4) << "three characters and the delete; Tab sends nothing here";
    // TearDown disposes only the fixture's keyboard, so this one is disposed here.
    board->dispose();
}

TEST(KeyboardClips, fullKeyboardDesignHasEveryKeyTheCodeUses)
{
    ASSERT_EQ(qv::testing::loadPackageClips("keyboard.json"), "");
    auto& classes = qv::platform::ClassLibrary::instance();
    auto board = classes.createAs<Clip>(QVFullKeyboard::ASSET_CLASS);
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->childByName("numbg"), nullptr);
    // Walks the same strings that the keyboard's key map is checked against, so a mapping added
    // without a matching clip in the design fails here.
    for (auto text : QVFullKeyboard::keyMappings) {
        KeyMapEntry entry(text);
        SCOPED_TRACE(entry.instanceNm);
        auto key = board->childAs<Container>(entry.instanceNm);
        ASSERT_NE(key, nullptr);
        EXPECT_NE(key->childAs<TextBox>("field"), nullptr);
        EXPECT_NE(key->childByName("upState"), nullptr);
        EXPECT_NE(key->childByName("downState"), nullptr);
    }
    EXPECT_LE(board->width(), 960);
    auto icon = classes.createAs<Clip>("KeyboardButtonAsset");
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->childByName("upState"), nullptr);
    EXPECT_NE(icon->childByName("downState"), nullptr);
    auto caret = classes.createAs<Clip>("fauxCursor");
    ASSERT_NE(caret, nullptr);
    EXPECT_GT(caret->totalFrames(), 1) << "the caret blinks by its timeline";
}

// The model's device: coming back to the program, the application's keyboard
// takes the Caps Lock pressed while it was away; with no keyboard yet there
// is nothing to change and none is made.
TEST_F(FullKeyboard, theDeviceHandsActivationToTheApplicationsKeyboard)
{
    // Drops any shared keyboard left from earlier, so that the null check below starts from a
    // known state.
    QVFullKeyboard::resetInstance();
    qv::KeyboardDevice device;
    device.keyboardActivate();
    // instance() only looks up the shared keyboard, whereas getInstance() creates it, so the check
    // has to come before that call.
    EXPECT_EQ(QVFullKeyboard::instance(), nullptr);

    auto shown = QVFullKeyboard::getInstance();
    stage->addChild(shown->asset());
    stage->tick();
    input.setCapsLock(true);
    // Changing the lock alone is not what the test relies on; the device's activation call passes
    // it on to the shared keyboard.
    device.keyboardActivate();
    EXPECT_TRUE(shown->caps());
    EXPECT_EQ(shown->keyButton("keyM")->label(), "M");
    input.setCapsLock(false);
    device.keyboardActivate();
    EXPECT_FALSE(shown->caps());
    EXPECT_EQ(shown->keyButton("keyM")->label(), "m");
    shown->dispose();
    // Leaves no disposed keyboard behind as the shared instance for later tests.
    QVFullKeyboard::resetInstance();
}

/*
 * Drives a FauxTextInputs object over simulated text fields and checks what each field stores,
 * what it shows and where the caret stands. The fixture puts box clips on the stage, hands them
 * over and counts the three events that come back. Characters arrive in two ways: straight through
 * processKeyChar, or as simulated key and pointer input from the base fixture. The order of calls
 * matters: addInput for each box, then init, then manualSelect, then typing. QVFullKeyboard is a
 * shared instance whose shift and caps state changes typed letters, so it is reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyboardKit.h"
#include "components/FauxTextInputProperties.h"
#include "components/FauxTextInputs.h"
#include "components/softKeyboard/QVFullKeyboard.h"
#include "platform/display/Timeline.h"
#include "platform/input/Clipboard.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"

using qv::FauxTextInputs;
using qv::QVFullKeyboard;
using qv::platform::Clip;
using qv::platform::Event;
using qv::platform::KeyCodes;
using qv::platform::TextAlign;
using qv::platform::TextBox;

namespace {

// The listeners added in SetUp capture this and raise the counters. boxes holds a share of each
// clip, so the clips outlive inputs, which the last test depends on.
struct FauxInputs : qv::keyboardkit::KeyboardFixture {
    std::shared_ptr<FauxTextInputs> inputs;
    std::vector<std::shared_ptr<Clip>> boxes;
    // SetUp does not zero these. A test that calls SetUp again, or that types before its check,
    // has to clear the counter it compares.
    int keyPresses = 0;
    int enterPresses = 0;
    int switches = 0;

    void SetUp() override
    {
        QVFullKeyboard::resetInstance();
        inputs = std::make_shared<FauxTextInputs>(stage);
        inputs->addEventListener(FauxTextInputs::EVENT_KEY_PRESS, [this](Event&) { ++keyPresses; });
        inputs->addEventListener(FauxTextInputs::EVENT_ENTER_PRESS, [this](Event&) { ++enterPresses; });
        inputs->addEventListener(FauxTextInputs::EVENT_SWITCH_TEXTFIELD, [this](Event&) { ++switches; });
    }
    void TearDown() override
    {
        // Null after a test that has dropped its inputs itself. A test may also have called exit()
        // already and kept the object, so exit() has to bear a second call here.
        if (inputs)
            inputs->exit();
        QVFullKeyboard::resetInstance();
    }

    // A box clip of two frames with a 200 by 30 text field, on the stage.
    std::shared_ptr<Clip> box(double width = 200, TextAlign align = TextAlign::Left)
    {
        // Two frames because the frame marks the state of a box: the tests expect frame 2 on the
        // active field and frame 1 on the others.
        auto clip = std::make_shared<Clip>(std::make_shared<qv::platform::Timeline>(2));
        clip->setName("input" + std::to_string(boxes.size() + 1));
        auto text = std::make_shared<TextBox>();
        text->setName("textBox");
        text->setSize(width, 30);
        auto format = text->defaultTextFormat();
        format.size = 18;
        format.align = align;
        // Grey, so that the change to colour 0 can be seen once typed text replaces a prompt.
        format.color = 0x888888;
        text->setDefaultTextFormat(format);
        // The 10 returns in the expected caret positions, which are measured in the clip's
        // coordinates and not in the field's.
        text->moveTo(10, 5);
        clip->addChild(text);
        // Boxes stand 70 apart, at y 60, 130, 200 and so on. With fields 30 high they do not
        // overlap, so a tap on one box cannot land on its neighbour.
        clip->moveTo(100, 60 + 70 * static_cast<double>(boxes.size()));
        stage->addChild(clip);
        boxes.push_back(clip);
        return clip;
    }
    // Brings the inputs to the state in which typing works, with field 0 active. The prompt,
    // password flag and length limit are the same for all the fields made here; tests that need
    // mixed fields call addInput themselves.
    void ready(int fields = 1, const std::string& prompt = "", bool password = false, int maxChars = 100)
    {
        for (int i = 0; i < fields; ++i)
            inputs->addInput(box(), prompt, password, maxChars);
        inputs->init();
        inputs->manualSelect(0);
    }
    // Sends one byte at a time, so text must be ASCII. A character of several bytes, such as π,
    // has to go to processKeyChar as one whole string.
    void type(const std::string& text)
    {
        for (char c : text)
            inputs->processKeyChar(std::string(1, c));
    }
    // Dereferences the result unchecked, so the index must belong to a field that was added.
    TextBox& field(int i) { return *inputs->getTextFieldByIndex(i); }
    // This is what stands on the screen, so it may be asterisks or a prompt. getTextByIndex gives
    // the stored text, and the two differ for password fields.
    std::string shown(int i = 0) { return field(i).text(); }
    // A full press, down and up, since Enter acts on the release while other keys act on the way
    // down. Keys without a character, such as the arrows, leave c at 0.
    void key(int code, char32_t c = 0, bool shift = false, bool ctrl = false)
    {
        input.keyDown(code, c, {.shift = shift, .ctrl = ctrl});
        input.keyUp(code, c, {.shift = shift, .ctrl = ctrl});
    }
};

} // namespace

TEST_F(FauxInputs, promptShowsUntilTheFirstKeyEvenARefusedOne)
{
    inputs->addInput(box(), "Your name");
    inputs->addInput(box(), "Password", true);
    inputs->init();
    inputs->manualSelect(0);
    EXPECT_EQ(shown(0), "Your name");
    EXPECT_EQ(inputs->getTextByIndex(0), "Your name") << "a plain field's prompt is its text";
    EXPECT_EQ(inputs->getTextByIndex(1), "") << "a password field showing its prompt is empty";
    // Both fields still show their prompts, and a prompt does not count as use, even in the plain
    // field where getTextByIndex returns it.
    EXPECT_FALSE(inputs->allFieldsUsed());
    EXPECT_EQ(boxes[0]->currentFrame(), 2);
    EXPECT_EQ(boxes[1]->currentFrame(), 1);

    // Numeric mode makes x a refused character, which separates the two effects of a key: clearing
    // the prompt and adding text.
    inputs->restrictToNumericalInput();
    inputs->processKeyChar("x");
    EXPECT_EQ(shown(0), "") << "the prompt goes even though x is refused";
    EXPECT_FALSE(inputs->getTextFieldPropertiesByIndex(0).promptActive);
    EXPECT_EQ(field(0).defaultTextFormat().color, 0u) << "typed text takes the active colour";
}

TEST_F(FauxInputs, passwordFieldsMaskTheirText)
{
    ready(1, "", true);
    type("ab");
    EXPECT_EQ(shown(), "**");
    EXPECT_EQ(inputs->getTextByIndex(0), "ab");
    inputs->revealPasswords(true);
    EXPECT_EQ(shown(), "ab");
    // Revealing is a lasting mode and not a single redraw: c appears as itself, and switching the
    // mode off masks all three characters, the new one included.
    type("c");
    EXPECT_EQ(shown(), "abc");
    inputs->revealPasswords(false);
    EXPECT_EQ(shown(), "***");
    EXPECT_EQ(inputs->getTextByIndex(0), "abc");
    // Backspace works on the stored text and the mask is drawn again from it, so "abc" becomes
    // "ab" and three asterisks become two.
    inputs->processKeyChar("", KeyCodes::BACKSPACE);
    EXPECT_EQ(shown(), "**");
    EXPECT_EQ(inputs->getTextByIndex(0), "ab");
}

TEST_F(FauxInputs, characterSetsFollowTheMode)
{
    // UTF-32 strings make π and é one element each, so the loops below can look characters up
    // singly.
    struct Case {
        const char* mode;
        std::u32string accepted;
        std::u32string refused;
    };
    // Each row samples both sides of a set's border. The ASI switch adds letters and π to the
    // numeric set but still no space, and its capitals form drops the lower case letters.
    const Case cases[] = {{"form", U"aZ5 ~@\\\"π", U"é\t"},
                          {"numeric", U"0123456789,.+-", U"aA π"},
                          {"lessonProblem", U"5aZπ", U" @"},
                          {"lessonProblem+ASI(capitals)", U"5Zπ", U"a @"},
                          {"numeric+ASI", U"5aZπ", U" @"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        FauxTextInputs set(stage);
        const std::string mode = c.mode;
        if (mode.starts_with("numeric")) {
            set.restrictToNumericalInput();
            set.acceptedCharacters(); // a key in numeric mode turns the standard set off for good
        }
        if (mode.starts_with("lessonProblem"))
            set.lessonProblem();
        // The mode string is read from both ends, so "numeric+ASI" takes a branch above and one
        // here. The two suffixes cannot be mixed up, because the capitals form ends in a bracket.
        if (mode.ends_with("ASI(capitals)"))
            set.enableASI(true);
        else if (mode.ends_with("ASI"))
            set.enableASI();
        const auto accepted = set.acceptedCharacters();
        for (char32_t ch : c.accepted)
            EXPECT_NE(accepted.find(ch), std::u32string::npos) << static_cast<uint32_t>(ch);
        for (char32_t ch : c.refused)
            EXPECT_EQ(accepted.find(ch), std::u32string::npos) << static_cast<uint32_t>(ch);
        // This set shares the stage with the fixture's own inputs, so it lets go of the stage
        // before it is destroyed at the end of the round.
        set.exit();
    }
    FauxTextInputs forms(stage);
    // 95 is the number of codes from 32, the space, to 126, the tilde. The exact size would also
    // catch an extra character that the samples above miss.
    EXPECT_EQ(forms.acceptedCharacters().size(), 95u + 1u) << "printable ASCII and pi";
    forms.exit();
}

TEST_F(FauxInputs, arrowsMoveTheCaretAndShiftSelects)
{
    ready();
    type("abcd");
    EXPECT_EQ(inputs->cursorPos(), 4);
    key(KeyCodes::LEFT);
    key(KeyCodes::LEFT);
    EXPECT_EQ(inputs->cursorPos(), 2);
    EXPECT_EQ(inputs->selection(), (std::pair{2, 2}));
    key(KeyCodes::LEFT, 0, true);
    // The first number is the end that stays put and the second is the caret, so a selection made
    // leftwards reads {2, 1} and covers just "b".
    EXPECT_EQ(inputs->selection(), (std::pair{2, 1}));
    // A character replaces the selection.
    inputs->processKeyChar("X");
    EXPECT_EQ(shown(), "aXcd");
    EXPECT_EQ(inputs->cursorPos(), 2);
    // Right without shift jumps to the selection's right end first.
    key(KeyCodes::LEFT, 0, true);
    key(KeyCodes::LEFT, 0, true);
    EXPECT_EQ(inputs->selection(), (std::pair{2, 0}));
    // With {2, 0} selected the caret stands at 0. Right drops the selection and goes to 2, where a
    // plain step would have given 1.
    key(KeyCodes::RIGHT);
    EXPECT_EQ(inputs->cursorPos(), 2);
    // Five presses from position 2 run past the end of the four characters, so the caret has to
    // stop at 4.
    for (int i = 0; i < 5; ++i)
        key(KeyCodes::RIGHT);
    EXPECT_EQ(inputs->cursorPos(), 4);
    const auto caret = inputs->caret();
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->parent(), boxes[0].get());
    const auto last = field(0).charBoundaries(3);
    ASSERT_TRUE(last);
    // The caret is a child of the box clip, so the field's own x is added to the character's edge.
    // One more point keeps it clear of the last letter.
    EXPECT_DOUBLE_EQ(caret->x(), field(0).x() + last->right() + 1);
}

TEST_F(FauxInputs, deleteKeysTable)
{
    struct Case {
        const char* name;
        int caret;              // after typing "abcd"
        // Anchor first, caret second, as selection() returns it. Equal numbers mean that nothing
        // is selected.
        std::pair<int, int> selection;
        // Tells the two delete keys apart, since they share one key code: an empty string stands
        // for the on-screen key, which deletes backwards, and "\x7f" for the hardware key, which
        // deletes forwards.
        std::string character;
        int keyCode;
        const char* result;
    };
    const Case cases[] = {
        {"on-screen delete removes before the caret", 2, {2, 2}, "", KeyCodes::DELETE, "acd"},
        {"hardware delete removes after the caret", 2, {2, 2}, "\x7f", KeyCodes::DELETE, "abd"},
        {"hardware delete takes a selection", 3, {1, 3}, "\x7f", KeyCodes::DELETE, "ad"},
        {"backspace takes a selection", 3, {1, 3}, "\b", KeyCodes::BACKSPACE, "ad"},
        {"backspace removes before the caret", 1, {1, 1}, "\b", KeyCodes::BACKSPACE, "bcd"},
        {"on-screen delete at 0 takes the selection", 0, {2, 0}, "", KeyCodes::DELETE, "cd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets new inputs and a new keyboard. boxes is emptied too, so that the row's
        // field is boxes[0] again and stands at the first position.
        FauxInputs::TearDown();
        FauxInputs::SetUp();
        boxes.clear();
        ready();
        type("abcd");
        // Typing leaves the caret at 4. For {1, 3} three steps left reach the anchor at 1, then
        // two shifted steps right reach 3. For {2, 0} the last loop does the extending, and for
        // equal numbers neither of the two runs.
        for (int i = 4; i > c.selection.first; --i)
            key(KeyCodes::LEFT);
        for (int i = c.selection.first; i < c.selection.second; ++i)
            key(KeyCodes::RIGHT, 0, true);
        for (int i = c.selection.first; i > c.selection.second; --i)
            key(KeyCodes::LEFT, 0, true);
        ASSERT_EQ(inputs->cursorPos(), c.caret);
        // Typing "abcd" has raised the counter, so it starts again here to show that a deletion
        // sends one event of its own.
        keyPresses = 0;
        inputs->processKeyChar(c.character, c.keyCode);
        EXPECT_EQ(shown(), c.result);
        EXPECT_EQ(keyPresses, 1);
    }
}

TEST_F(FauxInputs, maximumLengthRefusesOnlyNewCharacters)
{
    ready(1, "", false, 3);
    type("abcd");
    EXPECT_EQ(shown(), "abc");
    // Selects "c" in a full field. Putting z in its place would still leave three characters, yet
    // the limit is tested against the present length and z is refused.
    key(KeyCodes::LEFT, 0, true);
    inputs->processKeyChar("z");
    EXPECT_EQ(shown(), "abc") << "also in place of a selection";
    inputs->processKeyChar("\x7f", KeyCodes::DELETE);
    EXPECT_EQ(shown(), "ab") << "deleting a selection is never refused for length";
    inputs->processKeyChar("", KeyCodes::BACKSPACE);
    EXPECT_EQ(shown(), "a");
}

TEST_F(FauxInputs, anUnmaskedFieldRefusesWhatItCannotShow)
{
    // No mask width is given, so the field cannot scroll and its 60 points are the limit. The
    // length limit plays no part with just twelve letters.
    inputs->addInput(box(60), "", false);
    inputs->addInput(box(60), "", true);
    inputs->init();
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(f);
        inputs->manualSelect(f);
        type("WWWWWWWWWWWW");
        const std::string kept = inputs->getTextByIndex(f);
        // Bounds and not an exact count, because how many letters fit depends on the font's
        // measures.
        EXPECT_LT(kept.size(), 12u);
        EXPECT_GT(kept.size(), 0u);
        EXPECT_LE(field(f).textWidth(), 60);
        // A refused letter must not move the caret, or it would stand beyond the stored text.
        EXPECT_EQ(inputs->cursorPos(), static_cast<int>(kept.size()));
        if (f == 1) {
            EXPECT_EQ(shown(1), std::string(kept.size(), '*')) << "stays masked after the refusal";
        }
    }
}

TEST_F(FauxInputs, aMaskedFieldScrollsToKeepTheCaretInside)
{
    // The last two arguments are the length limit and the mask width. A limit of 400 keeps length
    // out of this test, so the text can outgrow the 80 point mask.
    inputs->addInput(box(), "", false, 400, 80);
    inputs->init();
    inputs->manualSelect(0);
    type("scrolling text that is far wider than its mask");
    auto& text = field(0);
    EXPECT_GT(text.textWidth(), 80);
    // The field stays centred on 110 + 100 = its old centre before it grew;
    // at the end of the text, the text ends 3 points inside the mask's right edge.
    const double maskRight = 10 + (200 - 80) / 2.0 + 80;
    // The mask sits in the middle of the 200 point field, so its right edge is 10 + 60 + 80 = 150
    // and the text should end at 147. The text is centred in its box, hence box centre plus half
    // the text's width.
    const double textRight = text.x() + text.boxWidth() / 2 + text.textWidth() / 2;
    EXPECT_NEAR(textRight, maskRight - 3, 0.01);
    // In a scrolled field the caret stands on the last character's edge itself, without the extra
    // point that it gets in an unmasked field.
    EXPECT_NEAR(inputs->caret()->x(), text.x() + text.charBoundaries(text.length() - 1)->right(), 0.01);
}

TEST_F(FauxInputs, tabCyclesFieldsAndDoesNothingWithOne)
{
    ready(1);
    inputs->processKeyChar("", KeyCodes::TAB);
    EXPECT_EQ(keyPresses, 0);
    EXPECT_EQ(inputs->getActiveIndex(), 0);
    // TearDown sees just the object that inputs holds at the end, so this one has to be closed
    // before it is replaced.
    inputs->exit();

    inputs = std::make_shared<FauxTextInputs>(stage);
    for (int i = 0; i < 3; ++i)
        inputs->addInput(box());
    inputs->init();
    inputs->manualSelect(2);
    inputs->processKeyChar("q", KeyCodes::TAB);
    EXPECT_EQ(inputs->getActiveIndex(), 0);
    EXPECT_EQ(inputs->getTextByIndex(0), "q") << "the character goes on to the new field";
    // boxes still begins with the clip from ready(1), so its size is 4 here. Counting from the end
    // finds the new fields: size - 1 is field 2 and size - 3 is field 0.
    EXPECT_EQ(boxes[boxes.size() - 1]->currentFrame(), 1);
    EXPECT_EQ(boxes[boxes.size() - 3]->currentFrame(), 2);
}

TEST_F(FauxInputs, theFullKeyboardsShiftAndCapsApply)
{
    ready();
    auto keyboard = QVFullKeyboard::getInstance();
    keyboard->setShiftState(true);
    inputs->processKeyChar("a");
    EXPECT_EQ(shown(), "A");
    EXPECT_FALSE(keyboard->shift()) << "shift lasts one character";
    inputs->processKeyChar("a");
    EXPECT_EQ(shown(), "Aa");
    // Caps lock lasts, unlike shift, and raises b to B. π passes through unchanged, so the change
    // of case must leave characters outside the Latin letters alone.
    keyboard->capsLockKey(true);
    inputs->processKeyChar("b");
    inputs->processKeyChar("π");
    EXPECT_EQ(shown(), "AaBπ");
}

TEST_F(FauxInputs, pasteTypesTheClipboardUpTo255Characters)
{
    // The limit of 400 lies above the 258 characters this test reaches, and the mask lets the text
    // scroll, so neither length nor width cuts the paste short.
    inputs->addInput(box(), "", false, 400, 80);
    inputs->init();
    inputs->manualSelect(0);
    inputs->restrictToNumericalInput();
    qv::platform::Clipboard::setText("3.5");
    key(86, U'v', false, true);
    EXPECT_EQ(shown(), "3.5");
    // Pasted text goes through the same path as typed text, one event for each character, so the
    // numeric restriction applies to it as well.
    EXPECT_EQ(keyPresses, 3);

    qv::platform::Clipboard::setText(std::string(300, '7'));
    key(86, U'v', false, true);
    // The first 255 of the 300 sevens are added after the "3.5" that is already there.
    EXPECT_EQ(field(0).length(), 3 + 255);

    qv::platform::Clipboard::setText("");
    keyPresses = 0;
    key(86, U'v', false, true);
    EXPECT_EQ(keyPresses, 0);
    EXPECT_EQ(field(0).length(), 258);

    inputs->enablePaste(false);
    qv::platform::Clipboard::setText("1");
    key(86, U'v', false, true);
    EXPECT_EQ(field(0).length(), 258);
}

TEST_F(FauxInputs, enterActsOnKeyUpAndNotWhileLocked)
{
    ready();
    // The two halves of the press are sent apart here, since key() would hide which of them sends
    // the event.
    input.keyDown(KeyCodes::ENTER, U'\r');
    EXPECT_EQ(enterPresses, 0);
    input.keyUp(KeyCodes::ENTER, U'\r');
    EXPECT_EQ(enterPresses, 1);
    inputs->setLock(true);
    key(KeyCodes::ENTER, U'\r');
    EXPECT_EQ(enterPresses, 1);
}

TEST_F(FauxInputs, hardwareKeysTypeAndAreStoppedAtTheInputs)
{
    ready();
    int later = 0;
    // Added after ready(), so it stands behind the inputs' own listener and hears a key just when
    // that listener lets the event go on.
    stage->addEventListener(qv::platform::InputEvents::KEY_DOWN, [&](Event&) { ++later; });
    // The text comes from the character and not from the key code: the second press has code 'I'
    // but types a small i.
    key('H', U'H');
    key('I', U'i');
    EXPECT_EQ(shown(), "Hi");
    EXPECT_EQ(keyPresses, 2);
    EXPECT_EQ(later, 0) << "other listeners of the stage do not see typed keys";
}

TEST_F(FauxInputs, lockedInputsRefuseKeysButTapsStillSelect)
{
    ready(2);
    type("ab");
    inputs->setLock(true);
    tapItem(*boxes[1]);
    EXPECT_EQ(inputs->getActiveIndex(), 1);
    // The one switch comes from the tap. Choosing field 0 by manualSelect in ready() has sent no
    // event.
    EXPECT_EQ(switches, 1);
    inputs->processKeyChar("x");
    key('Y', U'y');
    EXPECT_EQ(shown(1), "");
    inputs->setLock(false);
    inputs->processKeyChar("x");
    EXPECT_EQ(shown(1), "x");
}

TEST_F(FauxInputs, tapsPlaceTheCaretByCharacterHalves)
{
    ready();
    type("mmmm");
    auto& text = field(0);
    const auto second = *text.charBoundaries(1);
    // x is given in the field's coordinates and taken through the clip to the stage. The height is
    // the middle of the second character, so the tap falls on the line of text.
    auto tapAt = [&](double x) {
        const auto p = boxes[0]->localToGlobal({text.x() + x, text.y() + second.y + second.height / 2});
        input.tap(p);
    };
    // A quarter into the character at index 1 is nearer its left edge, so the caret goes before
    // it, to 1. At three quarters it goes after it, to 2.
    tapAt(second.x + second.width * 0.25);
    EXPECT_EQ(inputs->cursorPos(), 1);
    tapAt(second.x + second.width * 0.75);
    EXPECT_EQ(inputs->cursorPos(), 2);
    tapAt(text.charBoundaries(3)->right() + 30);
    EXPECT_EQ(inputs->cursorPos(), 4);
    EXPECT_EQ(switches, 0) << "taps on the active field switch nothing";
}

// A prompt is not typed text: the caret of a field that shows it stands
// where an empty field's would, not after the prompt ("STUDENT PASSWORD|"),
// whether the field was chosen by code or by a tap on the prompt.
TEST_F(FauxInputs, aFieldShowingItsPromptKeepsItsCaretAtTheStart)
{
    inputs->addInput(box(), "STUDENT PASSWORD", true);
    inputs->addInput(box(200, TextAlign::Center), "Nickname");
    inputs->init();
    inputs->manualSelect(0);
    EXPECT_EQ(shown(0), "STUDENT PASSWORD");
    EXPECT_EQ(inputs->cursorPos(), 0);
    EXPECT_DOUBLE_EQ(inputs->caret()->x(), field(0).x());
    auto& text = field(0);
    const auto last = *text.charBoundaries(text.length() - 1);
    // Two points inside the prompt's right end. In typed text such a tap would put the caret after
    // the last character, so 0 shows that the prompt's letters are not counted.
    input.tap(boxes[0]->localToGlobal({text.x() + last.right() - 2, text.y() + last.y + last.height / 2}));
    EXPECT_EQ(inputs->cursorPos(), 0) << "a tap on the prompt";
    EXPECT_DOUBLE_EQ(inputs->caret()->x(), field(0).x());

    inputs->manualSelect(1);
    EXPECT_DOUBLE_EQ(inputs->caret()->x(), field(1).x() + 100 - 1) << "centred, as an empty field";

    // The first key takes the prompt away; the caret follows what is typed.
    type("a");
    EXPECT_EQ(shown(1), "a");
    EXPECT_EQ(inputs->cursorPos(), 1);
    EXPECT_DOUBLE_EQ(inputs->caret()->x(), field(1).x() + field(1).charBoundaries(0)->right() + 1);
}

TEST_F(FauxInputs, anEmptyFieldsCaretFollowsTheAlignment)
{
    inputs->addInput(box(200, TextAlign::Center));
    inputs->addInput(box(200, TextAlign::Right));
    inputs->addInput(box(200, TextAlign::Left));
    inputs->init();
    // Field x is 10 and its width is 200. Centred gives 10 + 100 - 1 = 109, right gives 210 and
    // left gives 10.
    const double expected[] = {10 + 100 - 1, 10 + 200, 10};
    for (int i = 0; i < 3; ++i) {
        inputs->manualSelect(i);
        EXPECT_DOUBLE_EQ(inputs->caret()->x(), expected[i]) << i;
    }
}

TEST_F(FauxInputs, fieldComparisons)
{
    struct Case {
        std::vector<std::string> texts;
        bool match;
        bool lengths;
    };
    // Equal lengths do not need equal text, as "secret" and "secreT" show. A single field gives
    // false for both questions, as there is nothing to compare it with.
    const Case cases[] = {{{"secret", "secret"}, true, true},
                          {{"secret", "secreT"}, false, true},
                          {{"abc", "abcd"}, false, false},
                          {{"abc", " "}, false, false},
                          {{"abc"}, false, false},
                          {{"", "abc"}, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.front() + "/" + std::to_string(c.texts.size()));
        FauxInputs::TearDown();
        FauxInputs::SetUp();
        // boxes is not emptied between the rows and keeps growing, which does no harm, because the
        // comparisons look at the fields of the current inputs.
        for (size_t i = 0; i < c.texts.size(); ++i)
            inputs->addInput(box(), "", true);
        inputs->init();
        for (size_t i = 0; i < c.texts.size(); ++i) {
            inputs->manualSelect(static_cast<int>(i));
            type(c.texts[i]);
        }
        EXPECT_EQ(inputs->allFieldsMatch(), c.match);
        EXPECT_EQ(inputs->allFieldsLengthsMatch(), c.lengths);
    }
}

TEST_F(FauxInputs, onScreenKeysTypeThroughTheOwner)
{
    ready(2, "", true);
    auto keyboard = QVFullKeyboard::getInstance(true);
    stage->addChild(keyboard->asset());
    stage->tick();
    keyboard->setUseFauxInput(true);
    keyboard->start();
    // The forms' one way of handling the keyboard's key event.
    keyboard->addEventListener(QVFullKeyboard::EVENT_KEYPRESS, [&](Event&) {
        if (keyboard->isDeleteKey())
            inputs->processKeyChar("", KeyCodes::DELETE);
        else if (keyboard->isTabKey())
            inputs->processKeyChar("", KeyCodes::TAB);
        else
            inputs->processKeyChar(keyboard->getLastKeyCode());
    });
    auto tap = [&](const char* id) { tapItem(*keyboard->asset()->childByName(std::string("key") + id)); };
    // Traced: shift and P give "P", W gives "w", 1 is typed and deleted, shift and 1 give "!". Tab
    // moves on, and the rest types "pw!". Each shift covers one key, and the fields differ just in
    // the case of one letter.
    for (const char* id : {"ShiftL", "P", "W", "1", "Del", "ShiftR", "1", "Tab", "P", "W", "ShiftL", "1"})
        tap(id);
    EXPECT_EQ(inputs->getTextByIndex(0), "Pw!");
    EXPECT_EQ(inputs->getTextByIndex(1), "pw!");
    EXPECT_EQ(shown(0), "***");
    EXPECT_FALSE(inputs->allFieldsMatch());
    // The listener holds this test's locals by reference, so the keyboard is shut down while they
    // still exist.
    keyboard->dispose();
}

TEST_F(FauxInputs, platformFocusIsTakenAway)
{
    ready();
    auto stray = std::make_shared<TextBox>();
    stray->setName("stray");
    stage->addChild(stray);
    input.setFocus(stray.get());
    EXPECT_EQ(stage->focus(), nullptr);
    // Built like the stray box except for its name, so the name decides which box may keep the
    // focus.
    auto trace = std::make_shared<TextBox>();
    trace->setName("traceBox");
    stage->addChild(trace);
    input.setFocus(trace.get());
    EXPECT_EQ(stage->focus(), trace.get()) << "the developer panel's check box keeps it";
}

TEST_F(FauxInputs, afterExitTheCaretIsAStandIn)
{
    ready();
    // Keeps its own share of the caret, so that it can still be examined after exit() has taken it
    // off the box.
    auto caret = inputs->caret();
    inputs->exit();
    EXPECT_EQ(caret->parent(), nullptr);
    // Locking and unlocking must do no harm after exit(), and caret() must still return an object
    // that callers can use without a null check.
    inputs->setLock(true);
    inputs->setLock(false);
    EXPECT_NE(inputs->caret(), nullptr);
    EXPECT_EQ(inputs->getTextByIndex(0), "");
    int before = keyPresses;
    key('A', U'a');
    EXPECT_EQ(keyPresses, before) << "no key listening after exit";
}

// The boxes belong to the dialog and outlive the inputs: inputs that go in the
// middle of a press leave no listener on them, so a later move or release over
// a box reaches nothing that has gone.
TEST_F(FauxInputs, inputsThatGoDuringAPressLeaveNoListenerOnTheBoxes)
{
    using qv::platform::InputEvents;
    ready(2);
    const auto at = centreOf(*boxes[0]);
    input.pointerDown(at);
    // Makes sure the press really has added a move listener. Without it the checks below would
    // pass with nothing to remove.
    ASSERT_TRUE(boxes[0]->hasEventListener(InputEvents::POINTER_MOVE)) << "the press follows the pointer";
    inputs->exit();
    inputs.reset();
    for (const auto& b : boxes) {
        for (const char* type : {InputEvents::POINTER_DOWN, InputEvents::POINTER_MOVE, InputEvents::POINTER_UP,
                                 InputEvents::RELEASE_OUTSIDE}) {
            EXPECT_FALSE(b->hasEventListener(type)) << b->name() << " " << type;
        }
    }
    // Ends the press after the inputs are destroyed. A listener left on a box would be called here
    // with its owner gone.
    input.pointerMove({at.x + 5, at.y});
    input.pointerUp({at.x + 5, at.y});
}

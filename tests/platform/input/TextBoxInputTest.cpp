/*
 * Drives a text box the way a user would, by taps, key presses and typed text through an
 * InputRouter, and checks the text, selection, focus and clipboard that result. The router works
 * on the fixture's stage, and a tap has to give the box the focus before typed text reaches it. A
 * listener added during set-up counts the box's change events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/input/Clipboard.h"
#include "platform/input/FocusEvent.h"
#include "platform/input/InputRouter.h"
#include "platform/text/TextBox.h"

using namespace qv::platform;

namespace {

struct TextEditing : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    InputRouter input{stage};
    std::shared_ptr<TextBox> box = stage->make<TextBox>();
    std::shared_ptr<Container> elsewhere = stage->make<Container>();
    int changes = 0;

    void SetUp() override
    {
        box->setType(TextBoxType::Input);
        box->setSize(300, 40);
        box->moveTo(100, 100);
        box->addEventListener(TextBoxEvents::CHANGE, [this](Event&) { ++changes; });
    }
    // A point inside the box, past the end of its text.
    Point endOfText() const { return {100 + 295, 100 + 20}; }
};

TEST_F(TextEditing, pressFocusesTheBoxAndTypedTextGoesIn)
{
    std::vector<std::string> focus;
    box->addEventListener(InputEvents::FOCUS_IN, [&](Event&) { focus.push_back("in"); });
    box->addEventListener(InputEvents::FOCUS_OUT, [&](Event&) { focus.push_back("out"); });

    input.textInput("lost"); // no focus yet: nothing goes in
    EXPECT_EQ(box->text(), "");

    input.tap(endOfText());
    EXPECT_EQ(stage->focus(), box.get());
    input.textInput("ab");
    input.textInput("\xc3\xa9"); // é
    EXPECT_EQ(box->text(), "ab\xc3\xa9");
    // One event per textInput() call, not per byte: "ab" gives the first, the two bytes of é the
    // second, the lost text none.
    EXPECT_EQ(changes, 2);
    input.keyDown(KeyCodes::BACKSPACE, 8);
    EXPECT_EQ(box->text(), "ab");

    // A press anywhere else takes the focus away.
    input.tap({10, 10});
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(focus, (std::vector<std::string>{"in", "out"}));
}

TEST_F(TextEditing, caretKeysSelectAndClipboardKeysCopyAndPaste)
{
    box->setText("hello world");
    input.tap(endOfText());
    // Five steps back from the end of 11 characters put the caret at 6, which leaves "world"
    // selected.
    for (int i = 0; i < 5; ++i)
        input.keyDown(KeyCodes::LEFT, 0, {.shift = true});
    EXPECT_EQ(box->selectedText(), "world");
    input.keyDown('C', 'c', {.ctrl = true});
    EXPECT_EQ(Clipboard::text(), "world");
    // Home drops the selection, so the paste goes in before the text and replaces nothing.
    input.keyDown(KeyCodes::HOME);
    input.keyDown('V', 'v', {.ctrl = true});
    EXPECT_EQ(box->text(), "worldhello world");
    input.keyDown('A', 'a', {.ctrl = true});
    input.keyDown('X', 'x', {.ctrl = true});
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(Clipboard::text(), "worldhello world");
}

TEST_F(TextEditing, passwordIsNeverCopiedAndPreventedKeysDoNotEdit)
{
    // A known text, so that a copy which did get through would show.
    Clipboard::setText("before");
    box->setDisplayAsPassword(true);
    box->setText("secret");
    input.tap(endOfText());
    input.keyDown('A', 'a', {.ctrl = true});
    input.keyDown('C', 'c', {.ctrl = true});
    EXPECT_EQ(Clipboard::text(), "before");

    // Ctrl+A was pressed above, so a backspace that got through would take the whole text with it.
    box->addEventListener(InputEvents::KEY_DOWN, [](Event& e) { e.preventDefault(); });
    input.keyDown(KeyCodes::BACKSPACE, 8);
    EXPECT_EQ(box->text(), "secret");
}

TEST_F(TextEditing, dynamicBoxTakesNoFocusFromAPress)
{
    box->setType(TextBoxType::Dynamic);
    box->setSelectable(false);
    input.tap(endOfText());
    EXPECT_EQ(stage->focus(), nullptr);
}

} // namespace

/*
 * Checks, with no window open, that clipboard text and the soft keyboard request are kept between
 * static calls.
 */
#include <gtest/gtest.h>

#include "platform/input/Clipboard.h"
#include "platform/input/SoftKeyboard.h"

using namespace qv::platform;

// Without a video subsystem the in-process clipboard stands in.
TEST(Clipboard, keepsTextWithoutAWindow)
{
    Clipboard::setText("Code-E42 \xc3\xa9");
    EXPECT_TRUE(Clipboard::hasText());
    EXPECT_EQ(Clipboard::text(), "Code-E42 \xc3\xa9");
    // Empty text counts as no text, and leaves nothing behind for later tests.
    Clipboard::setText("");
    EXPECT_FALSE(Clipboard::hasText());
}

TEST(SoftKeyboard, requestIsKeptHeadless)
{
    SoftKeyboard::request(true);
    EXPECT_TRUE(SoftKeyboard::isRequested());
    SoftKeyboard::request(false);
    EXPECT_FALSE(SoftKeyboard::isRequested());
}

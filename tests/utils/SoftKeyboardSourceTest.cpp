/*
 * Checks the static record of whether the user opened or closed the lesson keypad and of which
 * screen is the source. Setting one flag clears the other, while the source is plain text that
 * accepts any value.
 */
#include <gtest/gtest.h>

#include "utils/SoftKeyboardSource.h"

using qv::SoftKeyboardSource;

namespace {

TEST(SoftKeyboardSource, flagsAreNeverBothTrue)
{
    SoftKeyboardSource::setUserOpenedLessonKeypad(true);
    EXPECT_TRUE(SoftKeyboardSource::userOpenedLessonKeypad());
    SoftKeyboardSource::setUserClosedLessonKeypad(true);
    EXPECT_FALSE(SoftKeyboardSource::userOpenedLessonKeypad());
    EXPECT_TRUE(SoftKeyboardSource::userClosedLessonKeypad());
    // Clearing one leaves the other as it was.
    SoftKeyboardSource::setUserOpenedLessonKeypad(false);
    EXPECT_TRUE(SoftKeyboardSource::userClosedLessonKeypad());
    SoftKeyboardSource::setUserOpenedLessonKeypad(true);
    EXPECT_FALSE(SoftKeyboardSource::userClosedLessonKeypad());
}

TEST(SoftKeyboardSource, sourceKeepsTheLastNameWritten)
{
    // Relies on nothing having written the static source earlier in the process; the clear further
    // down restores that for a repeated run.
    EXPECT_EQ(SoftKeyboardSource::source, "");
    SoftKeyboardSource::source = SoftKeyboardSource::PARENT_LOGIN_SCREEN;
    SoftKeyboardSource::source = SoftKeyboardSource::CHANGE_PASSWORDS;
    EXPECT_EQ(SoftKeyboardSource::source, "CHANGE_PASSWORDS");
    SoftKeyboardSource::source = "anything";
    EXPECT_EQ(SoftKeyboardSource::source, "anything");
    SoftKeyboardSource::clear();
    EXPECT_EQ(SoftKeyboardSource::source, "");
    // The stored text is shorter than the constant's name: it has no _SCREEN at the end.
    EXPECT_EQ(SoftKeyboardSource::FIRST_TIME_LOGIN_SCREEN, "FIRST_TIME_LOGIN");
}

} // namespace

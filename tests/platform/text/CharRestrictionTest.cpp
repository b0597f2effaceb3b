/*
 * Table-driven check of restriction patterns: ranges, a ^ that flips later characters between
 * allowed and refused, backslash escapes, and the empty pattern, which lets nothing through.
 */
#include <gtest/gtest.h>

#include "platform/text/CharRestriction.h"

using namespace qv::platform;

TEST(CharRestriction, acceptsExactlyTheListedCharacters)
{
    struct Case {
        std::u32string_view pattern;
        std::u32string_view allowed;
        std::u32string_view refused;
    } cases[] = {
        {U"0-9", U"0589", U"a-/ "},
        {U"0-9a-z", U"07az", U"AZ-"},
        {U"0123456789,.+-", U"09,.+-", U"a e"},
        {U"^0-9", U"aZ -\u00e9", U"05"},
        {U"A-Z^Q", U"AZP", U"Qaz"},
        {U"a-z^aeiou", U"bz", U"aeiouA"},
        {U"^a-z^m", U"mA1", U"an"},
        {U"\\-\\^\\\\", U"-^\\", U"a"},
        {U"z-a", U"amz", U"A"},
        {U"a-", U"a-", U"b"},
        {U"", U"", U"a0 -"},
    };
    // Subtracting the array from &c gives the row number for the failure message, so c has to stay
    // a reference into cases; the address of a copy would give a meaningless number.
    for (auto& c : cases) {
        CharRestriction r(c.pattern);
        for (char32_t ch : c.allowed)
            EXPECT_TRUE(r.allows(ch)) << "restriction #" << (&c - cases) << " should allow U+" << std::hex << uint32_t(ch);
        for (char32_t ch : c.refused)
            EXPECT_FALSE(r.allows(ch)) << "restriction #" << (&c - cases) << " should refuse U+" << std::hex << uint32_t(ch);
    }
}

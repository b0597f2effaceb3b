#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

using namespace qv::platform;

// Whatever comes in, what goes out to pango is valid UTF-8: a surrogate on its
// own (never a character), NUL and broken sequences become U+FFFD.
TEST(Utf8, decodingReplacesWhatIsNoCharacter)
{
    struct Case {
        const char* what;
        std::string_view in;
        std::u32string out;
    };
    const Case cases[] = {
        {"plain and multi-byte", "a\xc3\xa9\xe2\x82\xac", U"a\u00e9\u20ac"},
        {"outside the basic plane", "\xf0\x9f\x98\x80", U"\U0001F600"},
        {"a lone high surrogate", "x\xed\xa0\x80y", U"x\ufffdy"},
        {"a lone low surrogate", "\xed\xb8\x80", U"\ufffd"},
        {"a surrogate pair encoded one half at a time", "\xed\xa0\xbd\xed\xb8\x80", U"\ufffd\ufffd"},
        {"NUL", std::string_view("a\0b", 3), U"a\ufffdb"},
        {"overlong", "\xc0\xaf", U"\ufffd"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", U"\ufffd"},
        {"cut short, then ASCII", "\xe2\x82z", U"\ufffdz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8::decode(c.in), c.out) << c.what;
}

TEST(Utf8, encodingReplacesALoneSurrogate)
{
    const std::u32string in = {U'a', char32_t(0xD800), char32_t(0xDFFF), U'b', char32_t(0x110000)};
    EXPECT_EQ(Utf8::encode(in), "a\xef\xbf\xbd\xef\xbf\xbd" "b\xef\xbf\xbd");
    EXPECT_EQ(Utf8::encode(U"\U0001F600"), "\xf0\x9f\x98\x80");
}

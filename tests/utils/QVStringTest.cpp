/*
 * Checks the text helpers: padding, small clean-ups, version comparison, escaping and time stamps.
 * The escaping tests build on one another: escape and unescape are checked as a pair first, then
 * conditionalEncode and conditionalDecode, which decide for themselves whether a text is already
 * escaped. The time stamps depend on the clock, so they are checked by shape or between two
 * readings of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "utils/QVString.h"
#include "utils/TimeStamp.h"

using qv::QVString;

namespace {

TEST(QVString, zeroPadAndUnPad)
{
    EXPECT_EQ(QVString::zeroPad(7, 3), "007");
    EXPECT_EQ(QVString::zeroPad(1234, 2), "1234");
    // The sign counts toward the default width of two, so no zero is added.
    EXPECT_EQ(QVString::zeroPad(-5), "-5");
    EXPECT_EQ(QVString::zeroPad(5), "05");
    EXPECT_EQ(QVString::unPad(std::string("007")), "7");
    // Every leading zero goes, even the last one, so a text of zeros ends up empty rather than
    // "0".
    EXPECT_EQ(QVString::unPad(std::string("000")), "");
    EXPECT_EQ(QVString::unPad(std::string("")), "");
    EXPECT_EQ(QVString::unPad(std::nullopt), "");
}

TEST(QVString, smallTextHelpers)
{
    EXPECT_EQ(QVString::apostrophe("Atlas"), "Atlas'");
    // Only a small s at the end takes the bare apostrophe; a capital S gets the full ending.
    EXPECT_EQ(QVString::apostrophe("ATLAS"), "ATLAS's");
    EXPECT_EQ(QVString::apostrophe(""), "'s");
    // The digits are gathered from the whole text, not just from its start.
    EXPECT_EQ(QVString::stringToInt("a1b2"), 12);
    EXPECT_EQ(QVString::stringToInt("abc"), 0);
    EXPECT_EQ(QVString::lastItemIn(std::string("QV.PC.L012.P05"), "."), std::optional<std::string>("P05"));
    EXPECT_EQ(QVString::lastItemIn(std::string("P05"), "."), std::optional<std::string>("P05"));
    EXPECT_EQ(QVString::lastItemIn(std::nullopt, "."), std::nullopt);
    EXPECT_EQ(QVString::removeQuotesFrom(std::string("\"a\"b\"")), "ab");
    EXPECT_EQ(QVString::removeQuotesFrom(std::nullopt), "");
    EXPECT_EQ(QVString::cleanDecode("Blue%20Sky+Day"), "Blue Sky Day");
}

TEST(QVString, versionsCompareByPartsNotByTheirDigits)
{
    // The digits-only number stays as it is shown or sent...
    EXPECT_EQ(QVString::appVersionNumber("4.0.889"), 40889);
    // As plain numbers 410 is below 40889, although 4.1.0 is the later version; this is why the
    // number must not be used for comparing.
    EXPECT_EQ(QVString::appVersionNumber("4.1.0"), 410);
    // ...but comparisons go part by part.
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Missing parts count as 0, so "4.0" equals "4.0.0" and an empty version equals "0". "4.0.10"
    // against "4.0.9" fails if the parts are compared as text.
    const Case cases[] = {
        {"4.1.0", "4.0.889", 1}, {"4.0.889", "4.1.0", -1}, {"4.0.889", "4.0.889", 0}, {"4.0.800", "4.0.889", -1},
        {"4.0", "4.0.0", 0},     {"10.0.0", "9.9.9", 1},   {"4.0.10", "4.0.9", 1},    {"", "0", 0},
    };
    for (const auto& c : cases) {
        int r = QVString::compareVersions(c.a, c.b);
        // Just the sign of the result counts, so it is brought down to -1, 0 or 1 first.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(QVString, escapeWorksOnSixteenBitUnits)
{
    struct Case {
        const char* raw;
        const char* escaped;
    };
    // A unit below 256 is written as % and two digits, a larger one as %u and four. U+1F600 does
    // not fit into sixteen bits and becomes the two units D83D and DE00, which unescape must join
    // again.
    const Case cases[] = {
        {"{\"a\":1}", "%7B%22a%22%3A1%7D"},
        {"az AZ 09 @*_+-./", "az%20AZ%2009%20@*_+-./"},
        {"caf\u00e9", "caf%E9"},
        {"\u20ac5", "%u20AC5"},
        {"\U0001F600", "%uD83D%uDE00"},
        {"50%", "50%25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QVString::escape(c.raw), c.escaped) << c.raw;
        EXPECT_EQ(QVString::unescape(c.escaped), c.raw) << c.escaped;
    }
    // A surrogate escaped without its partner has no character of its own.
    struct Lone {
        const char* escaped;
        const char* text;
    };
    const Lone lone[] = {
        {"%uD800", "\ufffd"},
        {"%uDE00x", "\ufffdx"},
        {"%uDE00%uD83D", "\ufffd\ufffd"}, // the pair in the wrong order
        {"a%uD83D", "a\ufffd"},
    };
    for (const auto& c : lone)
        EXPECT_EQ(QVString::unescape(c.escaped), c.text) << c.escaped;
    // Broken escapes stay as they are.
    EXPECT_EQ(QVString::unescape("100%"), "100%");
    EXPECT_EQ(QVString::unescape("%u12"), "%u12");
    EXPECT_EQ(QVString::unescape("%zz"), "%zz");
}

TEST(QVString, preferenceTextIsEscapedExactlyOnce)
{
    // Both values are traps: "7B" looks like the code of a brace that has lost its percent sign,
    // and "%41" would turn into "A" if the text were decoded once too often.
    const std::string raw = "{\"name\":\"A7B\",\"note\":\"%41\"}";
    const std::string escaped = QVString::escape(raw);
    // Raw text holding "7B" is still escaped, and its "%41" survives the round trip.
    EXPECT_EQ(QVString::conditionalEncode(raw), escaped);
    EXPECT_EQ(QVString::conditionalDecode(QVString::conditionalEncode(raw)), raw);
    // Escaped text is left alone by the encoder and read back by the decoder.
    EXPECT_EQ(QVString::conditionalEncode(escaped), escaped);
    EXPECT_EQ(QVString::conditionalDecode(escaped), raw);
    // Raw text passes the decoder untouched, so its "%41" must not be taken as a sign that the
    // whole is escaped.
    EXPECT_EQ(QVString::conditionalDecode(raw), raw);
    EXPECT_EQ(QVString::conditionalDecode("%7b%22a%22%3A1%7d"), "{\"a\":1}");
}

TEST(QVString, timeStamps)
{
    EXPECT_TRUE(std::regex_match(QVString::timeStampString(), std::regex(R"(\d\d:\d\d:\d\d\.\d\d\d)")));
    EXPECT_TRUE(std::regex_match(QVString::dateAndTimeStampString(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d\d\d)")));
    // Read before the stamp is made, so that the time read back must lie between this and a later
    // reading.
    double before = qv::TimeStamp::now();
    std::string stamp = QVString::getDatabaseTimeStamp();
    ASSERT_NE(stamp.find('_'), std::string::npos);
    double t = QVString::getDateFromDatabaseTimestamp(stamp);
    EXPECT_GE(t, before);
    EXPECT_LE(t, qv::TimeStamp::now());
    // An underscore alone is not enough: without a number the answer is NaN, which has to be
    // tested with isnan as it equals nothing.
    EXPECT_TRUE(std::isnan(QVString::getDateFromDatabaseTimestamp("x_1")));
    EXPECT_EQ(QVString::cacheBust().substr(0, 3), "?t=");
}

} // namespace

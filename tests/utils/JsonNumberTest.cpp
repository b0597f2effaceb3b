/*
 * Pins how a JSON value becomes an int inside a closed range, or an empty optional. The first test
 * goes through parsed text, the second builds values right at the edges of int, and the third
 * looks numbers up by key in an object. A refusal is an empty optional rather than 0, so a caller
 * can tell it from a real zero.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/codec/Json.h"
#include "utils/JsonNumber.h"

using qv::Json;
using qv::JsonNumber;

namespace {

TEST(JsonNumber, readsOnlyNumbersWithinTheRange)
{
    struct Case {
        const char* json;
        std::optional<int> expected;
    };
    // The fraction goes before the range counts: "-0.5" becomes 0 and passes, "999.99" becomes 999
    // and passes, "-1" does not. The 64-bit extremes guard against narrowing too early: cut to 32
    // bits, -9223372036854775808 would be 0 and pass.
    const Case cases[] = {
        {"0", 0},
        {"999", 999},
        {"-1", std::nullopt},
        {"1000", std::nullopt},
        {"12.9", 12},
        {"-0.5", 0},
        {"999.99", 999},
        {"1e20", std::nullopt},
        {"-1e20", std::nullopt},
        {"3000000", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"9223372036854775807", std::nullopt},
        {"-9223372036854775808", std::nullopt},
        {"\"12\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonNumber::inRange(Json::parse(c.json), 0, 999), c.expected) << c.json;
}

TEST(JsonNumber, theWholeIntRangeAndNoMore)
{
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    EXPECT_EQ(JsonNumber::inRange(Json(2147483647), lo, hi), hi);
    EXPECT_EQ(JsonNumber::inRange(Json(-2147483648LL), lo, hi), lo);
    EXPECT_EQ(JsonNumber::inRange(Json(2147483648LL), lo, hi), std::nullopt);
    EXPECT_EQ(JsonNumber::inRange(Json(2147483648.0), lo, hi), std::nullopt);
    EXPECT_EQ(JsonNumber::inRange(Json(-2147483649.0), lo, hi), std::nullopt);
    // This lies above hi, yet dropping the fraction leaves exactly hi, so it passes where
    // 2147483648.0 does not.
    EXPECT_EQ(JsonNumber::inRange(Json(2147483647.5), lo, hi), hi);
    // NaN compares false with everything, so a check for "below lo or above hi" alone would let it
    // through.
    EXPECT_EQ(JsonNumber::inRange(std::numeric_limits<double>::quiet_NaN(), lo, hi), std::nullopt);
    EXPECT_EQ(JsonNumber::inRange(std::numeric_limits<double>::infinity(), lo, hi), std::nullopt);
    // An unsigned value against a range below zero.
    EXPECT_EQ(JsonNumber::inRange(Json(5u), -10, -1), std::nullopt);
}

TEST(JsonNumber, membersOfAnObject)
{
    const Json object = Json::parse(R"({"pages": 12, "big": 3000000, "text": "4"})");
    EXPECT_EQ(JsonNumber::member(object, "pages", 0, 999), 12);
    EXPECT_EQ(JsonNumber::member(object, "big", 0, 999), std::nullopt);
    EXPECT_EQ(JsonNumber::member(object, "text", 0, 999), std::nullopt);
    EXPECT_EQ(JsonNumber::member(object, "missing", 0, 999), std::nullopt);
    // A value that is no object answers like a missing key.
    EXPECT_EQ(JsonNumber::member(Json::array({1}), "pages", 0, 999), std::nullopt);
}

} // namespace

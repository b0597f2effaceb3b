/*
 * Checks the conversions between numbers and text that the records build on. format and parse
 * handle whole values, parseLeading takes a number from the front of a longer text, and toInt32
 * brings a real number into 32 bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/data/NumberText.h"

using qv::NumberText;

namespace {

TEST(NumberText, formatGivesTheShortestTextWithoutExponentBelow1e21)
{
    // Minus zero loses its sign. Large values switch to an exponent from 1e21 on, and small ones
    // somewhere below 0.000001, which is still written out.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {3, "3"},
        {-12, "-12"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {1700000000000, "1700000000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::format(c.value), c.text) << c.text;
}

TEST(NumberText, parseReadsTheWholeTextOrGivesNaN)
{
    // Blank text counts as 0, but anything left over after the number makes the whole text NaN.
    // "inf" and "nan", which the C library would accept, are refused; infinity has to be spelled
    // out.
    struct Case {
        const char* text;
        double value; // NaN: not a number
    } cases[] = {
        {"12", 12},
        {"  12 ", 12},
        {"", 0},
        {"   ", 0},
        {"-3.5", -3.5},
        {"+4", 4},
        {".5", 0.5},
        {"1e3", 1000},
        {"0x1A", 26},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {"12abc", NAN},
        {"abc", NAN},
        {"inf", NAN},
        {"nan", NAN},
        {"1 2", NAN},
        {"-", NAN},
    };
    for (const auto& c : cases) {
        double got = NumberText::parse(c.text);
        // NaN compares unequal to everything, itself included, so it needs its own check.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(got)) << '"' << c.text << '"';
        else
            EXPECT_EQ(got, c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, parseLeadingStopsAtTheFirstOtherCharacter)
{
    // The flag allows a fraction and an exponent: "3.75x" gives 3 without it and 3.75 with it. An
    // exponent without digits is dropped, so "2ez" is 2. Unlike parse, empty text gives NaN here.
    EXPECT_EQ(NumberText::parseLeading("12abc", false), 12);
    EXPECT_EQ(NumberText::parseLeading("  -7|", false), -7);
    EXPECT_EQ(NumberText::parseLeading("3.75x", false), 3);
    EXPECT_EQ(NumberText::parseLeading("3.75x", true), 3.75);
    EXPECT_EQ(NumberText::parseLeading("2e2z", true), 200);
    EXPECT_EQ(NumberText::parseLeading("2ez", true), 2);
    EXPECT_TRUE(std::isnan(NumberText::parseLeading("", false)));
    EXPECT_TRUE(std::isnan(NumberText::parseLeading("x1", false)));
    EXPECT_TRUE(std::isnan(NumberText::parseLeading(".", true)));
}

TEST(NumberText, toInt32CutsTowardZeroAndWraps)
{
    EXPECT_EQ(NumberText::toInt32(3.9), 3);
    EXPECT_EQ(NumberText::toInt32(-3.9), -3);
    // 2147483648 is 2^31, one above the largest value, and wraps to the smallest. NaN and infinity
    // have no whole part and give 0.
    EXPECT_EQ(NumberText::toInt32(2147483648.0), -2147483648);
    EXPECT_EQ(NumberText::toInt32(4294967297.0), 1);
    EXPECT_EQ(NumberText::toInt32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(NumberText::toInt32(std::numeric_limits<double>::infinity()), 0);
}

} // namespace

/*
 * Checks how student passwords are lower-cased, hashed and compared. The fixture sets libsodium's
 * smallest costs before each test, to keep hashing quick, and puts the program's costs back
 * afterwards, because the limits are set through static calls and would otherwise reach into later
 * tests. A stored value is either a hash, which matches as Hashed or, if made at other costs than
 * those in force, as Outdated, or plain text, which matches as Legacy.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <string>

#include "model/sqlite/StudentPassword.h"

using namespace qv;
using Match = StudentPassword::Match;

namespace {

class StudentPasswordTest : public ::testing::Test {
protected:
    void SetUp() override { StudentPassword::setLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN); }
    void TearDown() override { StudentPassword::resetLimits(); }
};

TEST_F(StudentPasswordTest, lowerCasingCoversTheAlphabetsStudentsType)
{
    // Non-ASCII letters are spelled as UTF-8 bytes. A literal is split where the next letter is
    // also a hex digit: without the break, "\x93" followed by D would be read as one longer
    // escape.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Secret1!", "secret1!"},
        {"\xC3\x9C\xC3\x84\xC3\x96\xC3\x9F", "\xC3\xBC\xC3\xA4\xC3\xB6\xC3\x9F"}, // ÜÄÖß -> üäöß
        {"\xC3\x97", "\xC3\x97"},                                                 // × has no small form
        {"\xC5\x81\xC3\x93" "D\xC5\xB9", "\xC5\x82\xC3\xB3" "d\xC5\xBA"},            // ŁÓDŹ -> łódź
        {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1"}, // ΣΟΦΙΑ
        {"\xD0\x81\xD0\x96\xD0\x98\xD0\x9A", "\xD1\x91\xD0\xB6\xD0\xB8\xD0\xBA"}, // ЁЖИК
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", "\xE2\x82\xAC\xF0\x9F\x98\x80"},        // € and an emoji stay
        {"A\xFF" "B\xC3", "a\xFF" "b\xC3"},                                       // broken bytes stay
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StudentPassword::lowerCase(c.in), c.out) << c.in;
}

TEST_F(StudentPasswordTest, theStoredFormIsASaltedHashOfTheLowerCasedPassword)
{
    std::string first = StudentPassword::hash("Secret1");
    std::string second = StudentPassword::hash("Secret1");
    EXPECT_TRUE(StudentPassword::isStoredForm(first)) << first;
    EXPECT_NE(first, second) << "a fresh salt for every row";
    // The search leaves out the first letter, so it would find the password in either letter case.
    EXPECT_EQ(first.find("ecret"), std::string::npos);

    struct Case {
        const char* typed;
        Match match;
    } cases[] = {
        {"Secret1", Match::Hashed},
        {"SECRET1", Match::Hashed},
        {"secret1", Match::Hashed},
        {"secret", Match::None},
        {"secret1 ", Match::None},
        {"", Match::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StudentPassword::matches(first, c.typed), c.match) << c.typed;
        EXPECT_EQ(StudentPassword::matches(second, c.typed), c.match) << c.typed;
    }
}

TEST_F(StudentPasswordTest, aPlainStoredValueMatchesAsLegacyWithoutRegardToCase)
{
    EXPECT_FALSE(StudentPassword::isStoredForm("PlainPw"));
    EXPECT_EQ(StudentPassword::matches("PlainPw", "plainpw"), Match::Legacy);
    EXPECT_EQ(StudentPassword::matches("PlainPw", "PLAINPW"), Match::Legacy);
    EXPECT_EQ(StudentPassword::matches("PlainPw", "PlainPw2"), Match::None);
    EXPECT_EQ(StudentPassword::matches("", ""), Match::Legacy);
    EXPECT_EQ(StudentPassword::matches("", "x"), Match::None);
    // A damaged hash matches nothing.
    EXPECT_EQ(StudentPassword::matches("$argon2id$v=19$m=8,t=1,p=1$broken", "x"), Match::None);
    // The prefix is right, but at 10 + 200 = 210 characters the value is longer than the 128 bytes
    // libsodium allows for a hash string.
    EXPECT_EQ(StudentPassword::matches(std::string("$argon2id$") + std::string(200, 'a'), "x"), Match::None);
}

// The program's costs bound the memory a hash takes (all of it at once) at
// 19 MiB; a hash made at other costs still signs in, as one to make again.
TEST_F(StudentPasswordTest, theProgramsCostsAre19MiBTwoPassesAndOtherCostsMatchAsOutdated)
{
    StudentPassword::resetLimits();
    std::string program = StudentPassword::hash("Secret1");
    // The m value counts KiB: 19 * 1024 = 19456. Searching backwards from position 0 can match
    // just at the start, so this tests the prefix.
    EXPECT_EQ(program.rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << program;
    EXPECT_EQ(StudentPassword::matches(program, "SECRET1"), Match::Hashed);
    StudentPassword::setLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    // The hash carries its own costs, so it can still be checked after the limits change.
    EXPECT_EQ(StudentPassword::matches(program, "secret1"), Match::Outdated);
    EXPECT_EQ(StudentPassword::matches(program, "secret2"), Match::None);
}

} // namespace

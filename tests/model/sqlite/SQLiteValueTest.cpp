/*
 * Checks the two forms of a single value, the literal shown in display text and the value bound to
 * a "?", without opening a database. The forms differ on purpose in places: a hidden value is
 * masked in the literal yet bound in full, and NaN shows as 'NaN' but is bound as null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "model/sqlite/SQLiteValue.h"

using namespace qv;
using platform::SqlValue;

namespace {

TEST(SQLiteValue, displayFormFollowsTheValueRule)
{
    // Numbers are quoted like text while booleans stand bare. A whole double drops its fraction,
    // so 3.0 gives '3'.
    struct Case {
        SQLiteValue value;
        const char* literal;
    } cases[] = {
        {"it's", "'it''s'"},
        {"'", "''''"},
        {"$ {1} % _ \\", "'$ {1} % _ \\'"},
        {"", "''"},
        {nullptr, "''"},
        {std::optional<std::string>(), "''"},
        {true, "true"},
        {false, "false"},
        {3, "'3'"},
        {-12, "'-12'"},
        {0.5, "'0.5'"},
        {3.0, "'3'"},
        {1700000000000.0, "'1700000000000'"},
        {1e21, "'1e+21'"},
        {std::numeric_limits<double>::quiet_NaN(), "'NaN'"},
        {SQLiteValue::hidden("$argon2id$secret"), "'***'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.literal(), c.literal);
}

TEST(SQLiteValue, displayFormAppendedToTextKeepsWhatIsThere)
{
    // Escaping must touch just the appended value. In the first case each of its four quotes is
    // doubled and one more is put at either end. The smallest 64-bit integer is included because
    // its magnitude has no positive counterpart in that type.
    struct Case {
        SQLiteValue value;
        const char* shown;
    } cases[] = {
        {"'a''b'", "x = '''a''''b'''"},
        {"no quote at all, longer than a short text", "x = 'no quote at all, longer than a short text'"},
        {std::numeric_limits<std::int64_t>::min(), "x = '-9223372036854775808'"},
        {std::numeric_limits<std::int64_t>::max(), "x = '9223372036854775807'"},
        {nullptr, "x = ''"},
    };
    for (const auto& c : cases) {
        std::string out = "x = ";
        c.value.appendLiteral(out);
        EXPECT_EQ(out, c.shown);
        EXPECT_EQ("x = " + c.value.literal(), c.shown);
    }
}

TEST(SQLiteValue, boundFormKeepsWhatTheQuotedLiteralStored)
{
    struct Case {
        SQLiteValue value;
        SqlValue bound;
    } cases[] = {
        {"it's", std::string("it's")},
        {nullptr, std::string()}, // the rule stored null as the empty text
        {true, std::int64_t(1)},
        {false, std::int64_t(0)},
        {42, std::int64_t(42)},
        {0.5, 0.5},
        {3.0, std::int64_t(3)}, // a text column then reads "3", not "3.0"
        {1700000000000.0, std::int64_t(1700000000000)},
        {std::numeric_limits<double>::quiet_NaN(), nullptr},
        {SQLiteValue::hidden("pw"), std::string("pw")},
    };
    // Types must agree too, so 3.0 has to arrive as an integer, not as an equal double.
    for (const auto& c : cases)
        EXPECT_EQ(c.value.bound(), c.bound) << c.value.literal();
}

TEST(SQLiteValue, numbersBoundIntoTextColumnsAreTheirDecimalText)
{
    // The declared column type decides: for TEXT the number is turned into text before binding, so
    // SQLite does not choose its spelling.
    EXPECT_EQ(SQLiteValue(1700000000000.0).boundForColumn("TEXT"), SqlValue(std::string("1700000000000")));
    EXPECT_EQ(SQLiteValue(0.1).boundForColumn("TEXT"), SqlValue(std::string("0.1")));
    EXPECT_EQ(SQLiteValue(7).boundForColumn("TEXT"), SqlValue(std::string("7")));
    EXPECT_EQ(SQLiteValue(7).boundForColumn("INTEGER"), SqlValue(std::int64_t(7)));
    // The conversion goes one way: text bound for an INTEGER column stays text.
    EXPECT_EQ(SQLiteValue("7").boundForColumn("INTEGER"), SqlValue(std::string("7")));
}

} // namespace

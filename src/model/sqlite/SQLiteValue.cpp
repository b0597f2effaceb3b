/*
 * Gives a statement value its two forms: the literal shown in display text and the value bound for
 * SQLite. Both are chosen by the type held in the variant, and they may differ: true is shown as a
 * bare word but bound as 1. The hidden flag affects only the literal, while boundForColumn adjusts
 * numbers for TEXT columns and leaves the rest to bound.
 */
#include "model/sqlite/SQLiteValue.h"

#include <charconv>
#include <cmath>

#include "model/data/NumberText.h"

namespace qv {

namespace {

void appendQuoted(std::string& out, std::string_view text)
{
    out += '\'';
    size_t start = 0;
    // Each pass copies up to and including an apostrophe and then adds a second one, so it's
    // becomes 'it''s'; the rest after the last one is copied below.
    for (size_t quote = text.find('\''); quote != std::string_view::npos; quote = text.find('\'', start)) {
        out.append(text, start, quote + 1 - start);
        out += '\'';
        start = quote + 1;
    }
    out.append(text, start);
    out += '\'';
}

} // namespace

SQLiteValue::SQLiteValue(const std::optional<std::string>& value)
{
    // An empty optional leaves _value at its null default, so it is shown and bound like nullptr.
    if (value)
        _value = *value;
}

SQLiteValue::SQLiteValue(std::optional<std::string>&& value)
{
    if (value)
        _value = std::move(*value);
}

SQLiteValue SQLiteValue::hidden(std::string value)
{
    SQLiteValue v(std::move(value));
    v._hidden = true;
    return v;
}

std::string SQLiteValue::literal() const
{
    std::string out;
    appendLiteral(out);
    return out;
}

void SQLiteValue::appendLiteral(std::string& out) const
{
    // Tested before the value is looked at; the fixed text does not even show the length.
    if (_hidden) {
        out += "'***'";
        return;
    }
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                out += "''";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                // The longest 64-bit integer takes 20 characters with its sign, so the buffer
                // suffices and the error result of to_chars needs no check.
                char digits[24];
                auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
                out += '\'';
                out.append(digits, end);
                out += '\'';
            } else if constexpr (std::is_same_v<T, double>) {
                out += '\'';
                out += NumberText::format(v);
                out += '\'';
            } else {
                appendQuoted(out, v);
            }
        },
        _value);
}

platform::SqlValue SQLiteValue::bound() const
{
    return std::visit(
        [](const auto& v) -> platform::SqlValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>)
                return std::string();
            else if constexpr (std::is_same_v<T, bool>)
                return std::int64_t(v ? 1 : 0);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return v;
            else if constexpr (std::is_same_v<T, double>) {
                if (std::isnan(v))
                    return nullptr;
                // Below 9.0e15, which is under 2^53, a double holds whole numbers exactly and the
                // cast is in range: 3.0 is bound as 3. A fraction such as 2.5, a larger number or
                // an infinity stays a double.
                if (std::trunc(v) == v && std::fabs(v) < 9.0e15)
                    return static_cast<std::int64_t>(v);
                return v;
            } else
                return v;
        },
        _value);
}

platform::SqlValue SQLiteValue::boundForColumn(std::string_view dataType) const
{
    if (dataType == "TEXT") {
        if (const auto* i = std::get_if<std::int64_t>(&_value))
            return std::to_string(*i);
        // Not-a-number is left to bound(), which gives NULL, so it is not stored as a word in a
        // TEXT column.
        if (const auto* d = std::get_if<double>(&_value); d && !std::isnan(*d))
            return NumberText::format(*d);
    }
    return bound();
}

} // namespace qv

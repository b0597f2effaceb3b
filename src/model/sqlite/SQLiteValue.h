#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/sqlite/SqlValue.h"

namespace qv {

// One value of a statement. It reaches SQLite as a bound parameter and is
// shown in the statement's display text by the value rule: a text quoted
// with its apostrophes doubled, a Boolean as the bare word, null as '' and a
// number as its quoted decimal text.
class SQLiteValue {
public:
    SQLiteValue() = default;
    SQLiteValue(std::nullptr_t) {}
    SQLiteValue(bool value) : _value(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    SQLiteValue(T value) : _value(static_cast<std::int64_t>(value))
    {
    }
    SQLiteValue(double value) : _value(value) {}
    SQLiteValue(std::string value) : _value(std::move(value)) {}
    SQLiteValue(std::string_view value) : _value(std::string(value)) {}
    SQLiteValue(const char* value) : _value(std::string(value)) {}
    SQLiteValue(const std::optional<std::string>& value);
    SQLiteValue(std::optional<std::string>&& value);

    // A text that is stored like any other but shown as '***', for values
    // that must not reach a log (the stored password form).
    static SQLiteValue hidden(std::string value);

    // The display form of the value rule.
    std::string literal() const;
    // The same, appended to out.
    void appendLiteral(std::string& out) const;
    // What is bound: null is bound as the empty text (the rule never wrote
    // NULL), a Boolean as 1 or 0, a whole-number real as an integer (so a text
    // column gets "3", not "3.0"), not-a-number as NULL.
    platform::SqlValue bound() const;
    // As bound(), but a number bound into a TEXT column becomes its decimal
    // text, which is what the quoted literal used to store there.
    platform::SqlValue boundForColumn(std::string_view dataType) const;

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(_value); }
    bool isHidden() const { return _hidden; }
    bool operator==(const SQLiteValue&) const = default;

private:
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string> _value = nullptr;
    bool _hidden = false;
};

} // namespace qv

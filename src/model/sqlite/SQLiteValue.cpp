#include "model/sqlite/SQLiteValue.h"

#include <cmath>

#include "model/data/NumberText.h"

namespace qv {

namespace {

std::string quoted(std::string_view text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    out += '\'';
    return out;
}

} // namespace

SQLiteValue::SQLiteValue(const std::optional<std::string>& value)
{
    if (value)
        _value = *value;
}

SQLiteValue SQLiteValue::hidden(std::string value)
{
    SQLiteValue v(std::move(value));
    v._hidden = true;
    return v;
}

std::string SQLiteValue::literal() const
{
    if (_hidden)
        return "'***'";
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>)
                return "''";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return "'" + std::to_string(v) + "'";
            else if constexpr (std::is_same_v<T, double>)
                return "'" + NumberText::format(v) + "'";
            else
                return quoted(v);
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
        if (const auto* d = std::get_if<double>(&_value); d && !std::isnan(*d))
            return NumberText::format(*d);
    }
    return bound();
}

} // namespace qv

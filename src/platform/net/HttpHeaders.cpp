/*
 * Keeps headers as a plain list in arrival order and searches it from the front, so repeated names
 * survive and get differs from getAll only in stopping at the first match.
 */
#include "platform/net/HttpHeaders.h"

namespace qv::platform {

namespace {
// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

bool HttpHeaders::namesEqual(std::string_view a, std::string_view b)
{
    // Also keeps b[i] in range in the loop below.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

void HttpHeaders::add(std::string name, std::string value)
{
    _entries.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::get(std::string_view name) const
{
    for (auto& [key, value] : _entries) {
        if (namesEqual(key, name))
            return value;
    }
    return std::nullopt;
}

std::vector<std::string> HttpHeaders::getAll(std::string_view name) const
{
    std::vector<std::string> values;
    for (auto& [key, value] : _entries) {
        if (namesEqual(key, name))
            values.push_back(value);
    }
    return values;
}

} // namespace qv::platform

/*
 * Turns stored preference text into a JSON object and answers questions about single settings in
 * it. Lookups go through valueOr, which treats a missing key and a null alike, so a default that
 * is written out equals one left out.
 */
#include "StoredPreferences.h"

#include <utility>

#include "platform/codec/JsonText.h"
#include "utils/QVString.h"

namespace qv::courseserver {

namespace {

// What the parent's settings editor writes, with the device's defaults.
const std::vector<std::pair<const char*, Json>>& parentSettings()
{
    // The order here is the order of the names that parentSettingsChanged returns.
    static const std::vector<std::pair<const char*, Json>> settings = {
        {"hintsAssignment", true},     {"hintsQuiz", true},         {"animationHintsParent", true},
        {"secondChanceAssignment", true}, {"secondChanceQuiz", true}, {"scratchPadAllow", true},
        {"completionOrder", false},    {"lessonsPerDay", -1},       {"wpAllowed", "all"},
        {"msgAllowed", "all"},         {"stickersDisabled", false}, {"gender", "N"},
    };
    return settings;
}

// The result refers into prefs or to fallback, so both must outlive it; flag keeps its fallback in
// a local for this reason.
const Json& valueOr(const Json& prefs, const char* key, const Json& fallback)
{
    auto it = prefs.find(key);
    return it == prefs.end() || it->is_null() ? fallback : *it;
}

} // namespace

std::optional<Json> StoredPreferences::parse(const std::string& text)
{
    if (text.empty())
        return Json::object();
    Json prefs = platform::parseJson(QVString::unescape(text));
    if (prefs.is_discarded() || !prefs.is_object())
        return std::nullopt;
    return prefs;
}

bool StoredPreferences::flag(const Json& prefs, const char* key, bool fallback)
{
    const Json fallbackValue(fallback);
    const Json& v = valueOr(prefs, key, fallbackValue);
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number())
        return v.get<double>() != 0;
    // Only emptiness counts: the texts "false" and "0" are both on.
    if (v.is_string())
        return !v.get<std::string>().empty();
    // Arrays and objects end here and count as on, even empty ones; null was already replaced by
    // the fallback.
    return true;
}

bool StoredPreferences::secondChances(const std::string& text, bool quiz)
{
    auto prefs = parse(text);
    return !prefs || flag(*prefs, quiz ? "secondChanceQuiz" : "secondChanceAssignment", true);
}

std::vector<std::string> StoredPreferences::parentSettingsChanged(const Json& before, const Json& after)
{
    std::vector<std::string> changed;
    for (const auto& [key, fallback] : parentSettings())
        if (valueOr(before, key, fallback) != valueOr(after, key, fallback))
            changed.emplace_back(key);
    return changed;
}

} // namespace qv::courseserver

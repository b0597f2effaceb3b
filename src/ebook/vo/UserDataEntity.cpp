/*
 * Reads and writes reader settings directly in one JSON array, so toObject() and toJSON() reflect
 * a setter's change at once. Getters go through flag(), number() and strip(), which answer with a
 * default for a missing or wrongly typed value and leave the data untouched. Setters go through
 * record() and stripRef() and create what is missing. Zoom and scroll changes are dropped until
 * launch() has run on this object; the other setters do not wait for it.
 */
#include "ebook/vo/UserDataEntity.h"

#include <cmath>

namespace qv::ebook {

namespace {

constexpr double DEFAULT_ZOOM = 0.5;

bool flag(const Json& record, const char* key, bool fallback)
{
    auto it = record.find(key);
    return it != record.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

double number(const Json& record, const char* key, double fallback)
{
    auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

} // namespace

UserDataEntity::UserDataEntity(const Json& data)
{
    // record() indexes without a check, so two object records must exist whatever was saved:
    // anything but an array becomes two empty records. Records past the second stay in the data.
    _data = data.is_array() ? data : Json::array();
    while (_data.size() < 2)
        _data.push_back(Json::object());
    for (auto& r : _data)
        if (!r.is_object())
            r = Json::object();
    // Only the first record is asked. Without a true "parent" there, as with empty data, the
    // student is record 0 and the parent record 1.
    if (flag(_data[0], "parent", false)) {
        _parent = 0;
        _student = 1;
    } else {
        _parent = 1;
        _student = 0;
    }
}

// Read getFirstLaunch() before this call, which writes the flag it looks at. _launched opens zoom
// and scroll for both modes, while the saved flag belongs to one.
void UserDataEntity::launch(bool parentMode)
{
    _launched = true;
    record(parentMode)["launched"] = true;
}

bool UserDataEntity::getFirstLaunch(bool parentMode) const { return !flag(record(parentMode), "launched", false); }

bool UserDataEntity::tutorialsRequired(bool parentMode) const
{
    return !getContent(parentMode) || !getIndices(parentMode) || !getHighlight(parentMode);
}

Json UserDataEntity::strip(bool parentMode, bool tests) const
{
    const Json& r = record(parentMode);
    auto it = r.find(tests ? "tests" : "book");
    return it != r.end() && it->is_object() ? *it : Json::object();
}

Json& UserDataEntity::stripRef(bool parentMode, bool tests)
{
    Json& r = record(parentMode);
    Json& s = r[tests ? "tests" : "book"];
    // A new strip holds the same values the getters fall back to, so creating it changes no
    // reading.
    if (!s.is_object())
        s = Json{{"scroll", 0}, {"zoom", DEFAULT_ZOOM}, {"highlights", Json::array()}};
    return s;
}

double UserDataEntity::getZoom(bool parentMode, bool tests) const
{
    return number(strip(parentMode, tests), "zoom", DEFAULT_ZOOM);
}

void UserDataEntity::setZoom(double value, bool parentMode, bool tests)
{
    if (!_launched || !std::isfinite(value))
        return;
    // For example 0.123456 becomes 1234.56, rounds to 1235 and is stored as 0.1235.
    stripRef(parentMode, tests)["zoom"] = std::round(value * 10000) / 10000;
}

double UserDataEntity::getScroll(bool parentMode, bool tests) const
{
    return number(strip(parentMode, tests), "scroll", 0);
}

void UserDataEntity::setScroll(double value, bool parentMode, bool tests)
{
    if (!_launched || !std::isfinite(value))
        return;
    stripRef(parentMode, tests)["scroll"] = value;
}

bool UserDataEntity::getKeyboard(bool parentMode) const { return flag(record(parentMode), "keyboard", true); }

void UserDataEntity::setKeyboard(bool value, bool parentMode) { record(parentMode)["keyboard"] = value; }

bool UserDataEntity::getAlternateReading(bool parentMode) const
{
    return flag(record(parentMode), "alternateReading", false);
}

void UserDataEntity::setAlternateReading(bool value, bool parentMode) { record(parentMode)["alternateReading"] = value; }

bool UserDataEntity::tutorial(bool parentMode, const char* key) const
{
    const Json& r = record(parentMode);
    auto it = r.find("tutorials");
    return it != r.end() && it->is_object() && flag(*it, key, false);
}

void UserDataEntity::setTutorial(bool parentMode, const char* key)
{
    Json& t = record(parentMode)["tutorials"];
    if (!t.is_object())
        t = Json{{"toc", false}, {"indices", false}, {"highlights", false}};
    t[key] = true;
}

Json UserDataEntity::getHighlightsData(bool parentMode, bool tests) const
{
    Json s = strip(parentMode, tests);
    auto it = s.find("highlights");
    return it != s.end() && it->is_array() ? *it : Json::array();
}

void UserDataEntity::addHighlightsData(bool parentMode, bool tests, const Json& list)
{
    // Replaces the whole list; a caller that wants to keep earlier highlights must pass them
    // again.
    stripRef(parentMode, tests)["highlights"] = list.is_array() ? list : Json::array();
}

} // namespace qv::ebook

/*
 * Reads one tab out of a JSON record, which it keeps so that clone() can read it again.
 */
#include "ebook/vo/TabVO.h"

#include "ebook/vo/TabStates.h"
#include "utils/JsonNumber.h"

namespace qv::ebook {

namespace {

// An absent name and a value that is not text both give an empty string.
std::string text(const Json& data, const char* name)
{
    auto it = data.find(name);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

TabVO::TabVO(const Json& data) : _data(data.is_object() ? data : Json::object())
{
    // The key keeps its JSON type, so the number 1 and the text "1" stay different; without one it
    // is null.
    if (auto it = _data.find("key"); it != _data.end())
        _key = *it;
    if (auto it = _data.find("index"); it != _data.end() && it->is_number())
        _index = JsonNumber::inRange(*it).value_or(0);
    _label = text(_data, "label");
    _sublabel = text(_data, "sublabel");
    if (auto it = _data.find("enabled"); it != _data.end() && it->is_boolean())
        _enabled = it->get<bool>();
    // An empty look counts as none, so a tab starts with some state in every case.
    _state = text(_data, "state");
    if (_state.empty())
        _state = TabStates::UP;
}

} // namespace qv::ebook

/*
 * Reads a tab menu's settings key by key, keeping the default where a value does not fit.
 */
#include "ebook/vo/TabsConfig.h"

#include <cmath>

namespace qv::ebook {

TabsConfig::TabsConfig(const Json& data) : _data(data.is_object() ? data : Json::object())
{
    if (auto it = _data.find("gap"); it != _data.end() && it->is_number() && std::isfinite(it->get<double>()))
        _gap = it->get<double>();
    if (auto it = _data.find("autoSelect"); it != _data.end() && it->is_boolean())
        _autoSelect = it->get<bool>();
    // An explicit null counts as not given, so the optional stays empty instead of holding a JSON
    // null.
    if (auto it = _data.find("autoSelected"); it != _data.end() && !it->is_null())
        _autoSelected = *it;
}

} // namespace qv::ebook

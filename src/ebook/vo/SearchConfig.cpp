/*
 * Reads the search overlay's settings out of a kept copy of the JSON, falling back value by value.
 */
#include "ebook/vo/SearchConfig.h"

#include "components/ui/SettingsValues.h"

namespace qv::ebook {

SearchConfig::SearchConfig(const Json& settings) : _data(settings.is_object() ? settings : Json::object())
{
    // A size that is missing or not an object becomes an empty object, so each side falls back by
    // itself: {"width": 800} gives 800 by 550.
    const Json size = _data.contains("size") && _data["size"].is_object() ? _data["size"] : Json::object();
    _width = settings::number(size, "width", 960);
    _height = settings::number(size, "height", 550);
    // The default offset stands here twice, for an absent key and as the fallback of point; change
    // both together.
    _frameOffset = _data.contains("frameOffset") ? settings::point(_data, "frameOffset", {0, -50}) : platform::Point{0, -50};
    _maxLines = settings::integer(_data, "maxLines", 3);
    _multiline = settings::flag(_data, "multiline", true);
    _hardKeyboard = settings::flag(_data, "hardKeyboard", true);
    _softKeyboard = settings::flag(_data, "softKeyboard", true);
    _delimiter = settings::text(_data, "delimiter", ",");
    _cursorGap = settings::number(_data, "cursorGap", 1);
    _buttonsGap = settings::number(_data, "buttonsGap", 20);
    _frameScale = settings::number(_data, "frameScale", 1.3);
}

} // namespace qv::ebook

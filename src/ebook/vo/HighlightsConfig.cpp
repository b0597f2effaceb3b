/*
 * Reads the marker pen's settings into typed members once, at construction. The JSON copy is kept
 * beside them because clone() builds the new object from it; toParents() and toStudents()
 * therefore write the mode to both.
 */
#include "ebook/vo/HighlightsConfig.h"

#include "components/ui/SettingsValues.h"
#include "constants/Config.h"

namespace qv::ebook {

namespace {

// Keeps only whole numbers from 0 to 0xFFFFFF: [16711680, -1, "red"] leaves just 16711680.
std::vector<uint32_t> colorsOf(const Json& data)
{
    std::vector<uint32_t> colors;
    if (auto it = data.find("colors"); it != data.end() && it->is_array())
        for (const auto& c : *it)
            if (c.is_number_integer() && c.get<int64_t>() >= 0 && c.get<int64_t>() <= 0xFFFFFF)
                colors.push_back(static_cast<uint32_t>(c.get<int64_t>()));
    // The list must not be empty, because defaultColor() takes its front element.
    if (colors.empty())
        colors = {Config::COLOR_EBOOK_GOLD, Config::COLOR_EBOOK_GREEN, Config::COLOR_EBOOK_PINK,
                  Config::COLOR_EBOOK_PURPLE};
    return colors;
}

platform::Rect areaOf(const Json& data)
{
    // Named so that the reference below has an object that lives to the end of the function.
    const Json none = Json::object();
    auto it = data.find("area");
    const Json& a = it != data.end() && it->is_object() ? *it : none;
    return {settings::number(a, "x", 120), settings::number(a, "y", 140), settings::number(a, "width", 1650),
            settings::number(a, "height", 770)};
}

} // namespace

// _data is declared first and so initialised first; the other initialisers read from it.
HighlightsConfig::HighlightsConfig(const Json& settings)
    : _data(settings.is_object() ? settings : Json::object()), _colors(colorsOf(_data)),
      _signOffset{settings::number(_data, "signOffsetX", 40), settings::number(_data, "signOffsetY", 40)},
      _pickerOffset{settings::number(_data, "pickerOffsetX", -20), settings::number(_data, "pickerOffsetY", -30)},
      _area(areaOf(_data)), _tapDelay(settings::number(_data, "tapDelay", 1)),
      _alpha(settings::number(_data, "alpha", 1)), _markerHeight(settings::number(_data, "markerHeight", 10)),
      _markerLimited(settings::flag(_data, "markerLimited", false)),
      _underlayer(settings::flag(_data, "underlayer", true)), _underlayers(settings::integer(_data, "underlayers", 2)),
      _multiline(settings::flag(_data, "multiline", false)), _parentMode(settings::flag(_data, "parentMode", false))
{
}

} // namespace qv::ebook

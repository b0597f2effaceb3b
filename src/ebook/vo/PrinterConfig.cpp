/*
 * Lays the given settings over the header's defaults one by one: a missing key or a value of the
 * wrong JSON type leaves its default.
 */
#include "ebook/vo/PrinterConfig.h"
#include "utils/JsonNumber.h"

namespace qv::ebook {

PrinterConfig::PrinterConfig(const Json& settings, std::optional<platform::Rect> pageArea) : _pageArea(pageArea)
{
    // The page area is set before this point, so it holds even when the settings are not an
    // object.
    if (!settings.is_object())
        return;
    if (auto it = settings.find("orientation"); it != settings.end() && it->is_string())
        _orientation = it->get<std::string>();
    if (auto it = settings.find("size"); it != settings.end() && it->is_string())
        _size = it->get<std::string>();
    // Whole numbers only: 2.5 or "2" leaves one copy, as does a number that inRange gives no value
    // for.
    if (auto it = settings.find("copies"); it != settings.end() && it->is_number_integer())
        _copies = JsonNumber::inRange(*it).value_or(_copies);
    if (auto it = settings.find("printAsBitmap"); it != settings.end() && it->is_boolean())
        _bitmap = it->get<bool>();
}

std::string PrinterConfig::toString() const
{
    return "[PrinterConfig orientation=" + _orientation + " size=" + _size + " copies=" + std::to_string(_copies) + "]";
}

} // namespace qv::ebook

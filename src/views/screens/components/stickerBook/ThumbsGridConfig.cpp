/*
 * Holds a grid's settings and records, replacing numbers the build could not work with. The
 * constructor reads what the JSON offers over the members' defaults, and setItems() later takes
 * the records once.
 */
#include "views/screens/components/stickerBook/ThumbsGridConfig.h"

#include <stdexcept>

#include "utils/JsonNumber.h"
namespace qv {

ThumbsGridConfig::ThumbsGridConfig(ItemMaker getItem, const Json& settings, std::optional<platform::Rect> area)
    : _getItem(std::move(getItem))
{
    if (!_getItem)
        throw std::invalid_argument("StickersGridConfig error! Item generator required");
    if (area)
        _area = *area;
    if (!settings.is_object())
        return;
    _columns = JsonNumber::member(settings, "columns").value_or(_columns);
    _gapX = settings.value("gapX", _gapX);
    _gapY = settings.value("gapY", _gapY);
    _dropShadow = settings.value("dropShadow", _dropShadow);
    if (settings.contains("folder") && settings["folder"].is_string())
        _folder = settings["folder"].get<std::string>();
    // An "async" object missing one of its numbers gets 500 or 24 for it; without the object both
    // members keep their defaults.
    if (settings.contains("async") && settings["async"].is_object()) {
        _perTick = JsonNumber::member(settings["async"], "perTick").value_or(500);
        _fps = JsonNumber::member(settings["async"], "fps").value_or(24);
    }
    // The grid divides by the columns and the fps, and makes perTick - 1 steps a slice, so a
    // perTick of 1 would never build anything.
    if (_columns < 1)
        _columns = 1;
    if (_perTick < 2)
        _perTick = 2;
    if (_fps < 1)
        _fps = 1;
}

void ThumbsGridConfig::setItems(const std::vector<Json>& items)
{
    // Later calls are ignored, as the grid walks the records by index over several slices.
    if (_itemsSet)
        return;
    _itemsSet = true;
    _items = items;
}

} // namespace qv

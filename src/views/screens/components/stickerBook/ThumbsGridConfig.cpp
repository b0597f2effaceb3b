#include "views/screens/components/stickerBook/ThumbsGridConfig.h"

#include <stdexcept>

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
    _columns = settings.value("columns", _columns);
    _gapX = settings.value("gapX", _gapX);
    _gapY = settings.value("gapY", _gapY);
    _dropShadow = settings.value("dropShadow", _dropShadow);
    if (settings.contains("folder") && settings["folder"].is_string())
        _folder = settings["folder"].get<std::string>();
    if (settings.contains("async") && settings["async"].is_object()) {
        _perTick = settings["async"].value("perTick", 500);
        _fps = settings["async"].value("fps", 24);
    }
    if (_columns < 1)
        _columns = 1;
    if (_perTick < 2)
        _perTick = 2;
    if (_fps < 1)
        _fps = 1;
}

void ThumbsGridConfig::setItems(const std::vector<Json>& items)
{
    if (_itemsSet)
        return;
    _itemsSet = true;
    _items = items;
}

} // namespace qv

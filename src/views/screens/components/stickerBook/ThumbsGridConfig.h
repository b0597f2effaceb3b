#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/display/Container.h"
#include "platform/display/Geometry.h"

namespace qv {

// The settings of a thumbnail grid, made from one plain settings object and
// the item maker; only plain values are copied, the records once.
class ThumbsGridConfig {
public:
    using ItemMaker = std::function<std::shared_ptr<platform::Container>(const Json& record)>;

    ThumbsGridConfig(ItemMaker getItem, const Json& settings, std::optional<platform::Rect> area = std::nullopt);

    const ItemMaker& itemGenerator() const { return _getItem; }
    platform::Rect area() const { return _area; }
    int columns() const { return _columns; }
    double gapX() const { return _gapX; }
    double gapY() const { return _gapY; }
    bool dropShadow() const { return _dropShadow; }
    const std::optional<std::string>& folder() const { return _folder; }
    void setFolder(std::string folder) { _folder = std::move(folder); }
    int perTick() const { return _perTick; }
    int fps() const { return _fps; }
    const std::vector<Json>& items() const { return _items; }
    // Only the first set counts.
    void setItems(const std::vector<Json>& items);
    size_t itemsNum() const { return _items.size(); }

private:
    ItemMaker _getItem;
    platform::Rect _area{0, 0, 500, 400};
    int _columns = 6;
    double _gapX = 13;
    double _gapY = 20;
    bool _dropShadow = false;
    std::optional<std::string> _folder;
    int _perTick = 150;
    int _fps = 24;
    std::vector<Json> _items;
    bool _itemsSet = false;
};

} // namespace qv

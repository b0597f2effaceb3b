/*
 * Keeps a bar's parts as named children, so the display list itself is the record of which parts
 * exist.
 */
#include "skins/AlwaysVisibleScrollBar.h"

#include <array>

namespace qv {
namespace {

constexpr std::array<std::string_view, 4> PART_NAMES = {"decrementButton", "incrementButton", "track", "thumb"};

bool isPartName(std::string_view name)
{
    for (auto part : PART_NAMES)
        if (part == name)
            return true;
    return false;
}

} // namespace

AlwaysVisibleScrollBar::AlwaysVisibleScrollBar(Direction direction) : _direction(direction) {}

AlwaysVisibleScrollBar::~AlwaysVisibleScrollBar() = default;

// The pointer does not own the part, and is null for a name outside the list.
platform::DisplayItem* AlwaysVisibleScrollBar::part(std::string_view name) const
{
    return isPartName(name) ? childByName(name).get() : nullptr;
}

bool AlwaysVisibleScrollBar::setPart(std::string_view name, std::shared_ptr<platform::DisplayItem> item)
{
    if (!isPartName(name))
        return false;
    // The old part goes before the new one is added, so that two children do not share a name. A
    // null item simply removes the part and still returns true.
    if (auto old = childByName(name))
        removeChild(old.get());
    if (item) {
        item->setName(std::string(name));
        addChild(std::move(item));
    }
    return true;
}

} // namespace qv

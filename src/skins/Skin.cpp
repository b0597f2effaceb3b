/*
 * Keeps a skin's list of states and its current one, and measures the skin from its children.
 * Subclasses supply the look through the leave and enter hooks.
 */
#include "skins/Skin.h"

#include <algorithm>

namespace qv {

// The initial state is stored without a check against the list and without calling enterState().
Skin::Skin(std::vector<std::string> stateNames, std::string initialState)
    : _stateNames(std::move(stateNames)), _currentState(std::move(initialState))
{
}

Skin::~Skin() = default;

bool Skin::hasState(const std::string& name) const
{
    return std::find(_stateNames.begin(), _stateNames.end(), name) != _stateNames.end();
}

bool Skin::setCurrentState(const std::string& name)
{
    // An unknown name changes nothing; asking for the current state succeeds without running the
    // hooks.
    if (!hasState(name))
        return false;
    if (name == _currentState)
        return true;
    // leaveState() runs while the old state is still current, enterState() once the new one is.
    const std::string old = _currentState;
    leaveState(old);
    _currentState = name;
    enterState(name);
    return true;
}

void Skin::setMinSize(double width, double height)
{
    if (_minWidth == width && _minHeight == height)
        return;
    _minWidth = width;
    _minHeight = height;
    invalidate();
}

double Skin::measuredWidth() const
{
    double extent = 0;
    for (const auto& child : children()) {
        const auto r = child->boundsAfter(child->matrix());
        // The far edge counts, not the width: a child at x 5, 30 wide, gives 35. One wholly left
        // of 0 adds nothing.
        extent = std::max(extent, r.x + r.width);
    }
    return std::max(_minWidth, extent);
}

double Skin::measuredHeight() const
{
    double extent = 0;
    for (const auto& child : children()) {
        const auto r = child->boundsAfter(child->matrix());
        extent = std::max(extent, r.y + r.height);
    }
    return std::max(_minHeight, extent);
}

platform::Rect Skin::contentBounds() const
{
    return {0, 0, measuredWidth(), measuredHeight()};
}

} // namespace qv

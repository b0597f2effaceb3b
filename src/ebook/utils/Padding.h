/*
 * Carries four distances as a plain value: they are set at construction, compared field by field
 * and copied whole, so a copy shares nothing with its source.
 */
#pragma once

#include <string>

namespace qv::ebook {

// Four distances, read only.
class Padding {
public:
    // The arguments run clockwise from the top.
    explicit Padding(double top = 0, double right = 0, double bottom = 0, double left = 0)
        : _top(top), _right(right), _bottom(bottom), _left(left)
    {
    }
    double top() const { return _top; }
    double right() const { return _right; }
    double bottom() const { return _bottom; }
    double left() const { return _left; }
    Padding clone() const { return *this; }
    bool operator==(const Padding&) const = default;
    std::string toString() const;

private:
    double _top, _right, _bottom, _left;
};

} // namespace qv::ebook

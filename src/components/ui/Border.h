#pragma once

#include <limits>
#include <string>

namespace qv {

// A movement range: the smallest and largest x and y an item may take.
class Border {
public:
    explicit Border(double minX = 0, double maxX = 0, double minY = 0, double maxY = 0)
        : _minX(minX), _maxX(maxX), _minY(minY), _maxY(maxY)
    {
    }

    double minX() const { return _minX; }
    double maxX() const { return _maxX; }
    double minY() const { return _minY; }
    double maxY() const { return _maxY; }
    void setMinX(double v) { _minX = v; }
    void setMaxX(double v) { _maxX = v; }
    void setMinY(double v) { _minY = v; }
    void setMaxY(double v) { _maxY = v; }

    // Without a maximum, one value pins the range.
    void setXTo(double min, double max = std::numeric_limits<double>::quiet_NaN());
    void setYTo(double min, double max = std::numeric_limits<double>::quiet_NaN());

    Border clone() const { return *this; }
    std::string toString() const;

private:
    double _minX = 0;
    double _maxX = 0;
    double _minY = 0;
    double _maxY = 0;
};

} // namespace qv

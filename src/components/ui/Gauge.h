#pragma once

#include <string>

namespace qv {

// A range with a middle value, fixed once made.
class Gauge {
public:
    explicit Gauge(double min = 0, double max = 0, double middle = 0) : _min(min), _max(max), _middle(middle) {}

    double min() const { return _min; }
    double max() const { return _max; }
    double middle() const { return _middle; }

    Gauge clone() const { return *this; }
    std::string toString() const;

private:
    double _min = 0;
    double _max = 0;
    double _middle = 0;
};

} // namespace qv

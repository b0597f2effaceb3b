#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/codec/JsonFwd.h"
#include "platform/display/Geometry.h"

namespace qv {

class UIEvent;

// The settings of one Grid, read from a deep copy of a plain record; each
// getter answers its default for a value that is missing or of the wrong
// kind. The click handler is kept beside the copy and shared by clones.
class GridConfig {
public:
    using ClickHandler = std::function<void(UIEvent&)>;

    explicit GridConfig(const Json& settings, ClickHandler clickHandler = {});
    GridConfig(const GridConfig& other);
    GridConfig& operator=(const GridConfig& other);
    ~GridConfig();

    const ClickHandler& clickHandler() const { return _clickHandler; }
    // Counts are whole and not negative; a negative one reads as 0.
    uint32_t columns() const; // 3
    uint32_t rows() const;    // 3
    double gapX() const;      // 0
    double gapY() const;      // 0
    std::string type() const; // "row-column"
    bool maximizeCells() const; // false
    // A fresh copy on each read; each of x, y, width, height defaults on its own.
    platform::Rect area() const; // (0, 0, 300, 200)
    bool testMode() const;       // false

    GridConfig clone() const { return GridConfig(*this); }
    const Json& data() const { return *_data; }

private:
    std::unique_ptr<Json> _data;
    ClickHandler _clickHandler;
};

} // namespace qv

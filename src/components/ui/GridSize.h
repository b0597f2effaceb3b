/*
 * Holds a row and a column count as a small value that can be copied and compared.
 */
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// Rows by columns of one grid page.
class GridSize {
public:
    explicit GridSize(uint32_t rows = 0, uint32_t columns = 0) : _rows(rows), _columns(columns) {}

    uint32_t rows() const { return _rows; }
    uint32_t columns() const { return _columns; }
    // Gives 0 when either count is 0, as in a default-made size.
    uint32_t total() const { return _rows * _columns; }

    GridSize clone() const { return *this; }
    std::string toString() const;
    bool operator==(const GridSize&) const = default;

private:
    uint32_t _rows = 0;
    uint32_t _columns = 0;
};

} // namespace qv

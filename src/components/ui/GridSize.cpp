/*
 * Formats a grid size as text, rows before columns.
 */
#include "components/ui/GridSize.h"

namespace qv {

std::string GridSize::toString() const
{
    return "[GridSize rows=" + std::to_string(_rows) + " columns=" + std::to_string(_columns) + "]";
}

} // namespace qv

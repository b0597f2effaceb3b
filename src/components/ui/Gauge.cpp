/*
 * Formats a gauge's three numbers as one bracketed line of text.
 */
#include "components/ui/Gauge.h"

#include "components/ui/NumberText.h"

namespace qv {

std::string Gauge::toString() const
{
    return "[Gauge min=" + uitext::number(_min) + " max=" + uitext::number(_max) +
           " middle=" + uitext::number(_middle) + "]";
}

} // namespace qv

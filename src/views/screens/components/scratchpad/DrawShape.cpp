/*
 * Redraws a stroke from its stored records, using its own style or else the fallback.
 */
#include "views/screens/components/scratchpad/DrawShape.h"

namespace qv {

void DrawShape::drawFromRecords(const SketchStyle& fallback)
{
    const SketchStyle& style = _records.style ? *_records.style : fallback;
    auto& d = drawing();
    d.clear();
    d.lineStyle(style.thickness, style.color, style.alpha);
    const auto& cmds = _records.path.commands;
    const auto& data = _records.path.data;
    // Stops at the shorter list: three commands with four numbers draw two points.
    for (size_t i = 0; i < cmds.size() && 2 * i + 1 < data.size(); ++i) {
        if (cmds[i] == 1)
            d.moveTo(data[2 * i], data[2 * i + 1]);
        else
            d.lineTo(data[2 * i], data[2 * i + 1]);
    }
}

} // namespace qv

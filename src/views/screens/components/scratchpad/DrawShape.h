#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.h"

namespace qv {

// The style record of a stroke, as the sketch text stores it.
struct SketchStyle {
    double thickness = 6;
    bool pixelHinting = false;
    std::string scaleMode = "normal";
    std::string caps = "round";
    std::string joints = "round";
    double miterLimit = 3;
    uint32_t color = 0;
    double alpha = 1;
};

// The path record of a stroke: 1 moves to the next x, y pair of data, 2 draws a line to it.
struct SketchPath {
    std::vector<int> commands;
    std::vector<double> data;
    std::string winding = "evenOdd";
};

// A stroke's records: a style record and its path, or the path alone (it then
// takes the style of the stroke below it). Strokes may share one style record.
struct StrokeRecords {
    std::shared_ptr<const SketchStyle> style;
    SketchPath path;
};

// One scratchpad stroke on the sheet: a shape drawn from its records, which
// are what the sketch text saves.
class DrawShape : public platform::Shape {
public:
    DrawShape() = default;

    const StrokeRecords& redrawGraphic() const { return _records; }
    void setRedrawGraphic(StrokeRecords records) { _records = std::move(records); }
    // The style a stroke without a record of its own is drawn with.
    void drawFromRecords(const SketchStyle& fallback);

private:
    StrokeRecords _records;
};

} // namespace qv

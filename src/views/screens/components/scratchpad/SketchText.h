#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "views/screens/components/scratchpad/DrawShape.h"

namespace qv {

// The stored form of a sketch: base64 of the JSON list of its strokes, the
// oldest first, each a list of an optional style record and a path record.
// The reader takes text from the server and the device's database, so it
// checks every value before anything is drawn.
class SketchText {
public:
    // Longest path a stroke may hold; the pencil stops taking points there,
    // the reader and the writer clip a longer one to it.
    static constexpr size_t MAX_STROKE_POINTS = 5000;
    static constexpr double MAX_COORDINATE = 100000;
    static constexpr double MAX_THICKNESS = 100;

    // One stroke's JSON list, compact; a list of strokes is these joined by
    // "," between "[" and "]".
    static std::string strokeJson(const StrokeRecords& stroke);
    static std::string listJson(const std::vector<const StrokeRecords*>& strokes);
    static std::string listJson(const std::vector<StrokeRecords>& strokes);
    static std::string encode(std::string_view json);
    static std::string encode(const std::vector<StrokeRecords>& strokes) { return encode(listJson(strokes)); }

    struct Reading {
        std::vector<StrokeRecords> strokes;
        // The style each stroke is drawn with: its own, or the last one read before it.
        std::vector<std::shared_ptr<const SketchStyle>> drawStyles;
        bool overLimit = false; // strokes beyond the limit were dropped
        bool clipped = false;   // a stroke's points beyond MAX_STROKE_POINTS were dropped
        std::string error;      // why the reading stopped early; the strokes before stay
    };
    // "" and "none" hold no strokes. A text longer than sizeLimit is refused
    // undecoded; a strokeLimit of 0 takes every stroke.
    static Reading read(std::string_view text, size_t sizeLimit, size_t strokeLimit);
};

} // namespace qv

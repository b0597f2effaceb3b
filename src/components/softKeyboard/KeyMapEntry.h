#pragma once

#include <string>
#include <string_view>

namespace qv {

// One key of the full keyboard's map, parsed from "id labelUp labelDown":
// pieces are split at every single blank, so two blanks in a row give an
// empty piece; the first "_" of the up label stands for a blank.
class KeyMapEntry {
public:
    explicit KeyMapEntry(std::string_view text);

    std::string instanceNm;
    std::string labelUp;
    std::string labelDown;
    std::string id;
    bool hasLabel = true;
    double xPos = 0;
    double yPos = 0;
    int index = -1; // set by the keyboard
};

} // namespace qv

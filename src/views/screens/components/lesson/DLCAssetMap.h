#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {

// A course's input-panel clip map: the panel keys ("L5_User12", "Q7_User19",
// "L23_UserC") of the problems that share one panel design, each sent to the
// group's representative class, and the course's registration lists (the
// panel and hint classes of each lesson and test, and the extra clips).
// The panels of a key that is not in MAP are classes of the key's own name.
// Course data: it comes with the course's panel designs and never changes.
struct DLCAssetMap {
    // "com.qv.productSpecific.DLCAssetMap" + the course code.
    std::string fullName;
    std::unordered_map<std::string, std::string> MAP;
    std::vector<std::string> extra;
    // Per unit ("L1" ... "Q1" ...): the panels shown under their own name,
    // the representatives of the unit and its hint clips.
    std::map<std::string, std::vector<std::string>> lists;

    static constexpr const char* PACKAGE = "com.qv.productSpecific.DLCAssetMap";
};

} // namespace qv

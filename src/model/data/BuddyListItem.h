#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// The settings of one wallpaper buddy, filled by field name from the
// wallpaper's decoded metadata; the course data then sets title, id and
// color from the wallpaper itself. The reaction engine reads it.
class BuddyListItem : public FieldRecord<BuddyListItem> {
public:
    std::string id; // the wallpaper's name
    std::optional<std::string> title;
    std::optional<std::string> category;
    std::optional<std::string> style;
    // Set from the wallpaper's bg, never from the metadata; outside the field table.
    std::uint32_t color = 0;
    bool favorite = false;
    bool homeloop = false;
    std::int32_t fidgetdelay = 240;
    std::string keypadside;
    std::string audio;
    bool randomize = false;
    bool ignoreWrong = false;
    bool ignoreRight = false;
    std::int32_t rightInterval = 1;
    std::int32_t wrongInterval = 1;

    // The style in lower case; "standard" when unset.
    std::string styleName() const;

    static const FieldTable<BuddyListItem>& fieldTable();
};

} // namespace qv

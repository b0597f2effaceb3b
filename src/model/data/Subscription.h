#pragma once

#include <cstdint>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// The enrolment of one student in the course; its id is the sub_id that
// grades, answers, views and sketches carry.
class Subscription : public FieldRecord<Subscription> {
public:
    static constexpr std::int32_t STATUS_DELETED = -3;
    static constexpr std::int32_t STATUS_UNASSIGNED = 0;
    static constexpr std::int32_t STATUS_CURRENT = 1;

    std::int32_t id = 0;
    std::int32_t status = 0; // not a column of the table
    std::int32_t student_id = 0;
    std::int32_t work = 0;
    double progress = 0;
    double unlock_stickers = 0;
    double unlock_wallpapers = 0;
    double unlock_buddies = 0;
    std::string app_prefs;
    double app_sync = 0;
    std::string history;
    std::int32_t pp = 0;
    std::int32_t complete = 0;
    std::int32_t studentIndex = -1; // not stored

    // Levels 0 and 1 let the parent change scores and settings.
    bool parentHasWriteAccess() const { return pp < 2; }

    static const FieldTable<Subscription>& fieldTable();
};

} // namespace qv

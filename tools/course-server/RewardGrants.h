#pragma once

#include <string>
#include <vector>

#include "platform/codec/Json.h"

namespace qv::courseserver {

class CourseTables;

// The stickers and wallpapers an enrolment has earned. Its shares start at
// what it was given at enrolment and grow with the student's progress to all
// at the course's end; the items a larger share unlocks are named in the
// preferences' new lists, which the device marks and empties once seen.
// The unlocked items are counted the way the device counts them.
class RewardGrants {
public:
    struct Shares {
        double stickers = 0;
        double wallpapers = 0;
        double buddies = 0;
    };

    // start + (1 - start) × progress, both from 0 to 1.
    static double share(double start, double progress);
    static Shares shares(const Shares& start, double progress);

    // Sticker ids, list order, sad ones never: per group (girls, else boys,
    // else neutral) the first size × share places, halves rounded up. Only
    // the groups a student of that gender sees: "B" boys and neutral, "G"
    // girls and neutral, "N" neutral, anything else all.
    static std::vector<int> stickersUnlocked(const CourseTables& tables, double share, const std::string& gender);
    // Wallpaper ids: per group (buddies or plain, then girls, else boys,
    // else neutral) the first size × share, rounded down.
    static std::vector<int> wallpapersUnlocked(const CourseTables& tables, double wallpaperShare, double buddyShare);

    // Adds to the preferences' "stickersNew" and "wallpapersNew" the ids the
    // later shares unlock and the earlier did not; true when any was added.
    static bool markNew(Json& prefs, const CourseTables& tables, const Shares& before, const Shares& after);
};

} // namespace qv::courseserver

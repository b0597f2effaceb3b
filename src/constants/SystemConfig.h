#pragma once

#include <string_view>

namespace qv {

// Lesson constants: problem slots and the numbers of announcer clips of each kind.
class SystemConfig {
public:
    SystemConfig() = delete;
    static constexpr int MAXPROBLEMNUM = 40;
    static constexpr int MAXCORRECT = 11;
    static constexpr int MAXWRONGWITHCHANCE = 2;
    static constexpr int MAXWRONGNOCHANCE = 6;
    static constexpr int MAXWRONGVIEWSOLUTION = 1;
    // What a popped screen returns when it was opened from the gradebook.
    static constexpr std::string_view GRADEBOOK_CONTEXT = "GRADEBOOK_CONTEXT";
    static constexpr int USER_IDLE_MIN = 30;
    static constexpr int TIME_UPDATEPET = 15000;
    static constexpr std::string_view PET_START = "PET_START";
    static constexpr std::string_view PET_STOP = "PET_STOP";
    static constexpr int ROWPERPAGE = 32;
    static constexpr int MAXGBPAGE = 7;
};

} // namespace qv

#pragma once

namespace qv {

// Flags of the running application; never stored.
class Tracker {
public:
    Tracker() = delete;
    // The hint button may still be animated for the current problem.
    static inline bool showHintAnim = false;
    // The parent followed the link to the students on this device.
    static inline bool visitDeviceStudents = false;
    // The end-of-lesson popup's check-grade button was pressed.
    static inline bool isFromEOLPopup = false;
};

} // namespace qv

#pragma once

#include <string>

namespace qv::platform {
class DisplayItem;
}

namespace qv {

// What the problem-set player asks of the lesson around it: the current
// problem's names, the answer notecard's watermark and the navigator's
// input panel. The lectures module fills the seam.
class IPSPlayerHost {
public:
    virtual ~IPSPlayerHost() = default;
    // "problem3" or "practiceB".
    virtual std::string frameLabel() const = 0;
    // "3" or "B".
    virtual std::string frameLabelNumber() const = 0;
    // "L12_" or "Q4_".
    virtual std::string lessonSpecificPrefix() const = 0;
    virtual void setWatermark(bool correct) = 0;
    virtual void hideWatermark() = 0;
    // 1 right, 0 wrong, 2 none.
    virtual int visibleWatermark() const = 0;
    // The current problem's input panel, or nullptr.
    virtual platform::DisplayItem* problemInputPanel() const = 0;
};

} // namespace qv

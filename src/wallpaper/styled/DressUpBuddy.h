#pragma once

#include "wallpaper/styled/BuilderBuddy.h"

namespace qv {

// A buddy that dresses up one part per right answer and undoes a part on a
// wrong one (Wrong3_2 takes the third cycle back from its second part).
class DressUpBuddy : public BuilderBuddy {
public:
    DressUpBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings);

protected:
    void wrongAnswer() override;
    void fidgetDetect() override;
};

} // namespace qv

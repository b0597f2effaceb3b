#pragma once

#include "wallpaper/styled/BuilderBuddy.h"

namespace qv {

// A buddy that tells its right answers in cycles without going back to its
// first frame after each; wrong answers are the standard ones.
class GalaxyBuddy : public BuilderBuddy {
public:
    GalaxyBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings);

    void dispose() override;

protected:
    void wrongAnswer() override;
};

} // namespace qv

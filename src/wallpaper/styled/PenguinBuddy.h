#pragma once

#include "wallpaper/ReactionWP.h"

namespace qv {

// A buddy that climbs one stage per right answer through its right labels
// in order and slides back by stage on a wrong one.
class PenguinBuddy : public ReactionWP {
public:
    PenguinBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings);

    void giveFeedback(bool correct) override;
    int stage() const { return loopsData.cycleID; }

protected:
    void processLabels() override;
    void fidgetDetect() override;
};

} // namespace qv

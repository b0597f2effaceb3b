#pragma once

#include <array>
#include <vector>

#include "wallpaper/ReactionWP.h"

namespace qv {

// A buddy that changes into a new outfit, with the outfit's own
// background, every third reaction; neighbouring outfits of its queue have
// different backgrounds.
class MimselBuddy : public ReactionWP {
public:
    static constexpr int OUTFITS = 24;
    static constexpr std::array<int, OUTFITS> BACKGROUNDS = {1, 6, 7, 1, 3, 6, 9, 5, 2, 8, 4, 3,
                                                             5, 1, 4, 2, 9, 1, 8, 5, 7, 6, 3, 5};

    MimselBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings);

    void giveFeedback(bool correct) override;
    int outfit() const { return _outfit; }
    const std::vector<int>& queue() const { return _queue; }

    // The order of a new queue from its entries in random order (the
    // outfit worn first): neighbours of other backgrounds where the
    // backgrounds allow; the walk always ends.
    static std::vector<int> orderOutfits(std::vector<int> entries);
    // A new queue: every outfit but the one worn, shuffled, the worn one
    // coming last (it is taken from the end).
    static std::vector<int> makeQueue(int worn);

protected:
    void processLabels() override;

private:
    void wear(int outfit);
    int takeOutfit();
    void setFrame(const std::string& child, int frame);

    int _outfit = -1;
    std::vector<int> _queue;
    int _count = 0;
    int _interval = 3;
};

} // namespace qv

/*
 * Wrong answers and fidgets take their labels from the cycle position that right answers leave in
 * loopsData. A wrong answer also steps that position back, so the next right answer plays the
 * undone part again.
 */
#include "wallpaper/styled/DressUpBuddy.h"

namespace qv {

DressUpBuddy::DressUpBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings)
    : BuilderBuddy(std::move(movie), std::move(settings), true)
{
}

void DressUpBuddy::wrongAnswer()
{
    if (_labels.wrong.empty())
        return;
    if (loopsData.cycleID == 0 || loopsData.cycleProgress == 0) {
        gotoLabel = "Wrong0_1";
    } else {
        gotoLabel = "Wrong" + std::to_string(loopsData.cycleID) + "_"
                    + std::to_string(loopsData.cycleCount - loopsData.cycleProgress);
        // At 0 the cycle stays open: cycleID is kept, and a right answer resumes at part 1.
        --loopsData.cycleProgress;
    }
    playLabel(gotoLabel);
}

void DressUpBuddy::fidgetDetect()
{
    if (loopsData.cycleID == 0 || loopsData.cycleProgress == 0)
        gotoLabel = "Fidget0";
    else
        gotoLabel = "Fidget" + std::to_string(loopsData.cycleID) + "_" + std::to_string(loopsData.cycleProgress);
    playLabel(gotoLabel);
}

} // namespace qv

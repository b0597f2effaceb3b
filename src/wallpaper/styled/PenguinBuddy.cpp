/*
 * Keeps the stage in loopsData.cycleID. Right answers play the label at that index and move up;
 * wrong answers play a fixed label for the band the stage is in and drop to the top of the band
 * below. Fidgets use the same bands without moving the stage.
 */
#include "wallpaper/styled/PenguinBuddy.h"

namespace qv {

PenguinBuddy::PenguinBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings)
    : ReactionWP(std::move(movie), std::move(settings))
{
}

void PenguinBuddy::processLabels()
{
    ReactionWP::processLabels();
    loopsData.cycleID = 0;
}

void PenguinBuddy::giveFeedback(bool correct)
{
    // A reference, so the assignments below change loopsData itself.
    int& stage = loopsData.cycleID;
    if (correct) {
        if (_labels.right.empty())
            return;
        gotoLabel = _labels.right[static_cast<size_t>(stage) % _labels.right.size()];
        if (++stage >= static_cast<int>(_labels.right.size())) {
            stage = 0;
            loopsData.resetCycle = true;
        }
    } else {
        if (_labels.wrong.empty())
            return;
        // Stages above the ninth slide back as the ninth does.
        if (stage == 0) {
            gotoLabel = "Wrong5";
        } else if (stage <= 2) {
            gotoLabel = "Wrong4";
            stage = 0;
        } else if (stage <= 4) {
            gotoLabel = "Wrong3";
            stage = 2;
        } else if (stage <= 6) {
            // From stage 5 the buddy drops to 4, and the next right answer plays _labels.right[4].
            gotoLabel = "Wrong2";
            stage = 4;
        } else {
            gotoLabel = "Wrong1";
            stage = 6;
        }
    }
    playLabel(gotoLabel);
}

void PenguinBuddy::fidgetDetect()
{
    const int stage = loopsData.cycleID;
    gotoLabel = stage == 0 ? "Fidget1" : stage <= 2 ? "Fidget2" : stage <= 4 ? "Fidget3" : stage <= 6 ? "Fidget4" : "Fidget5";
    playLabel(gotoLabel);
}

} // namespace qv

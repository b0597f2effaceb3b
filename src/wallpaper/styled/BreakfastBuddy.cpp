/*
 * Carries a joke across two right answers: one draws a label and stores its partner, the next
 * plays the stored label without drawing. A wrong answer in between leaves the stored label
 * waiting.
 */
#include "wallpaper/styled/BreakfastBuddy.h"

namespace qv {

BreakfastBuddy::BreakfastBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings)
    : ReactionWP(std::move(movie), std::move(settings))
{
}

void BreakfastBuddy::processLabels()
{
    ReactionWP::processLabels();
    _labels.right = BuddyLabels::cutJokes(_labels.right);
    _labels.reserveRight();
}

void BreakfastBuddy::giveFeedback(bool correct)
{
    if (!correct) {
        ReactionWP::giveFeedback(false);
        return;
    }
    if (_labels.right.empty())
        return;
    if (_punchLine) {
        gotoLabel = *_punchLine;
        _punchLine.reset();
    } else {
        gotoLabel = pickNextLabel(_labels.right);
        _labels.restoreRight(cycles.randomize);
        // Only the last character is replaced; a label without an underscore stores nothing.
        if (gotoLabel.find('_') != std::string::npos)
            _punchLine = gotoLabel.substr(0, gotoLabel.size() - 1) + "2";
    }
    playLabel(gotoLabel);
}

} // namespace qv

/*
 * Plays right answers as cycles of numbered parts. A new cycle is drawn from _labels.right only
 * when loopsData.cycleID is 0; after that nextCycleLabel counts through its parts. The position
 * stays in loopsData between answers, where derived classes can use it for their own wrong
 * answers. The wrong answers here leave the position alone.
 */
#include "wallpaper/styled/BuilderBuddy.h"

#include "platform/display/Clip.h"
#include "utils/QVString.h"

namespace qv {

BuilderBuddy::BuilderBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings)
    : ReactionWP(std::move(movie), std::move(settings))
{
}

BuilderBuddy::BuilderBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings,
                           bool restartAfterCycle)
    : ReactionWP(std::move(movie), std::move(settings)), _builderRules(false), _restartAfterCycle(restartAfterCycle)
{
}

void BuilderBuddy::processLabels()
{
    ReactionWP::processLabels();
    _pattern = "Right";
    if (_builderRules && movieClip && !BuddyLabels::checkFeedbackLabel(*movieClip, "right")
        && BuddyLabels::checkFeedbackLabel(*movieClip, "robot"))
        _pattern = "Robot";
    _labels.right = BuddyLabels::cutCycles(_labels.right);
    _labels.reserveRight();
    // Zero means that no cycle is running, so the next right answer draws one.
    loopsData.cycleID = 0;
}

std::string BuilderBuddy::nextCycleLabel()
{
    if (loopsData.cycleID == 0) {
        const std::string first = pickNextLabel(_labels.right);
        _labels.restoreRight(cycles.randomize);
        const auto bar = first.find('_');
        // Both patterns have five letters, so the number starts at index 5: in Right12_1 the
        // underscore is at 7 and substr(5, 2) gives 12.
        const std::string number = first.size() > 5 && bar != std::string::npos ? first.substr(5, bar - 5) : "";
        loopsData.cycleID = static_cast<int>(QVString::stringToInt(number));
        loopsData.cycleProgress = 1;
        // Without a movie the count is 0, and the cycle closes after its first part.
        loopsData.cycleCount = movieClip ? BuddyLabels::countCycles(loopsData.cycleID, *movieClip, _pattern) : 0;
    } else {
        ++loopsData.cycleProgress;
    }
    const std::string label = _pattern + std::to_string(loopsData.cycleID) + "_" + std::to_string(loopsData.cycleProgress);
    // A cycle of one part ends with it, so no answer asks for a part the movie lacks.
    if (loopsData.cycleProgress >= loopsData.cycleCount) {
        // Cleared only after the label has been built from it. With three parts, Right3_1 and
        // Right3_2 leave cycleID at 3 and Right3_3 sets it to 0.
        loopsData.cycleID = 0;
        if (_restartAfterCycle)
            loopsData.resetCycle = true;
    }
    return label;
}

void BuilderBuddy::giveFeedback(bool correct)
{
    if (correct) {
        if (_labels.right.empty())
            return;
        gotoLabel = nextCycleLabel();
        playLabel(gotoLabel);
        return;
    }
    wrongAnswer();
}

void BuilderBuddy::wrongAnswer()
{
    if (_labels.wrong.empty())
        return;
    gotoLabel = pickNextLabel(_labels.wrong);
    _labels.restoreWrong(cycles.randomize);
    auto filter = movieClip ? movieClip->childAs<platform::Clip>("wrongFilter") : nullptr;
    if (filter)
        filter->gotoAndPlay(gotoLabel);
    else
        playLabel(gotoLabel);
}

bool BuilderBuddy::shouldIgnoreWrongResponses()
{
    if (_builderRules && _labels.wrongSource.empty())
        return true;
    return ReactionWP::shouldIgnoreWrongResponses();
}

void BuilderBuddy::eventWpEnterFrame()
{
    // Once the movie has stopped, the base frame step is held back until the filter is on frame 1
    // again.
    if (_builderRules && movieClip && !movieClip->isPlaying()) {
        auto filter = movieClip->childAs<platform::Clip>("wrongFilter");
        if (filter && filter->currentFrame() != 1)
            return;
    }
    ReactionWP::eventWpEnterFrame();
}

} // namespace qv

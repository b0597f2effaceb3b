#pragma once

#include <string>

#include "wallpaper/ReactionWP.h"

namespace qv {

// A buddy that builds itself in cycles of right answers (labels such as
// Right3_1, Right3_2, Right3_3) and plays its wrong answers in its
// "wrongFilter" child when it has one.
class BuilderBuddy : public ReactionWP {
public:
    BuilderBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings);

    void giveFeedback(bool correct) override;
    bool shouldIgnoreWrongResponses() override;
    const std::string& pattern() const { return _pattern; }

protected:
    // The dress-up and galaxy buddies share the cycles: pattern always
    // "Right", their own wrong answers and the standard frame step.
    BuilderBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings, bool restartAfterCycle);
    void processLabels() override;
    void eventWpEnterFrame() override;
    // The next part of the running cycle, or the first part of a new one.
    std::string nextCycleLabel();
    virtual void wrongAnswer();

    std::string _pattern = "Right";
    bool _builderRules = true;
    bool _restartAfterCycle = true;
};

} // namespace qv

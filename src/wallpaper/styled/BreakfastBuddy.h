#pragma once

#include <optional>
#include <string>

#include "wallpaper/ReactionWP.h"

namespace qv {

// A buddy that tells two-part jokes: a right answer plays the first part
// (Joke4_1), the next right answer its punch line (Joke4_2).
class BreakfastBuddy : public ReactionWP {
public:
    BreakfastBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings);

    void giveFeedback(bool correct) override;
    const std::optional<std::string>& punchLine() const { return _punchLine; }

protected:
    void processLabels() override;

private:
    std::optional<std::string> _punchLine;
};

} // namespace qv

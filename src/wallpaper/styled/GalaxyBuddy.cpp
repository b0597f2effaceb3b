#include "wallpaper/styled/GalaxyBuddy.h"

#include "platform/display/Clip.h"

namespace qv {

GalaxyBuddy::GalaxyBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings)
    : BuilderBuddy(std::move(movie), std::move(settings), false)
{
}

void GalaxyBuddy::wrongAnswer() { ReactionWP::giveFeedback(false); }

void GalaxyBuddy::dispose()
{
    ReactionWP::dispose();
    // A data-only movie has no dispose of its own: its sounds stop with it.
    if (movieClip)
        movieClip->stop();
}

} // namespace qv

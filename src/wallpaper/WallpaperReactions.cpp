/*
 * Runs at most one buddy engine at a time for the current wallpaper. The owner sets the buddy list
 * and the wallpaper's ID, then start looks up the buddy, makes the engine for its style and starts
 * it. Two marks steer the rest: launched blocks a second start, and interactive, set once a buddy
 * is found, lets answers through to the engine. Stop clears both, also when the driven movie
 * leaves the stage.
 */
#include "wallpaper/WallpaperReactions.h"

#include "model/data/BuddyListItem.h"
#include "platform/display/Clip.h"
#include "wallpaper/BuddyStyle.h"
#include "wallpaper/ReactionWP.h"
#include "wallpaper/styled/BreakfastBuddy.h"
#include "wallpaper/styled/BuilderBuddy.h"
#include "wallpaper/styled/DressUpBuddy.h"
#include "wallpaper/styled/GalaxyBuddy.h"
#include "wallpaper/styled/MimselBuddy.h"
#include "wallpaper/styled/PenguinBuddy.h"

namespace qv {

WallpaperReactions::WallpaperReactions(WPController* owner) : _owner(owner) {}

// The listener's handler uses this object, so it is removed before the members go.
WallpaperReactions::~WallpaperReactions() { forgetMovie(); }

std::unique_ptr<IReactionWP> WallpaperReactions::make(const std::string& style, std::shared_ptr<platform::Clip> movie,
                                                      std::shared_ptr<BuddyListItem> settings)
{
    if (style == BuddyStyle::BUILDER)
        return std::make_unique<BuilderBuddy>(std::move(movie), std::move(settings));
    if (style == BuddyStyle::DRESS_UP)
        return std::make_unique<DressUpBuddy>(std::move(movie), std::move(settings));
    if (style == BuddyStyle::PENGUIN)
        return std::make_unique<PenguinBuddy>(std::move(movie), std::move(settings));
    if (style == BuddyStyle::BREAKFAST)
        return std::make_unique<BreakfastBuddy>(std::move(movie), std::move(settings));
    if (style == BuddyStyle::GALAXY)
        return std::make_unique<GalaxyBuddy>(std::move(movie), std::move(settings));
    if (style == BuddyStyle::MIMSEL)
        return std::make_unique<MimselBuddy>(std::move(movie), std::move(settings));
    // Reached by the standard style and by any unknown or empty one, as the names are matched
    // exactly.
    return std::make_unique<ReactionWP>(std::move(movie), std::move(settings));
}

void WallpaperReactions::setID(const std::string& name)
{
    // A start that found no buddy stays launched; a wallpaper of its own
    // must still get its buddy, so a new name clears that mark.
    if (name != _wpID && _launched && !_interactive)
        _launched = false;
    // A running buddy keeps its launch mark, so it must be stopped before a buddy for the new name
    // can start.
    _wpID = name;
}

void WallpaperReactions::start(const std::shared_ptr<platform::Clip>& movie)
{
    if (_launched || !movie)
        return;
    _launched = true;
    _interactive = false;
    // The movie rests on frame 1 even if no buddy is found for it.
    movie->gotoAndStop(1);
    _reactionClass.reset();
    std::shared_ptr<BuddyListItem> found;
    // The first buddy with the wallpaper's ID wins; later duplicates are ignored.
    for (const auto& buddy : _buddies)
        if (buddy && buddy->id == _wpID) {
            found = buddy;
            break;
        }
    // Launched stays set here, so repeated starts for the same wallpaper don't search again.
    if (!found)
        return;
    _wpData = found;
    _interactive = true;
    _reactionClass = make(found->styleName(), movie, found);
    // The controller must be known before start, which checks its audio flag before looping the
    // sound.
    if (_reactionClass)
        _reactionClass->useController(_owner);
    forgetMovie();
    // Listens on the clip the engine really drives, which may be a child of the given movie.
    if (auto driven = _reactionClass->getMovie()) {
        _movieListener.listen(*driven, platform::DisplayEvents::REMOVED_FROM_STAGE, [this](platform::Event&) {
            forgetMovie();
            stop();
        });
    }
    _reactionClass->start();
}

void WallpaperReactions::forgetMovie()
{
    _movieListener.clear();
}

void WallpaperReactions::stop()
{
    if (!_interactive || !_launched)
        return;
    // The marks are cleared before the engine stops, so a nested stop returns at the check above.
    _interactive = false;
    _launched = false;
    if (_reactionClass)
        _reactionClass->stop();
}

// Leaves the marks as they are, so call stop first; otherwise launched would still block the next
// start.
void WallpaperReactions::dispose()
{
    forgetMovie();
    if (_reactionClass)
        _reactionClass->dispose();
    _reactionClass.reset();
}

bool WallpaperReactions::useLeftKeypad() const { return _wpData && _wpData->keypadside == "left"; }

// With the standard engine, asking advances its interval counter, so ask once per answer and call
// giveFeedback if the result is true.
bool WallpaperReactions::shouldGiveFeedback(bool correct)
{
    if (!_interactive || !_reactionClass)
        return false;
    if (correct)
        return !_reactionClass->shouldIgnoreRightResponses();
    return !_reactionClass->shouldIgnoreWrongResponses();
}

void WallpaperReactions::giveFeedback(bool correct)
{
    if (_interactive && _reactionClass)
        _reactionClass->giveFeedback(correct);
}

} // namespace qv

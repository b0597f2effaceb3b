#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"
#include "wallpaper/IReactionWP.h"

namespace qv {

class WPController;

class BuddyListItem;

// The buddy of the wallpaper loaded last: the problem navigator asks it
// after each answer whether and how to react, and the keypad on which side
// to open. It makes one engine per start, by the buddy's style.
class WallpaperReactions {
public:
    using Engine = std::function<std::unique_ptr<IReactionWP>(std::shared_ptr<platform::Clip>,
                                                              std::shared_ptr<BuddyListItem>)>;

    // owner: the controller the buddies share their background audio through.
    explicit WallpaperReactions(WPController* owner = nullptr);
    ~WallpaperReactions();

    void setBuddyData(std::vector<std::shared_ptr<BuddyListItem>> buddies) { _buddies = std::move(buddies); }
    // The wallpaper whose buddy the next start runs. A new name lets a start
    // look its buddy up again, also after a movie that had none.
    void setID(const std::string& name);
    void start(const std::shared_ptr<platform::Clip>& movie);
    void stop();
    void dispose();
    bool isInteractive() const { return _interactive; }
    bool isLaunched() const { return _launched; }
    bool useLeftKeypad() const;
    bool shouldGiveFeedback(bool correct);
    void giveFeedback(bool correct);

    IReactionWP* engine() const { return _reactionClass.get(); }
    const std::shared_ptr<BuddyListItem>& wpData() const { return _wpData; }
    // The engine of a style; any other style runs the standard one.
    static std::unique_ptr<IReactionWP> make(const std::string& style, std::shared_ptr<platform::Clip> movie,
                                             std::shared_ptr<BuddyListItem> settings);

private:
    void forgetMovie();

    bool _interactive = false;
    bool _launched = false;
    std::string _wpID;
    std::shared_ptr<BuddyListItem> _wpData;
    std::vector<std::shared_ptr<BuddyListItem>> _buddies;
    std::unique_ptr<IReactionWP> _reactionClass;
    WPController* _owner = nullptr;
    platform::ListenerScope _movieListener; // the driven movie leaving the stage
};

} // namespace qv

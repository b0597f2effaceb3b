#pragma once

#include <string>

namespace qv::platform {
class MovieLoader;
}

namespace qv {

class PlaybackControl;

// What the lesson screen, the navigator and the controllers may do with any
// of the three lesson players.
class IMoviePlayer {
public:
    virtual ~IMoviePlayer() = default;

    // A path relative to the storage folder; the outcome comes as the
    // player's bubbling events.
    virtual void loadMovie(const std::string& source) = 0;
    virtual void loadSound(const std::string& source) = 0;
    virtual void unloadMovie() = 0;
    virtual void enable(bool on) = 0;
    virtual void hide(bool rewind = true) = 0;
    virtual void unhide() = 0;
    virtual bool isHidden() const = 0;
    // Shows the player; neither argument changes that.
    virtual void setVisible(bool visible, bool second) = 0;
    virtual void stopSound() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool soundPlaying() const = 0;
    virtual void stopAndRewind() = 0;
    virtual std::string getPlayerName() const = 0;
    virtual void initControls(PlaybackControl* bar) = 0;
    // The display item's own visibility.
    virtual void setPlayerVisible(bool visible) = 0;
    virtual platform::MovieLoader& mainMovieLoader() const = 0;
    virtual void restore() = 0;
};

} // namespace qv

#pragma once

#include <memory>
#include <string>

#include "components/movieplayer/IMainMovie.h"
#include "components/movieplayer/IMoviePlayer.h"
#include "components/movieplayer/IPlayerPopups.h"
#include "platform/events/ListenerScope.h"
#include "platform/display/Container.h"
#include "utils/Seam.h"

namespace qv::platform {
class Event;
class MovieLoader;
class Sound;
class SoundChannel;
} // namespace qv::platform

namespace qv {

class PlaybackControl;

// The common base of the lesson players: one movie loader holding the
// content movie, load outcomes as bubbling events named by each subclass,
// hiding, the content's background, seeking across scenes, and the shared
// bar's presses wired to the movie. Per-frame work, sound and the effect of
// a drag are the subclasses'.
class BaseMoviePlayer : public platform::Container, public virtual IMoviePlayer {
public:
    static inline Seam<IPlayerPopups> popups{"BaseMoviePlayer.popups"};

    BaseMoviePlayer();
    ~BaseMoviePlayer() override;

    void loadMovie(const std::string& source) override;
    // Reaching these in the base is a programming error ("Override in subclass").
    void loadSound(const std::string& source) override;
    void unloadMovie() override = 0;
    void enable(bool on) override { addButtonHandlers(on); }
    void hide(bool rewind = true) override;
    void unhide() override;
    bool isHidden() const override { return isSetHidden; }
    using platform::Container::setVisible;
    void setVisible(bool visible, bool second) override;
    void stopSound() override = 0;
    void pause() override {}
    void resume() override {}
    bool soundPlaying() const override { return false; }
    void stopAndRewind() override = 0;
    std::string getPlayerName() const override { return {}; }
    void initControls(PlaybackControl* bar) override;
    void setPlayerVisible(bool visible) override { platform::Container::setVisible(visible); }
    platform::MovieLoader& mainMovieLoader() const override { return *_mainMovieLoader; }
    void restore() override { addButtonHandlers(true); }

    IMainMovie* mainMovie() const { return _mainMovie.get(); }
    void setMainMovie(std::unique_ptr<IMainMovie> movie) { _mainMovie = std::move(movie); }
    // Sends a bubbling event of that name from the player.
    void dispatchName(std::string_view name);
    bool dragging() const { return isDragging; }

    // The movie-wide frame under a press at localX on the bar (in the bar's
    // own space); 0 without bar or movie.
    static int progressBarPercent(const platform::DisplayItem* bar, const IMainMovie* movie, double localX,
                                  int margin = 1);
    // The storage-relative path with the cache-breaking query.
    static std::string getLocalSource(const std::string& path);

protected:
    void hideAndRemoveListeners();
    virtual void onHidden() {}
    void mainMovieReset(bool rewind);
    virtual void hideBackground();
    virtual bool unhideCompleteCondition() const { return _mainMovie != nullptr; }
    virtual void mainMovieLoader_completeHandler();
    virtual std::string_view movieLoaderCompleteEvent() const = 0;
    virtual void errorHandlerSecurity(const std::string& error);
    void eventLoadError(const std::string& error);
    virtual std::string_view errorEvent() const = 0;
    virtual void addButtonHandlers(bool on);
    virtual void ffBarBtn_mouseDownHandler(platform::Event& event);
    void gotoFrameAndPlayStop(int frame, bool stop = false);
    virtual void ffBtn_mouseDownHandler(platform::Event& event);
    virtual void ffBtn_mouseMoveHandler(platform::Event&) {}
    virtual void stage_mouseUpHandler(platform::Event& event);
    virtual void rewindBtn_clickHandler(platform::Event& event);
    virtual void playBtn_clickHandler(platform::Event& event);
    virtual void playMovie();
    // Presses the bar's play (or pause) and rewind buttons as the user would.
    void pressPlay();
    void pressRewind();
    // Toggles the content movie through the play button; a finished run stays put.
    void pauseMovie(bool finished);
    void resumeMovie(bool finished);
    bool moviePlaying() const;
    // Clears a pending run-loop timeout and zeroes its id.
    static void clearTimeout(int& timer);
    void addOrRemoveSoundListeners(bool add);
    virtual void eventSoundLoadComplete();
    void eventSoundLoadError();
    virtual std::string_view soundLoadCompleteEvent() const { return {}; }
    virtual std::string_view soundLoadErrorEvent() const { return {}; }
    virtual void removeAllListeners() { addButtonHandlers(false); }
    std::string getScene(int frame) const;
    // A movie-wide frame of the playhead.
    int movieWideFrame() const;
    void removePopup();
    static void log(const std::string& text);
    static void sendLog(const std::string& category, const std::string& message);

    std::shared_ptr<platform::MovieLoader> _mainMovieLoader;
    std::unique_ptr<IMainMovie> _mainMovie;
    bool isSetHidden = false;
    bool isDragging = false;
    PlaybackControl* playback = nullptr;
    std::shared_ptr<platform::Sound> problemSound;
    std::shared_ptr<platform::SoundChannel> problemSoundChannel;

private:
    platform::ListenerScope _buttonHandlers;
    platform::ListenerScope _dragHandlers;
    platform::ListenerScope _soundHandlers;
    platform::ListenerScope _loaderHandlers;
};

} // namespace qv

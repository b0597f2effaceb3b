#pragma once

#include "components/movieplayer/BaseMoviePlayer.h"

namespace qv {

// Plays the worked solution of a problem behind the bar; the movie follows
// the dragged scrubber frame by frame and plays on from where it is
// released. Its end is told once per load.
class SolutionPlayer : public BaseMoviePlayer {
public:
    SolutionPlayer();
    ~SolutionPlayer() override;

    void unloadMovie() override;
    void stopSound() override;
    void stopAndRewind() override;
    void pause() override;
    void resume() override;
    bool soundPlaying() const override;
    // Showing the player shows the bar too.
    void setPlayerVisible(bool visible) override;
    bool isSolutionComplete() const { return solutionComplete; }

protected:
    std::string_view movieLoaderCompleteEvent() const override { return {}; }
    std::string_view errorEvent() const override;
    void mainMovieLoader_completeHandler() override;
    void removeAllListeners() override;
    void ffBtn_mouseDownHandler(platform::Event& event) override;
    void ffBtn_mouseMoveHandler(platform::Event& event) override;
    void stage_mouseUpHandler(platform::Event& event) override;
    void mainMovie_enterFrameHandler();
    void frameConstructedHandler();
    void listenPlaying();

private:
    bool showEndSolutionPopup = true;
    bool solutionComplete = false;
    platform::ListenerScope _enterFrame;
    platform::ListenerScope _exitFrame;
    platform::ListenerScope _constructed;
    platform::ListenerScope _barMirror;
};

} // namespace qv

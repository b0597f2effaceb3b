/*
 * Joins the shared movie player base to the IPSPlayer interface through which the problem screen
 * is driven. Simple state is read and set inline here, while loading, sound and bar handling
 * override the base's virtual hooks. Whether a sound is running, has ended or stands at a paused
 * position is kept in separate fields, so a stopped sound can be told apart from a finished one.
 */
#pragma once

#include <memory>
#include <string>

#include "components/movieplayer/BaseMoviePlayer.h"
#include "components/movieplayer/IPSPlayer.h"
#include "components/movieplayer/IPSPlayerHost.h"

namespace qv::platform {
// A forward declaration is enough, since the header holds the shape by shared pointer and hands it
// out by reference; code that uses titleMask needs the full type.
class Shape;
}

namespace qv {

// Shows the problems of a lesson or test: the problem-set movie stays on the
// current problem's frame label and the problem's audio is the bar's
// timeline. Around the problem: the input panel's container, the title
// strip, the watermark, scratchpad mode and the hint check after the audio.
class PSPlayer : public BaseMoviePlayer, public IPSPlayer {
public:
    // One seam shared by every instance; inline lets it be defined here without a separate
    // definition in a source file.
    static inline Seam<IPSPlayerHost> host{"PSPlayer.host"};
    static constexpr int RESTORE_DELAY_MS = 600;
    static constexpr int RESTORE_DELAY_LOW_QUALITY_MS = 50;
    static constexpr double END_MARGIN_MS = 20;

    PSPlayer();
    ~PSPlayer() override;

    // IPSPlayer
    void checkForHints() override;
    double psBytesTotal() const override { return _psBytesTotal; }
    double psBytesLoaded() const override { return _psBytesLoaded; }
    // Passes 0 rather than pauseSoundPosition, so it asks for the start of the sound even after a
    // pause.
    void initialPlayProblemSound() override { _playSound(0); }
    void pauseIfSoundPlaying() override;
    std::shared_ptr<platform::Clip> getMainMC() const override { return mainMC; }
    void enableNavigation(bool on) override;
    bool hasHint() const override;
    void setIsPausedOnLoad(bool on) override { _pausedOnLoad = on; }
    bool isPausedOnLoad() const override { return _pausedOnLoad; }
    void setIsHintSound(bool on) override { _isHintSound = on; }
    bool isHintSound() const override { return _isHintSound; }
    void startAfterLoad() override;
    void showTitleOnly(bool on = true) override;
    void showWatermark(const std::string& status) override;
    void setToScratchpadMode(bool on) override;
    // The reference follows the field: a later setFuncAfterSoundEnds changes what the caller sees,
    // so copy it if the old callback is still needed.
    const Callback& funcAfterSoundEnds() const override { return _funcAfterSoundEnds; }
    void setFuncAfterSoundEnds(Callback callback) override { _funcAfterSoundEnds = std::move(callback); }
    std::shared_ptr<platform::DisplayItem> previousMask() const override { return _previousMask; }
    void setPreviousMask(std::shared_ptr<platform::DisplayItem> mask) override { _previousMask = std::move(mask); }
    // Dereferences without a check, so the container must exist by then; the reference does not
    // keep it alive.
    platform::Container& userInputHolder() const override { return *_userInputHolder; }
    void stopProblemSound() override { pauseIfSoundPlaying(); }

    // IMoviePlayer
    void loadSound(const std::string& path) override;
    void unloadMovie() override;
    void hide(bool rewind = true) override;
    void unhide() override;
    void restore() override;
    void stopSound() override;
    void stopAndRewind() override;
    void pause() override;
    void resume() override;
    // Answers from the flag, not from the channel, so code that starts or stops the sound must
    // keep the flag in step.
    bool soundPlaying() const override { return isSoundPlaying; }

    bool isSoundEnded() const { return isSoundCompleted; }
    double pausedPosition() const { return pauseSoundPosition; }
    // A timer id of 0 stands for no restore waiting.
    bool restorePending() const { return _restoreTimer != 0; }
    const platform::Shape& titleMask() const { return *imageMask; }

protected:
    std::string_view movieLoaderCompleteEvent() const override;
    std::string_view errorEvent() const override;
    std::string_view soundLoadCompleteEvent() const override;
    std::string_view soundLoadErrorEvent() const override;
    // Deliberately empty, so a call to this hook leaves the background as it is.
    void hideBackground() override {}
    bool unhideCompleteCondition() const override { return isLoadCompleted; }
    void errorHandlerSecurity(const std::string& error) override;
    void addButtonHandlers(bool on) override;
    void removeAllListeners() override;
    void playBtn_clickHandler(platform::Event& event) override;
    void rewindBtn_clickHandler(platform::Event& event) override;
    void ffBarBtn_mouseDownHandler(platform::Event& event) override;
    void ffBtn_mouseDownHandler(platform::Event& event) override;
    void stage_mouseUpHandler(platform::Event& event) override;
    void mainMovie_enterFrameHandler();
    void stage_mouseDownHandler(platform::Event& event);
    void eventSoundPlaybackComplete();
    // Without an argument the position is 0; continuing a paused sound needs its position passed
    // in.
    void _playSound(double position = 0);
    void _stopSound(bool all = false);
    void rewind();
    void restoreFullDisplay();

private:
    bool checkSound() const;
    double channelPosition() const;
    void cancelRestore();
    void audioCheck(bool on);

    bool isLoadCompleted = false;
    bool isActive = false;
    bool _isHintSound = false;
    bool _pausedOnLoad = false;
    Callback _funcAfterSoundEnds;
    // Both byte counts start at 1, so a loaded-to-total ratio taken before they are set is 1 and
    // does not divide by zero.
    double _psBytesLoaded = 1;
    double _psBytesTotal = 1;
    std::shared_ptr<platform::Clip> mainMC;
    bool isSoundPlaying = false;
    bool isSoundCompleted = false;
    double pauseSoundPosition = 0;
    int previousWatermark = 2;
    std::shared_ptr<platform::DisplayItem> _previousMask;
    bool previousPlayback = false;
    std::shared_ptr<platform::Shape> imageMask;
    std::shared_ptr<platform::Container> _userInputHolder;
    int _restoreTimer = 0;

    // Separate scopes let one group of listeners be dropped while the others stay.
    platform::ListenerScope _progress;
    platform::ListenerScope _stagePress;
    platform::ListenerScope _audioCheck;
    platform::ListenerScope _removed;
    platform::ListenerScope _channelEnd;
};

} // namespace qv

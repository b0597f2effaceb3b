/*
 * Adds lecture questions and a tutorial to the movie playback inherited from BaseMoviePlayer.
 * Load, bar and mouse events come in through the protected overrides, while other code steers the
 * player through the ILecturePlayer and IMoviePlayer methods. The inline getters only read state,
 * so the current label, the question pair and the tutorial player can be polled without moving the
 * movie.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "components/movieplayer/BaseMoviePlayer.h"
#include "components/movieplayer/ILecturePlayer.h"
#include "components/movieplayer/ILectureQuestions.h"

namespace qv {

// A declaration is enough here because shared_ptr may hold an incomplete type; code that creates
// the object or calls into it needs the full class.
class TutorialPlayer;

// Plays a lesson's lecture behind the bar and stops at each new frame label:
// "LP" + n becomes a lecture question over the movie (its clip on top, its
// object from the closed registry), "BONUS_ROUND_TUTORIAL" plays the
// tutorial, any other label plays on. The question's response audio plays
// with the bar blocked; the end of a new lesson's lecture is told once.
class LecturePlayer : public BaseMoviePlayer, public ILecturePlayer {
public:
    // One seam for all instances, since it is static, so what it holds counts for each player
    // alike.
    static inline Seam<ILectureQuestions> questions{"LecturePlayer.questions"};
    static constexpr const char* BONUS_ROUND_TUTORIAL = "BONUS_ROUND_TUTORIAL";
    static constexpr const char* BONUS_ROUND_TUTORIAL_PATH = "./package/bonusRoundTutorial/bonusRoundTutorial.movie";
    static constexpr int DRAG_RESTART_MS = 100;

    LecturePlayer();
    ~LecturePlayer() override;

    // ILecturePlayer
    void resumePlayback() override;
    // Hands out shared ownership: a caller that keeps the pointer keeps the object alive after the
    // player has let go of it. Null while no question object is set.
    std::shared_ptr<ILectureProblemType> getLectureProblemClass() const override { return currentLectureObject; }
    std::shared_ptr<LectureProblem> getLectureProblem() const override { return currentLectureProblem; }
    std::shared_ptr<platform::TextBox> getLectureTextFieldByName(const std::string& name) const override;
    std::shared_ptr<platform::Clip> getUserInput() const override { return userInput; }
    void debug_gotoLabel(const std::string& label) override;
    void debug_jumpToNearEnd() override;
    std::vector<LabelRecord> debug_getLabels() const override;

    // IMoviePlayer
    void loadSound(const std::string& path) override;
    void unloadMovie() override;
    void stopSound() override;
    void stopAndRewind() override;
    void pause() override;
    void resume() override;
    bool soundPlaying() const override;

    // Judged by the channel pointer alone, not by whether audio is heard: a channel that is
    // stopped but not reset still counts as feedback mode.
    bool isFeedbackMode() const { return problemSoundChannel != nullptr; }
    bool isLectureComplete() const { return lectureComplete; }
    bool inQuestion() const { return inLectureProblem; }
    // Returns a reference to the member, so it follows later label changes and lives no longer
    // than the player; copy it to remember a label.
    const std::optional<std::string>& lectureLabel() const { return currentLectureLabel; }
    // A borrowed pointer: ownership stays with _tutorialPlayer, and the result is null while that
    // is empty.
    TutorialPlayer* tutorialPlayer() const { return _tutorialPlayer.get(); }

protected:
    std::string_view movieLoaderCompleteEvent() const override;
    std::string_view errorEvent() const override;
    std::string_view soundLoadCompleteEvent() const override;
    std::string_view soundLoadErrorEvent() const override;
    void mainMovieLoader_completeHandler() override;
    void onHidden() override;
    void removeAllListeners() override;
    void playMovie() override { resumePlayback(); }
    void eventSoundLoadComplete() override;
    void playBtn_clickHandler(platform::Event& event) override;
    void rewindBtn_clickHandler(platform::Event& event) override;
    void ffBarBtn_mouseDownHandler(platform::Event& event) override;
    void ffBtn_mouseDownHandler(platform::Event& event) override;
    void ffBtn_mouseMoveHandler(platform::Event& event) override;
    void stage_mouseUpHandler(platform::Event& event) override;

    void startUsing();
    void mainMovie_enterFrameHandler();
    void mainMovie_exitFrameHandler();
    void tutorialHandler();
    void clearInputs();
    void resetLectureProblem();
    void createLectureProblem(ILectureQuestions::Question question);
    void cleanFeedbackSound();
    void enableEnterFrame(bool on);
    void delayedStartAfterDrag();
    void initSoundObject();
    void eventAudioCompletedPlayback();
    void listenPlaying();
    void frameConstructedHandler();

private:
    void meetLabel(const std::string& label, int frame);
    void playTutorial();
    void cancelDragRestart();

    std::optional<std::string> currentLectureLabel;
    // Timeline frames count from 1, so -1 matches no real frame.
    int lectureProblemFrame = -1;
    bool inLectureProblem = false;
    std::shared_ptr<LectureProblem> currentLectureProblem;
    std::shared_ptr<ILectureProblemType> currentLectureObject;
    std::shared_ptr<platform::Clip> userInput;
    bool willRemoveInput = false;
    bool showEndLecturePopup = true;
    bool lectureComplete = false;
    std::shared_ptr<TutorialPlayer> _tutorialPlayer;
    int gotoFrame = 0;
    int _dragTimer = 0;

    // Members are destroyed in reverse order of declaration, so these scopes go before the
    // question, clip and tutorial pointers above; keep them last when adding fields.
    platform::ListenerScope _enterFrame;
    platform::ListenerScope _exitFrame;
    platform::ListenerScope _constructed;
    platform::ListenerScope _barMirror;
    platform::ListenerScope _channelEnd;
};

} // namespace qv

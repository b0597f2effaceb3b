#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/LessonScreenControl.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class LessonInfo;
class LessonView;
class GradeData;
class LessonGrade;
class ProblemDataCollection;
class ProblemNavi;
class IControllerSteps;
class QVModel;
class RoadContext;
class UserPreference;

// The lesson screen's opening and its content: the creation steps, where the
// lesson starts, the grid's selections, the movie loads and their progress,
// the one-file audio repairs; the problem-set player's and the answer card's
// events; the problem grid; and the problem navigator's steps around an
// answer (the keypad, the two-page questions, the card's flip). The answers
// themselves are AnswerRoad's rows. Its sources follow those lines: the rows
// and the opening (LessonStartRoad.cpp), the players and the grid
// (LessonStartPlayers.cpp), the steps around an answer (LessonStartAnswerSteps.cpp).
class LessonStartRoad : public IControllerRoad {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.lessonStart";
    static constexpr int64_t LECTURE_VIEW_DELAY_MS = 1000;
    // From the last answer's result to the end of the lesson.
    static constexpr int END_OF_LESSON_DELAY_MS = 1000;
    // Frames between a problem's frame being shown and the navigator's start:
    // the frame's children are built on the next frame.
    static constexpr int START_AFTER_FRAMES = 1;

    // Where a freshly opened lesson starts.
    enum class Start { Quiz, Lecture, NextArrow };
    static Start startChoice(bool isQuiz, bool lectureViewed, bool practiceTried, bool problemTried);
    // Carries out the choice on the screen: the selection calls gridChanged
    // (the Bonus Round case gets true).
    static void startLesson(LessonView& screen, ProblemDataCollection& list, bool isQuiz,
                            const std::function<void(bool bonus)>& gridChanged);
    // The loading text for bytes loaded of total: the percent rounded up and "%".
    static int progressPercent(double loaded, double total);
    static std::string progressText(double loaded, double total);

    // One file fetched from the content host into local storage.
    using Fetch = std::function<void(const std::string& address, const std::string& path, std::function<void()> done,
                                     std::function<void()> error)>;

    static const EventTable<LessonStartRoad> EVENTS;

    // The controller builds the road with its context and ends it before it goes.
    explicit LessonStartRoad(RoadContext& roads);
    ~LessonStartRoad() override;

    LessonScreenControl& screenControl() { return _control; }
    const std::shared_ptr<LessonScreenControl>& screenControlShared() const { return _controlShared; }
    // The repair downloads go through this (tests).
    void setFetch(Fetch fetch) { _fetch = std::move(fetch); }
    // The loading text last set by the load progress.
    const std::string& loadingText() const { return _loadingText; }
    bool loadingShown() const { return _loadingShown; }

    // The hint popup's buttons, handed over by the controller (a test's
    // road in its place hears them).
    virtual void onOpenHint(platform::Event&);
    virtual void onCloseHint(platform::Event&);

    // ---- Steps other roads may call
    void processProblemSelectRendered(IControllerSteps& controller);
    void processLessonGridIndexChanged(IControllerSteps& controller, bool bonus);
    void lessonViewGridGridChange(IControllerSteps& controller);
    void loadSelectedLessonLectureOrQuiz();
    void repairProblemAudio(IControllerSteps& controller);
    void repairLectureAudio();

private:
    // The rows of EVENTS.
    void onCreationComplete(platform::Event&);
    void onGridRendered(platform::Event&);
    void onGridChange(platform::Event&);
    void onLoadLessonOrQuiz(platform::Event&);
    void onProgress(platform::Event&);
    void onSecurityError(platform::Event&);
    void onMovieMissing(platform::Event&);
    void onProblemAudioMissing(platform::Event&);
    void onLectureAudioMissing(platform::Event&);
    void onLoadLecture(platform::Event&);
    void onLectureStarted(platform::Event&);
    void onShowNavigation(platform::Event&);
    void onCloseNavigation(platform::Event&);
    void onChangeNavigation(platform::Event&);
    void onProblemMovieLoaded(platform::Event&);
    void onPlayerHide(platform::Event&);
    void onPlayerRemoveListeners(platform::Event&);
    void onShowHint(platform::Event&);
    void onProblemAudioLoaded(platform::Event&);
    void onProblemAudioFinished(platform::Event&);
    void onPrepCorrectAnswer(platform::Event&);
    void onCardAnswer(platform::Event& e);
    void onCardFlipped(platform::Event&);
    void onProblemStarted(platform::Event&);
    void onPopupKeyboard(platform::Event&);
    void onDisplayProcessed(platform::Event&);
    void onDisplayNoSwapProcessed(platform::Event&);
    void onAnswerWarning(platform::Event& e);
    void onFeedbackSoundComplete(platform::Event&);
    void onLoadSolution(platform::Event&);
    void onTwoPageInit(platform::Event&);
    void onTwoPageNext(platform::Event&);
    void onTwoPagePrev(platform::Event&);
    void onTwoPageEnterFrame(platform::Event&);
    void creationComplete(IControllerSteps& controller);
    void processLessonInitialized(IControllerSteps& controller);
    void loadProgress();
    void handDownloadTheScreen(IControllerSteps& controller);
    void updateViewsLecture();

    void problemMovieLoaded(IControllerSteps& controller);
    void problemAudioLoaded();
    void showHint();
    void openHint(IControllerSteps& controller);
    void showNavigation();
    void closeNavigation();
    void changeNavigation(IControllerSteps& controller);

    void problemStarted();
    void showProblemNaviKeyboard(bool show);
    void showInLessonKeypad();
    void displayProcessed();
    void displayNoSwapProcessed();
    void flipMenuAfterAnswering();
    void menuSwapAssetAjustment(bool menuShown);

    std::shared_ptr<LessonView> screen() const { return _control.screen(); }
    std::optional<UserPreference> preferences() const;
    std::string lessonKind() const;
    // The controller's model and the open lesson, through the context.
    QVModel* model() const;
    std::shared_ptr<GradeData> grades() const;
    std::shared_ptr<LessonGrade> activeLesson() const;
    std::shared_ptr<ProblemNavi> navi() const;
    bool isQuiz() const;
    void removePopup() const;

    RoadContext& _roads;
    IControllerSteps& _controller;
    QVView* _view = nullptr;
    std::shared_ptr<LessonScreenControl> _controlShared;
    LessonScreenControl& _control;
    Fetch _fetch;
    std::string _loadingText;
    bool _loadingShown = false;
    uint64_t _startFrames = 0;
    int _startCountdown = 0;
    platform::ListenerScope _puzzleSound;
    LifeToken _life;
};

} // namespace qv

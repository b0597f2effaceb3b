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
class QVController;
class QVModel;
class RoadContext;
class UserPreference;

// The lesson screen's opening and its content: the creation steps, where the
// lesson starts, the grid's selections, the movie loads and their progress,
// the one-file audio repairs; the problem-set player's and the answer card's
// events; the problem grid; and the problem navigator's steps around an
// answer (the keypad, the two-page questions, the card's flip). The answers
// themselves are AnswerRoad's rows.
class LessonStartRoad : public IControllerRoad {
public:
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
    // Events the controller hands over after its own step (not the screens').
    static const EventTable<LessonStartRoad> HANDED_OVER;

    // The controller builds the road with its context and ends it before it goes.
    explicit LessonStartRoad(RoadContext& roads);
    ~LessonStartRoad() override;

    void handleEvent(QVController& controller, std::string_view event, platform::Event& e) override;

    LessonScreenControl& screenControl() { return _control; }
    const std::shared_ptr<LessonScreenControl>& screenControlShared() const { return _controlShared; }
    // The repair downloads go through this (tests).
    void setFetch(Fetch fetch) { _fetch = std::move(fetch); }
    // The loading text last set by the load progress.
    const std::string& loadingText() const { return _loadingText; }
    bool loadingShown() const { return _loadingShown; }

    // ---- Steps other roads may call
    void processProblemSelectRendered(QVController& controller);
    void processLessonGridIndexChanged(QVController& controller, bool bonus);
    void lessonViewGridGridChange(QVController& controller);
    void loadSelectedLessonLectureOrQuiz();
    void repairProblemAudio(QVController& controller);
    void repairLectureAudio();

private:
    // The rows of EVENTS.
    void onCreationComplete(QVController& controller, platform::Event&);
    void onGridRendered(QVController& controller, platform::Event&);
    void onGridChange(QVController& controller, platform::Event&);
    void onLoadLessonOrQuiz(QVController& controller, platform::Event&);
    void onProgress(QVController& controller, platform::Event&);
    void onSecurityError(QVController& controller, platform::Event&);
    void onMovieMissing(QVController& controller, platform::Event&);
    void onProblemAudioMissing(QVController& controller, platform::Event&);
    void onLectureAudioMissing(QVController& controller, platform::Event&);
    void onLoadLecture(QVController& controller, platform::Event&);
    void onLectureStarted(QVController& controller, platform::Event&);
    void onShowNavigation(QVController& controller, platform::Event&);
    void onCloseNavigation(QVController& controller, platform::Event&);
    void onChangeNavigation(QVController& controller, platform::Event&);
    void onProblemMovieLoaded(QVController& controller, platform::Event&);
    void onPlayerHide(QVController& controller, platform::Event&);
    void onPlayerRemoveListeners(QVController& controller, platform::Event&);
    void onShowHint(QVController& controller, platform::Event&);
    void onOpenHint(QVController& controller, platform::Event&);
    void onCloseHint(QVController& controller, platform::Event&);
    void onProblemAudioLoaded(QVController& controller, platform::Event&);
    void onProblemAudioFinished(QVController& controller, platform::Event&);
    void onPrepCorrectAnswer(QVController& controller, platform::Event&);
    void onCardAnswer(QVController& controller, platform::Event& e);
    void onCardFlipped(QVController& controller, platform::Event&);
    void onProblemStarted(QVController& controller, platform::Event&);
    void onPopupKeyboard(QVController& controller, platform::Event&);
    void onDisplayProcessed(QVController& controller, platform::Event&);
    void onDisplayNoSwapProcessed(QVController& controller, platform::Event&);
    void onAnswerWarning(QVController& controller, platform::Event& e);
    void onFeedbackSoundComplete(QVController& controller, platform::Event&);
    void onLoadSolution(QVController& controller, platform::Event&);
    void onTwoPageInit(QVController& controller, platform::Event&);
    void onTwoPageNext(QVController& controller, platform::Event&);
    void onTwoPagePrev(QVController& controller, platform::Event&);
    void onTwoPageEnterFrame(QVController& controller, platform::Event&);
    void creationComplete(QVController& controller);
    void processLessonInitialized(QVController& controller);
    void loadProgress();
    void handDownloadTheScreen(QVController& controller);
    void updateViewsLecture();

    void problemMovieLoaded(QVController& controller);
    void problemAudioLoaded();
    void showHint();
    void openHint(QVController& controller);
    void showNavigation();
    void closeNavigation();
    void changeNavigation(QVController& controller);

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

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/ILessonStart.h"
#include "controllers/LessonReach.h"
#include "controllers/LessonScreenControl.h"
#include "platform/core/LifeToken.h"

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

// Starting a lesson: the lesson screen's creation steps, where the lesson
// starts, the loads of its problem set, lecture or quiz and their progress,
// the grid's selections and the lecture's start. It owns the lesson screen's
// control, which the lesson's other roads reach through its link
// (ILessonStart). The players' start is LessonPlayersRoad's, the steps
// around an answer LessonAnswerStepsRoad's, the answers AnswerRoad's.
class LessonStartRoad : public IControllerRoad, public ILessonStart, protected LessonReach {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.lessonStart";
    static constexpr int64_t LECTURE_VIEW_DELAY_MS = 1000;
    // From the last answer's result to the end of the lesson.
    static constexpr int END_OF_LESSON_DELAY_MS = 1000;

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

    static const EventTable<LessonStartRoad> EVENTS;

    // The controller builds the road with its context and ends it before it goes.
    explicit LessonStartRoad(RoadContext& roads);
    ~LessonStartRoad() override;

    LessonScreenControl& screenControl() override { return _control; }
    // The loading text last set by the load progress.
    const std::string& loadingText() const { return _loadingText; }
    bool loadingShown() const { return _loadingShown; }

    // ---- Steps other roads may call
    void processProblemSelectRendered(IControllerSteps& controller) override;
    void processLessonGridIndexChanged(IControllerSteps& controller, bool bonus) override;
    void lessonViewGridGridChange(IControllerSteps& controller);
    void loadSelectedLessonLectureOrQuiz() override;

private:
    // The rows of EVENTS.
    void onCreationComplete(platform::Event&);
    void onGridRendered(platform::Event&);
    void onGridChange(platform::Event&);
    void onLoadLessonOrQuiz(platform::Event&);
    void onProgress(platform::Event&);
    void onSecurityError(platform::Event&);
    void onLoadLecture(platform::Event&);
    void onLectureStarted(platform::Event&);
    void creationComplete(IControllerSteps& controller);
    void processLessonInitialized(IControllerSteps& controller);
    void loadProgress();
    void updateViewsLecture();

    std::shared_ptr<LessonScreenControl> _controlShared;
    LessonScreenControl& _control;
    std::string _loadingText;
    bool _loadingShown = false;
    LifeToken _life;
};

} // namespace qv

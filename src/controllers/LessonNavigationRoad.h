#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/ILessonClosing.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"

namespace qv {

class BoundedWait;
class LessonInfo;
class LessonView;
class LocalFileOperations;
class IControllerSteps;
class RoadContext;

// The open lesson screen between its start and its end: the questions that
// stop the lecture with their keypad and response audio, keys typed on the
// small keypad, the arrows and Back with the grade synchronisation that
// follows, giving up on a problem, watching its solution (with the repair of
// a missing solution file) and the in-lesson wallpaper layer. It also takes
// the current problem off the screen and puts it back for the other roads.
class LessonNavigationRoad : public IControllerRoad, public ILessonClosing {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.lessonNavigation";
    // The longest the closing lesson waits for the grade synchronisation
    // before it goes back as if offline.
    static constexpr int64_t SYNC_WAIT_MS = 15000;
    static constexpr int64_t SELECTOR_REFRESH_DELAY_MS = 500;
    static constexpr std::string_view MISSING_SOLUTION_TEXT = "Oops! Sorry, that solution is not available.";
    static constexpr const char* LECTURE_DETECTED_LOG = "*** CONTROLLER KNOWS a lecture problem was detected";

    // Its members need nothing of the event.
    using Rows = std::vector<EventRow<LessonNavigationRoad, void (LessonNavigationRoad::*)()>>;
    static const Rows EVENTS;

    // The controller builds the road with its context and ends it before it goes.
    explicit LessonNavigationRoad(RoadContext& roads);
    ~LessonNavigationRoad() override;

    // Disposes the lesson screen and, with sync, pops it once the grade
    // synchronisation has answered (or its wait ran out). Nothing happens
    // while another screen is active.
    void closeLesson(std::function<void(bool)> afterSync = {}, bool sync = true) override;
    // What the controller hands over: the keypad's icon and the assignment's
    // start (a test's road in its place hears them).
    virtual void keyboardIcon();
    virtual void startAssignment();
    // The current problem's solution movie from the lesson's local folder.
    void loadSolution();
    void hideInLessonProblem();
    void restoreInLessonProblem();
    void showInLectureKeypad();
    // The small keypad for the problem on screen, when it takes typed input.
    void showInLessonKeypad();

    // The solution movie's file name of a grid item of the lesson, built from
    // the numbering scheme only; none for the lecture or an unknown item.
    static std::optional<std::string> solutionFileName(const LessonInfo& lesson, const Json& gridItem);
    // Whether the device takes touches: there the lecture keypad opens by itself.
    static bool hasTouchScreen();
    // The open lesson screen, or none.
    LessonView* openLessonScreen() const;

private:
    void lectureProblemDetected();
    void removeKeypadAndIcon();
    void requestLectureAudio();
    void finishedLectureAudio();
    void lectureEnded();
    void textChange();
    void fauxTextChange();
    void softKeyboardClose();
    void nextButton();
    void previousButton();
    void seeAnswer();
    void watchSolution();
    void repairSolution();
    void missingSolutionMessage();
    void missingSolutionConfirmed();
    void showWallpaper();
    void hideWallpaper();
    void backButton() { closeLesson(); }
    void loadSolutionOverProblem();
    // The solution movie's end changes nothing: the student flips the card back.
    void solutionFinished() {}
    void afterSyncDefault(bool success);
    void menuSwapAssetAdjustment(bool menuShown);
    void storeKeypadChoice(const std::string& value);
    std::optional<LessonInfo> activeLessonInfo() const;

    IControllerSteps& _controller;
    RoadContext& _roads;
    std::shared_ptr<BoundedWait> _syncWait;
    std::shared_ptr<LocalFileOperations> _repair;
    // The solution files fetched while this road runs.
    std::set<std::string> _repairedSolutions;
    LifeToken _life;
};

} // namespace qv

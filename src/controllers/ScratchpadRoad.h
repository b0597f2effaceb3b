#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/ScratchpadControl.h"

namespace qv {

class IControllerSteps;
class ILessonScreenControl;
class RoadContext;

// The controller's scratchpad road: the scratchpad events of the view manager
// go to its ScratchpadControl, one member a row, whose lesson-side calls go to the lesson
// screen's control (logged while there is none), its loading animation to the view
// manager, and its exit calls to the controller's exit road.
class ScratchpadRoad : public IControllerRoad, public ScratchpadControl::Host {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.scratchpad";
    // Its rows are its control's: each names the control's own member.
    static constexpr const ScratchpadControl::Rows& EVENTS = ScratchpadControl::EVENTS;

    explicit ScratchpadRoad(RoadContext& roads);

    ScratchpadControl& control() { return _control; }
    // What the controller runs the rows on.
    ScratchpadControl& rowsOwner() { return _control; }
    // The open scratchpad has settings or strokes not saved yet.
    bool hasUnsavedChanges() const;

    std::shared_ptr<Scratchpad> scratchpad() const override;
    QVView* view() const override;
    QVModel* model() const override;
    std::string currentProblemLti() const override;
    bool isProblemComplete() const override;
    bool isTwoFrameQuestion() const override;
    bool isTwoFrameStartPage() const override;
    void showTwoPageAssets(bool show) override;
    void twoPageNextClick() override;
    void hideInLessonProblem() override;
    void restoreInLessonProblem() override;
    void processShowScratchpad() override;
    void removeScratchpad(bool rebuild) override;
    void processRemoveScratchpad() override;
    bool isMenuView() const override;
    void startFromScratchpad(Scratchpad& pad) override;
    void removeUI(bool keepAnswer) override;
    void removeScratchpadAnswer() override;
    void setWorkingAnswer() override;
    void removeSmallKeypad() override;
    void addLoadingAnimation() override;
    void removeLoadingAnimation() override;
    bool exitWaiting() const override;
    void continueExit() override;

private:
    // The lesson screen's road, or none (logged once per call name).
    ILessonScreenControl* lesson(std::string_view call) const;

    RoadContext& _roads;

    IControllerSteps& _controller;
    ScratchpadControl _control;
};

} // namespace qv

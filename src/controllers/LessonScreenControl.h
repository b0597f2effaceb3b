#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controllers/ILessonScreenControl.h"

namespace qv {

class ILessonServices;
class INavigatorServices;
class IPSPlayer;
class LessonInfo;
class LessonView;
class Notepad;
class ProblemDataCollection;
class ProblemNavi;
class QVView;
class RoadContext;

// What the controller's roads ask of the lesson screen, answered by the
// lesson screen the view manager keeps (it stays reachable while another
// screen lies over it), the problem navigator and the answer card. With no
// lesson screen open every call does nothing.
class LessonScreenControl : public ILessonScreenControl {
public:
    explicit LessonScreenControl(RoadContext& roads) : _roads(roads) {}

    // The model's view of the navigator's selection and of the active
    // lesson, which the controllers module fills the seams with: answered
    // through the roads that answer now, and as if there were no lesson
    // while none do.
    static std::shared_ptr<INavigatorServices> navigatorServices();
    static std::shared_ptr<ILessonServices> lessonServices();
    // A controller's roads answer from its start, unless another
    // controller's roads answer already; they stop before it goes.
    static void answerModelFrom(const RoadContext& roads);
    static void stopAnsweringModel(const RoadContext& roads);

    void stopCurrentSound() override;
    bool currentProblemIsProof() override;
    void setPopupAnswer() override;

    std::string currentProblemLti() override;
    bool isProblemComplete() override;
    bool isTwoFrameQuestion() override;
    bool isTwoFrameStartPage() override;
    void showTwoPageAssets(bool show) override;
    void twoPageNextClick() override;
    void hideInLessonProblem() override;
    void restoreInLessonProblem() override;
    std::shared_ptr<Scratchpad> scratchpad() override;
    void processShowScratchpad() override;
    void removeScratchpad(bool rebuild) override;
    void processRemoveScratchpad() override;
    void startFromScratchpad(Scratchpad& pad) override;
    bool isMenuView() override;
    void removeUI(bool scratchpadCopy) override;
    void removeScratchpadAnswer() override;
    void setWorkingAnswer() override;
    void removeSmallKeypad() override;

    void refreshProblemList() override;
    bool startLessonView() override;

    AnswerCardFacts answerCardFacts() override;
    std::shared_ptr<platform::Container> playerArea() override;
    std::shared_ptr<platform::Container> menuArea() override;
    bool hasCurrentPlayer() override;
    void hideCurrentPlayer() override;
    void unhideCurrentPlayer() override;
    void showTitleOnly() override;
    void showAnswerContainer(bool show) override;
    void feedbackSetup(bool secondChance, bool customContent) override;
    void enableFlip(bool on) override;
    bool notecardOnFront() override;

    void prepareForSubmit() override;
    void processSubmitAnswer() override;
    void restoreProblem() override;

    // The lesson screen open now, or none.
    std::shared_ptr<LessonView> screen() const;
    // The active lesson's entry, or none.
    std::optional<LessonInfo> lessonInfo() const;

private:
    Notepad* card() const;
    IPSPlayer* problemSetPlayer() const;
    std::shared_ptr<ProblemNavi> navi() const;
    std::shared_ptr<ProblemDataCollection> problemList() const;

    RoadContext& _roads;
};

} // namespace qv

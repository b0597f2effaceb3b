#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/valueobjects/UserPreference.h"
#include "problemtypes/proof/IProofLesson.h"

namespace qv {

class ILessonScreen;
class IScreenHost;
class ProblemData;
class QVModel;

// What the proof hook asks of the running lesson, answered by the model,
// the problem navigator, the logged-in student's preferences and the lesson
// screen open now (none between lessons). The application hands it the
// model and the view manager, which outlive it.
class ProofLessonHost : public IProofLesson {
public:
    ProofLessonHost(QVModel* model, const IScreenHost* view, std::function<ILessonScreen*()> lessonScreen);

    std::string lessonSpecificPrefix() override;
    std::string frameLabel() override;
    std::string storedAnswer() override;
    bool isProblemComplete() override;
    bool problemHasSecondChance() override;
    bool secondChanceAssignment() override;
    bool hintsAssignment() override;
    bool hasHint() override;
    bool isPausedOnLoad() override;
    void initialPlayProblemSound() override;
    std::shared_ptr<platform::Container> overlapContainer() override;
    std::shared_ptr<PopupManager> popups() override;
    void customAnswerSubmit(int score, const std::string& answer, bool finished) override;

private:
    std::shared_ptr<ProblemData> currentProblem() const;
    UserPreference preferences() const;

    QVModel* _model;
    const IScreenHost* _view;
    std::function<ILessonScreen*()> _lessonScreen;
};

} // namespace qv

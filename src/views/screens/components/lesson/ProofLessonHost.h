#pragma once

#include <functional>
#include <memory>
#include <string>

#include "problemtypes/proof/IProofLesson.h"

namespace qv {

class LessonView;

// What the proof hook asks of the running lesson, answered by the model,
// the problem navigator, the logged-in student's preferences and the lesson
// screen open now (none between lessons).
class ProofLessonHost : public IProofLesson {
public:
    explicit ProofLessonHost(std::function<LessonView*()> lessonScreen);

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
    void customAnswerSubmit(int score, const std::string& answer, bool finished) override;

private:
    std::function<LessonView*()> _lessonScreen;
};

} // namespace qv

#pragma once

#include "components/movieplayer/ILectureQuestions.h"

namespace qv {

// The lecture player's way to the question framework: configurations by
// label through LectureUtility, question objects from the closed registry,
// the lesson's prefix and grade from the model.
class LectureQuestions : public ILectureQuestions {
public:
    std::optional<Question> extractProblemDataForLabel(const std::string& label) override;
    std::string lectureSpecificPrefix() const override;
    std::shared_ptr<ILectureProblemType> createQuestion(const std::string& problemType,
                                                        const std::shared_ptr<platform::Clip>& clip) override;
    std::shared_ptr<platform::TextBox> textFieldByName(const std::string& name) const override;
    void clearFauxInputs() override;
    void exitFauxInputs() override;
    bool isNewLesson() const override;
    // Where the open lesson screen's content layer stands; (0, 0) without one.
    std::pair<double, double> contentContainerPosition() const override;
};

} // namespace qv

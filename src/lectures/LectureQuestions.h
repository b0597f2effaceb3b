#pragma once

#include <functional>
#include <memory>

#include "components/movieplayer/ILectureQuestions.h"
#include "lectures/ILectureLesson.h"
#include "utils/Seam.h"

namespace qv {

class GradeData;
class QVModel;
class QVSmallKeyPad;

// The lecture player's way to the question framework: configurations by
// label through LectureUtility, question objects from the closed registry,
// the lesson's prefix and grade from the model, the lesson screen's layout
// from the lesson.
class LectureQuestions : public ILectureQuestions {
public:
    static inline Seam<ILectureLesson> lesson{"LectureQuestions.lesson"};

    // Where the model and the grade store are found when a question asks;
    // the module that builds it hands them in. Without them the prefix is
    // the first lecture's and no lesson counts as new.
    struct Sources {
        std::function<QVModel*()> model;
        std::function<std::shared_ptr<GradeData>()> grades;
        // The lesson keypad the typed questions read their keys from.
        std::function<std::shared_ptr<QVSmallKeyPad>()> keypad;
    };
    LectureQuestions() = default;
    explicit LectureQuestions(Sources sources) : _sources(std::move(sources)) {}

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

private:
    Sources _sources;
};

} // namespace qv

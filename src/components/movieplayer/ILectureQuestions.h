#pragma once

#include <memory>
#include <optional>
#include <string>

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

class ILectureProblemType;
class LectureProblem;

// What the lecture player asks of the lecture question framework above it;
// the lectures module fills the seam.
class ILectureQuestions {
public:
    struct Question {
        std::shared_ptr<LectureProblem> record;
        std::string problemType;
    };

    virtual ~ILectureQuestions() = default;
    // The question configured for a frame label, which becomes the current
    // one with its number taken from the label; none without a (readable)
    // configuration.
    virtual std::optional<Question> extractProblemDataForLabel(const std::string& label) = 0;
    // "LEC" + lesson number + "_": the start of the question clips' class names.
    virtual std::string lectureSpecificPrefix() const = 0;
    // The question object of a type name over its clip; nullptr for a name
    // the closed registry does not hold.
    virtual std::shared_ptr<ILectureProblemType> createQuestion(const std::string& problemType,
                                                                const std::shared_ptr<platform::Clip>& clip) = 0;
    // The native input of that name in the current question's clip.
    virtual std::shared_ptr<platform::TextBox> textFieldByName(const std::string& name) const = 0;
    virtual void clearFauxInputs() = 0;
    // Ends the current question's faux inputs when it has any.
    virtual void exitFauxInputs() = 0;
    // Whether the active lesson grade has no attempt yet.
    virtual bool isNewLesson() const = 0;
    // The lesson screen's content container position, for the tutorial's cover.
    virtual std::pair<double, double> contentContainerPosition() const = 0;
};

} // namespace qv

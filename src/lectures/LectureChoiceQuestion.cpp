/*
 * Sets up the shared state of choice questions, taking the question's record once at construction,
 * and collects the numbered options from the clip.
 */
#include "lectures/LectureChoiceQuestion.h"

#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "platform/display/Clip.h"

namespace qv {

LectureChoiceQuestion::LectureChoiceQuestion(std::shared_ptr<platform::Clip> clip)
    : mainMovie(std::move(clip)), problemInfo(LectureUtility::getProblemData())
{
}

LectureChoiceQuestion::~LectureChoiceQuestion() = default;

std::vector<std::shared_ptr<platform::DisplayItem>> LectureChoiceQuestion::numberedOptions() const
{
    std::vector<std::shared_ptr<platform::DisplayItem>> options;
    // Missing names are skipped, so positions can differ from numbers: with only button1 and
    // button3, button3 lands at index 1.
    for (int k = 1; k <= optionCount; ++k)
        if (auto option = mainMovie->childByName("button" + std::to_string(k)))
            options.push_back(std::move(option));
    return options;
}

} // namespace qv
